#pragma once

#include "checks/HtmlTag.h"
#include "checks/PageFactsBuilder.h"

#include <QByteArray>
#include <QByteArrayView>
#include <vector>

// Splits a page's text into the tokens a browser reads it in: tags with their attributes
// (names in lower case, the first of a repeated name kept, character references in values
// read), runs of text, comments (bogus ones too: "<?...>", "</ ...>", "<!x>"), doctypes and,
// where the tree allows them, CDATA sections. What follows a <script>, <style>, <title> and
// the like is read as their text up to their end tag, once the tree says it has such an
// element open (setState()).
class HtmlTokenizer {
public:
    enum class State { Data, RcData, RawText, ScriptData, PlainText };
    struct Token {
        enum class Kind { StartTag, EndTag, Text, Comment, Cdata, Doctype, End };
        Kind kind = Kind::End;
        HtmlTag tag = HtmlTag::Unknown;
        bool selfClosing = false;
        // Where the token starts and ends in the text; for text and CDATA, their characters.
        qsizetype begin = 0;
        qsizetype end = 0;
        // Where the token is taken to start: at a "</>" right before it, else at begin.
        qsizetype origin = 0;
        // A start tag's; valid until the next token.
        std::vector<PageFactsBuilder::Attribute> attributes;
    };

    explicit HtmlTokenizer(QByteArrayView utf8);
    // cdata: whether "<![CDATA[" opens a CDATA section here (inside SVG and MathML).
    const Token& next(bool cdata);
    // A tag's name as the tree compares SVG and MathML names: as it is written from its
    // origin, up to a blank or "/" (an end tag's up to its ">", blanks and all).
    static QByteArrayView writtenName(QByteArrayView text, const Token& tag);
    // What follows the start tag just read, up to the end tag named `end`.
    void setState(State state, HtmlTag end);

private:
    struct RawAttribute {
        qsizetype nameFrom, nameSize;
        bool nameInScratch;
        qsizetype valueFrom, valueSize;
        bool valueInScratch;
        qsizetype valueStart;
        bool verbatim;
    };

    const Token& read(bool cdata);
    bool tag(qsizetype at, bool endTag);
    qsizetype tagName(qsizetype at, HtmlTag& tag);
    qsizetype attributeValue(qsizetype at, RawAttribute& a);
    void bogusComment(qsizetype from, qsizetype contentFrom);
    void textRun(qsizetype from, qsizetype to);

    QByteArrayView text_;
    const char* data_;
    qsizetype size_;
    qsizetype pos_ = 0;
    State state_ = State::Data;
    HtmlTag end_ = HtmlTag::Unknown;
    QByteArray endName_;
    Token token_;
    // Where a "</>" starts that the next token follows at once: the token is taken to start
    // there, as the parser the reader is checked against takes it.
    qsizetype glued_ = -1;
    // One read in the token being read.
    qsizetype gluedNow_ = -1;
    // Where a tag starts that the text ends in: the end of the text is read from there.
    qsizetype dropped_ = -1;
    // A token read ahead: the text before a tag is given first, then the tag.
    bool pending_ = false;
    Token next_;
    std::vector<RawAttribute> raw_;
    // Names in lower case and values with references read, where they differ from the text.
    QByteArray scratch_;
};
