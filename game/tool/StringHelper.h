#pragma once

#include <glm/vec3.hpp>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace game {

/// Text splitting, joining and formatting, an MD5 digest and two symmetric ciphers. Texts are UTF-8 bytes;
/// an empty view stands for an absent text. Every cipher takes its key from the caller: nothing is built in,
/// and keys are never logged. Failures log an error and return none.
class StringHelper {
public:
    /// `str` with its first character lower-cased (ASCII letters only; other leading characters are kept).
    [[nodiscard]] static std::string GetFirstCharToLower(std::string_view str);
    /// "x,y,z", each in the shortest text that reads back as the same float.
    [[nodiscard]] static std::string GetStringFromVec3(const glm::vec3& vec);

    /// `temp` split at ","; empty parts are kept ("a,,b" has three). None for an empty text.
    [[nodiscard]] static std::optional<std::vector<std::string>> GetInfoList(std::string_view temp);
    /// Same as GetInfoList.
    [[nodiscard]] static std::optional<std::vector<std::string>> GetInfoArrayList(std::string_view temp);
    /// The texts joined with "," between them; empty for an empty list.
    [[nodiscard]] static std::string GetInfoString(std::span<const std::string> temp);
    /// `temp` split at `charSymbol`; none for an empty text.
    [[nodiscard]] static std::optional<std::vector<std::string>> GetInfoListBySymbol(std::string_view temp,
                                                                                     char charSymbol);
    /// Every "," replaced by a line feed; none for an empty text.
    [[nodiscard]] static std::optional<std::string> LineFeedStr(std::string_view temp);

    /// The first 4 bytes as a little-endian signed 32-bit integer on any host; -1 for an empty array.
    /// An array of 1 to 3 bytes is reported and also gives -1.
    [[nodiscard]] static std::int32_t Bytes2Int(std::span<const std::uint8_t> data);

    /// Seconds as "hh:mm:ss", each part with a leading "0" below 10 (hours may take more digits).
    /// Negative durations read as 0.
    [[nodiscard]] static std::string GetTime(std::int64_t time);
    /// Seconds as "mm:ss" of the hour; whole hours are dropped (3725 gives "02:05").
    [[nodiscard]] static std::string GetMinTime(std::int64_t time);

    /// MD5 of the bytes of `input` as 32 lower-case hexadecimal digits.
    [[nodiscard]] static std::string getMd5Hash(std::string_view input);
    /// True when the digest of `input` equals `hash`, ignoring letter case.
    [[nodiscard]] static bool verifyMd5Hash(std::string_view input, std::string_view hash);

    /// DES-CBC with PKCS#7 padding; `sKey` (exactly 8 bytes) is both key and initialisation vector.
    /// The result is upper-case hexadecimal pairs.
    [[nodiscard]] static std::optional<std::string> DESEnCode(std::string_view pToEncrypt,
                                                              std::string_view sKey);
    /// The reverse of DESEnCode: hexadecimal pairs (either case) to the decrypted text. Bytes that are not
    /// UTF-8 come back as U+FFFD.
    [[nodiscard]] static std::optional<std::string> DESDeCode(std::string_view pToDecrypt,
                                                              std::string_view sKey);

    /// AES-128-CBC with PKCS#7 padding, the result in Base64. The key is the first 16 bytes of `key`,
    /// zero-padded when shorter; `iv` must be exactly 16 bytes.
    [[nodiscard]] static std::optional<std::string> EncodeAES(std::string_view text, std::string_view key,
                                                              std::string_view iv);
    /// The reverse of EncodeAES, with the same key rule. Bytes that are not UTF-8 come back as U+FFFD.
    [[nodiscard]] static std::optional<std::string> DecodeAES(std::string_view text, std::string_view key,
                                                              std::string_view iv);

    /// The invariant default text of a float: the shortest that reads back the same ("5", "0.25",
    /// "1E-05").
    [[nodiscard]] static std::string DefaultText(float value);
    /// Short number form: 1500 gives "1.5K", 2500000 "2.5M"; below 1000 the plain number.
    [[nodiscard]] static std::string FloatToString(float num);
    /// `p` with one decimal, followed by `seq`.
    [[nodiscard]] static std::string GetStr(float p, std::string_view seq);
};

}  // namespace game
