/*
 * Runs the string helpers through tables of inputs and expected results: splitting and joining,
 * number and time texts, MD5, DES and AES. Three small functions turn hex text into raw bytes and
 * back and mix two byte strings, so that published cipher vectors can be fed in and compared.
 * Where a failure should be reported, the test looks at both the empty or -1 result and the error
 * line picked up by a LogCapture. That capture is created before the failing calls run.
 */
#include <gtest/gtest.h>
#include <openssl/evp.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "game/tool/StringHelper.h"
#include "game/tool/Utf8Text.h"

namespace game {
namespace {

using engine::LogCapture;
using engine::LogLevel;

// Takes two digits per byte. The bound i + 1 < size leaves out an odd last digit, so "abc" gives
// the single byte 0xAB. A pair with no leading digit, such as "zz", makes std::stoi throw.
std::string FromHex(std::string_view hex) {
    std::string bytes;
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2) {
        bytes += static_cast<char>(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16));
    }
    return bytes;
}

// The result has the length of a, and b is indexed without a check, so b must be at least as long.
std::string Xor(std::string_view a, std::string_view b) {
    std::string result(a);
    for (std::size_t i = 0; i < result.size(); ++i) {
        result[i] = static_cast<char>(result[i] ^ b[i]);
    }
    return result;
}

std::string ToHex(std::string_view bytes) {
    static constexpr char digits[] = "0123456789abcdef";
    std::string hex;
    for (char c : bytes) {
        // A plain char may be signed, and then 0xFE would widen to a negative index. As an
        // unsigned byte it splits into 15 and 14 and gives "fe".
        const auto byte = static_cast<unsigned char>(c);
        hex += digits[byte >> 4U];
        hex += digits[byte & 0x0FU];
    }
    return hex;
}

TEST(StringHelperText, SplitKeepsEmptyPartsAndGivesNoneForEmptyText) {
    struct Case {
        std::string_view text;
        char symbol;
        std::vector<std::string> parts;
    };
    // A text with n separators gives n + 1 parts, so "," gives two empty ones and "a," ends with
    // an empty one.
    const std::vector<Case> cases{
        {"a,b,c", ',', {"a", "b", "c"}}, {"a,,b", ',', {"a", "", "b"}},
        {"a,", ',', {"a", ""}},          {",", ',', {"", ""}},
        {"solo", ',', {"solo"}},         {"1|2|3", '|', {"1", "2", "3"}},
        {"1,2|3", '|', {"1,2", "3"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(StringHelper::GetInfoListBySymbol(c.text, c.symbol), c.parts) << c.text;
        // GetInfoList and GetInfoArrayList take no separator, so they are compared on the comma
        // rows only. "1,2|3" split at the bar keeps its comma inside the first part.
        if (c.symbol == ',') {
            EXPECT_EQ(StringHelper::GetInfoList(c.text), c.parts) << c.text;
            EXPECT_EQ(StringHelper::GetInfoArrayList(c.text), c.parts) << c.text;
            EXPECT_EQ(StringHelper::GetInfoString(c.parts), c.text) << "joining back " << c.text;
        }
    }
    // Empty text gives no list at all, not a list with one empty part. Joining an empty list still
    // gives "", so that pair does not round-trip.
    EXPECT_FALSE(StringHelper::GetInfoList("").has_value());
    EXPECT_FALSE(StringHelper::GetInfoArrayList("").has_value());
    EXPECT_FALSE(StringHelper::GetInfoListBySymbol("", '|').has_value());
    EXPECT_EQ(StringHelper::GetInfoString({}), "");
}

TEST(StringHelperText, LineFeedAndFirstLetter) {
    // Each comma becomes one line feed, so the empty part between two commas shows up as a blank
    // line.
    EXPECT_EQ(StringHelper::LineFeedStr("a,b,,c"), "a\nb\n\nc");
    EXPECT_FALSE(StringHelper::LineFeedStr("").has_value());
    EXPECT_EQ(StringHelper::GetFirstCharToLower("UIStorePanel"), "uIStorePanel");
    EXPECT_EQ(StringHelper::GetFirstCharToLower("already"), "already");
    EXPECT_EQ(StringHelper::GetFirstCharToLower("9Lives"), "9Lives");
    EXPECT_EQ(StringHelper::GetFirstCharToLower(""), "");
}

TEST(StringHelperNumbers, Bytes2IntReadsTheFirstFourBytesLittleEndian) {
    const std::vector<std::uint8_t> one{0x01, 0x00, 0x00, 0x00};
    // The lowest byte comes first, so 78 56 34 12 reads as 0x12345678. The fifth byte must have no
    // effect.
    const std::vector<std::uint8_t> mixed{0x78, 0x56, 0x34, 0x12, 0x99};
    // These bytes form 0xFFFFFFFE, which is -2 as a signed 32-bit number.
    const std::vector<std::uint8_t> minusTwo{0xFE, 0xFF, 0xFF, 0xFF};
    EXPECT_EQ(StringHelper::Bytes2Int(one), 1);
    EXPECT_EQ(StringHelper::Bytes2Int(mixed), 0x12345678);
    EXPECT_EQ(StringHelper::Bytes2Int(minusTwo), -2);
    EXPECT_EQ(StringHelper::Bytes2Int({}), -1);

    // The capture starts after the empty-input call above, so the error line is demanded for the
    // two-byte array only.
    LogCapture capture;
    const std::vector<std::uint8_t> shortArray{0x01, 0x02};
    EXPECT_EQ(StringHelper::Bytes2Int(shortArray), -1);
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "Bytes2Int needs 4 bytes, got 2"));
}

