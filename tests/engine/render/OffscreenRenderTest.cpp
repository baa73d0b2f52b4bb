#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/BlobShadow.h"
#include "engine/render/Camera.h"
#include "engine/render/DirectionalLight.h"
#include "engine/render/Image.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFactory.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/RenderEnvironment.h"
#include "engine/render/SphereSet.h"
#include "engine/render/TextMesh.h"
#include "engine/render/Texture.h"
#include "engine/render/gl/GlRenderTarget.h"
#include "engine/render/gl/GlRenderer.h"
#include "engine/render/gl/GlWindow.h"
#include "tests/support/OffscreenGl.h"

#include <glm/trigonometric.hpp>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace engine {
namespace {

constexpr int kWidth = 192;
constexpr int kHeight = 144;

const Color kBackground{0.3f, 0.5f, 0.8f, 1.0f};
const Color kBallMain{1.0f, 0.85f, 0.1f, 1.0f};
const Color kBallShade{0.8f, 0.3f, 0.05f, 1.0f};

std::filesystem::path ReferenceFile(const char* name) {
    return std::filesystem::path(MARBLEMOB_TEST_ASSETS) / "render" / name;
}

std::shared_ptr<Material> MakeMaterial(ShaderKind shader, const Color& main,
                                       const Color& shade = Color::Black()) {
    auto material = std::make_shared<Material>(shader);
    material->SetColor("_Color", main);
    material->SetColor("_SColor", shade);
    return material;
}

class OffscreenRender : public testing_support::OffscreenGlTest<OffscreenRender, kWidth, kHeight> {
protected:
    void SetUp() override {
        OffscreenGlTest::SetUp();
        if (!HasContext()) {
            return;
        }
        renderer->Settings() = RendererSettings{};
        world.CreateScene("Test");
    }

    Camera& AddCamera(glm::vec3 position, glm::vec3 euler, float fieldOfView = 60.0f) {
        auto& object = world.CreateObject("Camera");
        object.SetTag("MainCamera");
        object.GetTransform().SetPosition(position);
        object.GetTransform().SetEulerAngles(euler);
        auto& camera = object.AddComponent<Camera>();
        camera.SetFieldOfView(fieldOfView);
        camera.SetBackgroundColor(kBackground);
        return camera;
    }

    void AddLight(glm::vec3 euler) {
        auto& object = world.CreateObject("Light");
        object.GetTransform().SetEulerAngles(euler);
        object.AddComponent<DirectionalLight>();
    }

    MeshRenderer& AddMesh(std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> material, glm::vec3 position,
                          glm::vec3 scale = glm::vec3(1.0f), glm::vec3 euler = glm::vec3(0.0f)) {
        auto& object = world.CreateObject("Mesh");
        object.GetTransform().SetPosition(position);
        object.GetTransform().SetEulerAngles(euler);
        object.GetTransform().SetLocalScale(scale);
        auto& meshRenderer = object.AddComponent<MeshRenderer>();
        meshRenderer.SetMesh(std::move(mesh));
        meshRenderer.SetSharedMaterial(std::move(material));
        return meshRenderer;
    }

    Image Draw() {
        renderer->DrawFrame(world);
        return renderer->Capture();
    }

    /// The small fixed scene of the reference picture: every shape, both shaders, balls as impostors,
    /// a label, a spray and the 2D layer.
    void BuildFixedScene() {
        AddCamera({0.0f, 3.5f, -8.0f}, {18.0f, 0.0f, 0.0f});
        AddLight({50.0f, -30.0f, 0.0f});
        AddMesh(MeshFactory::Builtin("Plane"), MakeMaterial(ShaderKind::Lit, {0.55f, 0.6f, 0.55f, 1.0f}),
                {0, 0, 2});
        AddMesh(MeshFactory::Builtin("Box"), MakeMaterial(ShaderKind::Lit, {0.9f, 0.2f, 0.2f, 1.0f}),
                {-2.6f, 0.6f, 1.0f}, glm::vec3(1.2f), {0.0f, 30.0f, 0.0f});
        AddMesh(MeshFactory::Builtin("Cylinder"),
                MakeMaterial(ShaderKind::Toon, {0.2f, 0.8f, 0.3f, 1.0f}, {0.05f, 0.35f, 0.1f, 1.0f}),
                {2.6f, 1.0f, 1.0f}, glm::vec3(0.8f, 0.5f, 0.8f));
        AddMesh(MeshFactory::Builtin("Capsule"), MakeMaterial(ShaderKind::Unlit, {0.6f, 0.3f, 0.9f, 1.0f}),
                {0.0f, 1.0f, 4.0f}, glm::vec3(0.8f));
        auto balls = MakeMaterial(ShaderKind::Toon, kBallMain, kBallShade);
        for (int i = 0; i < 5; ++i) {
            AddMesh(MeshFactory::Builtin("Sphere"), balls,
                    {-1.0f + 0.5f * static_cast<float>(i), 0.25f, -1.5f}, glm::vec3(0.5f));
        }
        auto& label = world.CreateObject("Label");
        label.GetTransform().SetPosition({0.0f, 3.0f, 2.0f});
        auto& text = label.AddComponent<TextMesh>();
        text.SetText("X1.5");
        text.SetSize(1.2f);
        text.SetTextColor({1.0f, 1.0f, 1.0f, 1.0f});

        auto& spray = world.CreateObject("Spray");
        spray.GetTransform().SetPosition({1.5f, 0.2f, -0.5f});
        spray.GetTransform().SetEulerAngles({-90.0f, 0.0f, 0.0f});
        auto& emitter = spray.AddComponent<ParticleEmitter>();
        emitter.SetSeed(7);
        emitter.SetStartColor({1.0f, 0.0f, 0.0f, 1.0f});
        emitter.SetStartSize(0.3f);
        emitter.SetStartSpeed(2.0f);
        emitter.SetRate(20.0f);
        for (int i = 0; i < 30; ++i) {
            emitter.Simulate(1.0f / 30.0f);
        }
        FillTwoDLayer();
    }

