#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace tools {

/// Writes the table files' encodings: little-endian Int32 and texts with a 7-bit-group length prefix.
class BinaryWriter {
public:
    void WriteInt32(std::int32_t value);
    /// The bytes as given (UTF-8 expected), after their byte count in groups of 7 bits, low group first.
    void WriteString(std::string_view text);

    [[nodiscard]] const std::vector<std::uint8_t>& Bytes() const { return _bytes; }
    [[nodiscard]] std::vector<std::uint8_t> TakeBytes() { return std::move(_bytes); }

private:
    std::vector<std::uint8_t> _bytes;
};

}  // namespace tools
