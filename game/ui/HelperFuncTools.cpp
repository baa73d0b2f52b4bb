/*
 * Helpers for tolerance checks, parsing separated text, walking and destroying child objects, and
 * tags kept in the engine's preferences. The text parsers cut their input with one shared
 * splitter, whose parts are views into the caller's text. The tag methods fetch the store through
 * the current world, and do nothing or return a fallback when there is none. Day-bound tags use
 * one date text for writing and for comparing, so its format must stay the same on both sides.
 */
#include "game/ui/HelperFunc.h"

#include "engine/core/World.h"
#include "engine/platform/Preferences.h"
#include "game/flow/Logger.h"

#include <charconv>
#include <chrono>
#include <cmath>

namespace game {
namespace {

// n separators give n + 1 parts, empty ones included: "1,,2," gives "1", "", "2" and "". An empty
// text gives no parts at all. The views are valid as long as the text behind data is.
std::vector<std::string_view> Split(std::string_view data, char separator) {
    std::vector<std::string_view> parts;
    if (data.empty()) {
        return parts;
    }
    std::size_t start = 0;
    for (std::size_t at = data.find(separator); at != std::string_view::npos;
         at = data.find(separator, start)) {
        parts.push_back(data.substr(start, at - start));
        start = at + 1;
    }
    parts.push_back(data.substr(start));
    return parts;
}

engine::Preferences* Prefs() {
    engine::World* world = engine::World::Current();
    engine::Preferences* preferences = world != nullptr ? world->GetServices().preferences : nullptr;
    if (preferences == nullptr) {
        Logger::LogError("HelperFunc: no preferences to keep tags in");
    }
    return preferences;
}

// The clock counts in UTC, so the day changes at midnight UTC, not at local midnight. Month and
// day carry no leading zeros: 7 March ends in "-3-7".
std::string Today() {
    const std::chrono::year_month_day date{
        std::chrono::floor<std::chrono::days>(std::chrono::system_clock::now())};
    return std::to_string(static_cast<int>(date.year())) + "-" +
           std::to_string(static_cast<unsigned>(date.month())) + "-" +
           std::to_string(static_cast<unsigned>(date.day()));
}

}  // namespace

bool HelperFunc::IsEqual(float val, float targetVal, float val1) {
    return std::abs(val - targetVal) <= val1;
}

// A distance band, not equality: with min 1 and max 2, 3 against 5 passes and 5 against 5 fails.
bool HelperFunc::IsEqual(float val, float targetVal, float min, float max) {
    const float difference = std::abs(val - targetVal);
    return difference >= min && difference <= max;
}

void HelperFunc::DeleteSelf(engine::GameObject* go) {
    if (go != nullptr) {
        go->GetWorld().Destroy(*go);
    }
}

std::vector<int> HelperFunc::GetIntLists(std::string_view data, char str) {
    std::vector<int> values;
    for (std::string_view part : Split(data, str)) {
        int value = 0;
        const auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), value);
        // The end check rejects trailing characters as in "12a". One bad part discards the whole
        // list, and an empty part is bad too, so "1,2," returns an empty list.
        if (error != std::errc() || end != part.data() + part.size()) {
            Logger::LogError("GetIntLists: '{}' is not a whole number in '{}'", part, data);
            return {};
        }
        values.push_back(value);
    }
    return values;
}

std::vector<std::string> HelperFunc::GetStrLists(std::string_view data, char str) {
    std::vector<std::string> values;
    for (std::string_view part : Split(data, str)) {
        values.emplace_back(part);
    }
    return values;
}

glm::vec3 HelperFunc::GetVector3(std::string_view data, char str) {
    const auto parts = Split(data, str);
    glm::vec3 vector(0.0f);
    for (std::size_t i = 0; i < 3 && i < parts.size(); ++i) {
        float value = 0.0f;
        const auto [end, error] = std::from_chars(parts[i].data(), parts[i].data() + parts[i].size(), value);
        // A malformed part becomes 0: "1,x" gives (1, 0, 0).
        vector[static_cast<glm::length_t>(i)] =
            error == std::errc() && end == parts[i].data() + parts[i].size() ? value : 0.0f;
    }
    return vector;
}