    /// The 2D layer is emptied by every frame; this fills it again.
    static void FillTwoDLayer() {
        renderer->Overlay().DrawRect({4, 4}, {60, 14}, {0.0f, 0.0f, 0.0f, 0.6f});
        renderer->Overlay().DrawText({6, 4}, "Level 3", 14.0f, Color::White());
    }

    World world;

    /// The sky, fog, a blob shadow, a ramp-shaded prop, balls and a label behind a wall but drawn on
    /// top, seen from a camera looking slightly down.
    void BuildLookScene() {
        AddCamera({0.0f, 2.0f, -6.0f}, {10.0f, 0.0f, 0.0f}).SetClearFlags(CameraClear::Sky);
        AddLight({50.0f, -30.0f, 0.0f});
        auto& environment = world.CreateObject("Environment").AddComponent<RenderEnvironment>();
        environment.SetSky(kSkyTop, kHorizon);
        environment.SetFog(true, kHorizon, 8.0f, 20.0f);
        AddMesh(MeshFactory::Builtin("Plane"), MakeMaterial(ShaderKind::Unlit, kGround), {0, 0, 10},
                glm::vec3(1.0f, 1.0f, 3.0f));
        auto& prop =
            AddMesh(MeshFactory::RoundedBox(glm::vec3(1.0f), 0.15f, 3),
                    MakeMaterial(ShaderKind::Ramp, {1.0f, 0.4f, 0.5f, 1.0f}, {0.7f, 0.2f, 0.35f, 1.0f}),
                    {-1.5f, 1.5f, 0.0f}, glm::vec3(1.0f), {0.0f, 30.0f, 0.0f});
        prop.GetGameObject().AddComponent<BlobShadow>().SetRadius(0.9f);
        // Far away: all fog.
        AddMesh(MeshFactory::Builtin("Box"), MakeMaterial(ShaderKind::Unlit, {1.0f, 0.0f, 0.0f, 1.0f}),
                {2.5f, 1.0f, 25.0f}, glm::vec3(2.0f));
        auto balls = MakeMaterial(ShaderKind::Toon, kBallMain, kBallShade);
        for (int i = 0; i < 4; ++i) {
            AddMesh(MeshFactory::Builtin("Sphere"), balls, {1.0f + 0.4f * static_cast<float>(i), 0.2f, -1.0f},
                    glm::vec3(0.4f));
        }
        AddMesh(MeshFactory::Builtin("Box"), MakeMaterial(ShaderKind::Unlit, kWall), {0.0f, 2.6f, 1.0f},
                {1.6f, 1.0f, 0.2f});
        auto& label = world.CreateObject("Label");
        label.GetTransform().SetPosition({0.0f, 2.6f, 3.0f});
        label.GetTransform().SetEulerAngles({0.0f, 70.0f, 0.0f});  // turned away; the billboard faces us
        auto& text = label.AddComponent<TextMesh>();
        text.SetText("+25");
        text.SetSize(1.0f);
        text.SetTextColor(kLabel);
        text.SetBillboard(true);
        text.SetOnTop(true);
    }

    static inline const Color kSkyTop{0.2f, 0.45f, 0.95f, 1.0f};
    static inline const Color kHorizon{0.85f, 0.93f, 1.0f, 1.0f};
    static inline const Color kGround{0.5f, 0.8f, 0.45f, 1.0f};
    static inline const Color kWall{0.1f, 0.1f, 0.1f, 1.0f};
    static inline const Color kLabel{1.0f, 0.9f, 0.0f, 1.0f};

    static void ExpectMatchesReference(const Image& picture, const char* name) {
        testing_support::ExpectLikeReference(picture, ReferenceFile(name));
    }
};

TEST_F(OffscreenRender, FixedSceneMatchesTheReferencePicture) {
    BuildFixedScene();
    const Image picture = Draw();
    ExpectMatchesReference(picture, "FixedScene.png");
}

TEST_F(OffscreenRender, SkyFogShadowsAndLabelsOnTopMatchTheReferencePicture) {
    BuildLookScene();
    const Image picture = Draw();
    const auto near = [&](int x, int y, const Color& color, float tolerance) {
        for (int c = 0; c < 3; ++c) {
            if (std::abs(static_cast<float>(picture.At(x, y, c)) - (&color.r)[c] * 255.0f) > tolerance) {
                return false;
            }
        }
        return true;
    };
    // The sky: deeper blue at the top of the picture (20 degrees up), the horizon colour lower down.
    EXPECT_LT(picture.At(kWidth / 2, 0, 0), static_cast<int>(kHorizon.r * 255.0f) - 40);
    EXPECT_GE(picture.At(kWidth / 2, 0, 2), 240);
    // Fog: the far red box is nearly the horizon colour; the near ground keeps its own.
    const glm::vec3 far = Camera::Main(world)->WorldToViewportPoint({2.5f, 1.0f, 24.0f});
    const int farX = static_cast<int>(far.x * kWidth);
    const int farY = static_cast<int>((1.0f - far.y) * kHeight);
    EXPECT_TRUE(near(farX, farY, kHorizon, 12.0f))
        << int(picture.At(farX, farY, 0)) << " " << int(picture.At(farX, farY, 1));
    EXPECT_TRUE(near(kWidth / 2, kHeight - 2, kGround, 3.0f));
    // The blob shadow darkens the ground under the prop.
    const glm::vec3 under = Camera::Main(world)->WorldToViewportPoint({-1.5f, 0.0f, 0.0f});
    const int underX = static_cast<int>(under.x * kWidth);
    const int underY = static_cast<int>((1.0f - under.y) * kHeight);
    EXPECT_LT(picture.At(underX, underY, 1), static_cast<int>(kGround.g * 255.0f) - 30);
    // The label stands behind the dark wall yet shows in front of it, facing the camera.
    int labelPixels = 0;
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            labelPixels += near(x, y, kLabel, 30.0f) ? 1 : 0;
        }
    }
    EXPECT_GT(labelPixels, 150);
    ExpectMatchesReference(picture, "LookScene.png");
}

