/*
 * Appends encoded values to one growing byte vector, so the order of the calls is the layout of
 * the output.
 */
#include "tools/tablegen/BinaryWriter.h"

namespace tools {

void BinaryWriter::WriteInt32(std::int32_t value) {
    const auto bits = static_cast<std::uint32_t>(value);
    for (unsigned shift = 0; shift < 32; shift += 8) {
        _bytes.push_back(static_cast<std::uint8_t>(bits >> shift));
    }
}

void BinaryWriter::WriteString(std::string_view text) {
    std::uint64_t length = text.size();
    // Length 300 becomes 0xAC, 0x02, the high bit meaning that more groups follow; an empty text
    // still writes one zero byte.
    do {
        auto group = static_cast<std::uint8_t>(length & 0x7FU);
        length >>= 7U;
        if (length != 0) {
            group |= 0x80U;
        }
        _bytes.push_back(group);
    } while (length != 0);
    _bytes.insert(_bytes.end(), text.begin(), text.end());
}

}  // namespace tools
