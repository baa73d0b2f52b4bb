#pragma once

#include <array>
#include <concepts>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

namespace StateMachine {

/// Lists an enumeration's values with their names, in ascending order of value, each value once; it
/// stands in for reflection over the enumeration's definitions. Specialise it beside the enumeration:
///
///     template <>
///     struct StateMachine::EnumTraits<Door> {
///         static constexpr std::array<std::pair<Door, std::string_view>, 2> Values{{
///             {Door::Closed, "Closed"},
///             {Door::Open, "Open"},
///         }};
///     };
template <class T>
struct EnumTraits;

/// An enumeration whose values an `EnumTraits` specialisation lists.
template <class T>
concept ListedEnum = std::is_enum_v<T> && requires {
    requires std::same_as<typename std::remove_cvref_t<decltype(EnumTraits<T>::Values)>::value_type,
                          std::pair<T, std::string_view>>;
};

/// True when the listed values rise strictly, which also rules out a value listed twice.
template <ListedEnum T>
[[nodiscard]] consteval bool IsStrictlyAscending() {
    using Underlying = std::underlying_type_t<T>;
    const auto& values = EnumTraits<T>::Values;
    for (std::size_t i = 1; i < values.size(); ++i) {
        if (static_cast<Underlying>(values[i - 1].first) >= static_cast<Underlying>(values[i].first)) {
            return false;
        }
    }
    return true;
}

/// The listed name of `value`, else its number in decimal ("99").
template <ListedEnum T>
[[nodiscard]] std::string EnumName(T value) {
    for (const auto& [listed, name] : EnumTraits<T>::Values) {
        if (listed == value) {
            return std::string(name);
        }
    }
    using Underlying = std::underlying_type_t<T>;
    if constexpr (std::is_signed_v<Underlying>) {
        return std::to_string(static_cast<long long>(value));
    } else {
        return std::to_string(static_cast<unsigned long long>(value));
    }
}

/// The value whose listed name is exactly `name` (case matters, no trimming); none for any other text.
template <ListedEnum T>
[[nodiscard]] std::optional<T> ParseEnumName(std::string_view name) {
    for (const auto& [listed, listedName] : EnumTraits<T>::Values) {
        if (listedName == name) {
            return listed;
        }
    }
    return std::nullopt;
}

}  // namespace StateMachine