TEST_F(OffscreenRender, AnOutlinedLabelHasADarkRimRoundItsLightGlyphs) {
    AddCamera({0.0f, 0.0f, -6.0f}, {0.0f, 0.0f, 0.0f});
    world.Find("Camera")->GetComponent<Camera>()->SetBackgroundColor(Color::White());
    auto& text = world.CreateObject("Label").AddComponent<TextMesh>();
    text.SetText("88");
    text.SetSize(2.0f);
    text.SetTextColor(Color::White());
    const auto count = [](const Image& picture) {
        int dark = 0;
        int white = 0;
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x) {
                dark += picture.At(x, y, 0) < 60 ? 1 : 0;
                white += picture.At(x, y, 0) == 255 ? 1 : 0;
            }
        }
        return std::pair{dark, white};
    };
    const auto [plainDark, plainWhite] = count(Draw());
    EXPECT_EQ(plainDark, 0);
    EXPECT_EQ(plainWhite, kWidth * kHeight);
    text.SetOutline(Color::Black(), 0.08f);
    const auto [outlinedDark, outlinedWhite] = count(Draw());
    // A rim round each glyph and the white glyphs still inside it.
    EXPECT_GT(outlinedDark, 200);
    EXPECT_LT(outlinedWhite, kWidth * kHeight - outlinedDark);
    EXPECT_GT(outlinedWhite, kWidth * kHeight / 2);
    // Transparent: no rim.
    text.SetOutline({0.0f, 0.0f, 0.0f, 0.0f}, 0.08f);
    EXPECT_EQ(count(Draw()).first, 0);
}

TEST_F(OffscreenRender, MultisamplingSmoothsEdgesOfMeshesAndBalls) {
    AddCamera({0.0f, 0.0f, -6.0f}, {0.0f, 0.0f, 0.0f});
    AddMesh(MeshFactory::Builtin("Box"), MakeMaterial(ShaderKind::Unlit, {1.0f, 1.0f, 1.0f, 1.0f}),
            {-1.2f, 0.0f, 0.0f}, glm::vec3(1.5f), {0.0f, 0.0f, 20.0f});
    AddMesh(MeshFactory::Builtin("Sphere"), MakeMaterial(ShaderKind::Unlit, {1.0f, 1.0f, 1.0f, 1.0f}),
            {1.2f, 0.0f, 0.0f}, glm::vec3(1.5f));
    world.Find("Camera")->GetComponent<Camera>()->SetBackgroundColor(Color::Black());
    // Pixels between black and white, on each half (box left, ball right).
    const auto blended = [](const Image& picture, int fromX, int toX) {
        int count = 0;
        for (int y = 0; y < kHeight; ++y) {
            for (int x = fromX; x < toX; ++x) {
                const int value = picture.At(x, y, 0);
                count += value > 40 && value < 215 ? 1 : 0;
            }
        }
        return count;
    };
    const Image hard = Draw();
    renderer->Settings().samples = 4;
    const Image smooth = Draw();
    EXPECT_EQ(smooth.At(0, 0, 3), 255);
    EXPECT_LT(blended(hard, 0, kWidth / 2), 10);
    EXPECT_GT(blended(smooth, 0, kWidth / 2), 40);
    EXPECT_LT(blended(hard, kWidth / 2, kWidth), 10);
    EXPECT_GT(blended(smooth, kWidth / 2, kWidth), 40);
    // Same picture otherwise: only edge pixels change.
    const auto difference = CompareImages(hard, smooth, 24);
    ASSERT_TRUE(difference.has_value());
    EXPECT_LT(difference->Fraction(hard), 0.05);
}

TEST_F(OffscreenRender, TheWindowAndAnOffscreenTargetShowTheSamePicture) {
    ASSERT_EQ(window->DrawableWidth(), kWidth);
    ASSERT_EQ(window->DrawableHeight(), kHeight);
    BuildFixedScene();
    const Image offscreen = Draw();
    renderer->SetTarget(nullptr);
    FillTwoDLayer();
    const Image inWindow = Draw();
    // Blending may round one step apart between the two framebuffer formats (edges of the label).
    const auto difference = CompareImages(offscreen, inWindow, 2);
    ASSERT_TRUE(difference.has_value());
    EXPECT_EQ(difference->differingPixels, 0u);
}

TEST_F(OffscreenRender, ABallImpostorLooksLikeAFinelyMeshedSphereInBothTones) {
    AddCamera({0.0f, 0.0f, -4.0f}, {0.0f, 0.0f, 0.0f});
    AddLight({20.0f, 80.0f, 0.0f});  // from the left: lit on the left half, shaded on the right
    AddMesh(MeshFactory::Sphere(0.5f, 96, 48), MakeMaterial(ShaderKind::Toon, kBallMain, kBallShade),
            {0.3f, 0.2f, 0.0f}, glm::vec3(2.0f));
    const Image impostor = Draw();
    EXPECT_EQ(renderer->LastFrameStats().triangles, 1u);
    renderer->Settings().sphereImpostors = false;
    const Image meshed = Draw();
    EXPECT_GT(renderer->LastFrameStats().triangles, 5000u);

    const auto near = [&](int x, int y, const Color& color) {
        for (int c = 0; c < 3; ++c) {
            const float expected = (&color.r)[c] * 255.0f;
            if (std::abs(static_cast<float>(impostor.At(x, y, c)) - expected) > 1.5f) {
                return false;
            }
        }
        return true;
    };
    int main = 0;
    int shade = 0;
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            main += near(x, y, kBallMain) ? 1 : 0;
            shade += near(x, y, kBallShade) ? 1 : 0;
        }
    }
    // The ball fills about a ninth of the picture, lit on one side and shaded on the other.
    EXPECT_GT(main, kWidth * kHeight / 40);
    EXPECT_GT(shade, kWidth * kHeight / 40);
    const auto difference = CompareImages(impostor, meshed, 24);
    ASSERT_TRUE(difference.has_value());
    EXPECT_LT(difference->Fraction(impostor), 0.01) << difference->differingPixels << " pixels differ";
}

