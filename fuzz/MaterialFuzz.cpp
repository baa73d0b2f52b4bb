// Feeds arbitrary text as a material file: bad text is refused with an error line, and a material
// that is read keeps its main colour and copies into an equal instance.

#include <cmath>
#include <cstdint>

#include "engine/render/Material.h"
#include "fuzz/FuzzSupport.h"

namespace {

bool SameColor(const engine::Color& a, const engine::Color& b) {
    // Bitwise through NaN: a copy must carry exactly what the file gave.
    const auto same = [](float x, float y) { return x == y || (std::isnan(x) && std::isnan(y)); };
    return same(a.r, b.r) && same(a.g, b.g) && same(a.b, b.b) && same(a.a, b.a);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/) {
    fuzz::QuietLogs();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto material = engine::Material::Parse(fuzz::AsText(data, size), "fuzz.mat");
    if (!material) {
        return 0;
    }
    fuzz::Require(material->HasColor("_Color"));
    const auto copy = material->Clone();
    fuzz::Require(copy->Shader() == material->Shader());
    for (const char* name : {"_Color", "_SColor", "_HColor"}) {
        fuzz::Require(copy->HasColor(name) == material->HasColor(name));
        fuzz::Require(SameColor(copy->GetColor(name), material->GetColor(name)));
    }
    for (const char* name : {"_Threshold", "_Smoothness", "_Highlight", "_Rim"}) {
        fuzz::Require(copy->HasFloat(name) == material->HasFloat(name));
    }
    return 0;
}
