/*
 * Runs the file copier on a scratch distribution and checks the files in the destination, the
 * state of the progress dialog and the messages shown. The fixture makes the distribution the
 * current folder, so the copier can be given bare file names. The copying tests make the
 * distribution, then a copier, then create the destination and copy, in that order. Failures with
 * a message of their own come from a table of cases, while the cancel and write error tests
 * compare the destination with an earlier install.
 */
#include "CFileCopier.h"
#include "CProgressDlg.h"
#include "CSetupApp.h"
#include "RowName.h"
#include "ScriptedSetupUi.h"
#include "SetupTestEnvironment.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QTimer>
#include <csignal>
#include <gtest/gtest.h>
#include <sys/resource.h>

namespace {

class FileCopierTest : public ::testing::Test {
protected:
    // Sources are added by bare name, so the current folder decides where they are read from.
    // RunFromDestination changes it again to make source and destination one folder.
    void SetUp() override { QDir::setCurrent(env.Dist()); }

    // A copier for dest holding the ten files, dispatching events at every block.
    std::unique_ptr<CFileCopier> Copier(const QString& dest) {
        auto copier = std::make_unique<CFileCopier>(ui, nullptr, 0);
        copier->SetDestination(dest);
        for (const QString& name : CSetupApp::FilesToInstall()) {
            copier->AddFile(name);
        }
        return copier;
    }

