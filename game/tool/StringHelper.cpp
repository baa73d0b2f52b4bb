/*
 * Splits and joins separated texts, reads a little-endian integer and formats floats and durations
 * for display. The public methods are thin layers over a few local helpers: the list getters end
 * in Split, the plain float forms in FloatText, and the shortened numbers in OneDecimal by way of
 * GetStr. No state is kept between calls and no locale is consulted, so the same input gives the
 * same text on every machine.
 */
#include "game/tool/StringHelper.h"
#include "game/flow/Logger.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>

namespace game {
namespace {

// Gives one part more than there are separators: "a," gives "a" and an empty part. A separator at
// the very end leaves `start` equal to the text's size, which substr still accepts.
std::vector<std::string> Split(std::string_view text, char separator) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = text.find(separator, start);
        if (end == std::string_view::npos) {
            parts.emplace_back(text.substr(start));
            return parts;
        }
        parts.emplace_back(text.substr(start, end - start));
        start = end + 1;
    }
}

// The invariant default form: the shortest text that reads back as the same float, fixed-point for
// decimal exponents from -5 up to 14 ("0.0001", "100000000000000") and "1E-05" / "1E+15" style beyond.
std::string FloatText(float value) {
    if (std::isnan(value)) {
        return "NaN";
    }
    if (std::isinf(value)) {
        return value > 0 ? "Infinity" : "-Infinity";
    }
    std::array<char, 64> buffer{};
    char* const first = buffer.data();
    char* const last = buffer.data() + buffer.size();
    // The scientific form is made first because it shows the decimal exponent, which decides
    // between the two styles.
    std::string scientific(first, std::to_chars(first, last, value, std::chars_format::scientific).ptr);
    const std::size_t e = scientific.find('e');
    int exponent = 0;
    // from_chars does not accept a leading "+", so that sign is skipped while "-" is kept: "1e+15"
    // is read from "15", "1e-05" from "-05".
    std::from_chars(scientific.data() + e + (scientific[e + 1] == '+' ? 2 : 1),
                    scientific.data() + scientific.size(), exponent);
    // 0.0001 has exponent -4 and stays fixed-point; 0.00001 has -5 and becomes "1E-05".
    if (exponent >= -4 && exponent < 15) {
        return std::string(first, std::to_chars(first, last, value, std::chars_format::fixed).ptr);
    }
    scientific[e] = 'E';
    return scientific;
}

// `value` with one decimal, a tie rounded away from zero (1.25 -> "1.3", -2.25 -> "-2.3"), as the
// invariant "F1" form does; printf-style formatting would round a tie to even. The float's exact
// decimal expansion decides, so 2.35f (really 2.3499999) stays "2.3".
std::string OneDecimal(float value) {
    if (!std::isfinite(value)) {
        return FloatText(value);
    }
    // Every float's binary fraction ends within 149 decimals, so this text is exact.
    std::string exact = fmt::format("{:.150f}", static_cast<double>(std::fabs(value)));
    const std::size_t point = exact.find('.');
    // With the exact expansion at hand, the second decimal alone settles the rounding: a 5 there
    // already means a tie or more, whatever follows.
    const bool roundUp = exact[point + 2] >= '5';
    // The digits are gathered without the point so that a carry can run from the decimal into the
    // whole part. 9.96 gives "99", which rounds to "00" and then gains a leading 1: "100", printed
    // as "10.0".
    std::string digits(exact, 0, point);
    digits.push_back(exact[point + 1]);
    if (roundUp) {
        std::size_t i = digits.size();
        while (i > 0 && digits[i - 1] == '9') {
            digits[--i] = '0';
        }
        if (i == 0) {
            digits.insert(digits.begin(), '1');
        } else {
            ++digits[i - 1];
        }
    }
    const std::string_view whole(digits.data(), digits.size() - 1);
    // The sign was removed by fabs and is put back here, so a small negative value such as -0.04
    // reads "-0.0".
    return fmt::format("{}{}.{}", std::signbit(value) ? "-" : "", whole, digits.back());
}

// Expects a value of 0 or more; the time methods clamp their input before calling it.
std::string TwoDigits(std::int64_t value) {
    return value < 10 ? fmt::format("0{}", value) : fmt::format("{}", value);
}

}  // namespace

