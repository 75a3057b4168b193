/*
 * Draws the program's icons with QPainter instead of loading image files. ImageList hands out a
 * QIcon holding an ImageEngine that knows only a picture number. When Qt asks for the icon, the
 * engine scales a 24 by 24 design grid to the wanted rectangle and calls the free function
 * paint(), which picks the drawing by number. page(), letter() and arrow() draw the shapes that
 * pictures share or that need longer paths.
 */
#include "ImageList.h"

#include <QGuiApplication>
#include <QIconEngine>
#include <QPainter>
#include <QPainterPath>
#include <QPalette>
#include <QPixmap>

namespace {

// The side of the design grid. The coordinates in the drawing functions are in these units, so
// changing it alone would shift and rescale the pictures.
constexpr int kSize = 24;
const QColor kInk(0x33, 0x3B, 0x48);
const QColor kPaper(0xFF, 0xFF, 0xFF);
const QColor kAccent(0x2F, 0x6F, 0xD0);
const QColor kWarm(0xE8, 0xB0, 0x3A);

// The ink of strokes drawn straight onto the toolbar (letters, handles, blades): the designed
// ink on a light toolbar, the palette's own text colour on a dark one, where it would not show.
QColor toolbarInk() {
    // The palette is read at each call, so a change between light and dark shows at the next
    // painting. Lightness runs from 0 to 255; below 128 counts as dark.
    const QPalette palette = QGuiApplication::palette();
    return palette.color(QPalette::Window).lightness() < 128 ? palette.color(QPalette::WindowText)
                                                             : kInk;
}

// Draws a sheet with its top right corner cut by 5 units: for the New picture the cut runs from
// (13.5, 2.5) to (18.5, 7.5). It uses the caller's pen and leaves kPaper as the brush.
void page(QPainter& p, const QRectF& r) {
    QPainterPath path;
    path.moveTo(r.left(), r.top());
    path.lineTo(r.right() - 5, r.top());
    path.lineTo(r.right(), r.top() + 5);
    path.lineTo(r.right(), r.bottom());
    path.lineTo(r.left(), r.bottom());
    path.closeSubpath();
    p.setBrush(kPaper);
    p.drawPath(path);
    // These two lines close the triangle of the folded corner.
    p.drawLine(QPointF(r.right() - 5, r.top()), QPointF(r.right() - 5, r.top() + 5));
    p.drawLine(QPointF(r.right() - 5, r.top() + 5), QPointF(r.right(), r.top() + 5));
}

// The style buttons' letters are drawn as strokes: no font has to be found for them.
void letter(QPainter& p, char which) {
    // Without this, drawPath() would fill the strokes' shapes with whatever brush was set before.
    p.setBrush(Qt::NoBrush);
    QPainterPath path;
    switch (which) {
    case 'B':
        p.setPen(QPen(toolbarInk(), 3, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
        path.moveTo(8, 4.5);
        path.lineTo(8, 19.5);
        path.moveTo(8, 4.5);
        path.lineTo(12.5, 4.5);
        // A cubic reaches only three quarters of the way to its control points here: this bowl
        // extends to about 15.9 and the lower one to about 17.1, which makes the letter wider at
        // its foot.
        path.cubicTo(17, 4.5, 17, 11.5, 12.5, 11.5);
        path.lineTo(8, 11.5);
        path.moveTo(8, 11.5);
        path.lineTo(13, 11.5);
        path.cubicTo(18.5, 11.5, 18.5, 19.5, 13, 19.5);
        path.lineTo(8, 19.5);
        break;
    case 'I':
        p.setPen(QPen(toolbarInk(), 1.8, Qt::SolidLine, Qt::RoundCap));
        path.moveTo(14, 4.5);
        path.lineTo(10, 19.5);
        path.moveTo(11, 4.5);
        path.lineTo(17, 4.5);
        path.moveTo(7, 19.5);
        path.lineTo(13, 19.5);
        break;
    default: // 'U'
        p.setPen(QPen(toolbarInk(), 1.8, Qt::SolidLine, Qt::RoundCap));
        path.moveTo(7.5, 3.5);
        path.lineTo(7.5, 12);
        path.cubicTo(7.5, 18.5, 16.5, 18.5, 16.5, 12);
        path.lineTo(16.5, 3.5);
        path.moveTo(6, 21);
        path.lineTo(18, 21);
        break;
    }
    p.drawPath(path);
}

void arrow(QPainter& p, bool back) {
    QPainterPath path;
    // The sign mirrors the shape about the middle column, 12: the curve starts at x = 6 for back
    // and at x = 18 for forward, with the heights unchanged.
    const qreal s = back ? 1 : -1;
    const qreal cx = kSize / 2.0;
    path.moveTo(cx - s * 6, 10);
    path.cubicTo(cx - s * 2, 4, cx + s * 8, 6, cx + s * 7, 14);
    path.cubicTo(cx + s * 6, 19, cx + s * 2, 20, cx - s * 1, 19);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(kAccent, 2.2, Qt::SolidLine, Qt::RoundCap));
    p.drawPath(path);
    QPolygonF head;
    head << QPointF(cx - s * 9, 7) << QPointF(cx - s * 4, 14) << QPointF(cx - s * 1.5, 6.5);
    p.setBrush(kAccent);
    // No outline, or the wide pen of the curve would thicken the head.
    p.setPen(Qt::NoPen);
    p.drawPolygon(head);
}

// Draws one picture in grid units. Later shapes cover earlier ones, so the order of calls within a
// case matters. A number without a case draws nothing and leaves the icon transparent.
void paint(QPainter& p, int number) {
    // The starting pen for every picture; cases whose strokes lie on the bare toolbar change to
    // toolbarInk() so that they show on a dark one.
    p.setPen(QPen(kInk, 1.4));
    switch (number) {
    case 0: // the program: a page with a tag on it
        page(p, QRectF(3.5, 1.5, 17, 21));
        p.setPen(QPen(kAccent, 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPolyline(QPolygonF{QPointF(10, 8), QPointF(6.5, 12), QPointF(10, 16)});
        p.drawPolyline(QPolygonF{QPointF(14, 8), QPointF(17.5, 12), QPointF(14, 16)});
        break;
    case 1: // New
        page(p, QRectF(5.5, 2.5, 13, 19));
        break;
    case 2: // Open
        p.setBrush(kWarm);
        p.drawRect(QRectF(2.5, 6.5, 19, 13));
        p.drawRect(QRectF(2.5, 4.5, 8, 3));
        p.setBrush(QColor(0xF6, 0xD3, 0x7A));
        // The open front of the folder, drawn last so that it covers the lower part of the back.
        p.drawPolygon(QPolygonF{QPointF(5.5, 10.5), QPointF(22.5, 10.5), QPointF(19.5, 19.5),
                                QPointF(2.5, 19.5)});
        break;
    case 3: // Save
        p.setBrush(kAccent);
        p.drawRoundedRect(QRectF(3.5, 3.5, 17, 17), 2, 2);
        p.setBrush(kPaper);
        p.drawRect(QRectF(7.5, 3.5, 9, 6));
        p.drawRect(QRectF(6.5, 13.5, 11, 7));
        break;
    case 4: // Print
        page(p, QRectF(7.5, 2.5, 10, 8));
        p.setBrush(QColor(0xB8, 0xC0, 0xCC));
        p.drawRoundedRect(QRectF(2.5, 9.5, 19, 8), 2, 2);
        p.setBrush(kPaper);
        p.drawRect(QRectF(6.5, 14.5, 11, 7));
        break;
    case 5: // Find
    case 6: // Replace
        p.setBrush(QColor(0xD8, 0xE8, 0xFA));
        p.drawEllipse(QRectF(3.5, 3.5, 11, 11));
        p.setPen(QPen(toolbarInk(), 3, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(13, 13), QPointF(19, 19));
        // Both pictures share the magnifying glass; Replace adds an arrow beneath it.
        if (number == 6) {
            p.setPen(QPen(kAccent, 2));
            p.drawLine(QPointF(14, 21), QPointF(22, 21));
            p.drawLine(QPointF(19, 18), QPointF(22, 21));
        }
        break;
    case 7: // Undo
    case 8: // Redo
        arrow(p, number == 7);
        break;
    case 9: // Cut
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(QRectF(3.5, 15.5, 6, 6));
        p.drawEllipse(QRectF(14.5, 15.5, 6, 6));
        p.setPen(QPen(toolbarInk(), 1.8));
        // The blades mirror each other about x = 12 and cross there at a height of about 10.2.
        p.drawLine(QPointF(8, 16), QPointF(17, 3));
        p.drawLine(QPointF(16, 16), QPointF(7, 3));
        break;
    case 10: // Copy
        page(p, QRectF(3.5, 2.5, 11, 14));
        // The white fill of this second sheet hides the part of the first one behind it.
        page(p, QRectF(9.5, 7.5, 11, 14));
        break;
    case 11: // Paste
        p.setBrush(kWarm);
        p.drawRoundedRect(QRectF(3.5, 4.5, 14, 17), 2, 2);
        p.setBrush(QColor(0xB8, 0xC0, 0xCC));
        p.drawRect(QRectF(7.5, 2.5, 6, 4));
        page(p, QRectF(10.5, 9.5, 10, 12));
        break;
    case 12:
        letter(p, 'B');
        break;
    case 13:
        letter(p, 'I');
        break;
    case 14:
        letter(p, 'U');
        break;
    case 15: // Center
        p.setPen(QPen(toolbarInk(), 2));
        for (int i = 0; i < 5; ++i) {
            // Lines alternate between 16 and 10 units long, at heights 4.5, 8.5 and so on to 20.5,
            // all centred on x = 12.
            const qreal half = i % 2 == 0 ? 8 : 5;
            p.drawLine(QPointF(12 - half, 4.5 + i * 4), QPointF(12 + half, 4.5 + i * 4));
        }
        break;
    case 16: // Preview
        p.setBrush(QColor(0xD8, 0xE8, 0xFA));
        p.setPen(QPen(kAccent, 1.5));
        p.drawEllipse(QRectF(3.5, 3.5, 17, 17));
        // The brush is cleared so that the inner ellipse adds only its outline to the globe.
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(QRectF(8.5, 3.5, 7, 17));
        p.drawLine(QPointF(3.5, 12), QPointF(20.5, 12));
        break;
    case 17: // Live Preview: the preview's globe with a lit dot, for a page that follows the text
        p.setBrush(QColor(0xD8, 0xE8, 0xFA));
        p.setPen(QPen(kAccent, 1.5));
        p.drawEllipse(QRectF(2.5, 4.5, 15, 15));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(QRectF(7, 4.5, 6, 15));
        p.drawLine(QPointF(2.5, 12), QPointF(17.5, 12));
        // Drawn last, since the dot overlaps the globe's right edge between 15.5 and 17.5.
        p.setBrush(kWarm);
        p.setPen(QPen(toolbarInk(), 1));
        p.drawEllipse(QRectF(15.5, 2.5, 6, 6));
        break;
    default:
        break;
    }
}

// Paints on demand at whatever size the toolbar asks, so nothing is drawn before it is shown.
class ImageEngine : public QIconEngine {
public:
    explicit ImageEngine(int number) : number_(number) {}
    // The painter belongs to the caller, so every change to it is undone by restore(). The :: on
    // the drawing call is needed because a plain paint would name this method.
    void paint(QPainter* p, const QRect& rect, QIcon::Mode mode, QIcon::State) override {
        p->save();
        p->setRenderHint(QPainter::Antialiasing);
        // Translating comes before scaling so that the offset stays in the target's own units. For
        // a 48-pixel square at (10, 10) the factor is 2, and grid point (12, 12) lands on (34,
        // 34).
        p->translate(rect.topLeft());
        p->scale(rect.width() / qreal(kSize), rect.height() / qreal(kSize));
        // Only the disabled mode looks different; the other modes and the on/off state are drawn
        // alike.
        if (mode == QIcon::Disabled) {
            p->setOpacity(0.35);
        }
        ::paint(*p, number_);
        p->restore();
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        QPixmap pixmap(size);
        // A new QPixmap has undefined contents, so it is cleared before the picture, which leaves
        // parts of the grid bare, is painted on it.
        pixmap.fill(Qt::transparent);
        QPainter p(&pixmap);
        paint(&p, QRect(QPoint(), size), mode, state);
        return pixmap;
    }
    // The number is the engine's whole state, so a new engine with it is a full copy.
    QIconEngine* clone() const override { return new ImageEngine(number_); }

private:
    int number_;
};

} // namespace

QIcon ImageList::programIcon() {
    // The QIcon takes ownership of the engine, so nothing here deletes it.
    return QIcon(new ImageEngine(0));
}

// The number is not checked here: 0 gives the program icon, and one outside 0 to 17 gives an icon
// that paints nothing.
QIcon ImageList::image(int number) {
    return QIcon(new ImageEngine(number));
}
