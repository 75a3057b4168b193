#include "checks/PageCheck.h"

#include "checks/TemplateParts.h"
#include "checks/TidyRun.h"
#include "htmldata/HtmlCatalog.h"
#include "htmldata/HtmlTables.h"

#include <QRegularExpression>
#include <algorithm>
#include <vector>

namespace {

// A name as the library quotes it, "<search>" or "search".
QString pageCheckBareName(QString name) {
    if (name.startsWith(u'<')) {
        name.remove(0, name.startsWith(QLatin1String("</")) ? 2 : 1);
    }
    if (name.endsWith(u'>')) {
        name.chop(1);
    }
    return name.toLower();
}

// The elements of current HTML that the library's own tables lack, found once by showing it
// each of them; sorted into those that hold blocks and those that sit in a line by how the
// library, told they are inline, takes what they hold (see pageCheckRun).
const QStringList& pageCheckUnknownElements() {
    static const QStringList unknown = [] {
        QByteArray page("<!DOCTYPE html><html><head><title>t</title></head><body>\n");
        QString last;
        for (const HtmlTables::ElementAttribute& e : HtmlTables::elementAttributes()) {
            const QString name = QString::fromLatin1(e.element.data(), qsizetype(e.element.size()));
            if (name != last) {
                page += "<" + name.toLatin1() + "></" + name.toLatin1() + ">\n";
                last = name;
            }
        }
        page += "</body></html>\n";
        QStringList names;
        for (const TidyFinding& f : TidyRun::run(page, {}, {}, false)) {
            if (f.key == u"UNKNOWN_ELEMENT" && !f.args.isEmpty()) {
                names << pageCheckBareName(f.args[0]);
            }
        }
        names.removeDuplicates();
        return names;
    }();
    return unknown;
}

// The library's findings on one page. The elements it lacks (and custom elements) are first
// taken as inline; one it then says must end before a block it holds is a block of its own, and
// the page is checked again with it so.
QList<TidyFinding> pageCheckRun(const QByteArray& utf8, bool fragment) {
    QStringList inlineTags = pageCheckUnknownElements();
    QStringList blockTags;
    QList<TidyFinding> found;
    for (int pass = 0; pass < 4; ++pass) {
        found = TidyRun::run(utf8, blockTags, inlineTags, fragment);
        bool promoted = false;
        for (const TidyFinding& f : std::as_const(found)) {
            if (f.key != u"MISSING_ENDTAG_BEFORE" || f.args.isEmpty()) {
                continue;
            }
            const QString name = pageCheckBareName(f.args[0]);
            if ((inlineTags.contains(name) || HtmlCatalog::isCustomElement(name)) &&
                !blockTags.contains(name)) {
                inlineTags.removeAll(name);
                blockTags << name;
                promoted = true;
            }
        }
        if (!promoted) {
            break;
        }
    }
    return found;
}

// Whether a finding is one of the library's false messages about current HTML.
bool pageCheckIsFalse(const TidyFinding& f) {
    if (f.key == u"UNKNOWN_ELEMENT" || f.key == u"UNKNOWN_ELEMENT_LOOKS_CUSTOM" ||
        f.key == u"PROPRIETARY_ELEMENT") {
        return !f.args.isEmpty() && HtmlCatalog::isElement(pageCheckBareName(f.args[0]));
    }
    if (f.key == u"BAD_ATTRIBUTE_VALUE") {
        return f.args.size() >= 3 &&
               HtmlCatalog::allowsValue(pageCheckBareName(f.args[0]), f.args[1], f.args[2]);
    }
    if (f.key == u"PROPRIETARY_ATTRIBUTE") {
        return f.args.size() >= 2 &&
               HtmlCatalog::takesAttribute(pageCheckBareName(f.args[0]), f.args[1]);
    }
    return false;
}

// The library counts a line's characters as code points; the editor counts UTF-16 units.
int pageCheckColumn(const QString& text, const std::vector<qsizetype>& lineStarts, int line,
                    int column) {
    if (line < 1 || line > int(lineStarts.size()) || column < 1) {
        return column;
    }
    qsizetype i = lineStarts[size_t(line - 1)];
    for (int c = 1; c < column && i < text.size() && text[i] != u'\n'; ++c) {
        i += text[i].isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
    }
    return int(i - lineStarts[size_t(line - 1)]) + 1;
}

// The library takes <menu> for the old element that held no list items; today it is a list like
// <ul>, and the library is shown one (of the same length, so that every place stays): the
// places of the tags changed, as offsets into the text.
QList<qsizetype> pageCheckMenusAsLists(QString& text) {
    static const QRegularExpression menu(QStringLiteral("<(/?)menu(?=[\\s/>])"),
                                         QRegularExpression::CaseInsensitiveOption);
    QList<qsizetype> places;
    for (QRegularExpressionMatchIterator it = menu.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        text.replace(m.capturedEnd() - 4, 4, QStringLiteral("ul  "));
        places << m.capturedStart();
    }
    return places;
}

// fragment: the text is a template's content in the page made around it.
Problems pageCheckProblems(const QString& text, bool fragment) {
    const TemplateParts templates(text);
    QString seen = templates.blanked();
    const QList<qsizetype> menus = pageCheckMenusAsLists(seen);
    // A carriage return is a line break to the library but a character to the editor, whose own
    // breaks are line feeds: it is shown a space instead, so that the lines agree.
    seen.replace(u'\r', u' ');
    std::vector<qsizetype> lineStarts{0};
    for (qsizetype i = 0; i < seen.size(); ++i) {
        if (seen[i] == u'\n') {
            lineStarts.push_back(i + 1);
        }
    }
    Problems problems;
    for (const TidyFinding& f : pageCheckRun(seen.toUtf8(), fragment)) {
        // A template's content may hold its own styles (a shadow tree's).
        if (pageCheckIsFalse(f) || (fragment && f.key == u"FOUND_STYLE_IN_BODY")) {
            continue;
        }
        Problem p;
        p.line = std::clamp(f.line, 0, int(lineStarts.size()));
        p.column = f.line > 0 ? pageCheckColumn(seen, lineStarts, f.line, f.column) : 0;
        p.message = f.message;
        if (p.line > 0 && p.line <= int(lineStarts.size()) &&
            menus.contains(lineStarts[size_t(p.line - 1)] + p.column - 1)) {
            p.message.replace(QLatin1String("<ul>"), QLatin1String("<menu>"));
            p.message.replace(QLatin1String("</ul>"), QLatin1String("</menu>"));
        }
        p.severity = f.error ? Problem::Severity::Error : Problem::Severity::Warning;
        p.kind = f.key;
        problems << p;
    }
    // Each template's content, checked apart, its places put back where the content lies.
    for (const TemplateParts::Part& part : templates.parts()) {
        const QString content = text.mid(part.start, part.end - part.start);
        const auto startLine =
            int(std::upper_bound(lineStarts.begin(), lineStarts.end(), part.start) -
                lineStarts.begin());
        const int startColumn = int(part.start - lineStarts[size_t(startLine - 1)]) + 1;
        const int contentLines = int(content.count(u'\n')) + 1;
        const int lastColumn = int(content.size() - content.lastIndexOf(u'\n'));
        for (Problem p : pageCheckProblems(templates.wrapped(part), true)) {
            if (p.line < 2) {
                p.line = startLine;
                p.column = startColumn;
            } else if (p.line > contentLines + 1) {
                p.line = startLine + contentLines - 1;
                p.column = contentLines == 1 ? startColumn + lastColumn - 1 : lastColumn;
            } else {
                p.column = p.line == 2 ? startColumn + p.column - 1 : p.column;
                p.line = startLine + p.line - 2;
            }
            problems << p;
        }
    }
    return problems;
}

} // namespace

Problems PageCheck::check(const QString& text) {
    Problems problems = pageCheckProblems(text, false);
    // The library gives some findings column 0 of their line; the editor's first column is 1.
    for (Problem& p : problems) {
        if (p.line > 0) {
            p.column = std::max(p.column, 1);
        }
    }
    std::stable_sort(problems.begin(), problems.end(), [](const Problem& a, const Problem& b) {
        return a.line != b.line ? a.line < b.line : a.column < b.column;
    });
    return problems;
}
