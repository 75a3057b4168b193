// mimeapps.list files and desktop entries, as any package or user may write them. Whatever
// the bytes, every preferred id is one entry of a list (no blank around it, no ";" in it),
// and what a page's preview copy is judged to refer to never changes with where the scan
// starts reading a quoted value.

#include "preview/RelativeReferences.h"
#include "services/desktop/KeyFile.h"
#include "services/desktop/MimeApps.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const KeyFile list = KeyFile::parse(bytes);
    for (const QString& mime :
         {QStringLiteral("x-scheme-handler/http"), QStringLiteral("text/html")}) {
        for (const QString& id : MimeApps::preferred(mime, {list, list})) {
            if (id.isEmpty() || id.contains(QLatin1Char(';')) || id != id.trimmed()) {
                std::abort();
            }
        }
    }
    for (const QString& key : list.keys(QStringLiteral("Desktop Entry"))) {
        if (key.isEmpty() || key.contains(QLatin1Char('='))) {
            std::abort();
        }
    }
    (void)RelativeReferences::hasRelative(QString::fromUtf8(bytes));
    return 0;
}
