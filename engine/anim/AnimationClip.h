#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <nlohmann/json_fwd.hpp>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Asset.h"

namespace engine {

struct PositionKey {
    float time = 0.0f;  ///< seconds from the start of the clip
    glm::vec3 value{0.0f};
};

struct RotationKey {
    float time = 0.0f;  ///< seconds from the start of the clip
    glm::quat value{1.0f, 0.0f, 0.0f, 0.0f};
};

/// The keys of one bone. Positions interpolate linearly, rotations along the shorter arc (slerp);
/// before the first key and after the last the nearest key holds. An empty list leaves that part of
/// the bone's pose alone.
struct BoneCurve {
    /// Child names below the animated object ("Hips/Spine/Arm.L"); empty for the object itself.
    std::string path;
    std::vector<PositionKey> positions;  ///< by time
    std::vector<RotationKey> rotations;  ///< by time

    /// Cost: a binary search over the keys; no allocation.
    [[nodiscard]] glm::vec3 SamplePosition(float seconds) const;
    [[nodiscard]] glm::quat SampleRotation(float seconds) const;
};

/// A named moment of a clip; reaching it calls the method of that name on the animator's object.
struct ClipEvent {
    float time = 0.0f;  ///< seconds from the start of the clip
    std::string function;
    /// A text argument given with the event when it was added by code (`OnAnimationEventWithData`).
    std::string data;
};

/// Keyframes of bones' local positions and rotations, with events. Immutable once built and shared
/// by every animator that plays it.
///
/// File format (".anim", JSON):
///   {
///     "length": 1.0,            seconds; optional, default: the latest key or event time
///     "loop": true,             optional, default false; a controller state may override it
///     "curves": [
///       { "path": "Hips/Spine",  bone below the animated object; "" is the object itself
///         "position": [ {"time": 0.0, "value": [x, y, z]}, ... ],                  optional
///         "rotation": [ {"time": 0.0, "value": [x, y, z]}, ... ] }                 optional
///     ],
///     "events": [ {"time": 0.5, "function": "Attack"} ]                            optional
///   }
/// Rotation values are Euler degrees [x, y, z] (applied z, x, y, as `Transform` reads them) or a
/// quaternion {"x", "y", "z", "w"}. Keys may come in any order; times are not negative, and events
/// lie within the clip's length.
class AnimationClip final : public Asset {
public:
    /// Sorts keys and events by time. `length` below the latest key is kept: later keys then never play.
    AnimationClip(float length, bool loop, std::vector<BoneCurve> curves, std::vector<ClipEvent> events);

    /// A copy with the same name, length, loop and curves and these events (sorted by time): clips
    /// are shared, so an edit makes a new one for whoever chooses to use it.
    [[nodiscard]] std::shared_ptr<AnimationClip> WithEvents(std::vector<ClipEvent> events) const;

    /// A clip from a parsed document, or null after an error line that begins with `context`.
    [[nodiscard]] static std::shared_ptr<AnimationClip> FromJson(const nlohmann::json& document,
                                                                 std::string_view context);
    /// A clip from an ".anim" file, or null after an error line naming the file.
    [[nodiscard]] static std::shared_ptr<AnimationClip> LoadFile(const std::filesystem::path& file);

    /// Seconds of one pass at speed 1.
    [[nodiscard]] float Length() const { return _length; }
    [[nodiscard]] bool Loop() const { return _loop; }
    [[nodiscard]] const std::vector<BoneCurve>& Curves() const { return _curves; }
    /// By time.
    [[nodiscard]] const std::vector<ClipEvent>& Events() const { return _events; }

private:
    float _length;
    bool _loop;
    std::vector<BoneCurve> _curves;
    std::vector<ClipEvent> _events;
};

}  // namespace engine
