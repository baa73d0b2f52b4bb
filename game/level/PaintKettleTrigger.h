#pragma once

#include "engine/core/Color.h"
#include "engine/core/Component.h"

#include <functional>

namespace game {

/// A paint kettle of a colour zone: when the crowd runs into it, it reports its pair to the zone and
/// sinks into the ground (0.5 s), then hides. Carries a colour mark above it for colour-blind play.
class PaintKettleTrigger final : public engine::Component {
public:
    using CallAction = std::function<void(const engine::Color& mainColor, const engine::Color& shadowColor)>;

    void Initi(CallAction callAction) { _callAction = std::move(callAction); }
    [[nodiscard]] const engine::Color& MainColor() const { return _mainColor; }

    /// Fields: "_mainColor", "_shadowColor".
    void ReadFields(engine::FieldReader& reader) override;
    void Start() override;
    void OnTriggerEnter(engine::Collider& other) override;

private:
    engine::Color _mainColor = engine::Color::White();
    engine::Color _shadowColor = engine::Color::White();
    CallAction _callAction;
};

}  // namespace game
