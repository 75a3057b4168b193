/*
 * Shows one section of an HTML help file in a text browser with Contents and Back buttons.
 * showHelp turns a context number into an anchor and brings the window up, so setHelpFile has to
 * come first.
 */
#include "HelpViewer.h"

#include "shell/ImageList.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

HelpViewer::HelpViewer(QWidget* parent) : QWidget(parent, Qt::Window), browser_(new QTextBrowser) {
    setObjectName(QStringLiteral("HelpViewer"));
    setWindowTitle(QStringLiteral("Tagsmith Help"));
    setWindowIcon(ImageList::programIcon());
    auto* contents = new QPushButton(QStringLiteral("&Contents"));
    auto* back = new QPushButton(QStringLiteral("&Back"));
    connect(contents, &QPushButton::clicked, this, [this] { showHelp(-1); });
    connect(back, &QPushButton::clicked, browser_, &QTextBrowser::backward);
    connect(browser_, &QTextBrowser::backwardAvailable, back, &QPushButton::setEnabled);
    // backwardAvailable reports later changes; the state before any page is shown is set here.
    back->setEnabled(false);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(contents);
    buttons->addWidget(back);
    buttons->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(buttons);
    layout->addWidget(browser_);
    browser_->setOpenExternalLinks(true);
    resize(620, 520);
}

void HelpViewer::showHelp(int hc) {
    // Recorded even when the file turns out to be missing; 124 gives topic124.
    anchor_ = hc == -1 ? QStringLiteral("contents") : QStringLiteral("topic%1").arg(hc);
    // Checked on each call, so a file that appears later is found.
    if (!QFileInfo(helpFile_).isFile()) {
        browser_->setHtml(QStringLiteral("<h2>Help is not available</h2><p>The help file <b>%1</b>"
                                         " cannot be found.</p>")
                              .arg(helpFile_.toHtmlEscaped()));
    } else {
        QUrl url = QUrl::fromLocalFile(helpFile_);
        url.setFragment(anchor_);
        // The type is given so that it is not guessed from the file's extension.
        browser_->setSource(url, QTextDocument::HtmlResource);
    }
    show();
    raise();
    activateWindow();
}
