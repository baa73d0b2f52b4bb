/*
 * Turns a JSON document into a clip and samples its curves at a given time. The parsing helpers
 * throw at the first problem and `FromJson` catches and logs it, so a caller gets a complete clip
 * or null, never a partial one. `LoadFile` puts file reading in front of that same path. The
 * constructor sorts keys and events by time, and both sampling methods depend on that order
 * because they use a binary search.
 */
#include "engine/anim/AnimationClip.h"

#include <nlohmann/json.hpp>
#include <algorithm>

#include "engine/anim/ReadJsonFile.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

// Thrown only inside this file, so that parsing reads straight; FromJson turns it into an error line.
struct BadClip {
    // Holds the reason alone; `FromJson` puts the context in front of it.
    std::string why;
};

// Returns the index of the first key later than `seconds`, given keys sorted by time. With keys at
// 0, 1 and 2, a time of 1 gives 2, so a key counts as passed at its exact time. Zero means before
// the first key, and the list's size means at or past the last.
template <class Key>
std::size_t UpperKey(const std::vector<Key>& keys, float seconds) {
    const auto after = std::upper_bound(keys.begin(), keys.end(), seconds,
                                        [](float time, const Key& key) { return time < key.time; });
    return static_cast<std::size_t>(after - keys.begin());
}

// From 1 to 3, a time of 1.5 gives 0.25. Two equal times give 0 instead of a division by zero.
float Fraction(float from, float to, float seconds) {
    const float span = to - from;
    return span > 0.0f ? (seconds - from) / span : 0.0f;
}

float ReadTime(const nlohmann::json& entry, const std::string& where) {
    const auto found = entry.find("time");
    if (found == entry.end() || !found->is_number()) {
        throw BadClip{where + ": \"time\" must be a number"};
    }
    const float time = found->get<float>();
    // Written as a negated comparison so that NaN is rejected too, which `time < 0` would let
    // through.
    if (!(time >= 0.0f)) {
        throw BadClip{where + ": \"time\" must not be negative"};
    }
    return time;
}

// Returns a reference into `entry`, so the document must outlive its use.
const nlohmann::json& ReadValue(const nlohmann::json& entry, const std::string& where) {
    if (!entry.is_object() || !entry.contains("value")) {
        throw BadClip{where + ": a key needs \"time\" and \"value\""};
    }
    return entry.at("value");
}

bool IsNumberArray(const nlohmann::json& value, std::size_t size) {
    return value.is_array() && value.size() == size &&
           std::all_of(value.begin(), value.end(),
                       [](const nlohmann::json& item) { return item.is_number(); });
}

glm::vec3 ReadVector(const nlohmann::json& value, const std::string& where) {
    if (!IsNumberArray(value, 3)) {
        throw BadClip{where + ": a position is [x, y, z]"};
    }
    return {value[0].get<float>(), value[1].get<float>(), value[2].get<float>()};
}

// The shape of the value picks the format: three numbers are Euler degrees, an object is a
// quaternion, and anything else throws. For example, [0, 90, 0] is a quarter turn about y.
glm::quat ReadRotation(const nlohmann::json& value, const std::string& where) {
    if (IsNumberArray(value, 3)) {
        // Same order as Transform's Euler angles: z first, then x, then y, about the parent's axes.
        const glm::vec3 radians =
            glm::radians(glm::vec3(value[0].get<float>(), value[1].get<float>(), value[2].get<float>()));
        return glm::angleAxis(radians.y, glm::vec3(0, 1, 0)) * glm::angleAxis(radians.x, glm::vec3(1, 0, 0)) *
               glm::angleAxis(radians.z, glm::vec3(0, 0, 1));
    }
    if (value.is_object()) {
        float parts[4] = {0, 0, 0, 0};
        const char* names[4] = {"x", "y", "z", "w"};
        for (int i = 0; i < 4; ++i) {
            const auto found = value.find(names[i]);
            if (found == value.end() || !found->is_number()) {
                throw BadClip{where + ": a quaternion needs numbers \"x\", \"y\", \"z\" and \"w\""};
            }
            parts[i] = found->get<float>();
        }
        // glm's constructor takes w first, while `parts` holds it last.
        const glm::quat rotation(parts[3], parts[0], parts[1], parts[2]);
        // A length near zero gives no usable direction to normalise. Other lengths are accepted
        // and scaled to one, so w = 2 with the rest zero becomes the identity.
        if (glm::length(rotation) < 1e-6f) {
            throw BadClip{where + ": a quaternion must not be zero"};
        }
        return glm::normalize(rotation);
    }
    throw BadClip{where + ": a rotation is Euler degrees [x, y, z] or {\"x\", \"y\", \"z\", \"w\"}"};
}

