#pragma once

#include "checks/HtmlTokenizer.h"
#include "checks/OpenElements.h"
#include "checks/PageFactsBuilder.h"

#include <QByteArrayView>
#include <vector>

// Follows a page's tokens as a browser builds its tree from them, without building it: which
// tags make elements (a <td> outside a table, a tag inside <select> or after <frameset> makes
// none; a second <body> adds only its new attributes), in which namespace (HTML, SVG or
// MathML), and what the text after a tag is (a <style> in HTML holds text; one in SVG holds
// tags). Each element's tag and the text of each <style> go to the builder.
class PageTree {
public:
    PageTree(QByteArrayView utf8, PageFactsBuilder& builder);

    // Whether a CDATA section may open here: inside SVG or MathML.
    bool cdataAllowed() const;
    // Reads one token; for a start tag, answers how the text after it is read.
    HtmlTokenizer::State take(const HtmlTokenizer::Token& token);

private:
    using Token = HtmlTokenizer::Token;
    using Space = OpenElements::Space;
    enum class Mode {
        Initial,
        BeforeHtml,
        BeforeHead,
        InHead,
        InHeadNoscript,
        AfterHead,
        InBody,
        Text,
        InTable,
        InCaption,
        InColumnGroup,
        InTableBody,
        InRow,
        InCell,
        InSelect,
        InSelectInTable,
        InTemplate,
        AfterBody,
        InFrameset,
        AfterFrameset,
        AfterAfterBody,
        AfterAfterFrameset
    };

    // The text of the element on top, kept until an element is put on or taken off.
    void flush();
    void insertText(qsizetype from, qsizetype to, bool cdata);
    qsizetype characters(Mode mode, qsizetype from, qsizetype to, bool cdata);
    bool foreignRules(const Token* token) const;

    void insert(const Token& t, HtmlTag tag, Space space = Space::Html);
    void insertVoid(const Token& t, HtmlTag tag);
    void insertFormatting(const Token& t);
    void rawText(const Token& t, HtmlTokenizer::State state, Mode text = Mode::Text);
    void merge(const Token& t, std::vector<QByteArray>& names);
    void resetMode();
    bool tableMode() const;
    void clearTo(std::initializer_list<HtmlTag> tags);

    bool start(Mode mode, const Token& t);
    bool end(Mode mode, const Token& t);
    bool startInHead(const Token& t);
    bool endInHead(const Token& t);
    bool startInBody(const Token& t);
    bool endInBody(const Token& t);
    bool startInTable(const Token& t);
    bool endInTable(const Token& t);
    bool startInTableParts(Mode mode, const Token& t);
    bool endInTableParts(Mode mode, const Token& t);
    bool startInSelect(Mode mode, const Token& t);
    bool endInSelect(Mode mode, const Token& t);
    bool startInTemplate(const Token& t);
    bool startInFrameset(Mode mode, const Token& t);
    bool startForeign(const Token& t);
    void endForeign(const Token& t);
    void endOfFile();

    QByteArrayView text_;
    PageFactsBuilder& builder_;
    OpenElements open_;
    Mode mode_ = Mode::Initial;
    Mode original_ = Mode::InBody;
    std::vector<Mode> templateModes_;
    HtmlTokenizer::State next_ = HtmlTokenizer::State::Data;
    HtmlTag rawEnd_ = HtmlTag::Unknown;
    bool quirks_ = true;
    bool framesetOk_ = true;
    bool hasHead_ = false;
    int headId_ = 0;
    bool hasForm_ = false;
    int formId_ = 0;
    // The names of the attributes of the page's <html> and <body>, which later ones do not set.
    std::vector<QByteArray> htmlNames_;
    // The facts before the body, which a <frameset> would take the place of (but for what
    // later <html> tags added to the <html> element, kept for that).
    PageFactsBuilder::Mark beforeBody_;
    struct KeptAttribute {
        QByteArray name;
        QByteArray value;
        qsizetype valueStart = 0;
        bool verbatim = true;
    };
    struct HtmlMerge {
        qsizetype offset = 0;
        std::vector<KeptAttribute> attributes;
    };
    std::vector<HtmlMerge> htmlMerges_;
    std::size_t mergesBeforeBody_ = 0;
    void markBody();
    void dropBody();
    std::vector<QByteArray> bodyNames_;
    // Where the token being read starts: text kept for the top element ends there.
    qsizetype tokenBegin_ = 0;
    // Where the characters of the text being read start.
    qsizetype textBegin_ = 0;
    struct Segment {
        bool open = false;
        bool style = false;
        // Whether the last characters that were no blanks were in a CDATA section.
        bool cdata = false;
        qsizetype from = 0;
    } segment_;
};