TEST_F(OffscreenRender, AllCopiesOfOneMeshWithOneMaterialTakeOneDrawCall) {
    AddCamera({0.0f, 5.0f, -12.0f}, {20.0f, 0.0f, 0.0f});
    auto boxes = MakeMaterial(ShaderKind::Lit, {0.8f, 0.8f, 0.8f, 1.0f});
    auto balls = MakeMaterial(ShaderKind::Toon, kBallMain, kBallShade);
    for (int i = 0; i < 40; ++i) {
        const float x = static_cast<float>(i % 8) - 4.0f;
        const float z = static_cast<float>(i / 8);
        AddMesh(MeshFactory::Builtin("Box"), boxes, {x, 0.0f, z}, glm::vec3(0.5f));
        AddMesh(MeshFactory::Builtin("Sphere"), balls, {x, 1.0f, z}, glm::vec3(0.4f));
    }
    auto& board = AddMesh(MeshFactory::Builtin("Box"), boxes, {0.0f, 3.0f, 0.0f});
    board.GetMaterial().SetColor("_Color", {0.1f, 0.1f, 0.9f, 1.0f});

    (void)Draw();
    EXPECT_EQ(renderer->LastFrameStats().drawCalls, 3);
    EXPECT_EQ(renderer->LastFrameStats().instances, 81u);
    EXPECT_EQ(renderer->LastFrameStats().triangles, 41u * 12u + 40u);  // a triangle per ball
    renderer->Settings().instancing = false;
    (void)Draw();
    EXPECT_EQ(renderer->LastFrameStats().drawCalls, 81);
}

// A crowd hands its balls over as an array of spheres: the picture must be the one its balls drew as
// objects, to the bit, drawn in the same batch as balls of the same look that are still objects.
TEST_F(OffscreenRender, ASphereSetDrawsExactlyWhatItsBallsDrewAsObjects) {
    AddCamera({0.0f, 2.0f, -7.0f}, {12.0f, 0.0f, 0.0f});
    AddLight({50.0f, -30.0f, 0.0f});
    auto balls = MakeMaterial(ShaderKind::Toon, kBallMain, kBallShade);
    auto sphere = MeshFactory::Builtin("Sphere");
    std::vector<glm::vec4> spheres;
    std::vector<MeshRenderer*> objects;
    for (int i = 0; i < 60; ++i) {
        // Rows that overlap in depth, so that which ball hides which shows in the picture.
        const glm::vec3 at{-2.0f + 0.37f * static_cast<float>(i % 12), 0.3f * static_cast<float>(i / 12),
                           0.21f * static_cast<float>(i % 5)};
        const float scale = 0.45f + 0.01f * static_cast<float>(i % 7);
        objects.push_back(&AddMesh(sphere, balls, at, glm::vec3(scale)));
        spheres.emplace_back(at, sphere->BoundingRadius() * scale);
    }
    const Image asObjects = Draw();

    for (int i = 0; i < 50; ++i) {
        objects[static_cast<std::size_t>(i)]->SetEnabled(false);
    }
    auto& crowd = world.CreateObject("Crowd").AddComponent<SphereSet>();
    crowd.SetMesh(sphere);
    crowd.SetSharedMaterial(balls);
    const std::span<const glm::vec4> drawn(spheres.data(), 50);
    int asked = 0;
    crowd.SetSource([&] {
        ++asked;
        return drawn;
    });
    const Image asSet = Draw();
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(renderer->LastFrameStats().drawCalls, 1);
    EXPECT_EQ(renderer->LastFrameStats().instances, 60u);
    const auto exact = CompareImages(asSet, asObjects, 0);
    ASSERT_TRUE(exact.has_value());
    EXPECT_EQ(exact->differingPixels, 0u);

    // Without impostors the set's balls are mesh spheres like the objects'.
    renderer->Settings().sphereImpostors = false;
    const Image meshedSet = Draw();
    for (int i = 0; i < 50; ++i) {
        objects[static_cast<std::size_t>(i)]->SetEnabled(true);
    }
    crowd.SetEnabled(false);
    const Image meshedObjects = Draw();
    renderer->Settings().sphereImpostors = true;
    const auto meshed = CompareImages(meshedSet, meshedObjects, 0);
    ASSERT_TRUE(meshed.has_value());
    EXPECT_EQ(meshed->differingPixels, 0u);
    EXPECT_EQ(asked, 2);
}

