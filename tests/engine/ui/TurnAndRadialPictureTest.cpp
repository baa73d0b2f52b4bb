#include "engine/core/FrameLoop.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Image.h"
#include "engine/render/Material.h"
#include "engine/render/Texture.h"
#include "engine/render/gl/GlRenderTarget.h"
#include "engine/render/gl/GlRenderer.h"
#include "engine/render/gl/GlWindow.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIFont.h"
#include "engine/ui/UISystem.h"
#include "tests/support/OffscreenGl.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>

namespace engine::ui {
namespace {

// Half the design screen: 0.5 pixels per design unit.
constexpr int kWidth = 375;
constexpr int kHeight = 667;
const Color kBackground{0.1f, 0.1f, 0.15f, 1.0f};

/// A texture of four colours in its quarters (red top-left, green top-right, blue bottom-left,
/// white bottom-right): where its uvs land shows in the picture.
std::shared_ptr<Texture> Quarters() {
    engine::Image image{32, 32, std::vector<std::uint8_t>(32u * 32u * 4u)};
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x) {
            const bool right = x >= 16;
            const bool bottom = y >= 16;
            const std::uint8_t r = (!bottom && !right) || (bottom && right) ? 255 : 0;
            const std::uint8_t g = (!bottom && right) || (bottom && right) ? 255 : 0;
            const std::uint8_t b = bottom ? 255 : 0;
            const std::size_t at = (static_cast<std::size_t>(y) * 32u + static_cast<std::size_t>(x)) * 4u;
            image.pixels[at] = r;
            image.pixels[at + 1] = g;
            image.pixels[at + 2] = b;
            image.pixels[at + 3] = 255;
        }
    }
    return std::make_shared<Texture>(std::move(image));
}

/// Turned rectangles and radial fills drawn by the real renderer offscreen, checked pixel by pixel
/// where the geometry is plain, and against a reference picture as a whole.
class TurnAndRadialPicture : public testing_support::OffscreenGlTest<TurnAndRadialPicture, kWidth, kHeight> {
protected:
    void SetUp() override {
        OffscreenGlTest::SetUp();
        if (!HasContext()) {
            return;
        }
        world.CreateScene("Pictures");
        world.GetServices().ui = &ui;
        ui.SetScreenSize(kWidth, kHeight);
        world.CreateObject("Camera").AddComponent<Camera>().SetBackgroundColor(kBackground);
        canvas = &world.CreateObject("Canvas").AddComponent<Canvas>();
    }
    void TearDown() override { world.GetServices().ui = nullptr; }

