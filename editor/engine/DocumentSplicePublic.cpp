#include "DocumentSplice.h"

#include <QTextBlock>
#include <QTextDocument>

// On Qt's public API every replacement is a cursor's edit, and the bulk edits that work on the
// piece table are not made: their callers make the replacements one by one instead.
DocumentSplice::DocumentSplice(QTextDocument& doc, int) : cursor_(&doc) {}

DocumentSplice::~DocumentSplice() {
    if (begun_) {
        cursor_.endEditBlock();
    }
}

void DocumentSplice::begin() {
    if (!begun_) {
        begun_ = true;
        cursor_.beginEditBlock();
    }
}

int DocumentSplice::replace(int from, int to, QStringView text) {
    begin();
    cursor_.setPosition(from);
    cursor_.setPosition(to, QTextCursor::KeepAnchor);
    if (text.isEmpty()) {
        cursor_.removeSelectedText();
    } else {
        cursor_.insertText(text.toString());
    }
    return cursor_.position();
}

int DocumentSplice::replaceInLines(const std::vector<TextPiece>&) {
    return -1;
}

bool DocumentSplice::relay(QStringView) {
    return false;
}

int DocumentSplice::plainFormat(const QTextDocument& doc) {
    // The formats of the text's runs and of every break but the document's last, which is no
    // part of the text.
    int shared = -1;
    const auto same = [&shared](int format) {
        shared = shared < 0 ? format : shared;
        return format == shared;
    };
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
        for (auto run = b.begin(); !run.atEnd(); ++run) {
            if (!same(run.fragment().charFormatIndex())) {
                return -1;
            }
        }
        // A block's own format index is that of the break before it.
        if (b.next().isValid() && !same(b.next().charFormatIndex())) {
            return -1;
        }
    }
    const QList<QTextFormat> formats = doc.allFormats();
    if (shared < 0 || !formats.at(shared).properties().isEmpty()) {
        return -1;
    }
    // Block formats come only with formatted text, and stay.
    int blockFormats = 0;
    for (const QTextFormat& format : formats) {
        blockFormats += format.isBlockFormat() ? 1 : 0;
    }
    return blockFormats <= 1 ? shared : -1;
}
