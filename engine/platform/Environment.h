#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

/// Read access to environment variables: either the live process environment or a fixed set, so that
/// code which depends on the user's environment can be tested without touching the process's own.
class Environment {
public:
    /// Looks each variable up in the process environment at the moment it is asked for.
    [[nodiscard]] static Environment Process();
    /// Only the listed variables exist; every other name reads as unset.
    [[nodiscard]] static Environment FromMap(std::map<std::string, std::string, std::less<>> variables);

    /// The variable's value; empty when it is unset (an empty value and an unset one are alike here).
    [[nodiscard]] std::string Get(std::string_view name) const;

private:
    Environment() = default;

    std::optional<std::map<std::string, std::string, std::less<>>> _fixed;
};

}  // namespace engine
