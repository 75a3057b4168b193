// A save killed in the middle of writing a file over where it is: writes the bytes of one file
// over another, as the ordinary user, and kills itself once the write has passed a number of
// bytes. Arguments: the file to write, the file holding the new bytes, that number.

#include "FileConditions.h"
#include "services/files/FileBytes.h"

#include <QFile>
#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fputs("usage: torn_save FILE NEW-BYTES KILL-AFTER\n", stderr);
        return 2;
    }
    QByteArray bytes;
    if (const QString error = FileBytes::read(QFile::decodeName(argv[2]), bytes);
        !error.isEmpty()) {
        std::fprintf(stderr, "torn_save: %s\n", qPrintable(error));
        return 2;
    }
    const qint64 killAfter = std::atoll(argv[3]);
    FileBytes::inPlaceWritten = [killAfter](qint64 done) {
        if (done >= killAfter) {
            std::raise(SIGKILL);
        }
        return 0;
    };
    const AsOrdinaryUser user;
    const QString error = FileBytes::write(QFile::decodeName(argv[1]), bytes);
    if (!error.isEmpty()) {
        std::fprintf(stderr, "torn_save: %s\n", qPrintable(error));
        return 1;
    }
    return 0;
}