TEST_F(OffscreenRender, RecolouringTheSharedMaterialRecoloursEveryBallButAnOwnInstance) {
    AddCamera({0.0f, 0.0f, -6.0f}, {0.0f, 0.0f, 0.0f});
    auto shared = MakeMaterial(ShaderKind::Unlit, {1.0f, 0.0f, 0.0f, 1.0f});
    AddMesh(MeshFactory::Builtin("Sphere"), shared, {-1.5f, 0.0f, 0.0f});
    AddMesh(MeshFactory::Builtin("Sphere"), shared, {0.0f, 0.0f, 0.0f});
    auto& own = AddMesh(MeshFactory::Builtin("Sphere"), shared, {1.5f, 0.0f, 0.0f});
    (void)own.GetMaterial();
    shared->SetColor("_Color", {0.0f, 1.0f, 0.0f, 1.0f});
    const Image picture = Draw();
    // Centres: the camera looks along +z with +x to the right.
    const auto green = [&](int x) {
        return picture.At(x, kHeight / 2, 1) == 255 && picture.At(x, kHeight / 2, 0) == 0;
    };
    const auto red = [&](int x) {
        return picture.At(x, kHeight / 2, 0) == 255 && picture.At(x, kHeight / 2, 1) == 0;
    };
    const int step = static_cast<int>(1.5f / (6.0f * 0.57735f) * static_cast<float>(kHeight) * 0.5f);
    EXPECT_TRUE(green(kWidth / 2 - step));
    EXPECT_TRUE(green(kWidth / 2));
    EXPECT_TRUE(red(kWidth / 2 + step));
}

TEST_F(OffscreenRender, TheTwoDLayerIsDrawnOverTheSceneFromTheTopLeftCorner) {
    AddCamera({0.0f, 0.0f, -8.0f}, {0.0f, 0.0f, 0.0f});
    AddMesh(MeshFactory::Builtin("Box"), MakeMaterial(ShaderKind::Unlit, {1.0f, 1.0f, 1.0f, 1.0f}), {0, 0, 0},
            glm::vec3(10.0f));
    renderer->Overlay().DrawRect({10, 20}, {30, 5}, {0.0f, 0.0f, 1.0f, 1.0f});
    renderer->Overlay().DrawRect({10, 20}, {30, 5}, {1.0f, 0.0f, 0.0f, 0.5f});
    const Image picture = Draw();
    EXPECT_EQ(picture.At(25, 22, 0), 128);
    EXPECT_EQ(picture.At(25, 22, 2), 127);
    EXPECT_EQ(picture.At(25, 22, 3), 255);
    EXPECT_EQ(picture.At(25, 26, 1), 255);  // just below: the white box
    EXPECT_TRUE(renderer->Overlay().Quads().empty());
}

// An opaque picture over the whole target hides the scene, which is then not drawn at all; what
// shows must be what the picture over anything shows, and a clear quad adds nothing.
TEST_F(OffscreenRender, AnOpaqueFullTargetPictureHidesTheSceneAndAClearQuadShowsNothing) {
    Image gradient{kWidth, kHeight, {}};
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            gradient.pixels.insert(gradient.pixels.end(),
                                   {static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y),
                                    static_cast<std::uint8_t>(x ^ y), 255});
        }
    }
    const auto picture = std::make_shared<Texture>(gradient);
    const auto paint = [&](Color tint) {
        renderer->Overlay().DrawImage({0, 0}, {kWidth, kHeight}, picture, tint);
        renderer->Overlay().DrawRect({0, 0}, {kWidth, kHeight}, {1.0f, 0.0f, 0.0f, 0.0f});
        renderer->Overlay().DrawRect({20, 30}, {40, 10}, {0.0f, 0.0f, 0.0f, 0.5f});
    };
    // Alone: nothing under the picture.
    paint(Color::White());
    const Image alone = Draw();
    BuildFixedScene();
    (void)Draw();
    const int sceneDraws = renderer->LastFrameStats().drawCalls;
    paint(Color::White());
    const Image covered = Draw();
    EXPECT_EQ(covered.pixels, alone.pixels);
    EXPECT_EQ(renderer->LastFrameStats().drawCalls, 2) << "the picture and the dark bar, no scene";
    EXPECT_GT(sceneDraws, 2);
    EXPECT_EQ(covered.At(100, 100, 0), 100);
    EXPECT_NEAR(covered.At(25, 35, 0), 12.5, 0.6);  // under the half-dark bar
    EXPECT_EQ(covered.At(100, 100, 3), 255);

    // A tint with alpha below 1 lets the scene through: it is drawn.
    paint({1.0f, 1.0f, 1.0f, 0.5f});
    const Image through = Draw();
    EXPECT_GT(renderer->LastFrameStats().drawCalls, 2);
    EXPECT_NE(through.pixels, alone.pixels);
}

TEST_F(OffscreenRender, NoDriverThreadOutlivesAFrame) {
    BuildFixedScene();
    (void)Draw();
    std::size_t threads = 0;
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/task")) {
        (void)entry;
        ++threads;
    }
    EXPECT_EQ(threads, 1u) << "threads left for the leak checker to stop at exit";
}

TEST_F(OffscreenRender, AScreenshotIsWrittenAsAPngOfTheFrame) {
    BuildFixedScene();
    const auto file = std::filesystem::temp_directory_path() / "marblemob-render-screenshot.png";
    std::filesystem::remove(file);
    renderer->RequestScreenshot(file);
    {
        LogCapture capture;
        renderer->Render(world);
        EXPECT_TRUE(capture.Contains(LogLevel::Info, "screenshot written"));
    }
    ASSERT_TRUE(renderer->ScreenshotWritten());
    const auto written = Image::ReadFile(file);
    ASSERT_TRUE(written.has_value());
    const auto difference = CompareImages(*written, renderer->Capture(), 0);
    ASSERT_TRUE(difference.has_value());
    EXPECT_EQ(difference->differingPixels, 0u);
    std::filesystem::remove(file);

    LogCapture capture;
    renderer->RequestScreenshot(std::filesystem::temp_directory_path() / "no-such-folder" / "shot.png");
    renderer->Render(world);
    EXPECT_FALSE(renderer->ScreenshotWritten());
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "cannot write"));
}

