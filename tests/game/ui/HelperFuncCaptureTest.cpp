/*
 * Checks the two functions that draw cameras into a texture, using a real GL context without a
 * window and comparing single pixels with known colours. Each test on the fixture puts cameras and
 * a white box into a fresh world, captures, and reads the image back. Every camera has its own
 * background colour, so a pixel tells whose clear or drawing ended up on top. The last test stands
 * outside the fixture because it needs the opposite condition, no registered renderer.
 */
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraCapture.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFactory.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture.h"
#include "game/ui/HelperFunc.h"
#include "tests/support/OffscreenGl.h"

#include <gtest/gtest.h>

namespace game {
namespace {

constexpr int kWidth = 160;
constexpr int kHeight = 120;

/// The captures drawn by the real renderer on SDL's offscreen driver.
class HelperFuncCapture : public testing_support::OffscreenGlTest<HelperFuncCapture, kWidth, kHeight> {
protected:
    void SetUp() override {
        // The base class goes first, since the context is queried right after it. Without a
        // context the world stays without a scene.
        OffscreenGlTest::SetUp();
        if (!HasContext()) {
            return;
        }
        world.CreateScene("Capture");
        // Same size as the offscreen target, so the rectangles passed to CaptureScreen can be
        // written in terms of kWidth and kHeight.
        world.GetServices().screenWidth = kWidth;
        world.GetServices().screenHeight = kHeight;
    }

    engine::Camera& AddCamera(const engine::Color& background, engine::CameraClear clear) {
        auto& camera = world.CreateObject("Camera").AddComponent<engine::Camera>();
        camera.SetBackgroundColor(background);
        camera.SetClearFlags(clear);
        return camera;
    }

    /// A white unlit box straight ahead of the cameras, filling the middle of the view.
    void AddBox() {
        auto& box = world.CreateObject("Box");
        box.GetTransform().SetPosition({0, 0, 4});
        auto& meshRenderer = box.AddComponent<engine::MeshRenderer>();
        meshRenderer.SetMesh(engine::MeshFactory::Builtin("Box"));
        // Unlit, so the box comes out plain white although the scene has no light.
        auto material = std::make_shared<engine::Material>(engine::ShaderKind::Unlit);
        material->SetColor("_Color", engine::Color::White());
        meshRenderer.SetSharedMaterial(material);
    }

    // Each colour channel may differ by up to 8 of 255, which leaves room for rounding in the
    // renderer. Alpha is not compared.
    static void ExpectPixel(const engine::Texture& texture, int x, int y, int r, int g, int b) {
        const engine::Image& image = texture.GetImage();
        EXPECT_NEAR(image.At(x, y, 0), r, 8) << x << ", " << y;
        EXPECT_NEAR(image.At(x, y, 1), g, 8) << x << ", " << y;
        EXPECT_NEAR(image.At(x, y, 2), b, 8) << x << ", " << y;
    }

    engine::World world;
};

TEST_F(HelperFuncCapture, TheScreenCaptureCutsItsRectangleAndHidesTheCameraAfterwards) {
    engine::Camera& camera = AddCamera({1, 0, 0, 1}, engine::CameraClear::SolidColor);
    AddBox();
    // Switched off beforehand, so that the later check can tell a restored state from a camera
    // that was simply left on.
    camera.SetEnabled(false);
    // The right half of the screen: its left edge runs through the box in the middle.
    const auto texture = HelperFunc::CaptureScreen(&camera, {kWidth / 2, 0, kWidth / 2, kHeight});
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->Width(), kWidth / 2);
    EXPECT_EQ(texture->Height(), kHeight);
    // The cut starts at screen column 80, so column 1 of the texture is screen column 81, just
    // right of the centre and inside the box. Column 78 in the next check is screen column 158,
    // where only the red background shows.
    ExpectPixel(*texture, 1, kHeight / 2, 255, 255, 255);
    ExpectPixel(*texture, kWidth / 2 - 2, 2, 255, 0, 0);
    EXPECT_FALSE(camera.Enabled()) << "shown for the capture only";
    EXPECT_EQ(camera.PixelWidth(), 0) << "the camera keeps the size it had";

    engine::LogCapture capture;
    // The left edge at 170 lies beyond the 160 pixels of the screen, so nothing is left to cut.
    // This and the missing camera each give a null texture and one error, hence the count of 2.
    EXPECT_EQ(HelperFunc::CaptureScreen(&camera, {kWidth + 10, 0, 20, 20}), nullptr);
    EXPECT_EQ(HelperFunc::CaptureScreen(nullptr, {0, 0, 20, 20}), nullptr);
    EXPECT_EQ(capture.Count(engine::LogLevel::Error), 2);
}

TEST_F(HelperFuncCapture, TheCameraCaptureDrawsTheSecondCameraFirst) {
    engine::Camera& back = AddCamera({0, 1, 0, 1}, engine::CameraClear::SolidColor);
    // Blue is a marker: with a depth-only clear this background must not appear in the picture.
    engine::Camera& front = AddCamera({0, 0, 1, 1}, engine::CameraClear::DepthOnly);
    AddBox();
    // The size 64 by 48 has the same 4:3 shape as the screen, and the box covers its centre pixel
    // (32, 24).
    const auto texture = HelperFunc::CaptureCamera(&front, &back, {0, 0, 64, 48});
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->Width(), 64);
    EXPECT_EQ(texture->Height(), 48);
    ExpectPixel(*texture, 32, 24, 255, 255, 255);
    // The front camera only clears depth over what the back one drew.
    ExpectPixel(*texture, 1, 1, 0, 255, 0);

    // The other way round the solid clear of `back` hides what `front` drew.
    const auto swapped = HelperFunc::CaptureCamera(&back, &front, {0, 0, 64, 48});
    ASSERT_NE(swapped, nullptr);
    ExpectPixel(*swapped, 1, 1, 0, 255, 0);
}

TEST(HelperFuncCaptureWithoutRenderer, NothingToCaptureWithIsAnError) {
    // The current capture is shared by the whole process, so suites that ran earlier in the same
    // run can affect this test.
    if (engine::CameraCapture::Current() != nullptr) {
        GTEST_SKIP() << "a renderer of another suite is still registered";
    }
    engine::World world;
    world.CreateScene("Capture");
    auto& camera = world.CreateObject("Camera").AddComponent<engine::Camera>();
    engine::LogCapture capture;
    EXPECT_EQ(HelperFunc::CaptureScreen(&camera, {0, 0, 10, 10}), nullptr);
    // The second camera may be null, but that is not what is tested here: each of the two calls
    // reports one error for the lack of a renderer.
    EXPECT_EQ(HelperFunc::CaptureCamera(&camera, nullptr, {0, 0, 10, 10}), nullptr);
    EXPECT_EQ(capture.Count(engine::LogLevel::Error), 2);
}

}  // namespace
}  // namespace game
