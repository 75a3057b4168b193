// Files are read whole, whatever their size against the buffer a read starts with.

#include "services/files/FileBytes.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

TEST(FileBytesRead, ReadsEveryByteOfFilesOfAnySize) {
    QTemporaryDir dir;
    // Size 0 covers the empty file, 4095 and 4096 lie on both sides of a block boundary, and 65537
    // is one past 65536.
    for (const qsizetype size : {0, 1, 4095, 4096, 65537, 300000}) {
        QByteArray written(size, Qt::Uninitialized);
        for (qsizetype i = 0; i < size; ++i) {
            // The i / 256 term makes neighbouring blocks differ: byte 0 is 0 but byte 256 is 1793
            // mod 256 = 1, so a repeated or swapped block shows.
            written[i] = static_cast<char>(i * 7 + i / 256);
        }
        const QString path = dir.filePath(QString::number(size));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(written);
        file.close();
        // Filled beforehand so that a read which appends, or leaves the buffer alone for an empty
        // file, fails.
        QByteArray read = "left over";
        EXPECT_EQ(FileBytes::read(path, read), QString());
        EXPECT_EQ(read, written) << size;
    }
}

TEST(FileBytesRead, AFolderIsNoFileToRead) {
    QTemporaryDir dir;
    QByteArray read;
    EXPECT_NE(FileBytes::read(dir.path(), read), QString());
}
