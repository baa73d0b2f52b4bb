/*
 * Decodes little-endian 32-bit numbers and length-prefixed texts by moving one cursor forward over
 * borrowed bytes. Both text calls go through ReadLength, which leaves the cursor on the first byte
 * of the text and has already checked that the text fits, so they use its result without a second
 * check. A stored error text is itself the failed state, which is why later reads return at once.
 */
#include "game/data/BinaryReader.h"

#include <fmt/format.h>

#include <limits>

#include "game/tool/Utf8Text.h"

namespace game {
namespace {

// A 32-bit length never needs more than 5 groups of 7 bits.
constexpr std::size_t kMaxPrefixBytes = 5;

}  // namespace

std::optional<std::int32_t> BinaryReader::ReadInt32() {
    if (Failed()) {
        return std::nullopt;
    }
    if (Remaining() < 4) {
        Fail(fmt::format("the bytes end at {} inside a 4-byte number that starts at byte {}", _bytes.size(),
                         _position));
        return std::nullopt;
    }
    // Built unsigned so that a shift into the top bit is well defined: bytes E8 03 00 00 give 0xE8
    // + 0x03 * 256 = 1000, and FF FF FF FF turns into -1 in the final cast.
    std::uint32_t bits = 0;
    for (std::size_t i = 0; i < 4; ++i) {
        bits |= static_cast<std::uint32_t>(_bytes[_position + i]) << (8U * i);
    }
    _position += 4;
    return static_cast<std::int32_t>(bits);
}

std::optional<std::size_t> BinaryReader::ReadLength() {
    if (Failed()) {
        return std::nullopt;
    }
    const std::size_t start = _position;
    std::uint64_t length = 0;
    for (std::size_t group = 0; group < kMaxPrefixBytes; ++group) {
        if (_position >= _bytes.size()) {
            Fail(fmt::format("the bytes end inside the length prefix of the text at byte {}", start));
            return std::nullopt;
        }
        const std::uint8_t byte = _bytes[_position++];
        // The lowest group comes first: bytes AC 02 give 0x2C + (2 << 7) = 300. The sum is 64 bits
        // wide because the fifth group is shifted by 28 and would overflow 32 bits.
        length |= static_cast<std::uint64_t>(byte & 0x7FU) << (7U * group);
        if ((byte & 0x80U) == 0) {
            if (length > static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max())) {
                Fail(fmt::format("the text at byte {} has a negative length", start));
                return std::nullopt;
            }
            if (length > Remaining()) {
                Fail(fmt::format("the text at byte {} claims {} bytes but only {} remain", start, length,
                                 Remaining()));
                return std::nullopt;
            }
            return static_cast<std::size_t>(length);
        }
    }
    Fail(fmt::format("the length prefix of the text at byte {} is longer than {} bytes", start,
                     kMaxPrefixBytes));
    return std::nullopt;
}

std::optional<std::string> BinaryReader::ReadString() {
    const auto length = ReadLength();
    if (!length) {
        return std::nullopt;
    }
    const std::string_view raw(reinterpret_cast<const char*>(_bytes.data() + _position), *length);
    _position += *length;
    return Utf8Text::ToValid(raw);
}

bool BinaryReader::SkipString() {
    const auto length = ReadLength();
    if (!length) {
        return false;
    }
    _position += *length;
    return true;
}

void BinaryReader::Fail(std::string reason) {
    if (!Failed()) {
        _error = std::move(reason);
    }
}

}  // namespace game
