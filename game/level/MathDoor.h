#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <cstdint>
#include <string>

namespace engine {
class TextMesh;
}

namespace game {

/// The operation of a math door; the names are the words for the four operations.
enum class MathOperate : std::int32_t { 加法 = 0, 减法 = 1, 乘法 = 2, 除法 = 3 };

/// A gate that adds to, subtracts from, multiplies or divides the crowd's count when the crowd runs
/// through it, once. Of two doors within 2 units along the track only the first one entered fires.
/// A divide door of 0 leaves the count as it is (and is spent like any other door): dividing by zero
/// has no count to give, and the level data never asks for it.
class MathDoor final : public engine::Component {
public:
    /// The sign shown for `operate` ("+", "-", "x", "÷"); empty for a value outside the four.
    [[nodiscard]] static std::string Sign(MathOperate operate);
    /// The count after this door's operation on `count` (ignoring invincibility).
    [[nodiscard]] static int Apply(MathOperate operate, int value, int count);

    [[nodiscard]] int Value() const { return _value; }
    [[nodiscard]] MathOperate CurMathOperate() const { return _curMathOperate; }
    void Set(MathOperate operate, int value);

    /// Fields: "_value", "_curMathOperate".
    void ReadFields(engine::FieldReader& reader) override;
    void OnTriggerEnter(engine::Collider& other) override;

protected:
    void Awake() override;
    void Start() override;

private:
    std::int32_t _value = 0;
    MathOperate _curMathOperate = MathOperate::加法;
    engine::Ref<engine::TextMesh> _text;
    bool _spent = false;
};

}  // namespace game
