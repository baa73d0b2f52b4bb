/*
 * Lookups go to the fixed map when there is one, even an empty one, and otherwise to the process
 * environment on every call.
 */
#include "engine/platform/Environment.h"

#include <cstdlib>

namespace engine {

Environment Environment::Process() {
    return Environment();
}

Environment Environment::FromMap(std::map<std::string, std::string, std::less<>> variables) {
    Environment environment;
    environment._fixed = std::move(variables);
    return environment;
}

std::string Environment::Get(std::string_view name) const {
    if (_fixed) {
        auto found = _fixed->find(name);
        return found == _fixed->end() ? std::string() : found->second;
    }
    // `getenv` needs a terminating zero, which a view does not promise, hence the copy.
    const char* value = std::getenv(std::string(name).c_str());
    return value ? std::string(value) : std::string();
}

}  // namespace engine
