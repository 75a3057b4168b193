// Custom command files as a user may pick them, read into the command table. Whatever was
// read must survive being written out and read back.

#include "tags/CommandFile.h"
#include "tags/UserCommands.h"

#include <QBuffer>
#include <cstdint>
#include <cstdlib>

namespace {

bool Same(const UserCommands& a, const UserCommands& b) {
    for (int i = 0; i < UserCommands::kSlots; ++i) {
        const UserCommands::Entry& x = a.entries.at(static_cast<std::size_t>(i));
        const UserCommands::Entry& y = b.entries.at(static_cast<std::size_t>(i));
        if (x.caption != y.caption || x.command != y.command || x.tooltip != y.tooltip) {
            return false;
        }
    }
    return true;
}

UserCommands Read(const QByteArray& bytes) {
    QByteArray copy = bytes;
    QBuffer file(&copy);
    file.open(QIODevice::ReadOnly);
    UserCommands commands;
    CommandFile::read(file, commands);
    return commands;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const UserCommands read =
        Read(QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)));
    if (!Same(read, Read(CommandFile::write(read)))) {
        std::abort();
    }
    return 0;
}
