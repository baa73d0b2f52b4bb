/*
 * Turns a float into a fraction given as two decimal texts. Both conversions first split the
 * float's shortest decimal text into digits and a count of decimals, so 0.1f counts as 1/10 and
 * not as its binary value. One then cancels common twos and fives, the other writes the power of
 * ten out directly. The digit helpers take unsigned digits, so the minus sign is put back last.
 */
#include <fmt/format.h>

#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "game/flow/Logger.h"
#include "game/tool/scene/SceneHelper.h"

// SceneHelper's decimal-to-fraction conversions: exact arithmetic on decimal digit strings.
namespace game {
namespace {

// Arbitrary-length decimal digit strings: a float's fraction can have 45 decimals.
std::uint32_t ModSmall(const std::string& digits, std::uint32_t divisor) {
    std::uint32_t rest = 0;
    for (const char digit : digits) {
        // Reducing at each digit keeps rest below the divisor, so rest * 10 + 9 must fit 32 bits;
        // the divisors used here are 2 and 5.
        rest = (rest * 10u + static_cast<std::uint32_t>(digit - '0')) % divisor;
    }
    return rest;
}

// Long division from the left. The final remainder is dropped, so callers check ModSmall first.
// "125" / 5: 1 gives a skipped leading zero, 12 gives 2, 25 gives 5, hence "25".
std::string DivSmall(const std::string& digits, std::uint32_t divisor) {
    std::string result;
    std::uint32_t rest = 0;
    for (const char digit : digits) {
        rest = rest * 10u + static_cast<std::uint32_t>(digit - '0');
        const auto quotient = rest / divisor;
        rest %= divisor;
        if (!result.empty() || quotient != 0) {
            result.push_back(static_cast<char>('0' + quotient));
        }
    }
    return result.empty() ? "0" : result;
}

std::string MulSmall(const std::string& digits, std::uint32_t factor) {
    std::string result(digits.size(), '0');
    std::uint32_t carry = 0;
    for (std::size_t i = digits.size(); i-- > 0;) {
        const auto product = static_cast<std::uint32_t>(digits[i] - '0') * factor + carry;
        result[i] = static_cast<char>('0' + product % 10u);
        carry = product / 10u;
    }
    // The last carry can exceed one digit, so it is prepended digit by digit.
    while (carry != 0) {
        result.insert(result.begin(), static_cast<char>('0' + carry % 10u));
        carry /= 10u;
    }
    return result;
}

/// A float's shortest decimal text as its digits (no point, no leading zeros) and the number of decimals.
struct DecimalDigits {
    bool negative = false;
    std::string digits;
    // The value is digits / 10^decimals; ToDecimalDigits never returns this negative.
    int decimals = 0;
};

std::optional<DecimalDigits> ToDecimalDigits(std::string_view operation, float value) {
    if (!std::isfinite(value)) {
        Logger::LogError(fmt::format("SceneHelper.{}: {} has no fraction", operation, value));
        return std::nullopt;
    }
    const std::string text = fmt::format("{}", value);
    DecimalDigits result;
    std::size_t at = 0;
    if (text[at] == '-') {
        result.negative = true;
        ++at;
    }
    int exponent = 0;
    bool afterPoint = false;
    for (; at < text.size(); ++at) {
        const char c = text[at];
        if (c == '.') {
            afterPoint = true;
        } else if (c == 'e' || c == 'E') {
            // The exponent keeps its sign and ends the text, so parsing stops here.
            exponent = std::stoi(text.substr(at + 1));
            break;
        } else {
            result.digits.push_back(c);
            result.decimals += afterPoint ? 1 : 0;
        }
    }
    // 1.5e-07 has digits "15", one decimal and exponent -7, so decimals becomes 8. A large number
    // such as 1e+20 goes below zero and gets that many zeros appended instead.
    result.decimals -= exponent;
    if (result.decimals < 0) {
        result.digits.append(static_cast<std::size_t>(-result.decimals), '0');
        result.decimals = 0;
    }
    // 0.25 arrives as "025"; cutting the zero leaves decimals at 2.
    const auto firstDigit = result.digits.find_first_not_of('0');
    result.digits = firstDigit == std::string::npos ? "0" : result.digits.substr(firstDigit);
    if (result.digits == "0") {
        result.negative = false;  // -0 is written "-0"; its fraction is 0/1
    }
    return result;
}

}  // namespace

SceneHelper::Fraction SceneHelper::dicimalToFraction(float inNum) {
    const auto number = ToDecimalDigits("dicimalToFraction", inNum);
    if (!number) {
        return {};
    }
    std::string numerator = number->digits;
    // The denominator is 10^decimals = 2^decimals * 5^decimals; the divisor shares only twos and fives.
    int twos = number->decimals;
    int fives = number->decimals;
    // For 0.25, 25 is odd so both twos stay; two divisions by 5 leave 1 and no fives, giving 1/4.
    // Zero divides endlessly, so it goes straight to 0/1.
    if (numerator != "0") {
        while (twos > 0 && ModSmall(numerator, 2) == 0) {
            numerator = DivSmall(numerator, 2);
            --twos;
        }
        while (fives > 0 && ModSmall(numerator, 5) == 0) {
            numerator = DivSmall(numerator, 5);
            --fives;
        }
    } else {
        twos = 0;
        fives = 0;
    }
    std::string denominator = "1";
    for (int i = 0; i < twos; ++i) {
        denominator = MulSmall(denominator, 2);
    }
    for (int i = 0; i < fives; ++i) {
        denominator = MulSmall(denominator, 5);
    }
    if (number->negative) {
        numerator.insert(numerator.begin(), '-');
    }
    return {numerator, denominator};
}

SceneHelper::Fraction SceneHelper::dicimalToFraction1(float inNum) {
    const auto number = ToDecimalDigits("dicimalToFraction1", inNum);
    if (!number) {
        return {};
    }
    // Built in place: g++ 12 at -O3 warns falsely (-Wrestrict) on a literal joined to a std::string.
    std::string numerator = number->digits;
    if (number->negative) {
        numerator.insert(numerator.begin(), '-');
    }
    // A one followed by a zero per decimal: two decimals give "100".
    std::string denominator(static_cast<std::size_t>(number->decimals) + 1, '0');
    denominator.front() = '1';
    return {numerator, denominator};
}

}  // namespace game
