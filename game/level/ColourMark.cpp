/*
 * Maps a colour to one of ten fixed marks and draws that mark as a small sign made of built-in
 * meshes. Attach makes the object, sets the colour and mark, then calls Build, which relies on
 * both. SetColor later retints the swatch, and rebuilds the shape only when the colour moves to
 * another family. The sign is a child of the mark's object, and Update hides or shows just that
 * child, so the component's own object stays active.
 */
#include "game/level/ColourMark.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFactory.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/TextMesh.h"
#include "game/data/GameDataAdapter.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <string>

namespace game {
namespace {

// The order matters: MarkOf uses a kHueEnds index directly on the first eight rows, and picks rows
// 8 and 9 by number for light and dark greys. P and B belong to purple and blue, so pink has K and
// black has D.
constexpr std::array<ColourMarkInfo, 10> kMarks = {{
    {"red", "R", MarkShape::Triangle},
    {"orange", "O", MarkShape::Ring},
    {"yellow", "Y", MarkShape::Circle},
    {"green", "G", MarkShape::Square},
    {"cyan", "C", MarkShape::Pill},
    {"blue", "B", MarkShape::Diamond},
    {"purple", "P", MarkShape::Plus},
    {"pink", "K", MarkShape::Arrow},
    {"white", "W", MarkShape::Cross},
    {"black", "D", MarkShape::Bar},
}};

/// Upper hue bounds (degrees) of the chromatic families, in the order of `kMarks`; red wraps round.
constexpr std::array<float, 8> kHueEnds = {15.0f, 40.0f, 70.0f, 165.0f, 195.0f, 255.0f, 290.0f, 345.0f};

/// The sign's ink: dark enough on every swatch, from yellow to blue.
constexpr engine::Color kInk{0.08f, 0.09f, 0.16f, 1.0f};

// Makes a new material on each call, so one sign's swatch can be recoloured without touching
// another's.
std::shared_ptr<engine::Material> Unlit(const engine::Color& color, const char* name) {
    auto material = std::make_shared<engine::Material>(engine::ShaderKind::Unlit, name);
    material->SetMainColor(color);
    return material;
}

/// One piece of a shape: a built-in mesh placed in the shape's unit square (-0.5..0.5).
engine::GameObject& Piece(engine::World& world, engine::Transform& parent, const char* mesh,
                          const std::shared_ptr<engine::Material>& ink, const glm::vec3& position,
                          const glm::vec3& degrees, const glm::vec3& scale) {
    auto& piece = world.CreateObject(mesh, &parent);
    piece.GetTransform().SetLocalPosition(position);
    piece.GetTransform().SetLocalEulerAngles(degrees);
    piece.GetTransform().SetLocalScale(scale);
    auto& renderer = piece.AddComponent<engine::MeshRenderer>();
    renderer.SetMesh(engine::MeshFactory::Builtin(mesh));
    // The caller's material is shared, so both bars of a plus or cross use one ink.
    renderer.SetSharedMaterial(ink);
    return piece;
}

}  // namespace

const ColourMarkInfo& ColourMark::MarkOf(const engine::Color& color) {
    // The test for high at or below zero comes first so that black never divides by zero; past the
    // grey test chroma is above zero, which the hue divisions need. Example: (0.8, 0.7, 0.65) has
    // chroma 0.15, and 0.15 / 0.8 is about 0.19, so it is grey and, being light, gets the white
    // mark.
    const float high = std::max({color.r, color.g, color.b});
    const float low = std::min({color.r, color.g, color.b});
    const float chroma = high - low;
    // Greys by lightness: a washed-out colour is told by being light or dark, not by its hue.
    if (high <= 0.0f || chroma / high < 0.25f) {
        return high >= 0.5f ? kMarks[8] : kMarks[9];
    }
    // The strongest channel sets the centre of the hue: red 0, green 120, blue 240 degrees. Adding
    // 6 keeps red's side towards blue positive: (1, 0, 0.5) gives -0.5 + 6 = 5.5, so 330 degrees,
    // which is pink.
    float hue = 0.0f;
    if (high == color.r) {
        hue = 60.0f * std::fmod((color.g - color.b) / chroma + 6.0f, 6.0f);
    } else if (high == color.g) {
        hue = 60.0f * ((color.b - color.r) / chroma + 2.0f);
    } else {
        hue = 60.0f * ((color.r - color.g) / chroma + 4.0f);
    }
    // The first bound above the hue wins, so a bound itself belongs to the next family: 30 is
    // orange, 40 is already yellow.
    for (std::size_t i = 0; i < kHueEnds.size(); ++i) {
        if (hue < kHueEnds[i]) {
            return kMarks[i];
        }
    }
    return kMarks[0];  // past pink: red again
}

ColourMark& ColourMark::Attach(engine::GameObject& owner, const engine::Color& color,
                               const glm::vec3& localPosition, float height, bool flat) {
    auto& object = owner.GetWorld().CreateObject("ColourMark", &owner.GetTransform());
    object.GetTransform().SetLocalPosition(localPosition);
    object.GetTransform().SetLocalEulerAngles(flat ? glm::vec3(90.0f, 0.0f, 0.0f) : glm::vec3(0.0f));
    object.GetTransform().SetLocalScale(glm::vec3(height));
    auto& mark = object.AddComponent<ColourMark>();
    mark._color = color;
    mark._info = &MarkOf(color);
    mark.Build();
    return mark;
}

ColourMark* ColourMark::Of(const engine::GameObject& owner) {
    // Found by the name Attach gives the object, so the two strings have to stay the same.
    const engine::Transform* found = owner.GetTransform().Find("ColourMark");
    return found != nullptr ? found->GetGameObject().GetComponent<ColourMark>() : nullptr;
}

void ColourMark::Build() {
    engine::World& world = GetWorld();
    // In units of the sign's height: a swatch twice as wide as tall, the shape on the left half and
    // the letter on the right, both a little in front of the swatch (towards -z).
    auto& sign = world.CreateObject("Sign", &GetTransform());
    // Stored before BuildShape runs, because that method parents the shape to it.
    _sign = engine::Ref<engine::GameObject>(&sign);
    auto& plate = world.CreateObject("Swatch", &sign.GetTransform());
    plate.GetTransform().SetLocalScale({2.1f, 1.0f, 0.08f});
    auto& plateRenderer = plate.AddComponent<engine::MeshRenderer>();
    plateRenderer.SetMesh(engine::MeshFactory::Builtin("RoundedBox"));
    plateRenderer.SetSharedMaterial(Unlit(_color, "ColourMarkSwatch"));
    _plate = engine::Ref<engine::MeshRenderer>(&plateRenderer);
    auto& letter = world.CreateObject("Letter", &sign.GetTransform());
    letter.GetTransform().SetLocalPosition({0.5f, 0.0f, -0.06f});
    auto& text = letter.AddComponent<engine::TextMesh>();
    text.SetSize(0.95f);
    text.SetTextColor(kInk);
    text.SetText(std::string(_info->Letter));
    _letter = engine::Ref<engine::TextMesh>(&text);
    BuildShape();
    // The sign starts in line with the switch instead of waiting for the first Update.
    sign.SetActive(GameDataAdapter::IsColorBlind());
}

void ColourMark::BuildShape() {
    engine::World& world = GetWorld();
    // A rebuild from SetColor finds the old shape here; the first call, from Build, finds none.
    // The new shape hangs under the sign, so it stays hidden while the sign is hidden.
    if (engine::GameObject* old = _shape.Get()) {
        world.Destroy(*old);
    }
    auto& shape = world.CreateObject("Shape", &_sign->GetTransform());
    shape.GetTransform().SetLocalPosition({-0.5f, 0.0f, -0.1f});
    shape.GetTransform().SetLocalScale(glm::vec3(0.72f));
    shape.SetName(std::string("Shape") + std::string(_info->Name));
    _shape = engine::Ref<engine::GameObject>(&shape);
    const auto ink = Unlit(kInk, "ColourMarkInk");
    engine::Transform& at = shape.GetTransform();
    const glm::vec3 none(0.0f);
    switch (_info->Shape) {
        case MarkShape::Triangle:
            // Flattened in depth, so the cone reads as a triangle from the front.
            Piece(world, at, "Cone", ink, none, none, {1.0f, 0.9f, 0.2f});
            break;
        case MarkShape::Ring:
            Piece(world, at, "Torus", ink, none, {90.0f, 0.0f, 0.0f}, {0.85f, 0.85f, 0.85f});
            break;
        case MarkShape::Circle:
            Piece(world, at, "Sphere", ink, none, none, {0.95f, 0.95f, 0.2f});
            break;
        case MarkShape::Square:
            Piece(world, at, "Box", ink, none, none, {0.8f, 0.8f, 0.1f});
            break;
        case MarkShape::Pill:
            Piece(world, at, "Capsule", ink, none, {0.0f, 0.0f, 90.0f}, {0.42f, 0.45f, 0.1f});
            break;
        case MarkShape::Diamond:
            // A side of 0.66 has a diagonal of about 0.93, so the turned box still fits the unit
            // square.
            Piece(world, at, "Box", ink, none, {0.0f, 0.0f, 45.0f}, {0.66f, 0.66f, 0.1f});
            break;
        case MarkShape::Plus:
            Piece(world, at, "Box", ink, none, none, {0.95f, 0.26f, 0.1f});
            Piece(world, at, "Box", ink, none, none, {0.26f, 0.95f, 0.1f});
            break;
        case MarkShape::Arrow:
            // The turn about x points the mesh's z length upwards and makes its thin y scale the
            // depth; the offset starts the arrow near the bottom of the square.
            Piece(world, at, "Arrow", ink, {0.0f, -0.48f, 0.0f}, {-90.0f, 0.0f, 0.0f}, {0.9f, 0.1f, 0.95f});
            break;
        case MarkShape::Cross:
            // At 45 degrees each strip spans (1.0 + 0.24) * 0.707, about 0.88, so the full length
            // fits.
            Piece(world, at, "Box", ink, none, {0.0f, 0.0f, 45.0f}, {1.0f, 0.24f, 0.1f});
            Piece(world, at, "Box", ink, none, {0.0f, 0.0f, -45.0f}, {1.0f, 0.24f, 0.1f});
            break;
        case MarkShape::Bar:
            Piece(world, at, "Box", ink, none, none, {0.95f, 0.34f, 0.1f});
            break;
    }
}

void ColourMark::SetColor(const engine::Color& color) {
    _color = color;
    if (engine::MeshRenderer* plate = _plate.Get()) {
        // Done before the family test, since two shades of red share a mark but not a swatch
        // colour.
        plate->GetMaterial().SetMainColor(color);
    }
    const ColourMarkInfo& info = MarkOf(color);
    // Marks live in one constant table, so equal addresses mean the same family and the stored
    // pointer stays valid.
    if (&info == _info) {
        return;
    }
    _info = &info;
    if (engine::TextMesh* letter = _letter.Get()) {
        letter->SetText(std::string(info.Letter));
    }
    BuildShape();
}

std::string_view ColourMark::DrawnLetter() const {
    const engine::TextMesh* letter = _letter.Get();
    // Reads the text component and not the mark, so it reports what is really on the sign; empty
    // when the letter is gone.
    return letter != nullptr ? std::string_view(letter->Text()) : std::string_view();
}

bool ColourMark::Shown() const {
    const engine::GameObject* sign = _sign.Get();
    // Counts the parents too: a sign switched on under a hidden owner is not shown.
    return sign != nullptr && sign->ActiveInHierarchy();
}

void ColourMark::Update() {
    // The switch may change on the start screen after the level has loaded.
    engine::GameObject* sign = _sign.Get();
    // Compares the sign's own flag, so a hidden owner does not cause a SetActive call every frame.
    if (sign != nullptr && sign->ActiveSelf() != GameDataAdapter::IsColorBlind()) {
        sign->SetActive(GameDataAdapter::IsColorBlind());
    }
}

}  // namespace game