// Null means the member is absent, which is allowed; a member of another type throws. The pointer
// refers into `parent`.
const nlohmann::json* OptionalArray(const nlohmann::json& parent, const char* name,
                                    const std::string& where) {
    const auto found = parent.find(name);
    if (found == parent.end()) {
        return nullptr;
    }
    if (!found->is_array()) {
        throw BadClip{where + ": \"" + name + "\" must be an array"};
    }
    return &*found;
}

// `latest` is a running maximum shared by all curves and later the events, and `ParseClip` uses it
// as the default length. Once the path is known it is added to the error texts, so a bad key can
// be traced to its bone.
BoneCurve ReadCurve(const nlohmann::json& entry, std::size_t index, float& latest) {
    const std::string where = "curve " + std::to_string(index);
    if (!entry.is_object()) {
        throw BadClip{where + ": must be an object"};
    }
    BoneCurve curve;
    const auto path = entry.find("path");
    if (path == entry.end() || !path->is_string()) {
        throw BadClip{where + ": \"path\" must be text"};
    }
    curve.path = path->get<std::string>();
    const std::string named = where + " (\"" + curve.path + "\")";
    if (const auto* keys = OptionalArray(entry, "position", named)) {
        for (const auto& key : *keys) {
            // Read before the time because `ReadValue` also checks that the key is an object. In
            // the other order, a key that is not an object would be reported as having a bad time.
            const auto& value = ReadValue(key, named);
            curve.positions.push_back({ReadTime(key, named), ReadVector(value, named)});
            latest = std::max(latest, curve.positions.back().time);
        }
    }
    if (const auto* keys = OptionalArray(entry, "rotation", named)) {
        for (const auto& key : *keys) {
            const auto& value = ReadValue(key, named);
            curve.rotations.push_back({ReadTime(key, named), ReadRotation(value, named)});
            latest = std::max(latest, curve.rotations.back().time);
        }
    }
    return curve;
}

std::shared_ptr<AnimationClip> ParseClip(const nlohmann::json& document) {
    if (!document.is_object()) {
        throw BadClip{"the document must be an object"};
    }
    float latest = 0.0f;
    std::vector<BoneCurve> curves;
    if (const auto* entries = OptionalArray(document, "curves", "the clip")) {
        for (std::size_t i = 0; i < entries->size(); ++i) {
            curves.push_back(ReadCurve((*entries)[i], i, latest));
        }
    }
    std::vector<ClipEvent> events;
    if (const auto* entries = OptionalArray(document, "events", "the clip")) {
        for (std::size_t i = 0; i < entries->size(); ++i) {
            const std::string where = "event " + std::to_string(i);
            const auto& entry = (*entries)[i];
            if (!entry.is_object() || !entry.contains("function") || !entry["function"].is_string() ||
                entry["function"].get<std::string>().empty()) {
                throw BadClip{where + ": needs \"time\" and a non-empty \"function\""};
            }
            // The file format has no event argument, so `data` stays empty for events read here.
            events.push_back({ReadTime(entry, where), entry["function"].get<std::string>(), {}});
            latest = std::max(latest, events.back().time);
        }
    }
    // With keys up to 1.0 s and an event at 1.2 s, the default length is 1.2. An explicit length
    // of 1.0 replaces it, and the check below then rejects that event. An event exactly at the end
    // is accepted.
    float length = latest;
    if (const auto found = document.find("length"); found != document.end()) {
        if (!found->is_number() || !(found->get<float>() >= 0.0f)) {
            throw BadClip{"\"length\" must be a number of seconds, not negative"};
        }
        length = found->get<float>();
    }
    for (const auto& event : events) {
        if (event.time > length) {
            throw BadClip{"event \"" + event.function + "\" lies after the clip's end and would never fire"};
        }
    }
    bool loop = false;
    if (const auto found = document.find("loop"); found != document.end()) {
        if (!found->is_boolean()) {
            throw BadClip{"\"loop\" must be true or false"};
        }
        loop = found->get<bool>();
    }
    return std::make_shared<AnimationClip>(length, loop, std::move(curves), std::move(events));
}

}  // namespace

