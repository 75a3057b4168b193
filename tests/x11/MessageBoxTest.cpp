#include "X11Fixture.h"
#include "services/dialogs/QtUi.h"

#include <QLabel>
#include <QMessageBox>
#include <QTextLayout>
#include <QTimer>
#include <limits>

namespace {

// The program with Qt's real message boxes, on a screen of a desktop's size.
class MessageBoxes : public X11Fixture {
protected:
    // Reads the lines of the next message box that comes up, then answers it.
    void whenShown(QStringList& lines) {
        auto* poll = new QTimer(main.get());
        QObject::connect(poll, &QTimer::timeout, poll, [poll, &lines] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                lines = shownLines(*box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label")));
                poll->deleteLater();
                box->accept();
            }
        });
        poll->start(10);
    }
    static QStringList shownLines(const QLabel& label);

    QtUi real;
};

// The lines a message box shows its label's text in, as laid out at the label's width.
QStringList MessageBoxes::shownLines(const QLabel& label) {
    QStringList lines;
    for (const QString& paragraph : label.text().split(u'\n')) {
        QTextLayout layout(paragraph, label.font());
        QTextOption option;
        option.setWrapMode(QTextOption::WordWrap);
        layout.setTextOption(option);
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(label.contentsRect().width());
            lines << paragraph.mid(line.textStart(), line.textLength()).trimmed();
        }
        layout.endLayout();
    }
    return lines;
}

// A message box is as wide as its text needs: each of the text's own lines on one line where
// the screen has room, a longer one broken into lines of about equal width.
TEST_F(MessageBoxes, AMessageBoxIsSizedToItsTextWithNoWordLeftAlone) {
    startWith(real);
    QStringList cross;
    whenShown(cross);
    trigger("CrossRefA");
    ASSERT_EQ(cross.size(), 2) << cross.join(u'|').toStdString();
    EXPECT_TRUE(cross[0].endsWith("no directory associated")) << cross[0].toStdString();
    EXPECT_TRUE(cross[1].startsWith("with it.")) << cross[1].toStdString();

    QStringList lengthy;
    whenShown(lengthy);
    const QString words = QStringLiteral("Every word of this message matters to the reader ");
    real.message(words.repeated(8).trimmed(), "Tagsmith", Ui::Icon::Information, Ui::Buttons::Ok);
    ASSERT_GE(lengthy.size(), 2);
    const QFontMetrics metrics(QApplication::font("QLabel"));
    int narrowest = std::numeric_limits<int>::max(), widest = 0;
    for (const QString& line : lengthy) {
        narrowest = std::min(narrowest, metrics.horizontalAdvance(line));
        widest = std::max(widest, metrics.horizontalAdvance(line));
    }
    EXPECT_GT(narrowest * 3, widest * 2) << lengthy.join(u'|').toStdString();
}

} // namespace
