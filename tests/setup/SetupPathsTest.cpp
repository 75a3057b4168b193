/*
 * Checks the path helpers in three parts: rewriting separators as pure text, creating folders with
 * their parents, and reading or changing the current directory. The last two work on real
 * temporary folders and on errors from the file system. Because the current directory belongs to
 * the whole process, tests that change it put it back.
 */
#include "SetupPaths.h"

#include "RowName.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cerrno>
#include <gtest/gtest.h>

namespace {

struct NormalizeCase {
    const char* name;
    const char* input;
    const char* expected;
};

class NormalizePathTest : public ::testing::TestWithParam<NormalizeCase> {};

TEST_P(NormalizePathTest, RewritesSeparators) {
    QString path = QString::fromUtf8(GetParam().input);
    // The path is rewritten in place.
    NormalizePath(path);
    EXPECT_EQ(path, QString::fromUtf8(GetParam().expected));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, NormalizePathTest,
    ::testing::Values(NormalizeCase{"Empty", "", ""},
                      NormalizeCase{"Plain", "/home/user/QUARN", "/home/user/QUARN"},
                      NormalizeCase{"TrailingSeparator", "/home/user/QUARN/", "/home/user/QUARN"},
                      NormalizeCase{"MixedRuns", "C:/APPS//QUARN\\", "C:/APPS/QUARN"},
                      NormalizeCase{"Backslashes", "C:\\QUARN\\", "C:/QUARN"},
                      NormalizeCase{"RootLosesSeparator", "/", ""},
                      NormalizeCase{"LeadingDouble", "\\\\server\\share", "/server/share"},
                      NormalizeCase{"OnlyOneTrailingDropped", "a//", "a"},
                      NormalizeCase{"Blank", "/home/user/MY APPS/", "/home/user/MY APPS"}),
    RowName<NormalizeCase>);

class CreatePathTest : public ::testing::Test {
protected:
    // Runs before the members are destroyed, so the process has left the temporary folder by the
    // time it is deleted.
    void TearDown() override { QDir::setCurrent(savedCwd); }
    QString At(const char* relative) const { return dir.path() + QLatin1Char('/') + relative; }
    QTemporaryDir dir;
    QString savedCwd = QDir::currentPath();
};

TEST_F(CreatePathTest, CreatesMissingParents) {
    const CreatePathResult result = CreatePath(At("a/b/c"));
    EXPECT_TRUE(result.ok);
    EXPECT_EQ(result.unexpectedError, 0);
    EXPECT_TRUE(QDir(At("a/b/c")).exists());
}

TEST_F(CreatePathTest, ExistingFolderCountsAsCreated) {
    QDir().mkpath(At("there"));
    EXPECT_TRUE(CreatePath(At("there")).ok);
}

TEST_F(CreatePathTest, PathWithoutSeparatorIsCreatedDirectlyAndFailsWhenPresent) {
    QDir::setCurrent(dir.path());
    EXPECT_TRUE(CreatePath(QStringLiteral("relative")).ok);
    // Unlike the path with separators above, a bare name that already exists is a failure.
    EXPECT_FALSE(CreatePath(QStringLiteral("relative")).ok);
    // An empty path fails without an unexpected error, so ok has to be checked as well as the
    // number.
    EXPECT_EQ(CreatePath(QString()).unexpectedError, 0);
    EXPECT_FALSE(CreatePath(QString()).ok);
}

TEST_F(CreatePathTest, FileInTheWayIsAnUnexpectedError) {
    QFile file(At("file"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    const CreatePathResult result = CreatePath(At("file/sub"));
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.unexpectedError, ENOTDIR);
}

TEST_F(CreatePathTest, DanglingLinkAsParentFailsInsteadOfRecursingForever) {
    // The link exists but its target does not, so the parent can be neither used as a folder nor
    // created under that name. The call must give up with ENOENT.
    ASSERT_TRUE(QFile::link(At("nowhere"), At("link")));
    const CreatePathResult result = CreatePath(At("link/sub"));
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.unexpectedError, ENOENT);
}

TEST(CurrentDirectoryTest, FailsWhenTheFolderIsGone) {
    const QString saved = QDir::currentPath();
    {
        // The inner scope deletes the folder while it is still the current directory, which is the
        // state the next check needs.
        QTemporaryDir dir;
        ASSERT_TRUE(SetCurrentDirectory(dir.path()));
        EXPECT_EQ(CurrentDirectory(), dir.path());
    }
    EXPECT_FALSE(CurrentDirectory().has_value());
    EXPECT_FALSE(SetCurrentDirectory(QStringLiteral("/no/such/folder")));
    // Later tests in this process need a current directory that exists.
    QDir::setCurrent(saved);
}

} // namespace