// With keys at 0 s and 2 s, a time of 0.5 finds index 1 and blends a quarter of the way to the
// second key. The early returns keep `after - 1` and `after` inside the list. The zero for an
// empty list is a placeholder, so callers should test for keys first, as `Animator::ApplyPose`
// does.
glm::vec3 BoneCurve::SamplePosition(float seconds) const {
    if (positions.empty()) {
        return glm::vec3(0.0f);
    }
    const std::size_t after = UpperKey(positions, seconds);
    if (after == 0) {
        return positions.front().value;
    }
    if (after == positions.size()) {
        return positions.back().value;
    }
    const auto& from = positions[after - 1];
    const auto& to = positions[after];
    return glm::mix(from.value, to.value, Fraction(from.time, to.time, seconds));
}

// Same search as for positions, with the identity as the placeholder for an empty list.
glm::quat BoneCurve::SampleRotation(float seconds) const {
    if (rotations.empty()) {
        return glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
    }
    const std::size_t after = UpperKey(rotations, seconds);
    if (after == 0) {
        return rotations.front().value;
    }
    if (after == rotations.size()) {
        return rotations.back().value;
    }
    const auto& from = rotations[after - 1];
    const auto& to = rotations[after];
    return glm::slerp(from.value, to.value, Fraction(from.time, to.time, seconds));
}

AnimationClip::AnimationClip(float length, bool loop, std::vector<BoneCurve> curves,
                             std::vector<ClipEvent> events)
    : _length(length < 0.0f ? 0.0f : length),
      _loop(loop),
      _curves(std::move(curves)),
      _events(std::move(events)) {
    // The sort is stable, so entries with equal times keep their given order. Events at one moment
    // fire in that order, and two keys at one time make a jump: the blend runs up to the first and
    // continues from the second.
    const auto byTime = [](const auto& a, const auto& b) { return a.time < b.time; };
    for (auto& curve : _curves) {
        std::stable_sort(curve.positions.begin(), curve.positions.end(), byTime);
        std::stable_sort(curve.rotations.begin(), curve.rotations.end(), byTime);
    }
    std::stable_sort(_events.begin(), _events.end(), byTime);
}

// The curves are copied and this clip stays untouched, so animators already playing it see no
// change. The constructor takes no name, hence the separate call.
std::shared_ptr<AnimationClip> AnimationClip::WithEvents(std::vector<ClipEvent> events) const {
    auto copy = std::make_shared<AnimationClip>(_length, _loop, _curves, std::move(events));
    copy->TakeNameOf(*this);
    return copy;
}

std::shared_ptr<AnimationClip> AnimationClip::FromJson(const nlohmann::json& document,
                                                       std::string_view context) {
    try {
        return ParseClip(document);
    } catch (const BadClip& bad) {
        Log::Error("{}: {}", context, bad.why);
    } catch (const nlohmann::json::exception& bad) {
        Log::Error("{}: {}", context, bad.what());
    }
    return nullptr;
}

std::shared_ptr<AnimationClip> AnimationClip::LoadFile(const std::filesystem::path& file) {
    const std::string context = "AnimationClip '" + file.string() + "'";
    const auto document = ReadJsonFile(file, context);
    if (!document) {
        return nullptr;
    }
    return FromJson(*document, context);
}

}  // namespace engine
