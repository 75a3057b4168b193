#pragma once

#include "highlight/HighlightSpan.h"
#include "highlight/LineStates.h"

#include <QObject>
#include <QTextCharFormat>
#include <array>
#include <vector>

class QPlainTextEdit;
class QTextBlock;

// Colours the page in a plain text control as the control draws it. Only the lines about to be
// drawn are coloured, just before the control paints them, through their layouts' extra
// formats: the document's text, its character formats and everything read from it stay as
// they are. The scan state at each line's end is kept (four bytes a line) and found only as
// far as the lines drawn need it, so an edit costs a scan of the lines it touched and a page
// that is not drawn costs nothing. Text that carries a colour of its own keeps it. Lines longer
// than kLongLine are drawn without colours (their states still carry on), as their layout is
// the costly part of every edit in them.
//
// It lives as a child of the control it colours.
class SyntaxColouring : public QObject {
    Q_OBJECT
public:
    static constexpr int kLongLine = 20000;

    explicit SyntaxColouring(QPlainTextEdit& edit);
    ~SyntaxColouring() override;

    bool isEnabled() const { return enabled_; }
    void setEnabled(bool on);
    // The packed scan state (ScanState::pack) line blockNumber begins in: what the editing aids
    // read where the caret stands from, so that they read the page as its colours show it. The
    // states are kept while the colours are off too.
    std::uint32_t lineState(int blockNumber) { return stateBefore(blockNumber); }

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void contentsChanged(int position, int added);
    // Colours the blocks that the control's viewport shows, and takes the colours off those it
    // no longer shows.
    void colourShown();
    void colour(QTextBlock& block);
    void uncolour(int first, int last);
    std::uint32_t stateBefore(int blockNumber);
    void takeColours();

    QPlainTextEdit& edit_;
    // The control and its viewport as the event filter knows them.
    const QObject* editObject_;
    const QObject* viewport_;
    LineStates states_;
    // The number of blocks the states are numbered for.
    int blocks_ = 1;
    bool enabled_ = true;
    // Blocks that may carry colours: the ones shown last, first_ .. last_.
    int first_ = 0;
    int last_ = -1;
    // Goes up whenever the colours change: a block coloured before is coloured again.
    int generation_ = 0;
    std::array<QTextCharFormat, kHighlightKinds> formats_;
    std::vector<HighlightSpan> spans_;
};
