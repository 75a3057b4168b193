// Whatever connects to the instance socket may send these bytes. A request read whole must
// give the same names when they are sent again.

#include "services/desktop/InstanceRequest.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray received(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const InstanceRequest::Read read = InstanceRequest::read(received);
    if (read.state != InstanceRequest::Read::State::Whole) {
        return 0;
    }
    if (read.length > received.size()) {
        std::abort();
    }
    const InstanceRequest::Read again = InstanceRequest::read(InstanceRequest::encode(read.names));
    if (again.state != InstanceRequest::Read::State::Whole || again.names != read.names) {
        std::abort();
    }
    return 0;
}