    // Gives an empty array when the file can't be opened, so a missing file looks like an empty
    // one. A test about empty files has to check existence as well.
    QByteArray Installed(const QString& name) const {
        QFile file(Dest() + QLatin1Char('/') + name);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    QString Dest() const { return env.Root() + QStringLiteral("/home/QUARN"); }

    // Both members outlive the copier a test holds in a local variable, which was made with ui.
    SetupTestEnvironment env;
    ScriptedSetupUi ui;
};

TEST_F(FileCopierTest, CopiesEveryFileAndFillsTheBar) {
    // Three whole blocks and 17 bytes more, so that each file ends in a partly filled block.
    env.MakeDistribution(3 * CFileCopier::BlockSize + 17);
    // The two slashes at the end must be gone from Destination() and from the texts of the dialog.
    auto copier = Copier(Dest() + QStringLiteral("//"));
    EXPECT_EQ(copier->Destination(), Dest());
    ASSERT_TRUE(copier->CreateDestination());
    ASSERT_TRUE(copier->CopyFiles());
    for (const QString& name : CSetupApp::FilesToInstall()) {
        // The size is written with 4096 and not with BlockSize, so a change of the block size
        // fails here until this number follows.
        EXPECT_EQ(Installed(name), SetupTestEnvironment::Content(name, 3 * 4096 + 17))
            << name.toStdString();
    }
    CProgressDlg* progress = copier->ProgressDialog();
    EXPECT_EQ(progress->m_dFraction, 1.0);
    EXPECT_FALSE(progress->isVisible());
    EXPECT_EQ(progress->windowTitle(), QStringLiteral("Installing..."));
    // After a full copy the texts still name the last file copied.
    EXPECT_EQ(progress->m_strCopying, QStringLiteral("Copying: QTERMDB.FON"));
    EXPECT_EQ(progress->m_strTo, QStringLiteral("To: %1/QTERMDB.FON").arg(Dest()));
    EXPECT_TRUE(ui.questions.empty());
}

TEST_F(FileCopierTest, EmptyFilesAreCreatedEmptyAndLeaveTheBarAtZero) {
    env.MakeDistribution(0);
    auto copier = Copier(Dest());
    ASSERT_TRUE(copier->CreateDestination());
    ASSERT_TRUE(copier->CopyFiles());
    EXPECT_TRUE(QFile::exists(Dest() + QStringLiteral("/QUARN.EXE")));
    EXPECT_EQ(QFileInfo(Dest() + QStringLiteral("/QUARN.EXE")).size(), 0);
    // The bar moves only after a block is read, and there is none.
    EXPECT_EQ(copier->ProgressDialog()->m_dFraction, 0.0);
}

// One way for a copy to fail. The paths are known only once the environment exists, so arrange and
// message are functions: arrange runs after the distribution is made and before the copier is, and
// message builds the exact text expected.
struct FailureCase {
    const char* name;
    std::function<void(const SetupTestEnvironment&, const QString& dest)> arrange;
    std::function<QString(const SetupTestEnvironment&, const QString& dest)> message;
    const char* typedTail = ""; // what the user typed after the destination
};

class FileCopierFailureTest : public FileCopierTest,
                              public ::testing::WithParamInterface<FailureCase> {};

TEST_P(FileCopierFailureTest, ShowsThePartsMessage) {
    env.MakeDistribution();
    GetParam().arrange(env, Dest());
    auto copier = Copier(Dest() + QString::fromUtf8(GetParam().typedTail));
    ASSERT_TRUE(copier->CreateDestination());
    EXPECT_FALSE(copier->CopyFiles());
    // Comparing the whole list also proves that the failure is reported once only.
    EXPECT_EQ(ui.Messages(), QStringList{GetParam().message(env, Dest())});
    // A failed copy leaves the dialog on screen, unlike a finished or a cancelled one.
    EXPECT_TRUE(copier->ProgressDialog()->isVisible());
    // No failure loses anything of the sources.
    for (const QString& name : CSetupApp::FilesToInstall()) {
        // The name is relative, so after RunFromDestination this reads the copies in the
        // destination, which are the sources there. A source that a case removed does not open and
        // is passed over.
        QFile file(name);
        if (file.open(QIODevice::ReadOnly)) {
            EXPECT_EQ(file.readAll(), SetupTestEnvironment::Content(name, 10000))
                << name.toStdString();
        }
    }
}

// Setup started from a copy of the distribution in dest.
void RunFromDestination(const SetupTestEnvironment& e, const QString& dest) {
    // The folder has to exist before it can become the current one. From then on a bare source
    // name and its target are the same file.
    QDir().mkpath(dest);
    QDir::setCurrent(dest);
    for (const QString& name : CSetupApp::FilesToInstall()) {
        QFile::copy(e.Dist() + QLatin1Char('/') + name, dest + QLatin1Char('/') + name);
    }
}

// The distribution reached through a symbolic link named dest.
void LinkToDistribution(const SetupTestEnvironment& e, const QString& dest) {
    // Only the parent is made, because the link itself must take the name dest and can't be
    // created over an existing folder.
    QDir().mkpath(QFileInfo(dest).path());
    QFile::link(e.Dist(), dest);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, FileCopierFailureTest,
    ::testing::Values(
        FailureCase{
            "MissingSource",
            [](const SetupTestEnvironment& e, const QString&) {
                QFile::remove(e.Dist() + QStringLiteral("/QTERMDB.FON"));
            },
            [](const SetupTestEnvironment& e, const QString&) {
                return QStringLiteral("Can't open filename: %1/QTERMDB.FON\n").arg(e.Dist());
            }},
        FailureCase{"TargetIsAFolder",
                    [](const SetupTestEnvironment&, const QString& dest) {
                        // A folder now has the name of a file to be installed, so no file can be
                        // put in its place.
                        QDir().mkpath(dest + QStringLiteral("/README.TXT"));
                    },
                    [](const SetupTestEnvironment&, const QString& dest) {
                        // The marker %1 occurs twice, and the single arg() fills both.
                        return QStringLiteral("Can't open filename: %1/README.TXT\nIs a directory. "
                                              "The files in %1 are as they were.")
                            .arg(dest);
                    }},
        FailureCase{"SourceIsDestination", RunFromDestination,
                    [](const SetupTestEnvironment&, const QString& dest) {
                        return QStringLiteral("Destination directory cannot be %1").arg(dest);
                    }},
        FailureCase{"DestinationLinksToTheDistribution", LinkToDistribution,
                    [](const SetupTestEnvironment& e, const QString&) {
                        // The text names the distribution folder, not the link that was given as
                        // the destination.
                        return QStringLiteral("Destination directory cannot be %1").arg(e.Dist());
                    }},
        FailureCase{"SourceIsDestinationTypedThroughDot", RunFromDestination,
                    [](const SetupTestEnvironment&, const QString& dest) {
                        // The destination is typed with "/./" at its end, yet the text shows the
                        // plain path, so both spellings must count as one folder.
                        return QStringLiteral("Destination directory cannot be %1").arg(dest);
                    },
                    "/./"},
        FailureCase{"OneTargetLinksToItsSource",
                    [](const SetupTestEnvironment& e, const QString& dest) {
                        // The two folders differ here and only one target leads back to its
                        // source, so comparing folders is not enough to find it. Writing through
                        // the link would destroy the source.
                        QDir().mkpath(dest);
                        QFile::link(e.Dist() + QStringLiteral("/QTERM.FON"),
                                    dest + QStringLiteral("/QTERM.FON"));
                    },
                    [](const SetupTestEnvironment& e, const QString& dest) {
                        return QStringLiteral(
                                   "Unable to copy %1/QTERM.FON to %2/QTERM.FON: they are "
                                   "the same file")
                            .arg(e.Dist(), dest);
                    }}),
    RowName<FailureCase>);

// An install made earlier: each of the ten files with content of its own, and a file of the
// user's beside them.
QStringList MakeEarlierInstall(const QString& dest) {
    QDir().mkpath(dest);
    QStringList names = CSetupApp::FilesToInstall();
    names.append(QStringLiteral("SETTINGS.INI"));
    for (const QString& name : names) {
        QFile file(dest + QLatin1Char('/') + name);
        file.open(QIODevice::WriteOnly);
        // The prefix and the size of 5000 set these files apart from the distribution's, so a
        // replaced file can't pass for a kept one.
        file.write(SetupTestEnvironment::Content(QStringLiteral("old ") + name, 5000));
    }
    // Entries() lists by name, and the two lists are compared in order.
    names.sort();
    return names;
}

// Everything in dest, hidden files too.
QStringList Entries(const QString& dest) {
    return QDir(dest).entryList(
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

// Checks that nothing was added, removed or rewritten; a temporary file left behind would show up
// in the list of names. A failed ASSERT_TRUE leaves this function only, and the calling test goes
// on.
void ExpectEarlierInstall(const QString& dest, const QStringList& names) {
    EXPECT_EQ(Entries(dest), names);
    for (const QString& name : names) {
        QFile file(dest + QLatin1Char('/') + name);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
        EXPECT_EQ(file.readAll(),
                  SetupTestEnvironment::Content(QStringLiteral("old ") + name, 5000))
            << name.toStdString();
    }
}

TEST_F(FileCopierTest, CancelInTheSixthFileKeepsTheEarlierInstallAsItWas) {
    // Ten files of 400 blocks make 4000 steps of the bar, so events are dispatched many times
    // within the sixth file.
    const qint64 size = 400 * CFileCopier::BlockSize;
    env.MakeDistribution(size);
    const QStringList earlier = MakeEarlierInstall(Dest());
    auto copier = Copier(Dest());
    ASSERT_TRUE(copier->CreateDestination());
    // Clicks Cancel halfway through the sixth file, the way a user would.
    QTimer clicker;
    QObject::connect(&clicker, &QTimer::timeout, [&] {
        CProgressDlg* progress = copier->ProgressDialog();
        // The files are of equal size, so the sixth covers 0.5 to 0.6 of the bar and 0.55 is its
        // middle. The timer goes on firing after the click, and the visibility check keeps it from
        // clicking a hidden dialog.
        if (progress != nullptr && progress->m_dFraction > 0.55 && progress->isVisible()) {
            progress->findChild<QAbstractButton*>(QStringLiteral("2"))->click();
        }
    });
    // With an interval of 0 the timer fires whenever events are dispatched, which here happens
    // between the blocks.
    clicker.start(0);
    EXPECT_FALSE(copier->CopyFiles());
    CProgressDlg* progress = copier->ProgressDialog();
    EXPECT_TRUE(progress->m_bCancelled);
    EXPECT_FALSE(progress->isVisible());
    EXPECT_EQ(progress->m_strCopying, QStringLiteral("Copying: MSVCRT20.DLL"));
    // The bar would reach 0.6 at the end of the sixth file, so the copy stopped inside it.
    EXPECT_LT(progress->m_dFraction, 0.6);
    EXPECT_TRUE(ui.questions.empty());
    // Five files had been copied whole by then, and even those must not have replaced the earlier
    // ones.
    ExpectEarlierInstall(Dest(), earlier);
}

TEST_F(FileCopierTest, AWriteErrorInAFileKeepsTheEarlierInstallAndSaysWhy) {
    env.MakeDistribution(5 * CFileCopier::BlockSize);
    const QStringList earlier = MakeEarlierInstall(Dest());
    auto copier = Copier(Dest());
    ASSERT_TRUE(copier->CreateDestination());
    // A file size limit fails the writes the way a full disk does, without filling one.
    rlimit saved{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    // By default this signal ends the process. When it is ignored the write fails with an error
    // instead, the "File too large" of the message below.
    const auto savedSignal = std::signal(SIGXFSZ, SIG_IGN);
    // Only the soft limit is lowered. The hard limit stays as it was, so the saved value can be
    // set again without privileges.
    rlimit limit = saved;
    // Three blocks are allowed and each file has five, so the very first file can't be written
    // whole.
    limit.rlim_cur = 3 * CFileCopier::BlockSize;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limit), 0);
    // The result is kept and checked later, because the limit holds for every file this process
    // writes and is lifted first.
    const bool copied = copier->CopyFiles();
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, savedSignal);
    EXPECT_FALSE(copied);
    EXPECT_EQ(ui.Messages(),
              QStringList{QStringLiteral("Unable to copy %1/QUARN.EXE to %2/QUARN.EXE: File too "
                                         "large. The files in %2 are as they were.")
                              .arg(env.Dist(), Dest())});
    ExpectEarlierInstall(Dest(), earlier);
}

TEST_F(FileCopierTest, AWholeCopyReplacesTheEarlierInstall) {
    env.MakeDistribution(3 * CFileCopier::BlockSize + 5);
    QStringList expected = MakeEarlierInstall(Dest());
    const QString help = Dest() + QStringLiteral("/QUARN.HLP");
    // Others get no access, so a file made anew with common default permissions would be told
    // apart from one that took over those of the file it replaced.
    const QFile::Permissions kept = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup;
    ASSERT_TRUE(QFile::setPermissions(help, kept));
    auto copier = Copier(Dest());
    ASSERT_TRUE(copier->CreateDestination());
    ASSERT_TRUE(copier->CopyFiles());
    // The list still has SETTINGS.INI, so the user's own file stays, and nothing else may be left
    // over.
    EXPECT_EQ(Entries(Dest()), expected);
    // Owner, group and others: what the user bits repeat is left out.
    EXPECT_EQ(QFile::permissions(help) & 0x7077, kept);
    for (const QString& name : CSetupApp::FilesToInstall()) {
        EXPECT_EQ(Installed(name), SetupTestEnvironment::Content(name, 3 * 4096 + 5))
            << name.toStdString();
    }
}

TEST_F(FileCopierTest, EscapeAndCloseBoxCancelToo) {
    env.MakeDistribution();
    for (const bool useEscape : {true, false}) {
        auto copier = Copier(Dest());
        ASSERT_TRUE(copier->CreateDestination());
        // Queued before the copy begins, this runs once the copier dispatches events. It holds the
        // locals by reference, so it must run before this pass of the loop ends.
        QTimer::singleShot(0, [&] {
            CProgressDlg* progress = copier->ProgressDialog();
            if (useEscape) {
                QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
                QCoreApplication::sendEvent(progress, &escape);
            } else {
                progress->close();
            }
        });
        EXPECT_FALSE(copier->CopyFiles());
        EXPECT_TRUE(copier->ProgressDialog()->m_bCancelled);
    }
}

TEST_F(FileCopierTest, UnexpectedFolderErrorIsShown) {
    // A plain file stands where the parent folder should be, so the folder can't be made; 20 is
    // the Linux error number for "Not a directory".
    QFile file(env.Root() + QStringLiteral("/plain"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    auto copier = Copier(env.Root() + QStringLiteral("/plain/QUARN"));
    EXPECT_FALSE(copier->CreateDestination());
    EXPECT_EQ(ui.Messages(), QStringList{QStringLiteral("CreateDirectory failed, err = 20\n")});
}

} // namespace
