// Rich text as files and drops bring it in, read into formatted runs. Whatever the bytes, the
// reader must end with runs that hold text, in formats that make sense.

#include "conversions/RtfReader.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    RtfReader::isRtf(bytes);
    for (const FormattedRun& run : RtfReader::read(bytes)) {
        if (run.text.isEmpty() || run.chars.size < 0 || run.text.size() > 2 * bytes.size() + 2) {
            std::abort();
        }
    }
    return 0;
}
