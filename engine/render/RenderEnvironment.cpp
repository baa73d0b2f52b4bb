/*
 * Holds the sky colours and fog settings of a world and lists itself in the RenderScene while
 * enabled. Fog values from code and from fields both pass through SetFog, which keeps the range
 * valid.
 */
#include "engine/render/RenderEnvironment.h"

#include "engine/core/FieldReader.h"
#include "engine/render/RenderScene.h"

#include <algorithm>

namespace engine {

void RenderEnvironment::SetSky(const Color& top, const Color& bottom) {
    _skyTop = top;
    _skyBottom = bottom;
}

void RenderEnvironment::SetFog(bool enabled, const Color& color, float start, float end) {
    _fog = enabled;
    _fogColor = color;
    _fogStart = std::max(start, 0.0f);
    // Keeps the fog range wider than zero: a start of 50 with an end of 20 gives an end of 50.001.
    _fogEnd = std::max(end, _fogStart + 0.001f);
}

void RenderEnvironment::ReadFields(FieldReader& reader) {
    reader.Read("skyTop", _skyTop);
    reader.Read("skyBottom", _skyBottom);
    // The current values serve as defaults for the reads.
    bool fog = _fog;
    Color fogColor = _fogColor;
    float start = _fogStart;
    float end = _fogEnd;
    reader.Read("fog", fog);
    reader.Read("fogColor", fogColor);
    reader.Read("fogStart", start);
    reader.Read("fogEnd", end);
    SetFog(fog, fogColor, start, end);
}

void RenderEnvironment::OnEnable() {
    RenderScene::Add(GetWorld(), *this);
}
void RenderEnvironment::OnDisable() {
    RenderScene::Remove(GetWorld(), *this);
}
RenderEnvironment::~RenderEnvironment() {
    if (_sceneIndex >= 0) {
        RenderScene::Remove(GetWorld(), *this);
    }
}

}  // namespace engine
