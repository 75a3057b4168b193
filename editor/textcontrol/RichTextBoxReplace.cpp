/*
 * Applies lists of text replacements through a DocumentSplice and carries the line break forms
 * across them. The forms are read before the edit, while the given positions still match the
 * blocks, and set on the resulting lines after it. When no block has a form of its own, both
 * passes are skipped.
 */
#include "RichTextBox.h"
#include "engine/DocumentSplice.h"

#include <QTextBlock>
#include <algorithm>

bool RichTextBox::replaceInLines(const std::vector<Replacement>& pieces) {
    DocumentSplice splice(*document());
    return splice.replaceInLines(pieces) >= 0;
}

void RichTextBox::replaceRanges(const std::vector<Replacement>& pieces,
                                const std::vector<qsizetype>& breakSources) {
    if (pieces.empty()) {
        return;
    }
    QTextDocument* doc = document();
    const auto clamped = [this](qsizetype p) {
        return static_cast<int>(std::clamp<qsizetype>(p, 0, length()));
    };
    const int first = clamped(pieces.front().start);
    // With every break in the usual form there are no forms to carry over.
    const bool carry = mixed_;
    std::vector<LineBreak> forms;
    LineBreak after = usual_;
    if (carry) {
        forms.reserve(breakSources.size());
        QTextBlock b = doc->findBlock(first);
        qsizetype at = b.position();
        for (const qsizetype source : breakSources) {
            // A block's length counts its break: in a line at 0 of length 5, source 4 stays and
            // source 5 moves on. The walk never turns back, so sources must rise.
            while (b.next().isValid() && at + b.length() <= source) {
                at += b.length();
                b = b.next();
            }
            forms.push_back(formOf(b));
        }
        after = formOf(doc->findBlock(clamped(pieces.back().end)));
    }
    int last = first;
    {
        DocumentSplice splice(*doc);
        qsizetype end = length();
        qsizetype shift = 0;
        for (const Replacement& r : pieces) {
            // Earlier pieces move later ones: once 2..4 has become four characters, shift is 2 and
            // a start of 10 becomes 12.
            const int from = static_cast<int>(std::clamp<qsizetype>(r.start + shift, 0, end));
            const int to = static_cast<int>(std::clamp<qsizetype>(r.end + shift, from, end));
            shift += r.text.size() - (to - from);
            end += r.text.size() - (to - from);
            last = splice.replace(from, to, r.text);
        }
    }
    if (!carry) {
        return;
    }
    std::size_t i = 0;
    QTextBlock b = doc->findBlock(first);
    for (int at = b.position(); b.isValid(); at += b.length(), b = b.next(), ++i) {
        const bool ends = at + b.length() > last;
        // The line holding the end of the last new text keeps its old form, which also serves when
        // the forms run out.
        setFormOf(b, ends || i >= forms.size() ? after : forms[i]);
        if (ends) {
            break;
        }
    }
}