    /// A centred rectangle at `position` (design units from the canvas centre).
    GameObject& Add(glm::vec2 position, glm::vec2 size, float turnDegrees = 0.0f) {
        GameObject& object = world.CreateObject("Box", &canvas->GetTransform());
        object.AddComponent<RectTransform>().Set({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, position, size);
        object.GetTransform().SetLocalEulerAngles({0.0f, 0.0f, turnDegrees});
        return object;
    }
    Image& AddRadial(glm::vec2 position, FillMethod method, int origin, float amount, const Color& color) {
        auto& image = Add(position, {200, 200}).AddComponent<Image>();
        image.SetType(ImageType::Filled);
        image.SetFillMethod(method);
        image.SetFillOrigin(origin);
        image.SetFillAmount(amount);
        image.SetColor(color);
        return image;
    }

    engine::Image Draw() {
        loop.RunFrame(1.0f / 60.0f);
        ui.Layout();
        ui.Paint(renderer->Overlay());
        renderer->DrawFrame(world);
        return renderer->Capture();
    }

    /// Whether the screen point (design units from the centre) shows the background.
    static bool Empty(const engine::Image& picture, glm::vec2 design) {
        const int x = static_cast<int>(kWidth / 2.0f + design.x * 0.5f);
        const int y = static_cast<int>(kHeight / 2.0f - design.y * 0.5f);  // rows from the top
        return std::abs(picture.At(x, y, 0) - static_cast<int>(kBackground.r * 255)) < 8 &&
               std::abs(picture.At(x, y, 1) - static_cast<int>(kBackground.g * 255)) < 8 &&
               std::abs(picture.At(x, y, 2) - static_cast<int>(kBackground.b * 255)) < 8;
    }

    void ExpectReference(const engine::Image& picture, const char* name) {
        testing_support::ExpectLikeReference(
            picture, std::filesystem::path(MARBLEMOB_TEST_ASSETS) / "render" / "ui" / name);
    }

    World world;
    FrameLoop loop{world};
    UISystem ui{world};
    Canvas* canvas = nullptr;
};

TEST_F(TurnAndRadialPicture, RadialFillsSweepFromTheirOrigins) {
    // Each box is 200 units wide; samples 50 units from its centre land in its quarters.
    const glm::vec2 full(-170, 400);
    const glm::vec2 quarter(170, 400);
    const glm::vec2 half(-170, 100);
    const glm::vec2 corner(170, 100);
    const glm::vec2 backwards(-170, -200);
    const glm::vec2 sprite(170, -200);
    AddRadial(full, FillMethod::Radial360, 0, 1.0f, {1, 0.6f, 0.1f, 1});
    AddRadial(quarter, FillMethod::Radial360, 0, 0.3f, {1, 0.2f, 0.2f, 1});
    AddRadial(half, FillMethod::Radial180, 0, 0.4f, {0.2f, 0.9f, 0.3f, 1});
    AddRadial(corner, FillMethod::Radial90, 0, 0.5f, {0.3f, 0.4f, 1, 1});
    AddRadial(backwards, FillMethod::Radial360, 2, 0.3f, {0.9f, 0.3f, 0.9f, 1}).SetFillClockwise(false);
    auto& textured = AddRadial(sprite, FillMethod::Radial360, 0, 0.75f, Color::White());
    textured.SetSprite(std::make_shared<Sprite>(Quarters(), glm::vec4(0, 0, 32, 32)));
    const engine::Image picture = Draw();

    for (const glm::vec2 d :
         {glm::vec2(-50, -50), glm::vec2(50, -50), glm::vec2(-50, 50), glm::vec2(50, 50)}) {
        EXPECT_FALSE(Empty(picture, full + d)) << "a full radial fill covers its box";
    }
    // 360 from the bottom, clockwise: 0.3 covers the bottom-left quarter and a little beyond.
    EXPECT_FALSE(Empty(picture, quarter + glm::vec2(-50, -50)));
    EXPECT_TRUE(Empty(picture, quarter + glm::vec2(50, -50)));
    EXPECT_TRUE(Empty(picture, quarter + glm::vec2(-50, 50)));
    // 180 about the bottom edge, clockwise from the left: 0.4 stays left of the middle.
    EXPECT_FALSE(Empty(picture, half + glm::vec2(-50, -50)));
    EXPECT_TRUE(Empty(picture, half + glm::vec2(50, -50)));
    // 90 about the bottom-left corner, clockwise from the left edge: above the diagonal.
    EXPECT_FALSE(Empty(picture, corner + glm::vec2(-60, 60)));
    EXPECT_TRUE(Empty(picture, corner + glm::vec2(60, -60)));
    // 360 from the top, counterclockwise: round to the left first.
    EXPECT_FALSE(Empty(picture, backwards + glm::vec2(-50, 50)));
    EXPECT_TRUE(Empty(picture, backwards + glm::vec2(50, 50)));
    // Three quarters from the bottom clockwise leave the bottom-right quarter empty, and the
    // texture's quarters stay where they are: blue at the bottom-left.
    EXPECT_TRUE(Empty(picture, sprite + glm::vec2(50, -50)));
    const int x = static_cast<int>(kWidth / 2.0f + (sprite.x - 50) * 0.5f);
    const int y = static_cast<int>(kHeight / 2.0f - (sprite.y - 50) * 0.5f);
    EXPECT_LT(picture.At(x, y, 0), 40) << "the bottom-left quarter of the texture is blue";
    EXPECT_GT(picture.At(x, y, 2), 215);
    ExpectReference(picture, "radial-fills.png");
}

TEST_F(TurnAndRadialPicture, TurnedRectanglesDrawTurnedWithTheirChildren) {
    const glm::vec2 bar(0, 300);
    auto& turned = Add(bar, {300, 60}, 30.0f);
    turned.AddComponent<Image>().SetColor({1, 0.8f, 0.2f, 1});
    // A child turned by its parent: a textured square at the bar's right end.
    GameObject& child = world.CreateObject("Child", &turned.GetTransform());
    child.AddComponent<RectTransform>().Set({1, 0.5f}, {1, 0.5f}, {0.5f, 0.5f}, {0, 0}, {80, 80});
    child.AddComponent<RawImage>().SetTexture(Quarters());
    // A label turned the other way: its glyphs turn about the label's centre.
    if (auto font = UIFont::Default()) {
        auto& label = Add({0, 0}, {400, 100}, -15.0f).AddComponent<Text>();
        label.SetFont(std::move(font));
        label.SetFontSize(72);
        label.SetAlignment(TextAnchor::MiddleCenter);
        label.SetText("TURNED");
    }
    // Turned half round: the texture shows upside down.
    auto& flipped = Add({0, -250}, {200, 200}, 180.0f);
    flipped.AddComponent<RawImage>().SetTexture(Quarters());
    const engine::Image picture = Draw();

    const glm::vec2 along(std::cos(0.5236f), std::sin(0.5236f));
    const glm::vec2 across(-along.y, along.x);
    EXPECT_FALSE(Empty(picture, bar + along * 120.0f)) << "along the turned bar";
    EXPECT_FALSE(Empty(picture, bar - along * 120.0f));
    EXPECT_TRUE(Empty(picture, bar + glm::vec2(120, -25))) << "the upright box's corner is empty";
    EXPECT_TRUE(Empty(picture, bar + across * 45.0f));
    EXPECT_FALSE(Empty(picture, bar + along * 150.0f + across * 30.0f)) << "the child turns with it";
    // The top-left of the flipped square shows the texture's bottom-right quarter: white.
    const int x = static_cast<int>(kWidth / 2.0f - 50 * 0.5f);
    const int y = static_cast<int>(kHeight / 2.0f - (-250 + 50) * 0.5f);
    EXPECT_GT(picture.At(x, y, 0), 215);
    EXPECT_GT(picture.At(x, y, 1), 215);
    EXPECT_GT(picture.At(x, y, 2), 215);
    ExpectReference(picture, "turned-rects.png");
}

TEST_F(TurnAndRadialPicture, TheFlowlightBandLightsTheImageItCrossesAndNothingAround) {
    auto flowlight = std::make_shared<Material>(ShaderKind::Unlit);
    flowlight->SetFloat("_XOffset", 0.54f);  // half way: the band's centre crosses the middle
    flowlight->SetFloat("_Width", 0.25f);
    flowlight->SetFloat("_Slant", 0.0f);
    const Color blue{0.1f, 0.2f, 0.8f, 1.0f};
    auto& lit = Add({0, 200}, {400, 120}).AddComponent<Image>();
    lit.SetColor(blue);
    lit.SetMaterial(flowlight);
    // The same material slanted, on a turned image: the band turns with it.
    auto slanted = std::make_shared<Material>(ShaderKind::Unlit);
    slanted->SetFloat("_XOffset", 0.54f);
    slanted->SetFloat("_Width", 0.25f);
    slanted->SetFloat("_Slant", 0.35f);
    auto& turned = Add({0, -150}, {400, 120}, 20.0f).AddComponent<Image>();
    turned.SetColor(blue);
    turned.SetMaterial(slanted);
    const engine::Image picture = Draw();

    const auto pixel = [&picture](glm::vec2 design, int channel) {
        return static_cast<int>(picture.At(static_cast<int>(kWidth / 2.0f + design.x * 0.5f),
                                           static_cast<int>(kHeight / 2.0f - design.y * 0.5f), channel));
    };
    EXPECT_GT(pixel({0, 200}, 0), 200) << "white at the band's centre";
    EXPECT_GT(pixel({0, 200}, 1), 200);
    EXPECT_LT(pixel({-170, 200}, 0), 40) << "the image's own colour away from the band";
    EXPECT_GT(pixel({-170, 200}, 2), 180);
    EXPECT_TRUE(Empty(picture, {0, 280})) << "the band lights only the image";
    ExpectReference(picture, "flowlight.png");

    lit.SetMaterial(nullptr);
    const engine::Image plain = Draw();
    EXPECT_LT(static_cast<int>(plain.At(kWidth / 2, kHeight / 2 - 100, 0)), 40)
        << "no band without the material";
}

}  // namespace
}  // namespace engine::ui
