#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <vector>

namespace engine::ui {

class Toggle;

/// Keeps at most one of its toggles on (tabs). Unless `AllowSwitchOff`, the one that is on cannot be
/// clicked off, and when the group starts with none on, its first toggle is turned on.
class ToggleGroup final : public Component {
public:
    [[nodiscard]] bool AllowSwitchOff() const { return _allowSwitchOff; }
    void SetAllowSwitchOff(bool allow) { _allowSwitchOff = allow; }
    [[nodiscard]] const std::vector<Ref<Toggle>>& Toggles() const { return _toggles; }
    /// The first toggle that is on, or null.
    [[nodiscard]] Toggle* ActiveToggle() const;

    void RegisterToggle(Toggle& toggle);
    void UnregisterToggle(Toggle& toggle);
    /// Called by a toggle that turned on: turns the others off.
    void NotifyToggleOn(Toggle& toggle);
    void EnsureValidState();

    void ReadFields(FieldReader& reader) override;
    void Start() override { EnsureValidState(); }

private:
    bool _allowSwitchOff = false;
    std::vector<Ref<Toggle>> _toggles;
};

}  // namespace engine::ui
