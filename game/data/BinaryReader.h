#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace game {

/// Reads the table files' encodings from a byte span it does not own: little-endian Int32 and texts with a
/// 7-bit-group length prefix. Every read is bounds-checked before anything is allocated; the first failure
/// is sticky (later reads fail too) and Error() says what went wrong and at which byte.
class BinaryReader {
public:
    /// `bytes` must outlive the reader.
    explicit BinaryReader(std::span<const std::uint8_t> bytes) : _bytes(bytes) {}

    [[nodiscard]] std::optional<std::int32_t> ReadInt32();
    /// The text as UTF-8; ill-formed sequences come back as U+FFFD. A prefix longer than 5 bytes or above
    /// 2^31 - 1, or a length past the end of the bytes, fails.
    [[nodiscard]] std::optional<std::string> ReadString();
    /// Like ReadString without building the text.
    [[nodiscard]] bool SkipString();

    [[nodiscard]] std::size_t Position() const { return _position; }
    [[nodiscard]] std::size_t Remaining() const { return _bytes.size() - _position; }
    [[nodiscard]] bool Failed() const { return !_error.empty(); }
    /// Empty while no read has failed.
    [[nodiscard]] const std::string& Error() const { return _error; }
    /// Marks the bytes as bad for a reason found above the encoding level (a count that cannot fit);
    /// the first reason is kept.
    void Fail(std::string reason);

private:
    std::optional<std::size_t> ReadLength();

    std::span<const std::uint8_t> _bytes;
    std::size_t _position = 0;
    std::string _error;
};

}  // namespace game