TEST(StringHelperNumbers, TimeTextsPadBelowTenAndDropHoursInMinuteForm) {
    struct Case {
        std::int64_t seconds;
        std::string full;
        std::string minutes;
    };
    // 3725 is 1 * 3600 + 2 * 60 + 5. The minute form drops whole hours, so 36000 shows as "00:00".
    // Hours neither wrap nor stop at two digits, as 360000 shows, and a negative time counts as
    // zero.
    const std::vector<Case> cases{
        {3725, "01:02:05", "02:05"}, {36000, "10:00:00", "00:00"}, {0, "00:00:00", "00:00"},
        {59, "00:00:59", "00:59"},   {600, "00:10:00", "10:00"},   {360000, "100:00:00", "00:00"},
        {-5, "00:00:00", "00:00"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(StringHelper::GetTime(c.seconds), c.full) << c.seconds;
        EXPECT_EQ(StringHelper::GetMinTime(c.seconds), c.minutes) << c.seconds;
    }
}

TEST(StringHelperNumbers, FloatToStringPicksTheFirstMatchingSuffix) {
    struct Case {
        float number;
        std::string text;
    };
    // Below a thousand the number is printed plainly, with an exponent for 1e-5 but not for
    // 0.0001. The suffix is chosen before rounding: 9999 becomes 9.999 and then "10.0K", and 1250
    // becomes 1.25 and then "1.3K". Exactly 1e6 still belongs to K and gives "1000.0K", while
    // 2500000 gives "2.5M".
    const std::vector<Case> cases{
        {1500.0F, "1.5K"}, {999.0F, "999"},  {2500000.0F, "2.5M"}, {1000.0F, "1.0K"},
        {1e6F, "1000.0K"}, {1.5e9F, "1.5B"}, {3.2e12F, "3.2T"},    {2e34F, "20.0G"},
        {0.5F, "0.5"},     {-3.0F, "-3"},    {1234.0F, "1.2K"},    {7.0e15F, "7.0Q"},
        {1250.0F, "1.3K"}, {1e-5F, "1E-05"}, {0.0001F, "0.0001"},  {9999.0F, "10.0K"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(StringHelper::FloatToString(c.number), c.text) << c.number;
    }
}

// One decimal rounds a tie away from zero; the float's exact value decides what a tie is.
TEST(StringHelperNumbers, GetStrRoundsTiesAwayFromZero) {
    // 2.25 is exact in binary, so it is a true tie and goes to 2.3. 2.35F is really about
    // 2.3499999 and 9.95F about 9.9499998, so both round down, while 0.05F lies just above 0.05
    // and rounds up.
    const std::vector<std::pair<float, std::string>> cases{
        {2.25F, "2.3x"}, {-2.25F, "-2.3x"}, {0.05F, "0.1x"}, {2.35F, "2.3x"},
        {9.95F, "9.9x"}, {9.96F, "10.0x"},  {0.0F, "0.0x"},  {1.0F, "1.0x"},
    };
    for (const auto& [number, text] : cases) {
        EXPECT_EQ(StringHelper::GetStr(number, "x"), text) << number;
    }
}

TEST(StringHelperNumbers, Vec3TextUsesShortestFloatForms) {
    EXPECT_EQ(StringHelper::GetStringFromVec3({1.0F, 0.5F, -2.0F}), "1,0.5,-2");
    // 0.1F has no exact binary value, yet it must print as the shortest text that reads back as
    // the same float, not as 0.100000001.
    EXPECT_EQ(StringHelper::GetStringFromVec3({0.1F, 100.25F, 0.0F}), "0.1,100.25,0");
}

TEST(StringHelperDigest, Md5MatchesRfc1321TestSuite) {
    // MD5 works on 64-byte blocks. The 62-byte input needs a second block because the padding and
    // length no longer fit behind it, and the 80-byte input because the text itself is longer than
    // one block.
    const std::vector<std::pair<std::string, std::string>> vectors{
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"a", "0cc175b9c0f1b6a831c399e269772661"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
        {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789",
         "d174ab98d277d9f5a5611c2c9f419d9f"},
        {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
         "57edf4a22be3c955ac49da2e2107b67a"},
    };
    for (const auto& [input, digest] : vectors) {
        EXPECT_EQ(StringHelper::getMd5Hash(input), digest) << input;
    }
}

TEST(StringHelperDigest, VerifyIgnoresLetterCaseOnly) {
    EXPECT_TRUE(StringHelper::verifyMd5Hash("abc", "900150983CD24FB0D6963F7D28E17F72"));
    EXPECT_TRUE(StringHelper::verifyMd5Hash("abc", "900150983cd24fb0d6963f7d28e17f72"));
    EXPECT_FALSE(StringHelper::verifyMd5Hash("abd", "900150983cd24fb0d6963f7d28e17f72"));
    // This digest is one digit short, so a matching prefix must not be enough.
    EXPECT_FALSE(StringHelper::verifyMd5Hash("abc", "900150983cd24fb0d6963f7d28e17f7"));
    EXPECT_FALSE(StringHelper::verifyMd5Hash("abc", ""));
}

// CBC with the key as vector turns the first block into plain DES of (plaintext XOR key), so published
// single-block DES vectors apply once the input is pre-mixed with the key.
TEST(StringHelperDes, FirstBlockMatchesPublishedDesVectors) {
    struct Case {
        std::string_view key;
        std::string_view plain;
        std::string_view cipher;
    };
    const std::vector<Case> cases{
        {"133457799BBCDFF1", "0123456789ABCDEF", "85E813540F0AB405"},
        {"0101010101010101", "8000000000000000", "95F8A5E5DD31D900"},
    };
    for (const Case& c : cases) {
        const std::string key = FromHex(c.key);
        // For the first row, byte 01 mixed with key byte 13 goes in as 12. The chaining step mixes
        // in 13 again, and DES sees 01.
        const auto encoded = StringHelper::DESEnCode(Xor(FromHex(c.plain), key), key);
        // Stops the test here, because the lines below dereference the optional.
        ASSERT_TRUE(encoded.has_value()) << c.key;
        // Eight bytes of text plus a whole block of padding.
        ASSERT_EQ(encoded->size(), 32U);
        // Sixteen hex digits are the first eight-byte block. The second block holds only padding
        // and has no counterpart in the published vector.
        EXPECT_EQ(encoded->substr(0, 16), c.cipher) << c.key;
    }
}

TEST(StringHelperDes, RoundTripsTextInEitherHexCase) {
    // The escapes are two three-byte UTF-8 characters, so the round trip also covers bytes above
    // 0x7F.
    const std::string text = "Marble Mob \xE5\xBD\xA9\xE7\x90\x83 123";
    const auto encoded = StringHelper::DESEnCode(text, "k3y-8chr");
    ASSERT_TRUE(encoded.has_value());
    EXPECT_EQ(encoded->find_first_not_of("0123456789ABCDEF"), std::string::npos);
    EXPECT_EQ(StringHelper::DESDeCode(*encoded, "k3y-8chr"), text);
    std::string lower = *encoded;
    for (char& c : lower) {
        // std::tolower is undefined for negative values other than EOF, hence the cast to unsigned
        // char first.
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    EXPECT_EQ(StringHelper::DESDeCode(lower, "k3y-8chr"), text);
    // Empty text still encrypts to a block of padding, so decoding gives a present but empty
    // string.
    EXPECT_EQ(StringHelper::DESDeCode(*StringHelper::DESEnCode("", "k3y-8chr"), "k3y-8chr"), "");
}

TEST(StringHelperDes, BadKeysAndTextsAreReportedWithoutTheKey) {
    const std::string valid = *StringHelper::DESEnCode("secret text", "rightkey");
    struct Case {
        std::string name;
        std::optional<std::string> result;
        std::string fragment;
    };
    // Must stand before the table: the calls run while the table is being filled, and the loop
    // below only reads their results.
    LogCapture capture;
    // The text of 11 bytes encrypts to 16 bytes, or 32 digits. Dropping the first digit leaves an
    // odd count, "ZZ" keeps the count even but is not hex, and 20 digits are 10 bytes, which is no
    // multiple of the 8-byte block.
    const std::vector<Case> cases{
        {"short key", StringHelper::DESEnCode("x", "7chars!"), "the key must be 8 bytes, got 7"},
        {"long key", StringHelper::DESDeCode(valid, "ninechars"), "the key must be 8 bytes, got 9"},
        {"odd hex", StringHelper::DESDeCode(valid.substr(1), "rightkey"),
         "not a sequence of hexadecimal pairs"},
        {"not hex", StringHelper::DESDeCode("ZZ" + valid.substr(2), "rightkey"), "hexadecimal pairs"},
        {"wrong key", StringHelper::DESDeCode(valid, "wrongkey"), "DESDeCode failed"},
        {"partial block", StringHelper::DESDeCode(valid.substr(0, 20), "rightkey"), "DESDeCode failed"},
    };
    for (const Case& c : cases) {
        EXPECT_FALSE(c.result.has_value()) << c.name;
        EXPECT_TRUE(capture.Contains(LogLevel::Error, c.fragment)) << c.name;
    }
    // Goes through every captured line, not just the expected ones, so no message may quote either
    // of these keys.
    for (const auto& entry : capture.Entries()) {
        EXPECT_EQ(entry.text.find("rightkey"), std::string::npos) << entry.text;
        EXPECT_EQ(entry.text.find("wrongkey"), std::string::npos) << entry.text;
    }
}

TEST(StringHelperAes, MatchesNistSp800_38aCbcVector) {
    const std::string key = FromHex("2b7e151628aed2a6abf7158809cf4f3c");
    const std::string iv = FromHex("000102030405060708090a0b0c0d0e0f");
    const std::string plain = FromHex(
        "6bc1bee22e409f96e93d7e117393172aae2d8a571e03ac9c9eb76fac45af8e51"
        "30c81c46a35ce411e5fbc1191a0a52eff69f2445df4f9b17ad2b417be66c3710");
    const std::string cipher =
        "7649abac8119b246cee98e9b12e9197d5086cb9b507219ee95db113a917678b2"
        "73bed6b8e3c1743b7116e69e222295163ff1caa1681fac09120eca307586e1a7";

    const auto encoded = StringHelper::EncodeAES(plain, key, iv);
    ASSERT_TRUE(encoded.has_value());
    // Base64 decoding yields three bytes for four characters, so a buffer as long as the encoded
    // text is large enough.
    std::string decoded(encoded->size(), '\0');
    const int length = EVP_DecodeBlock(reinterpret_cast<unsigned char*>(decoded.data()),
                                       reinterpret_cast<const unsigned char*>(encoded->data()),
                                       static_cast<int>(encoded->size()));
    // 64 bytes of text and 16 of padding make 80, which Base64 carries as 108 characters.
    // EVP_DecodeBlock counts the bytes behind '=' too and returns 81, so the check is a lower
    // bound.
    ASSERT_GE(length, 80);
    // Four blocks of the published vector, then one block of padding.
    EXPECT_EQ(ToHex(decoded.substr(0, 64)), cipher);
    // The vector's plaintext is not UTF-8, so it comes back with replacement characters.
    EXPECT_EQ(StringHelper::DecodeAES(*encoded, key, iv), Utf8Text::ToValid(plain));
}

TEST(StringHelperAes, RoundTripsAndAppliesTheKeyRule) {
    const std::string iv = "0123456789abcdef";
    const std::string text = "coins=1200;skin=7 \xE2\x9C\x93";
    const auto encoded = StringHelper::EncodeAES(text, "sixteen-byte-key", iv);
    ASSERT_TRUE(encoded.has_value());
    EXPECT_EQ(StringHelper::DecodeAES(*encoded, "sixteen-byte-key", iv), text);

    EXPECT_EQ(StringHelper::EncodeAES(text, "sixteen-byte-key and more", iv), encoded)
        << "only 16 bytes count";
    // The explicit length is needed, since a string built from the pointer alone would end at the
    // first zero byte.
    const std::string paddedKey("abc\0\0\0\0\0\0\0\0\0\0\0\0\0", 16);
    EXPECT_EQ(StringHelper::EncodeAES(text, "abc", iv), StringHelper::EncodeAES(text, paddedKey, iv))
        << "a short key is padded with zero bytes";
    // Shows that the short key really takes part in the result.
    EXPECT_NE(StringHelper::EncodeAES(text, "abc", iv), encoded);
}

TEST(StringHelperAes, BadVectorsAndTextsAreReported) {
    const std::string iv = "0123456789abcdef";
    const std::string valid = *StringHelper::EncodeAES("hello", "key", iv);
    struct Case {
        std::string name;
        std::optional<std::string> result;
        std::string fragment;
    };
    LogCapture capture;
    // "AA==" in front keeps the length a multiple of four, so that row fails only because padding
    // stands before the end. Twelve letters A are proper Base64 but decode to 9 bytes, less than
    // one 16-byte block, so that error comes from the decryption step.
    const std::vector<Case> cases{
        {"short vector", StringHelper::EncodeAES("x", "key", "0123456789abcde"),
         "the initialisation vector must be 16 bytes, got 15"},
        {"long vector", StringHelper::DecodeAES(valid, "key", iv + "x"), "must be 16 bytes, got 17"},
        {"not base64", StringHelper::DecodeAES("!!!!" + valid.substr(4), "key", iv), "is not Base64"},
        {"cut base64", StringHelper::DecodeAES(valid.substr(0, valid.size() - 1), "key", iv),
         "is not Base64"},
        {"padding inside", StringHelper::DecodeAES("AA==" + valid, "key", iv), "is not Base64"},
        {"wrong key", StringHelper::DecodeAES(valid, "other", iv), "DecodeAES failed"},
        {"partial block", StringHelper::DecodeAES("AAAAAAAAAAAA", "key", iv), "DecodeAES failed"},
    };
    for (const Case& c : cases) {
        EXPECT_FALSE(c.result.has_value()) << c.name;
        EXPECT_TRUE(capture.Contains(LogLevel::Error, c.fragment)) << c.name;
    }
}

}  // namespace
}  // namespace game
