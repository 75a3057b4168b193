#pragma once

#include <QWidget>

class QTextBrowser;

// The help viewer: a window of its own showing the help file, an HTML page with a contents
// section and one topic per context number (anchors named "topic" followed by the number);
// the topics of features without a Help button of their own have names, and the contents
// link to every topic.
// It reports a missing help file itself.
class HelpViewer : public QWidget {
    Q_OBJECT
public:
    explicit HelpViewer(QWidget* parent = nullptr);

    void setHelpFile(const QString& path) { helpFile_ = path; }
    QString helpFile() const { return helpFile_; }
    // hc −1 shows the contents, any other value that topic.
    void showHelp(int hc);
    // The anchor now shown ("contents" or "topic" followed by a number), for tests.
    QString shownAnchor() const { return anchor_; }
    QTextBrowser* browser() const { return browser_; }

private:
    QTextBrowser* browser_;
    QString helpFile_;
    QString anchor_;
};