// Balls wholly inside the view go as points, the rest (cut by the picture's edge, or near the eye)
// as triangles: together they draw the picture the triangles alone draw, up to rounding at outlines.
TEST_F(OffscreenRender, BallsAsPointsDrawWhatTrianglesDrawAndKeepTheBallsCutByTheEdge) {
    AddCamera({0.0f, 0.0f, -6.0f}, {0.0f, 0.0f, 0.0f});
    AddLight({50.0f, -30.0f, 0.0f});
    auto balls = MakeMaterial(ShaderKind::Toon, kBallMain, kBallShade);
    auto sphere = MeshFactory::Builtin("Sphere");
    const float diameter = 0.6f;
    for (int i = 0; i < 40; ++i) {
        // Off the axis too, where the outline stretches, and in rows that overlap in depth.
        const glm::vec3 at{-3.6f + 0.45f * static_cast<float>(i % 16),
                           -2.4f + 1.1f * static_cast<float>(i / 8), 0.3f * static_cast<float>(i % 3)};
        AddMesh(sphere, balls, at, glm::vec3(diameter));
    }
    // Centred on the left edge and on the top edge of the picture (the plane z = 0 is 6 away).
    const float halfHeight = 6.0f * std::tan(glm::radians(30.0f));
    const float halfWidth = halfHeight * static_cast<float>(kWidth) / static_cast<float>(kHeight);
    AddMesh(sphere, balls, {-halfWidth, 0.0f, 0.0f}, glm::vec3(diameter));
    AddMesh(sphere, balls, {1.0f, halfHeight, 0.0f}, glm::vec3(diameter));
    // Close to the eye: big on the screen.
    AddMesh(sphere, balls, {0.5f, -0.3f, -5.0f}, glm::vec3(diameter));

    renderer->Settings().cullHiddenBalls = false;  // every ball drawn, one way or the other
    renderer->Settings().pointImpostors = false;
    const Image triangles = Draw();
    EXPECT_EQ(renderer->LastFrameStats().drawCalls, 1);
    renderer->Settings().pointImpostors = true;
    const Image mixed = Draw();
    // One draw of points, one of triangles for the three that cannot be points.
    EXPECT_EQ(renderer->LastFrameStats().drawCalls, 2);
    EXPECT_EQ(renderer->LastFrameStats().triangles, 43u);

    const auto difference = CompareImages(mixed, triangles, 24);
    ASSERT_TRUE(difference.has_value());
    EXPECT_LE(difference->differingPixels, 20u);
    // The ball on the left edge shows its right half at the edge.
    const auto isBall = [&](int x, int y) {
        return mixed.At(x, y, 0) > 150 &&
               mixed.At(x, y, 2) < 80;  // yellow or orange, not the blue background
    };
    EXPECT_TRUE(isBall(0, kHeight / 2));
    // And the one on the top edge its lower half.
    const int topX = static_cast<int>(Camera::Main(world)->WorldToViewportPoint({1.0f, halfHeight, 0.0f}).x *
                                      static_cast<float>(kWidth));
    EXPECT_TRUE(isBall(topX, 0));
}

// Under a sky the colour is not cleared between frames: the sky must cover whatever the last frame
// left where nothing stands now.
TEST_F(OffscreenRender, UnderASkyAFrameShowsNothingOfTheFrameBefore) {
    BuildLookScene();
    const Image before = Draw();
    auto& block =
        AddMesh(MeshFactory::Builtin("Box"), MakeMaterial(ShaderKind::Unlit, {1.0f, 0.0f, 1.0f, 1.0f}),
                {0.0f, 3.5f, 2.0f}, glm::vec3(3.0f, 1.5f, 0.5f));
    const Image with = Draw();
    const auto changed = CompareImages(with, before, 0);
    ASSERT_TRUE(changed.has_value());
    EXPECT_GT(changed->differingPixels, 1000u);  // the block stands over the sky
    block.SetEnabled(false);
    const Image after = Draw();
    const auto difference = CompareImages(after, before, 0);
    ASSERT_TRUE(difference.has_value());
    EXPECT_EQ(difference->differingPixels, 0u);
}

// The gradient is drawn only where the view can look above the horizon; below it the sky is its
// bottom colour to the bit, whether the gradient was drawn there or not.
TEST_F(OffscreenRender, BelowTheHorizonTheSkyIsItsBottomColourAndLookingDownDrawsNoGradient) {
    auto& camera = AddCamera({0.0f, 2.0f, 0.0f}, {20.0f, 0.0f, 0.0f});
    camera.SetClearFlags(CameraClear::Sky);
    auto& environment = world.CreateObject("Environment").AddComponent<RenderEnvironment>();
    const Color top{0.1f, 0.3f, 0.9f, 1.0f};
    const Color bottom{0.9f, 0.6f, 0.2f, 1.0f};
    environment.SetSky(top, bottom);
    const auto isBottom = [&](const Image& picture, int x, int y) {
        return picture.At(x, y, 0) == 230 && picture.At(x, y, 1) == 153 && picture.At(x, y, 2) == 51;
    };
    // Pitched 20 degrees down with a 60 degree view: the horizon crosses the picture's upper half.
    const Image tilted = Draw();
    EXPECT_LT(tilted.At(kWidth / 2, 0, 0), 200);  // above the horizon: bluer
    for (int y = kHeight / 2; y < kHeight; y += 7) {
        for (int x = 0; x < kWidth; x += 13) {
            ASSERT_TRUE(isBottom(tilted, x, y)) << x << ", " << y;
        }
    }
    // Looking straight down, no ray reaches the horizon: the picture is the bottom colour alone.
    camera.GetTransform().SetEulerAngles({90.0f, 0.0f, 0.0f});
    const Image down = Draw();
    EXPECT_EQ(renderer->LastFrameStats().drawCalls, 0u);
    for (int y = 0; y < kHeight; y += 5) {
        for (int x = 0; x < kWidth; x += 5) {
            ASSERT_TRUE(isBottom(down, x, y)) << x << ", " << y;
        }
    }
    // Looking straight up, every ray does: no pixel is the bottom colour.
    camera.GetTransform().SetEulerAngles({-90.0f, 0.0f, 0.0f});
    const Image up = Draw();
    EXPECT_FALSE(isBottom(up, 0, 0));
    EXPECT_FALSE(isBottom(up, kWidth - 1, kHeight - 1));
    EXPECT_FALSE(isBottom(up, kWidth / 2, kHeight / 2));
}

