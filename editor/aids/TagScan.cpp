/*
 * Turns a stretch of page text into a list of tags, joined in pairs, and answers questions about a
 * position in it. The constructor runs the colouring scanner line by line, passing each line's end
 * state to the next, and readTags collects tags from the spans marked as tag characters. pair then
 * walks the list with a stack of open elements and records partners. openAt repeats that walk up
 * to a position, and stateAt rescans part of one line from its stored state. The text is held as a
 * view, so the caller must keep it alive and unchanged while the scan is used.
 */
#include "TagScan.h"

#include "highlight/HtmlScanner.h"
#include "htmldata/HtmlCatalog.h"

#include <algorithm>

namespace {

bool sameName(QStringView a, QStringView b) {
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

bool sameName(QStringView a, QLatin1StringView b) {
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

bool nameIn(QStringView name, std::initializer_list<const char*> names) {
    return std::any_of(names.begin(), names.end(),
                       [&](const char* n) { return sameName(name, QLatin1StringView(n)); });
}

// A start tag of these ends a paragraph left open, as a browser reads them.
bool closesParagraph(QStringView name) {
    return nameIn(name, {"address", "article",  "aside",      "blockquote", "details", "div",
                         "dl",      "fieldset", "figcaption", "figure",     "footer",  "form",
                         "h1",      "h2",       "h3",         "h4",         "h5",      "h6",
                         "header",  "hr",       "main",       "menu",       "nav",     "ol",
                         "p",       "pre",      "section",    "table",      "ul"});
}

// The open element on top that a start tag of `name` ends without an end tag of its own.
bool endsImplicitly(QStringView name, QStringView open) {
    if (sameName(open, QLatin1StringView("p"))) {
        return closesParagraph(name);
    }
    if (sameName(open, QLatin1StringView("li"))) {
        return sameName(name, QLatin1StringView("li"));
    }
    if (nameIn(open, {"dt", "dd"})) {
        return nameIn(name, {"dt", "dd"});
    }
    if (nameIn(open, {"option"})) {
        return nameIn(name, {"option", "optgroup"});
    }
    if (nameIn(open, {"td", "th"})) {
        return nameIn(name, {"td", "th", "tr"});
    }
    if (sameName(open, QLatin1StringView("tr"))) {
        return sameName(name, QLatin1StringView("tr"));
    }
    return false;
}

bool space(QChar c) {
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r' || c == u'\f';
}

} // namespace

bool TagScan::isVoid(QStringView name) {
    return HtmlCatalog::isVoid(name);
}

TagScan::TagScan(QStringView text, ScanState start) : text_(text) {
    std::vector<HighlightSpan> spans;
    ScanState state = start;
    int lineStart = 0;
    const int n = static_cast<int>(text.size());
    while (true) {
        int lineEnd = static_cast<int>(text.indexOf(u'\n', lineStart));
        if (lineEnd < 0) {
            lineEnd = n;
        }
        // Stored before the line is scanned, so even an empty text has one line starting at 0.
        // stateAt relies on that entry.
        lineStarts_.push_back(lineStart);
        lineStates_.push_back(state);
        const QStringView line = text.sliced(lineStart, lineEnd - lineStart);
        spans.clear();
        state = HtmlScanner::scanLine(line, state, spans);
        // The tag characters of a line are its "<name", "</name", ">" and "/>", run together
        // where they touch.
        for (const HighlightSpan& span : spans) {
            if (span.kind == HighlightKind::Tag) {
                readTags(lineStart + span.start, lineStart + span.start + span.length);
            }
        }
        if (lineEnd >= n) {
            break;
        }
        lineStart = lineEnd + 1;
    }
    // A tag ends at n at the latest, so a limit of n + 1 leaves out no finished tag.
    pair(n + 1, &tags_);
}

// A run may hold several tags or part of one, as attributes stand between a name and its ">". A
// tag therefore stays open at the back of tags_ until a later run, perhaps on another line, brings
// the ">". For "<br/>" at 0 the name is 1 to 3, the end is 5 and selfClosing is set.
void TagScan::readTags(int from, int to) {
    for (int i = from; i < to; ++i) {
        const QChar c = text_[i];
        if (c == u'<') {
            Tag tag;
            tag.start = i;
            tag.endTag = i + 1 < to && text_[i + 1] == u'/';
            int j = tag.endTag ? i + 2 : i + 1;
            tag.nameStart = j;
            while (j < to && !space(text_[j]) && text_[j] != u'/' && text_[j] != u'>') {
                ++j;
            }
            tag.nameEnd = j;
            tags_.push_back(tag);
            // The loop's own step then moves on to j, the first character after the name.
            i = j - 1;
        } else if (c == u'>' && !tags_.empty() && tags_.back().end < 0) {
            tags_.back().end = i + 1;
            // The "/" has to be in the same run as the ">", which keeps a slash that is not a tag
            // character from counting.
            tags_.back().selfClosing = i > from && text_[i - 1] == u'/';
        }
    }
}

QStringView TagScan::name(const Tag& tag) const {
    return text_.sliced(tag.nameStart, tag.nameEnd - tag.nameStart);
}

std::vector<int> TagScan::pair(int limit, std::vector<Tag>* record) const {
    std::vector<int> open;
    for (int k = 0; k < static_cast<int>(tags_.size()); ++k) {
        const Tag& tag = tags_[static_cast<std::size_t>(k)];
        // Tags are in text order, so once one does not end by the limit, the later ones do not
        // either.
        if (tag.end < 0 || tag.end > limit) {
            break;
        }
        const QStringView n = name(tag);
        if (!tag.endTag) {
            // Elements ended this way leave the stack with no partner, as no end tag of their own
            // was read.
            while (!open.empty() &&
                   endsImplicitly(n, name(tags_[static_cast<std::size_t>(open.back())]))) {
                open.pop_back();
            }
            if (!tag.selfClosing && !isVoid(n)) {
                open.push_back(k);
            }
            continue;
        }
        const auto it = std::find_if(open.rbegin(), open.rend(), [&](int o) {
            return sameName(name(tags_[static_cast<std::size_t>(o)]), n);
        });
        // An end tag that matches no open element is ignored and leaves the stack as it was.
        if (it == open.rend()) {
            continue;
        }
        const int o = *it;
        // Removes the matched element and all opened inside it. With div, p and b open, "</div>"
        // empties the stack, and p and b stay without partners. next(it).base() is the forward
        // iterator to the matched element itself.
        open.erase(std::next(it).base(), open.end());
        if (record) {
            (*record)[static_cast<std::size_t>(o)].partner = k;
            (*record)[static_cast<std::size_t>(k)].partner = o;
        }
    }
    return open;
}

// Finds the last tag that starts before pos, which needs tags_ sorted by start. In "<b></b>"
// position 0 is in no tag, 1 to 3 are in the first and 4 to 7 in the second. A tag with no end
// holds every position after its "<", up to the next tag's.
int TagScan::tagAt(int pos) const {
    const auto it = std::upper_bound(tags_.begin(), tags_.end(), pos,
                                     [](int p, const Tag& t) { return p <= t.start; });
    if (it == tags_.begin()) {
        return -1;
    }
    const Tag& tag = *std::prev(it);
    return tag.end >= pos || tag.end < 0 ? static_cast<int>(std::prev(it) - tags_.begin()) : -1;
}

std::vector<int> TagScan::openAt(int pos) const {
    // Without a record, the partners found for the whole stretch stay as they are.
    return pair(pos, nullptr);
}

ScanState TagScan::stateAt(int pos) const {
    // Finds the last line starting at or before pos, which must lie between 0 and the length of
    // the text. Cutting the line at pos makes the scanner stop in the state wanted.
    const auto it = std::upper_bound(lineStarts_.begin(), lineStarts_.end(), pos);
    const auto line = static_cast<std::size_t>(std::prev(it) - lineStarts_.begin());
    const int start = lineStarts_[line];
    std::vector<HighlightSpan> spans;
    return HtmlScanner::scanLine(text_.sliced(start, pos - start), lineStates_[line], spans);
}