std::string StringHelper::GetFirstCharToLower(std::string_view str) {
    std::string result(str);
    // Compared by byte range, so the first byte of a multi-byte UTF-8 character is never altered.
    if (!result.empty() && result[0] >= 'A' && result[0] <= 'Z') {
        result[0] = static_cast<char>(result[0] - 'A' + 'a');
    }
    return result;
}

std::string StringHelper::DefaultText(float value) {
    return FloatText(value);
}

std::string StringHelper::GetStringFromVec3(const glm::vec3& vec) {
    return FloatText(vec.x) + "," + FloatText(vec.y) + "," + FloatText(vec.z);
}

std::optional<std::vector<std::string>> StringHelper::GetInfoList(std::string_view temp) {
    return GetInfoListBySymbol(temp, ',');
}

std::optional<std::vector<std::string>> StringHelper::GetInfoArrayList(std::string_view temp) {
    return GetInfoListBySymbol(temp, ',');
}

std::string StringHelper::GetInfoString(std::span<const std::string> temp) {
    std::string joined;
    for (std::size_t i = 0; i < temp.size(); ++i) {
        if (i > 0) {
            joined += ',';
        }
        joined += temp[i];
    }
    return joined;
}

std::optional<std::vector<std::string>> StringHelper::GetInfoListBySymbol(std::string_view temp,
                                                                          char charSymbol) {
    // Without this test Split would return a list holding one empty part.
    if (temp.empty()) {
        return std::nullopt;
    }
    return Split(temp, charSymbol);
}

std::optional<std::string> StringHelper::LineFeedStr(std::string_view temp) {
    if (temp.empty()) {
        return std::nullopt;
    }
    std::string result(temp);
    for (char& c : result) {
        if (c == ',') {
            c = '\n';
        }
    }
    return result;
}

// Bytes after the fourth are ignored: 01 02 00 00 gives 1 + 2 * 256 = 513. The result -1 is
// ambiguous, since four FF bytes also read as -1.
std::int32_t StringHelper::Bytes2Int(std::span<const std::uint8_t> data) {
    if (data.empty()) {
        return -1;
    }
    if (data.size() < 4) {
        Logger::LogError("StringHelper Bytes2Int needs 4 bytes, got {}", data.size());
        return -1;
    }
    // Assembling by shifts reads little-endian on every host, so no byte reversal is needed.
    const std::uint32_t bits =
        static_cast<std::uint32_t>(data[0]) | (static_cast<std::uint32_t>(data[1]) << 8U) |
        (static_cast<std::uint32_t>(data[2]) << 16U) | (static_cast<std::uint32_t>(data[3]) << 24U);
    return static_cast<std::int32_t>(bits);
}

std::string StringHelper::GetTime(std::int64_t time) {
    time = std::max<std::int64_t>(time, 0);
    // 3725 seconds split into 1 hour, 125 / 60 = 2 minutes and 5 seconds: "01:02:05".
    return TwoDigits(time / 3600) + ":" + TwoDigits(time % 3600 / 60) + ":" + TwoDigits(time % 60);
}

std::string StringHelper::GetMinTime(std::int64_t time) {
    time = std::max<std::int64_t>(time, 0);
    return TwoDigits(time % 3600 / 60) + ":" + TwoDigits(time % 60);
}

std::string StringHelper::FloatToString(float num) {
    struct Step {
        float limit;
        const char* suffix;
    };
    // The order must stay from largest to smallest, because the loop takes the first limit that
    // the number exceeds.
    static constexpr std::array<Step, 10> steps{{{1e33F, "G"},
                                                 {1e30F, "N"},
                                                 {1e27F, "Y"},
                                                 {1e24F, "Z"},
                                                 {1e21F, "E"},
                                                 {1e18F, "P"},
                                                 {1e15F, "Q"},
                                                 {1e12F, "T"},
                                                 {1e9F, "B"},
                                                 {1e6F, "M"}}};
    for (const Step& step : steps) {
        // The comparison is strict, so a number equal to a limit falls to the next smaller unit:
        // exactly 1000000 gives "1000.0K".
        if (num > step.limit) {
            return GetStr(num / step.limit, step.suffix);
        }
    }
    // Negative numbers exceed no limit and end here, so they are written in full however large
    // they are.
    if (num < 1000.0F) {
        return FloatText(num);
    }
    return GetStr(num / 1000.0F, "K");
}

std::string StringHelper::GetStr(float p, std::string_view seq) {
    return OneDecimal(p) + std::string(seq);
}

}  // namespace game
