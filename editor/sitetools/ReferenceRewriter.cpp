#include "ReferenceRewriter.h"

#include <QRegularExpression>
#include <QStringDecoder>
#include <QUrl>
#include <optional>

namespace {

// An attribute that names a file, or a style sheet's url(). The attribute's name must stand
// alone (data-src is another attribute) but may have a prefix (xlink:href). Only the ASCII
// blanks separate, as in HTML.
const QRegularExpression& pattern() {
    static const QRegularExpression re(
        QStringLiteral(R"re((?<![\w.-])(?:(srcset)|href|src|background))re"
                       R"re([\t\n\f\r ]*=[\t\n\f\r ]*)re"
                       R"re((?:"([^"]*)"|'([^']*)'|([^\t\n\f\r "'>]+)))re"
                       R"re(|(?<![\w-])url\([\t\n\f\r ]*)re"
                       R"re((?:"([^"]*)"|'([^']*)'|([^\t\n\f\r "'()]*))[\t\n\f\r ]*\))re"),
        QRegularExpression::CaseInsensitiveOption);
    return re;
}

// The groups of the pattern: whether the attribute is srcset, and the value in each of its forms
// (double, single or no quotes), of an attribute and of a url().
constexpr int kSrcset = 1;
constexpr int kValues[] = {2, 3, 4, 5, 6, 7};

bool isBlank(QChar c) {
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\f' || c == u'\r';
}

bool isAsciiLetter(QChar c) {
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}

// One character of a name as the page writes it: itself, or the percent escapes of its UTF-8
// bytes, in small or capital hexadecimal digits.
struct Written {
    QString character;
    bool escaped = false;
    bool smallHex = false;
};

// The byte of the escape "%XX" at s[at], or -1.
int escapeAt(QStringView s, qsizetype at, bool& smallHex) {
    if (at + 2 >= s.size() || s[at] != u'%') {
        return -1;
    }
    bool ok = false;
    const int byte = s.sliced(at + 1, 2).toInt(&ok, 16);
    if (!ok || s[at + 1] == u'+' || s[at + 1] == u'-') {
        return -1;
    }
    smallHex = smallHex || s[at + 1].isLower() || s[at + 2].isLower();
    return byte;
}

// The characters of a written name; none when its escapes are not UTF-8, for such a name is no
// name of a file here. A "%" that starts no escape stands for itself, as in a browser.
std::optional<std::vector<Written>> characters(QStringView s) {
    std::vector<Written> out;
    for (qsizetype i = 0; i < s.size();) {
        bool smallHex = false;
        const int lead = escapeAt(s, i, smallHex);
        if (lead < 0) {
            const qsizetype n =
                s[i].isHighSurrogate() && i + 1 < s.size() && s[i + 1].isLowSurrogate() ? 2 : 1;
            out.push_back({s.sliced(i, n).toString()});
            i += n;
            continue;
        }
        const int length = lead < 0x80             ? 1
                           : (lead & 0xE0) == 0xC0 ? 2
                           : (lead & 0xF0) == 0xE0 ? 3
                           : (lead & 0xF8) == 0xF0 ? 4
                                                   : 0;
        if (length == 0) {
            return std::nullopt;
        }
        QByteArray bytes(1, static_cast<char>(lead));
        qsizetype next = i + 3;
        for (int k = 1; k < length; ++k, next += 3) {
            const int byte = escapeAt(s, next, smallHex);
            if (byte < 0 || (byte & 0xC0) != 0x80) {
                return std::nullopt;
            }
            bytes += static_cast<char>(byte);
        }
        QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        const QString character = utf8(bytes);
        if (utf8.hasError()) {
            return std::nullopt;
        }
        out.push_back({character, true, smallHex});
        i = next;
    }
    return out;
}

QString joined(const std::vector<Written>& characters) {
    QString name;
    for (const Written& w : characters) {
        name += w.character;
    }
    return name;
}

// The new name written as the old one was: each character escaped where the old one's was. A
// name whose lower case has another number of characters cannot be matched up so; it is
// escaped wholly if the old one was escaped at all.
QString writtenLike(const std::vector<Written>& old, const QString& name) {
    const QList<uint> points = name.toUcs4();
    const bool anyEscaped =
        std::any_of(old.cbegin(), old.cend(), [](const Written& w) { return w.escaped; });
    if (!anyEscaped) {
        return name;
    }
    if (static_cast<std::size_t>(points.size()) != old.size()) {
        return QString::fromLatin1(QUrl::toPercentEncoding(name, "!$&'()*+,;=:@"));
    }
    QString out;
    for (qsizetype i = 0; i < points.size(); ++i) {
        const char32_t point = points[i];
        const QString character = QString::fromUcs4(&point, 1);
        const Written& w = old[static_cast<std::size_t>(i)];
        if (!w.escaped) {
            out += character;
            continue;
        }
        for (const char byte : character.toUtf8()) {
            out += QString::asprintf(w.smallHex ? "%%%02x" : "%%%02X", static_cast<uchar>(byte));
        }
    }
    return out;
}

} // namespace

