/*
 * Cuts a run of whole lines around a position out of the document and scans its tags, so that the
 * cost depends on the window and not on the page.
 */
#include "TagWindow.h"

#include "textcontrol/RichTextBox.h"
#include "textcontrol/SyntaxColouring.h"

#include <QTextBlock>
#include <QTextDocument>

// The scan keeps a view into the text member, not the parameter, so text must be set up first and
// left unchanged while scan is in use.
TagWindow::TagWindow(int offsetIn, QString textIn, ScanState start)
    : offset(offsetIn), text(std::move(textIn)), scan(text, start) {}

std::optional<TagWindow> TagWindow::around(RichTextBox& edit, int position, int before, int after) {
    const QTextDocument* doc = edit.document();
    const QTextBlock at = doc->findBlock(position);
    // A very long line at the position itself gives no window. One met further out just ends the
    // window there.
    if (!at.isValid() || at.length() > SyntaxColouring::kLongLine) {
        return std::nullopt;
    }
    // chars is tested before a line is added, so a side may pass kChars by its last line.
    const auto fits = [](const QTextBlock& b, int chars) {
        return b.isValid() && b.length() <= SyntaxColouring::kLongLine && chars < kChars;
    };
    QTextBlock first = at;
    int chars = 0;
    for (int k = 0; k < before && fits(first.previous(), chars); ++k) {
        first = first.previous();
        chars += first.length();
    }
    QTextBlock last = at;
    chars = 0;
    for (int k = 0; k < after && fits(last.next(), chars); ++k) {
        last = last.next();
        chars += last.length();
    }
    QString text;
    for (QTextBlock b = first;; b = b.next()) {
        text += b.text();
        if (b == last) {
            break;
        }
        // One line feed stands for each paragraph separator, so document position equals offset
        // plus window position.
        text += u'\n';
    }
    const ScanState start = ScanState::unpack(edit.colouring().stateBefore(first.blockNumber()));
    return TagWindow(first.position(), std::move(text), start);
}
