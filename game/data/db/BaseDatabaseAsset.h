#pragma once

#include <nlohmann/json_fwd.hpp>
#include <cstdint>
#include <string>
#include <string_view>

namespace game {

/// The base of every record of an asset database: an integer id and a name made from it.
class BaseDatabaseAsset {
public:
    /// A record without an id (-1).
    BaseDatabaseAsset() = default;
    explicit BaseDatabaseAsset(std::int32_t recordId) : id(recordId) {}
    virtual ~BaseDatabaseAsset() = default;
    BaseDatabaseAsset(const BaseDatabaseAsset&) = default;
    BaseDatabaseAsset& operator=(const BaseDatabaseAsset&) = default;

    [[nodiscard]] virtual std::int32_t Id() const { return id; }
    virtual void SetId(std::int32_t value) { id = value; }
    /// The id in decimal with at least four digits: "0007", "12345", "-0001".
    [[nodiscard]] virtual std::string Name() const;
    /// Names follow the id; setting one does nothing.
    virtual void SetName(std::string_view /*name*/) {}

    /// Reads the record's fields from one object of a database file ("id"; absent: -1). False, with
    /// the reason in `error`, for a field of the wrong kind. Record kinds with more fields extend it.
    virtual bool ReadFields(const nlohmann::json& fields, std::string& error);

protected:
    std::int32_t id = -1;
};

}  // namespace game
