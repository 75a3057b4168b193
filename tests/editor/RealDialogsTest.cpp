#include "MainFixture.h"
#include "preview/PreviewController.h"
#include "services/dialogs/NumberBox.h"
#include "services/dialogs/QtUi.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFontDialog>
#include <QFontInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinterInfo>
#include <QProcess>
#include <QPushButton>
#include <QTimer>
#include <functional>
#include <utility>

namespace {

// The program with Qt's real standard dialogs, answered the way a user would answer them.
class RealDialogs : public MainFixture {
protected:
    Main& startWithRealDialogs() { return startWith(real); }

    // Answers every modal dialog of that kind that comes up while the test runs.
    template <class Dialog> void whenShown(std::function<void(Dialog&)> answer) {
        // The timer belongs to the main window and goes with it. It keeps firing while a dialog
        // stays open, so an answer can run more than once for the same dialog and has to bear
        // that. Answers that capture a test's locals by reference must not be needed after the
        // test body ends.
        auto* poll = new QTimer(main.get());
        QObject::connect(poll, &QTimer::timeout, poll, [answer] {
            // The cast gives null when no modal widget is up or when it is of another kind, so
            // several answers can be registered side by side.
            if (auto* d = qobject_cast<Dialog*>(QApplication::activeModalWidget())) {
                answer(*d);
            }
        });
        poll->start(10);
    }

    QtUi real;
};

TEST_F(RealDialogs, DefaultFontOpensOnTheFontInUseSoOkChangesNothing) {
    Main& m = startWithRealDialogs();
    // QFontInfo names the family really drawn with, which may differ from the one asked for if
    // that is not installed.
    const QString inUse = QFontInfo(rtb().font()).family();
    QString offered;
    whenShown<QFontDialog>([&](QFontDialog& d) {
        offered = d.currentFont().family();
        d.accept();
    });
    trigger("Font");
    EXPECT_EQ(offered, inUse);
    EXPECT_EQ(QFontInfo(rtb().font()).family(), inUse);
    EXPECT_EQ(QFontInfo(m.def_font).family(), inUse);
}

TEST_F(RealDialogs, TheLineNumberBoxTakesOnlyALineOfThePageAndSaysWhichItTakes) {
    startWithRealDialogs();
    rtb().setText("a\nb\nc");
    // For each thing typed into the emptied box: what the box holds, whether OK takes it and
    // whether the box shows the range it takes.
    QStringList seen;
    bool answered = false;
    whenShown<NumberBox>([&](NumberBox& d) {
        // The typing is done once, even if the timer fires again before the box has gone.
        if (std::exchange(answered, true)) {
            return;
        }
        auto* edit = d.findChild<QLineEdit*>();
        QPushButton* ok = d.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok);
        auto* range = d.findChild<QLabel*>("range");
        for (const char* typed : {"", "0", "4", "99", "x", "2"}) {
            edit->selectAll();
            // Selecting the text and pressing Backspace empties the box, so the first entry, an
            // empty string, leaves it empty.
            QTest::keyClick(edit, Qt::Key_Backspace);
            QTest::keyClicks(edit, typed);
            seen << edit->text() + (ok->isEnabled() ? " taken" : " refused") +
                        (range->isVisibleTo(&d) ? " " + range->text() : QString());
        }
        ok->click();
    });
    trigger("GoToLine");
    const QString range = "Enter a number from 1 to 3.";
    // The page has three lines, so 0, 4 and 99 are refused with the range shown. The letter x
    // never gets into the box, which therefore reads as empty: refused, but without the range.
    // Then 2 is taken.
    EXPECT_EQ(seen, (QStringList{" refused", "0 refused " + range, "4 refused " + range,
                                 "99 refused " + range, " refused", "2 taken"}));
    EXPECT_EQ(rtb().selStart(), 2);
}

TEST_F(RealDialogs, WithoutAPrinterThePrintDialogOffersAPdfFile) {
    // With a printer installed the dialog would offer more than the PDF entry expected below.
    if (!QPrinterInfo::availablePrinterNames().isEmpty()) {
        GTEST_SKIP() << "this system has a printer";
    }
    startWithRealDialogs();
    type("printed words");
    const QString pdf = dir.path() + "/out.pdf";
    QStringList choices;
    whenShown<QPrintDialog>([&](QPrintDialog& d) {
        auto* printers = d.findChild<QComboBox*>("printers");
        // If the box is not found, choices stays empty and the size check after the dialog fails
        // instead of a null pointer being followed.
        for (int i = 0; printers && i < printers->count(); ++i) {
            choices << printers->itemText(i);
        }
        if (auto* name = d.findChild<QLineEdit*>("filename")) {
            name->setText(pdf);
        }
        d.accept();
    });
    QStringList told;
    // An error message would otherwise block the run. It is dismissed and its text kept, so the
    // test can fail with the reason.
    whenShown<QMessageBox>([&](QMessageBox& box) {
        told << box.text();
        box.reject();
    });
    trigger("PrintDoc");
    ASSERT_EQ(choices.size(), 1);
    EXPECT_TRUE(choices[0].contains("PDF")) << choices[0].toStdString();
    EXPECT_TRUE(told.isEmpty()) << told.join('\n').toStdString();
    QProcess text;
    // The dash sends the text to standard output. Without the pdftotext tool the output is empty
    // and the test fails.
    text.start("pdftotext", {pdf, "-"});
    text.waitForFinished();
    EXPECT_TRUE(text.readAllStandardOutput().contains("printed words"));
}

TEST_F(RealDialogs, TheBrowserChooserShowsProgramsFirstThenEveryFile) {
    Main& m = startWithRealDialogs();
    const QString program = file("browser", "#!/bin/sh\n");
    // The file must be executable to count as a program under the first file type.
    QFile::setPermissions(program, QFile::permissions(program) | QFileDevice::ExeOwner);
    QStringList offered;
    bool programsOnly = false;
    bool everyFileAfterwards = false;
    bool looked = false;
    whenShown<QFileDialog>([&](QFileDialog& d) {
        // The user picks the second type once, then types the program's name (selectFile does
        // nothing while the name box has the focus, as it has once the dialog is active).
        if (!std::exchange(looked, true)) {
            offered = d.nameFilters();
            programsOnly = d.filter().testFlag(QDir::Executable);
            if (auto* types = d.findChild<QComboBox*>("fileTypeCombo")) {
                // Setting the index from code does not emit activated, which Qt keeps for a user's
                // choice, so the signals are emitted by hand.
                types->setCurrentIndex(1);
                emit types->activated(1);
                emit types->textActivated(types->itemText(1));
            }
            everyFileAfterwards = !d.filter().testFlag(QDir::Executable);
        }
        if (auto* name = d.findChild<QLineEdit*>("fileNameEdit")) {
            name->setText(program);
        }
        // accept is protected in QFileDialog but public in QDialog. The call is virtual, so the
        // file dialog's own version still runs.
        static_cast<QDialog&>(d).accept();
    });
    trigger("Setup_Browser(0)");
    // Both types have the pattern "*", so the difference lies in the QDir::Executable filter and
    // not in the names.
    EXPECT_EQ(offered, (QStringList{"Executable Files (*)", "All Files (*)"}));
    EXPECT_TRUE(programsOnly);
    EXPECT_TRUE(everyFileAfterwards);
    EXPECT_EQ(m.preview().browser.browsers[0], program);
}

} // namespace
