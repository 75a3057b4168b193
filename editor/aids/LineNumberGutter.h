#pragma once

#include <QWidget>
#include <vector>

class RichTextBox;

// The line numbers beside a document's text, in a strip the text control leaves at its left.
// Only the lines the view shows are painted, each from where the control draws it, so a page of
// any size costs only its shown lines; a line wrapped over several rows has its number on the
// first. The caret's line is marked (bold, in the text's colour).
//
// It lives as a child of the control; take it away with remove(), which gives the room back.
class LineNumberGutter : public QWidget {
    Q_OBJECT
public:
    explicit LineNumberGutter(RichTextBox& text);
    void remove();

    // A shown line: its number (from 1), the top of its first row in the gutter and whether the
    // caret is in it. What paintEvent draws, so the tests can read it.
    struct Row {
        int number = 0;
        int top = 0;
        bool current = false;
        bool operator==(const Row&) const = default;
    };
    std::vector<Row> rows() const;
    // The gutter's width for a page of `lines` lines: room for their largest number, and at
    // least three digits so that the text does not move as a short page grows.
    static int widthFor(int lines, int digitWidth);

protected:
    void paintEvent(QPaintEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void fit();

    RichTextBox& text_;
};
