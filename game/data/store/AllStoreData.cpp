/*
 * Updates the list of skin records and the selected skin, and converts both to and from JSON text.
 * Changes find their record by walking the list and comparing ids. StoreDataMgr saves what ToJson
 * returns and passes the stored text to FromJson, which fills a local result and returns it only
 * after every check has passed.
 */
#include "game/data/store/AllStoreData.h"

#include <nlohmann/json.hpp>
#include <limits>

namespace game {
namespace {

// On failure `out` keeps its value and `error` is set, so calls can be chained with || and the
// message names the first bad field.
bool ReadInt32(const nlohmann::json& object, const char* field, std::int32_t& out, std::string& error) {
    const auto found = object.find(field);
    if (found == object.end() || !found->is_number_integer()) {
        error = std::string("\"") + field + "\" is missing or not a whole number";
        return false;
    }
    constexpr auto kMin = std::numeric_limits<std::int32_t>::min();
    constexpr auto kMax = std::numeric_limits<std::int32_t>::max();
    // The parser stores non-negative integers as unsigned, so each kind is compared in its own
    // type: 3000000000 fails the first test, -3000000000 the second.
    const bool inRange = found->is_number_unsigned()
                             ? found->get<std::uint64_t>() <= static_cast<std::uint64_t>(kMax)
                             : found->get<std::int64_t>() >= kMin && found->get<std::int64_t>() <= kMax;
    if (!inRange) {
        error = std::string("\"") + field + "\" is out of range";
        return false;
    }
    out = static_cast<std::int32_t>(found->get<std::int64_t>());
    return true;
}

}  // namespace

void AllStoreData::AddData(std::int32_t id, std::int32_t state) {
    bool found = false;
    for (auto& data : Datas) {
        if (data.SkinID == id) {
            data.State = state;
            found = true;
            break;
        }
    }
    if (!found) {
        Datas.emplace_back(id, state);
    }
    // Other records in state 1 are not touched here: with skin 3 in use, AddData(5, 1) leaves both
    // at 1 until UpdateUseState(5) lowers skin 3, which is why BuySkin calls the two in that
    // order.
    if (state == 1) {
        SelectedSkin = id;
    }
}

// One pass raises and lowers: with skin 3 at state 1 and skin 5 at 2, UpdateUseState(5) leaves 3
// at 2, 5 at 1 and SelectedSkin at 5.
void AllStoreData::UpdateUseState(std::int32_t skinId) {
    for (auto& data : Datas) {
        if (data.SkinID == skinId) {
            data.State = 1;
            SelectedSkin = skinId;
        } else if (data.State == 1) {
            // Only state 1 is lowered; a record in state 3 must stay there, or a skin not owned
            // would become owned.
            data.State = 2;
        }
    }
}

std::string AllStoreData::ToJson() const {
    // ordered_json keeps the fields in insertion order, which the stored text fixes.
    nlohmann::ordered_json records = nlohmann::ordered_json::array();
    for (const auto& data : Datas) {
        nlohmann::ordered_json record;
        record["SkinID"] = data.SkinID;
        record["State"] = data.State;
        records.push_back(std::move(record));
    }
    nlohmann::ordered_json root;
    // The list began as an array, so with no skins this writes [] and not null, which FromJson
    // would refuse.
    root["Datas"] = std::move(records);
    root["SelectedSkin"] = SelectedSkin;
    return root.dump();
}

std::optional<AllStoreData> AllStoreData::FromJson(std::string_view text, std::string& error) {
    const auto root = nlohmann::json::parse(text, nullptr, false);
    if (root.is_discarded()) {
        error = "not JSON";
        return std::nullopt;
    }
    if (!root.is_object()) {
        error = "not a JSON object";
        return std::nullopt;
    }
    AllStoreData result;
    if (const auto datas = root.find("Datas"); datas != root.end()) {
        if (!datas->is_array()) {
            error = "\"Datas\" is not an array";
            return std::nullopt;
        }
        for (const auto& record : *datas) {
            if (!record.is_object()) {
                error = "a record of \"Datas\" is not an object";
                return std::nullopt;
            }
            StoreData data;
            if (!ReadInt32(record, "SkinID", data.SkinID, error) ||
                !ReadInt32(record, "State", data.State, error)) {
                return std::nullopt;
            }
            // Repeated ids are kept in file order; AddData and StoreDataMgr::GetState then use the
            // first.
            result.Datas.push_back(data);
        }
    }
    // Optional, but strict once present: {} loads with no records and -1, while "SelectedSkin":"3"
    // refuses the whole text.
    if (root.contains("SelectedSkin") && !ReadInt32(root, "SelectedSkin", result.SelectedSkin, error)) {
        return std::nullopt;
    }
    return result;
}

}  // namespace game