// A block of touching balls seen from above and behind, as a crowd is: most of its balls are left
// out, and the picture stays the same to the bit.
TEST_F(OffscreenRender, BallsHiddenByNearerBallsAreLeftOutWithoutChangingThePicture) {
    AddCamera({0.0f, 5.0f, -3.5f}, {40.0f, 0.0f, 0.0f});
    AddLight({50.0f, -30.0f, 0.0f});
    AddMesh(MeshFactory::Builtin("Plane"), MakeMaterial(ShaderKind::Lit, {0.4f, 0.7f, 0.3f, 1.0f}),
            {0, 0, 0});
    auto balls = MakeMaterial(ShaderKind::Toon, kBallMain, kBallShade);
    auto& crowd = world.CreateObject("Crowd").AddComponent<SphereSet>();
    crowd.SetMesh(MeshFactory::Builtin("Sphere"));
    crowd.SetSharedMaterial(balls);
    std::vector<glm::vec4> spheres;
    for (int i = 0; i < 8 * 6 * 6; ++i) {
        const float x = static_cast<float>(i % 8) * 0.5f - 1.75f;
        const float z = static_cast<float>((i / 8) % 6) * 0.5f;
        const float y = static_cast<float>(i / 48) * 0.5f + 0.25f;
        spheres.emplace_back(x, y, z, 0.25f);
    }
    // A ball on top, off the lattice, and one beside the block: both in sight.
    spheres.emplace_back(0.1f, 3.25f, 0.7f, 0.25f);
    spheres.emplace_back(2.6f, 0.25f, 0.0f, 0.25f);
    crowd.SetSource([&] { return std::span<const glm::vec4>(spheres); });

    renderer->Settings().cullHiddenBalls = false;
    const Image all = Draw();
    EXPECT_EQ(renderer->LastFrameStats().hiddenBalls, 0u);
    renderer->Settings().cullHiddenBalls = true;
    const Image culled = Draw();
    const std::size_t hidden = renderer->LastFrameStats().hiddenBalls;
    EXPECT_GE(hidden, 20u);  // the block's inside, out of sight from every pixel
    EXPECT_EQ(renderer->LastFrameStats().triangles, 2u + spheres.size() - hidden);
    const auto difference = CompareImages(culled, all, 0);
    ASSERT_TRUE(difference.has_value());
    EXPECT_EQ(difference->differingPixels, 0u);

    // Triangles alone (no points) leave out the same balls and keep the same picture.
    renderer->Settings().pointImpostors = false;
    renderer->Settings().cullHiddenBalls = false;
    const Image trianglesAll = Draw();
    renderer->Settings().cullHiddenBalls = true;
    const Image trianglesCulled = Draw();
    EXPECT_EQ(renderer->LastFrameStats().hiddenBalls, hidden);
    const auto triangleDifference = CompareImages(trianglesCulled, trianglesAll, 0);
    ASSERT_TRUE(triangleDifference.has_value());
    EXPECT_EQ(triangleDifference->differingPixels, 0u);

    // Multisampled, outlines fade over their last pixel and a ball behind can show in its samples.
    renderer->Settings().samples = 4;
    (void)Draw();
    EXPECT_EQ(renderer->LastFrameStats().hiddenBalls, 0u);
}

// Flat faces lit once per vertex draw what per-pixel lighting draws: a face has one normal, so one
// light. They may differ by rounding only: per pixel the face's normal is interpolated across the
// triangle before it is normalised and lit, per vertex it is lit as it is and the colour handed over
// flat. llvmpipe interpolates a constant exactly and draws both to the bit; a step or two per
// channel is allowed for drivers that do not. Fog stays per pixel. Instanced and
// one-call-per-copy, single- and multisampled alike.
TEST_F(OffscreenRender, FlatFacesLitPerVertexLookAsLitPerPixel) {
    AddCamera({0.0f, 2.5f, -6.0f}, {15.0f, 0.0f, 0.0f});
    AddLight({50.0f, -30.0f, 0.0f});
    auto& environment = world.CreateObject("Environment").AddComponent<RenderEnvironment>();
    environment.SetFog(true, kHorizon, 5.0f, 14.0f);
    // Toon boxes turned to show three faces each, lit and shaded, near and into the fog.
    auto toon = MakeMaterial(ShaderKind::Toon, {1.0f, 0.4f, 0.5f, 1.0f}, {0.5f, 0.15f, 0.3f, 1.0f});
    toon->SetFloat("_Threshold", 0.3f);
    AddMesh(MeshFactory::Builtin("Box"), toon, {-1.5f, 0.8f, 0.0f}, glm::vec3(1.4f), {20.0f, 35.0f, 0.0f});
    AddMesh(MeshFactory::Builtin("Box"), toon, {1.5f, 1.0f, 5.0f}, glm::vec3(2.0f), {-15.0f, -40.0f, 10.0f});
    AddMesh(MeshFactory::Builtin("Plane"), MakeMaterial(ShaderKind::Lit, {0.5f, 0.75f, 0.45f, 1.0f}),
            {0.0f, 0.0f, 6.0f}, glm::vec3(1.5f, 1.0f, 2.0f));
    // Smooth, and the ramp look: lit per pixel either way.
    AddMesh(MeshFactory::RoundedBox(glm::vec3(1.0f), 0.2f, 3), toon, {0.0f, 2.6f, 2.0f});
    AddMesh(MeshFactory::Builtin("Box"), MakeMaterial(ShaderKind::Ramp, {0.3f, 0.5f, 1.0f, 1.0f}),
            {0.2f, 0.5f, -2.0f}, glm::vec3(0.8f), {0.0f, 45.0f, 0.0f});

    for (const bool instancing : {true, false}) {
        for (const int samples : {1, 4}) {
            SCOPED_TRACE(testing::Message() << "instancing " << instancing << ", samples " << samples);
            renderer->Settings().instancing = instancing;
            renderer->Settings().samples = samples;
            renderer->Settings().facetsPerVertex = false;
            const Image perPixel = Draw();
            EXPECT_EQ(renderer->LastFrameStats().litPerVertex, 0);
            renderer->Settings().facetsPerVertex = true;
            const Image perVertex = Draw();
            EXPECT_EQ(renderer->LastFrameStats().litPerVertex, 2) << "the toon boxes and the lit plane";
            const auto difference = CompareImages(perVertex, perPixel, 2);
            ASSERT_TRUE(difference.has_value());
            EXPECT_EQ(difference->differingPixels, 0u)
                << "largest difference " << difference->maxChannelDifference;
            // The meshes cover a good part of the picture (not a frame of background only).
            int covered = 0;
            for (int y = 0; y < kHeight; ++y) {
                for (int x = 0; x < kWidth; ++x) {
                    covered += std::abs(perVertex.At(x, y, 2) - static_cast<int>(kBackground.b * 255.0f)) > 8;
                }
            }
            EXPECT_GT(covered, kWidth * kHeight / 5);
        }
    }
}

