#include "aids/LineNumberGutter.h"

#include "textcontrol/RichTextBox.h"

#include <QEvent>
#include <QPaintEvent>
#include <QPainter>

namespace {

constexpr int kGutterPadding = 4;
// The control must be this many times the gutter's width for the gutter to be shown.
constexpr int kRoomFor = 4;

} // namespace

LineNumberGutter::LineNumberGutter(RichTextBox& text) : QWidget(&text), text_(text) {
    setObjectName(QStringLiteral("LineNumbers"));
    setAttribute(Qt::WA_OpaquePaintEvent);
    // The control asks for the parts of its view it redraws: the same rows of the gutter follow,
    // and a scroll moves what is painted already.
    connect(&text, &QPlainTextEdit::updateRequest, this, [this](const QRect& rect, int dy) {
        if (dy != 0) {
            scroll(0, dy);
        } else {
            update(0, rect.y(), width(), rect.height());
        }
    });
    connect(&text, &QPlainTextEdit::blockCountChanged, this, &LineNumberGutter::fit);
    // The mark moves with the caret from line to line.
    connect(&text, &QPlainTextEdit::cursorPositionChanged, this, [this] { update(); });
    text.installEventFilter(this);
    fit();
}

void LineNumberGutter::remove() {
    text_.removeEventFilter(this);
    text_.setLeftMargin(0);
    // Out of the control at once, so that a gutter put back before this one goes is the only one.
    hide();
    setParent(nullptr);
    deleteLater();
}

int LineNumberGutter::widthFor(int lines, int digitWidth) {
    int digits = 1;
    for (int n = std::max(lines, 1); n >= 10; n /= 10) {
        ++digits;
    }
    return 2 * kGutterPadding + std::max(digits, 3) * digitWidth;
}

void LineNumberGutter::fit() {
    const int w = widthFor(text_.blockCount(), text_.fontMetrics().horizontalAdvance(u'9'));
    // A document window shrunk to a sliver (many tiled side by side) gives all its width to the
    // text: a view narrower than a few characters wraps every line to a column, its scroll bar
    // comes and goes, and the windows around it are laid out again and again. Whether there is
    // room is told by the control's own width, which the margin does not change.
    const bool room = text_.width() >= kRoomFor * w;
    text_.setLeftMargin(room ? w : 0);
    setVisible(room);
    const QRect area = text_.contentsRect();
    setGeometry(area.left(), area.top(), w, text_.viewport()->height());
    update();
}

bool LineNumberGutter::eventFilter(QObject* watched, QEvent* e) {
    if (watched == &text_ && (e->type() == QEvent::Resize || e->type() == QEvent::FontChange)) {
        fit();
    }
    return false;
}

std::vector<LineNumberGutter::Row> LineNumberGutter::rows() const {
    std::vector<Row> out;
    const int caretLine = text_.textCursor().blockNumber();
    const int bottom = text_.viewport()->height();
    for (QTextBlock block = text_.firstShownBlock(); block.isValid(); block = block.next()) {
        if (!block.isVisible()) {
            continue;
        }
        const QRectF at = text_.shownGeometry(block);
        if (at.top() > bottom) {
            break;
        }
        out.push_back({block.blockNumber() + 1, static_cast<int>(at.top()),
                       block.blockNumber() == caretLine});
    }
    return out;
}

void LineNumberGutter::paintEvent(QPaintEvent* e) {
    QPainter p(this);
    const QPalette& pal = text_.palette();
    p.fillRect(e->rect(), pal.color(QPalette::AlternateBase));
    QFont plain = text_.font();
    QFont bold = plain;
    bold.setBold(true);
    const int lineHeight = text_.fontMetrics().height();
    for (const Row& r : rows()) {
        if (r.top + lineHeight < e->rect().top() || r.top > e->rect().bottom()) {
            continue;
        }
        p.setFont(r.current ? bold : plain);
        p.setPen(pal.color(r.current ? QPalette::Text : QPalette::PlaceholderText));
        p.drawText(QRect(0, r.top, width() - kGutterPadding, lineHeight),
                   Qt::AlignRight | Qt::AlignTop, QString::number(r.number));
    }
}