ReferenceRewriter::ReferenceRewriter(const QString& folder, QHash<QString, QString> renames)
    : folder_(folder.split(QLatin1Char('/'), Qt::SkipEmptyParts)), renames_(std::move(renames)) {}

bool ReferenceRewriter::holds_references(const QString& name) {
    const QString suffix = name.mid(name.lastIndexOf(QLatin1Char('.')) + 1).toLower();
    return name.contains(QLatin1Char('.')) &&
           (suffix.startsWith(QLatin1String("htm")) || suffix == QLatin1String("xhtml") ||
            suffix == QLatin1String("shtml") || suffix == QLatin1String("css"));
}

std::vector<ReferenceRewriter::Edit> ReferenceRewriter::edits(const QString& text) const {
    std::vector<Edit> out;
    if (renames_.isEmpty()) {
        return out;
    }
    for (const QRegularExpressionMatch& m : pattern().globalMatch(text)) {
        const bool srcset = m.capturedStart(kSrcset) >= 0;
        for (const int group : kValues) {
            if (m.capturedStart(group) < 0) {
                continue;
            }
            if (srcset) {
                candidates(text, m.capturedStart(group), m.capturedEnd(group), out);
            } else {
                reference(text, m.capturedStart(group), m.capturedEnd(group), out);
            }
        }
    }
    return out;
}

QString ReferenceRewriter::rewrite(const QString& text) const {
    QString out;
    qsizetype done = 0;
    for (const Edit& e : edits(text)) {
        out += QStringView(text).sliced(done, e.start - done);
        out += e.text;
        done = e.end;
    }
    out += QStringView(text).sliced(done);
    return out;
}

void ReferenceRewriter::candidates(QStringView text, qsizetype start, qsizetype end,
                                   std::vector<Edit>& out) const {
    // Each candidate is an address, then its descriptor ("2x", "480w"), up to a comma; commas
    // at the end of an address end its candidate.
    for (qsizetype i = start; i < end;) {
        while (i < end && (isBlank(text[i]) || text[i] == u',')) {
            ++i;
        }
        const qsizetype address = i;
        while (i < end && !isBlank(text[i])) {
            ++i;
        }
        qsizetype addressEnd = i;
        const bool ended = addressEnd > address && text[addressEnd - 1] == u',';
        while (addressEnd > address && text[addressEnd - 1] == u',') {
            --addressEnd;
        }
        if (addressEnd > address) {
            reference(text, address, addressEnd, out);
        }
        while (!ended && i < end && text[i] != u',') {
            ++i;
        }
    }
}

void ReferenceRewriter::reference(QStringView text, qsizetype start, qsizetype end,
                                  std::vector<Edit>& out) const {
    while (start < end && isBlank(text[start])) {
        ++start;
    }
    while (end > start && isBlank(text[end - 1])) {
        --end;
    }
    const QStringView value = text.sliced(start, end - start);
    qsizetype pathEnd = 0;
    while (pathEnd < value.size() && value[pathEnd] != u'?' && value[pathEnd] != u'#') {
        // A browser drops tabs and line breaks from an address before reading it; one that
        // holds them is left as the author wrote it.
        if (value[pathEnd] == u'\t' || value[pathEnd] == u'\n' || value[pathEnd] == u'\r') {
            return;
        }
        ++pathEnd;
    }
    const QStringView path = value.first(pathEnd);
    // A path from a root or another host is the server's affair, not the folder's.
    if (path.isEmpty() || path[0] == u'/' || path[0] == u'\\') {
        return;
    }
    // A scheme ("http:", "mailto:", "C:") is a letter, then letters, digits, "+", "-" or ".".
    for (qsizetype i = 0; i < path.size(); ++i) {
        const QChar c = path[i];
        if (c == u':') {
            if (i > 0 && isAsciiLetter(path[0])) {
                return;
            }
            break;
        }
        if (!(isAsciiLetter(c) || (c >= u'0' && c <= u'9') || c == u'+' || c == u'-' ||
              c == u'.')) {
            break;
        }
    }
    // Resolved as a browser resolves it against the page, with "\" as "/" as it takes it.
    QStringList folder = folder_;
    qsizetype segment = 0;
    for (qsizetype i = 0; i < path.size(); ++i) {
        if (path[i] != u'/' && path[i] != u'\\') {
            continue;
        }
        const std::optional<std::vector<Written>> part =
            characters(path.sliced(segment, i - segment));
        if (!part) {
            return;
        }
        const QString name = joined(*part);
        if (name == QLatin1String("..")) {
            if (!folder.isEmpty()) {
                folder.removeLast();
            }
        } else if (name != QLatin1String(".")) {
            folder << name;
        }
        segment = i + 1;
    }
    if (folder != folder_) {
        return;
    }
    const std::optional<std::vector<Written>> last = characters(path.sliced(segment));
    if (!last) {
        return;
    }
    const auto renamed = renames_.constFind(joined(*last));
    if (renamed != renames_.cend()) {
        out.push_back({start + segment, start + pathEnd, writtenLike(*last, *renamed)});
    }
}
