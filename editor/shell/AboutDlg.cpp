/*
 * Builds the About box entirely in its constructor: a framed group with two pictures and a notice,
 * and two buttons below it. Positions are given in twips and converted to pixels for the current
 * resolution. Once the widgets are placed, the layout is widened if the close button's text needs
 * more room. Both buttons act through the main window, which is also the dialog's parent.
 */
#include "AboutDlg.h"

#include "services/windows/Twips.h"
#include "shell/ImageList.h"
#include "shell/Main.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

namespace {
// Converts each of the four values on its own, left and width by the horizontal resolution, top
// and height by the vertical.
QRect twips(int left, int top, int width, int height) {
    return {Twips::toPixelsX(left), Twips::toPixelsY(top), Twips::toPixelsX(width),
            Twips::toPixelsY(height)};
}
} // namespace

// A fixed dialog with a title and a close button only: no system menu, no minimise or maximise.
AboutDlg::AboutDlg(Main& main)
    : QDialog(&main, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
                         Qt::WindowTitleHint | Qt::WindowCloseButtonHint) {
    setObjectName(QStringLiteral("AboutDlg"));
    // The dialog deletes itself when closed, so it must be created with new and its pointer not
    // used afterwards.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("About Tagsmith"));
    setFixedSize(Twips::toPixelsX(5832), Twips::toPixelsY(3192));
    // The offset counts from the main window's area inside its frame; at 96 dpi it is 55 pixels
    // right and 92 down.
    move(main.geometry().topLeft() + QPoint(Twips::toPixelsX(828), Twips::toPixelsY(1380)));

    auto* frame = new QGroupBox(QStringLiteral("Tagsmith Version 2.0"), this);
    frame->setObjectName(QStringLiteral("Frame1"));
    frame->setGeometry(twips(120, 120, 5532, 2532));
    auto* icon = new QLabel(frame);
    icon->setObjectName(QStringLiteral("Picture2"));
    // Without names of their own both pictures would be read out by the frame's caption.
    icon->setAccessibleName(QStringLiteral("Tagsmith program icon"));
    // The picture is a fixed 64 pixels while its label follows the resolution: 1000 twips are 67
    // pixels at 96 dpi.
    icon->setPixmap(ImageList::programIcon().pixmap(64, 64));
    icon->setGeometry(twips(240, 480, 1000, 1000));
    auto* picture = new QLabel(frame);
    picture->setObjectName(QStringLiteral("Picture1"));
    picture->setAccessibleName(QStringLiteral("Globe of the World Wide Web"));
    picture->setPixmap(ImageList::image(16).pixmap(32, 32));
    picture->setGeometry(twips(480, 1560, 600, 600));
    auto* notice = new QLabel(frame);
    notice->setObjectName(QStringLiteral("Label1"));
    notice->setWordWrap(true);
    notice->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // qVersion() gives the version of the Qt library in use at run time, which can differ from the
    // one compiled against.
    notice->setText(QStringLiteral("An HTML source editor for people who write web pages by "
                                   "hand.\n\nIt puts the tags in; you write the page.\n\n"
                                   "Built with Qt %1.")
                        .arg(QLatin1String(qVersion())));
    notice->setGeometry(twips(1500, 480, 3900, 1900));

    auto* close = new QPushButton(QStringLiteral("Well, okay then ... I guess I get it ..."), this);
    close->setObjectName(QStringLiteral("Command1"));
    close->setGeometry(twips(120, 2760, 3012, 372));
    // Enter presses this button unless Help has the focus.
    close->setDefault(true);
    // The focus is handed back before close(), which sets off the dialog's deletion. As the
    // parent, main outlives the dialog, so capturing it by reference holds.
    connect(close, &QPushButton::clicked, this, [this, &main] {
        main.test_refocus();
        this->close();
    });
    auto* help = new QPushButton(QStringLiteral("Help"), this);
    help->setObjectName(QStringLiteral("Help"));
    help->setGeometry(twips(4080, 2760, 1572, 372));
    // The close button's long text is wider in some fonts than its designed place: it then
    // takes what it needs, and the box grows with it.
    const int extra = std::max(0, close->sizeHint().width() - close->width());
    // At 96 dpi the button is 201 pixels wide; a text needing 250 gives an extra of 49. Help moves
    // right by 49, and the frame, the notice and the dialog widen by the same, so the gaps and
    // margins stay. The size must be fixed anew because the earlier setFixedSize() bars any
    // growth.
    if (extra > 0) {
        close->resize(close->sizeHint().width(), close->height());
        help->move(help->x() + extra, help->y());
        frame->resize(frame->width() + extra, frame->height());
        notice->resize(notice->width() + extra, notice->height());
        setFixedSize(width() + extra, height());
    }
    connect(help, &QPushButton::clicked, this, [&main] { main.Help_launch(124); });
}
