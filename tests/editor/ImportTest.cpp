/*
 * Runs the RTF import menu items and checks what they leave in the document, the selection and the
 * undo history. Import starts from "xyz" with the y selected; a test then queues the chooser's
 * answer, triggers one item and looks at the result. Beside one import that succeeds, the cases
 * are a cancelled chooser, files without text and files that cannot be read, which must all leave
 * the text alone and add no undo step. ui.asked holds the chooser as well as the messages, so its
 * size tells whether anything was reported.
 */
#include "MainFixture.h"
#include "TrackerText.h"
#include "documents/UndoController.h"

#include <QDir>

namespace {

class Import : public MainFixture {
protected:
    void SetUp() override {
        MainFixture::SetUp();
        start();
        rtb().setText("xyz");
        rtb().setSelStart(1);
        rtb().setSelLength(1);
    }
};

TEST_F(Import, AsksForAnRtfFileAndConvertsAPlainOneAtTheCaret) {
    ui.chooseFile(file("notes.txt", "a\nb"));
    trigger("ImportText");
    ASSERT_EQ(ui.asked.size(), 1);
    EXPECT_EQ(ui.asked[0].request.title, "Import RTF Formatted Text File");
    EXPECT_EQ(ui.asked[0].request.filter, "Rich Text Format Files (*.rtf)|*.rtf");
    // Inserted at the start of the selection, which stays.
    EXPECT_EQ(rtb().text().toStdString(), "x" + T("a<Br>\nb") + "yz");
}

TEST_F(Import, CancellingTheChooserChangesNothing) {
    // An empty name is what a cancelled chooser gives back.
    ui.chooseFile(QString());
    trigger("ImportOutline");
    EXPECT_EQ(rtb().text(), "xyz");
    EXPECT_EQ(main->undo_controller().history.undo_count(), 0);
}

struct Empty {
    const char* name;
    const char* item;
    QByteArray bytes;
};

class ImportWithoutText : public Import, public testing::WithParamInterface<Empty> {};

TEST_P(ImportWithoutText, LeavesTheDocumentAlone) {
    rtb().setText("keep\tme");
    rtb().setSelStart(2);
    ui.chooseFile(file("empty.rtf", GetParam().bytes));
    trigger(GetParam().item);
    EXPECT_EQ(rtb().text(), "keep\tme");
    EXPECT_EQ(rtb().selStart(), 2);
    EXPECT_EQ(rtb().selLength(), 0);
    EXPECT_EQ(main->undo_controller().history.undo_count(), 0);
    // The one entry is the chooser; a second would be a message about the empty file.
    EXPECT_EQ(ui.asked.size(), 1);
}

// The only word in it is a font's name inside the font table, which is header data, so this is RTF
// with no text to import.
const QByteArray kNoText = "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}}";

INSTANTIATE_TEST_SUITE_P(Cases, ImportWithoutText,
                         testing::Values(Empty{"RtfAsText", "ImportText", kNoText},
                                         Empty{"EmptyFileAsText", "ImportText", ""},
                                         Empty{"RtfAsTable", "ImportTable", kNoText},
                                         Empty{"EmptyFileAsOutline", "ImportOutline", ""}),
                         [](const testing::TestParamInfo<Empty>& row) {
                             return std::string(row.param.name);
                         });

struct Unreadable {
    const char* name;
    const char* path;
};

class ImportFailure : public Import, public testing::WithParamInterface<Unreadable> {};

TEST_P(ImportFailure, TellsTheFileAndReasonAndLeavesTheDocument) {
    const QString path = dir.path() + "/" + GetParam().path;
    // Made for both rows, though only AFolder points at it. Nothing creates missing.rtf, so one
    // row fails for want of a file and the other because the path is a directory.
    QDir().mkpath(dir.path() + "/folder.rtf");
    ui.chooseFile(path);
    trigger("ImportTable");
    ASSERT_EQ(ui.asked.size(), 2);
    const ScriptedUi::Question& q = ui.asked[1];
    EXPECT_EQ(q.title, "Import RTF Formatted Table File");
    EXPECT_TRUE(q.text.contains(path)) << q.text.toStdString();
    // The system's reason follows the name.
    EXPECT_GT(q.text.size(), path.size() + 20) << q.text.toStdString();
    EXPECT_EQ(rtb().text(), "xyz");
    EXPECT_EQ(rtb().selStart(), 1);
    EXPECT_EQ(rtb().selLength(), 1);
    EXPECT_EQ(main->undo_controller().history.undo_count(), 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, ImportFailure,
                         testing::Values(Unreadable{"Missing", "missing.rtf"},
                                         Unreadable{"AFolder", "folder.rtf"}),
                         [](const testing::TestParamInfo<Unreadable>& row) {
                             return std::string(row.param.name);
                         });

} // namespace
