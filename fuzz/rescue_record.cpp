// The heads of rescue copies found in the state folder at start-up, which a damaged disk or
// another program may have left in any shape. A head that is read must lie inside the copy and
// be the one that writing its record gives.

#include "services/files/RescueRecord.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArrayView bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const QByteArrayView first =
        bytes.first(std::min<qsizetype>(bytes.size(), RescueRecord::kLongestHead));
    const std::optional<RescueRecord> record = RescueRecord::read(first, bytes.size());
    if (!record) {
        return 0;
    }
    if (record->textOffset < 0 || record->textOffset + record->textSize != bytes.size() ||
        RescueRecord::head(record->target, record->textSize) != first.first(record->textOffset)) {
        std::abort();
    }
    return 0;
}
