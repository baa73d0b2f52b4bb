#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <cstdint>

namespace engine {
class TextMesh;
}

namespace game {

/// A wall that shows a number, takes one ball off the crowd for each ball that runs into it and breaks
/// (with its parent) when the number reaches 0.
class NumberWallTirgger final : public engine::Component {
public:
    [[nodiscard]] int CurNumber() const { return _curNumber; }
    [[nodiscard]] bool IsDeath() const { return _isDeath; }
    void SetOriginNumber(int number) { _originNumber = number; }
    void SetText(engine::TextMesh* text);

    /// Fields: "_text", "_originNumber".
    void ReadFields(engine::FieldReader& reader) override;
    void OnTriggerEnter(engine::Collider& other) override;

protected:
    void Awake() override;

private:
    void Show();

    engine::Ref<engine::TextMesh> _text;
    std::int32_t _originNumber = 0;
    std::int32_t _curNumber = 0;
    bool _isDeath = false;
};

}  // namespace game