void HelperFunc::DestroyChilds(engine::Transform* trans) {
    if (trans == nullptr) {
        return;
    }
    // Backwards, so that the indices still to come hold even if destroying a child shifts the
    // later ones.
    for (int i = trans->ChildCount() - 1; i >= 0; --i) {
        engine::GameObject& child = trans->GetChild(i)->GetGameObject();
        child.GetWorld().Destroy(child);
    }
}

// Cuts from the last occurrence of value to the end, however long the rest is: "a/b.txt" with "/"
// gives "a".
std::string HelperFunc::RemoveLastChar(std::string_view str, std::string_view value) {
    const auto at = str.rfind(value);
    return std::string(at == std::string_view::npos || value.empty() ? str : str.substr(0, at));
}

std::string HelperFunc::GetString(const std::map<std::string, std::string>& dic) {
    std::string text;
    for (const auto& [key, value] : dic) {
        text += key + "=" + value + ";";
    }
    return text;
}

// Depth first, parent before its children; tr itself is not visited. The child is walked after
// visit returns, so visit must leave it alive.
void HelperFunc::CollectChildren(const engine::Transform& tr,
                                 const std::function<void(engine::GameObject&)>& visit) {
    for (engine::Transform* child : tr.Children()) {
        visit(child->GetGameObject());
        CollectChildren(*child, visit);
    }
}

void HelperFunc::AddTag(std::string_view tagName) {
    if (engine::Preferences* preferences = Prefs()) {
        (void)preferences->SetInt(tagName, 1);
    }
}

bool HelperFunc::HasTag(std::string_view tagName) {
    engine::Preferences* preferences = Prefs();
    return preferences != nullptr && preferences->HasKey(tagName) && preferences->GetInt(tagName) == 1;
}

// A value saved by AddTodaySaveValue has at least four parts, so it is not overwritten here.
void HelperFunc::AddTodayTag(std::string_view tagName) {
    engine::Preferences* preferences = Prefs();
    if (preferences == nullptr) {
        return;
    }
    // A stored text that is not a date of three parts is someone else's: left alone.
    if (preferences->HasKey(tagName) && Split(preferences->GetString(tagName), '-').size() != 3) {
        return;
    }
    (void)preferences->SetString(tagName, Today());
}

bool HelperFunc::HasAddTodayTag(std::string_view tagName) {
    engine::Preferences* preferences = Prefs();
    return preferences != nullptr && preferences->GetString(tagName) == Today();
}

void HelperFunc::AddTodaySaveValue(std::string_view tagName, std::string_view value) {
    if (engine::Preferences* preferences = Prefs()) {
        (void)preferences->SetString(tagName, Today() + "-" + std::string(value));
    }
}

std::string HelperFunc::GetTodaySaveValue(std::string_view tagName) {
    engine::Preferences* preferences = Prefs();
    if (preferences == nullptr) {
        return "0";
    }
    const std::string stored = preferences->GetString(tagName);
    // The closing dash keeps day 1 from matching a text stored on day 12. Just this prefix is cut,
    // so a value with dashes of its own comes back whole.
    const std::string today = Today() + "-";
    return stored.starts_with(today) ? stored.substr(today.size()) : "0";
}

// leftPos is the upper left corner with y pointing up, edges included: (0, 10) with width 5 and
// height 4 covers x 0 to 5 and y 6 to 10.
bool HelperFunc::IsIn2DRect(glm::vec2 pos, glm::vec2 leftPos, float width, float height) {
    return leftPos.x <= pos.x && pos.x <= leftPos.x + width && leftPos.y - height <= pos.y &&
           pos.y <= leftPos.y;
}

}  // namespace game