// Batches that no fog reaches skip its arithmetic, and the picture stays the same to the bit: for
// balls as points, as triangles and multisampled too.
TEST_F(OffscreenRender, FogArithmeticIsLeftOutOnlyWhereNoFogReaches) {
    AddCamera({0.0f, 1.0f, -4.0f}, {5.0f, 0.0f, 0.0f});
    AddLight({50.0f, -30.0f, 0.0f});
    auto& environment = world.CreateObject("Environment").AddComponent<RenderEnvironment>();
    environment.SetFog(true, kHorizon, 8.0f, 20.0f);
    // Wholly nearer than the fog's start, a toon one and a ramp one (per-pixel look).
    AddMesh(MeshFactory::Builtin("Box"), MakeMaterial(ShaderKind::Toon, {1.0f, 0.4f, 0.5f, 1.0f}),
            {-1.0f, 1.0f, 0.0f}, glm::vec3(1.0f), {0.0f, 30.0f, 0.0f});
    AddMesh(MeshFactory::Builtin("Box"), MakeMaterial(ShaderKind::Ramp, {0.3f, 0.5f, 1.0f, 1.0f}),
            {1.0f, 1.0f, 0.0f}, glm::vec3(1.0f), {0.0f, 30.0f, 0.0f});
    // Its near end before the start, its far end well into the fog.
    AddMesh(MeshFactory::Builtin("Box"), MakeMaterial(ShaderKind::Lit, {0.5f, 0.75f, 0.45f, 1.0f}),
            {0.0f, 0.0f, 10.0f}, {6.0f, 0.2f, 24.0f});
    // Balls (fogged at their centres): a batch wholly before the start, and one with a ball past it.
    auto nearBalls = MakeMaterial(ShaderKind::Toon, kBallMain, kBallShade);
    auto farBalls = MakeMaterial(ShaderKind::Toon, kBallShade, kBallMain);
    for (int i = 0; i < 3; ++i) {
        const float x = -0.6f + 0.6f * static_cast<float>(i);
        AddMesh(MeshFactory::Builtin("Sphere"), nearBalls, {x, 0.4f, -1.5f}, glm::vec3(0.5f));
        AddMesh(MeshFactory::Builtin("Sphere"), farBalls, {x, 1.5f, 3.0f + 5.0f * static_cast<float>(i)});
    }

    struct Way {
        bool perVertex;
        bool points;
        int samples;
    };
    for (const Way way : {Way{true, true, 1}, Way{false, false, 1}, Way{true, true, 4}}) {
        SCOPED_TRACE(testing::Message() << "faces lit per vertex " << way.perVertex << ", balls as points "
                                        << way.points << ", samples " << way.samples);
        renderer->Settings().facetsPerVertex = way.perVertex;
        renderer->Settings().pointImpostors = way.points;
        renderer->Settings().samples = way.samples;
        renderer->Settings().fogOnlyWhereReached = false;
        const Image fogEverywhere = Draw();
        EXPECT_EQ(renderer->LastFrameStats().withoutFog, 0);
        renderer->Settings().fogOnlyWhereReached = true;
        const Image fogWhereReached = Draw();
        EXPECT_EQ(renderer->LastFrameStats().withoutFog, 3) << "the two near boxes and the near balls";
        EXPECT_EQ(fogWhereReached.pixels, fogEverywhere.pixels);

        environment.SetFog(false, kHorizon, 8.0f, 20.0f);
        const Image noFog = Draw();
        EXPECT_EQ(renderer->LastFrameStats().withoutFog, 5);
        renderer->Settings().fogOnlyWhereReached = false;
        const Image noFogEverywhere = Draw();
        EXPECT_EQ(noFog.pixels, noFogEverywhere.pixels);
        EXPECT_NE(noFog.pixels, fogEverywhere.pixels) << "the fog shows on the long box";
        environment.SetFog(true, kHorizon, 8.0f, 20.0f);
    }
}

}  // namespace
}  // namespace engine
