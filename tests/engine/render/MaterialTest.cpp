/*
 * Checks that renderers share one material until one of them asks for its own copy, and that
 * materials and renderer fields read from JSON are taken over or refused with a logged reason. The
 * fixture cases put balls on one shared Toon material, change it through the shared pointer or
 * through GetMaterial, and read back what each renderer then sees. The file and field cases need
 * an order of calls: the render asset kinds are registered before a material is asked for, and a
 * LogCapture is opened before the call whose message it must hold.
 */
#include "engine/core/FieldReader.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFactory.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderTypes.h"

#include <gtest/gtest.h>

#include <string>

namespace engine {
namespace {

const Color kGreen{0.1f, 0.9f, 0.2f, 1.0f};

class MaterialTest : public ::testing::Test {
protected:
    MaterialTest() { world.CreateScene("Test"); }

    // Makes a new object on each call. Tests keep the returned reference while they add more
    // balls, so adding objects must not move the renderers made earlier.
    MeshRenderer& Ball(const std::shared_ptr<Material>& material) {
        auto& renderer = world.CreateObject("Ball").AddComponent<MeshRenderer>();
        renderer.SetMesh(MeshFactory::Builtin(MeshShape::Sphere));
        renderer.SetSharedMaterial(material);
        return renderer;
    }

    World world;
    // No colour is set here, so the main colour reads as white until a test sets _Color; the white
    // expectations below rest on that. Each test gets a fresh fixture and with it an unchanged
    // material.
    std::shared_ptr<Material> shared = std::make_shared<Material>(ShaderKind::Toon, "Balls");
};

TEST_F(MaterialTest, ChangingASharedMaterialChangesEveryRendererThatSharesIt) {
    auto& first = Ball(shared);
    auto& second = Ball(shared);
    // Set only after both renderers were given the material: a renderer that copied it in
    // SetSharedMaterial would miss these colours.
    shared->SetColor("_Color", kGreen);
    shared->SetColor("_SColor", Color::Black());
    EXPECT_EQ(first.SharedMaterial()->GetColor("_Color"), kGreen);
    EXPECT_EQ(second.SharedMaterial()->GetColor("_SColor"), Color::Black());
    // A ball given the material later sees the colours too.
    EXPECT_EQ(Ball(shared).SharedMaterial()->MainColor(), kGreen);
}

TEST_F(MaterialTest, AnOwnInstanceIsCopiedOnceAndChangesOnlyItsRenderer) {
    // Set before the instance is made, so that the copy can be seen to take over the float as well
    // as the name and the shader.
    shared->SetFloat("_Threshold", 0.3f);
    auto& own = Ball(shared);
    auto& other = Ball(shared);
    ASSERT_FALSE(own.HasOwnMaterial());

    // This call makes the copy. From here on SharedMaterial of this renderer returns the instance
    // and no longer the material it was given.
    Material& instance = own.GetMaterial();
    EXPECT_TRUE(own.HasOwnMaterial());
    // Addresses are compared, not values: a copy made on every call would lose the changes made
    // through an earlier reference.
    EXPECT_EQ(&own.GetMaterial(), &instance);
    EXPECT_NE(own.SharedMaterial(), shared);
    EXPECT_EQ(instance.MaterialName(), "Balls (Instance)");
    EXPECT_EQ(instance.Shader(), ShaderKind::Toon);
    EXPECT_FLOAT_EQ(instance.GetFloat("_Threshold"), 0.3f);

    instance.SetColor("_Color", kGreen);
    EXPECT_EQ(other.SharedMaterial()->MainColor(), Color::White());
    EXPECT_EQ(shared->MainColor(), Color::White());
    // Later changes of the shared material no longer reach the instance.
    shared->SetColor("_Color", Color::Black());
    EXPECT_EQ(own.SharedMaterial()->MainColor(), kGreen);
}

TEST_F(MaterialTest, SettingASharedMaterialDropsTheOwnInstance) {
    auto& renderer = Ball(shared);
    renderer.GetMaterial().SetColor("_Color", kGreen);
    // The pointer passed is the one the instance was copied from. It must still replace the
    // instance and not be skipped as already set.
    renderer.SetSharedMaterial(shared);
    EXPECT_FALSE(renderer.HasOwnMaterial());
    EXPECT_EQ(renderer.SharedMaterial(), shared);
    // Asked again, it makes a fresh instance from the shared material.
    Material& fresh = renderer.GetMaterial();
    EXPECT_EQ(&fresh, renderer.SharedMaterial().get());
    EXPECT_NE(renderer.SharedMaterial(), shared);
    // White, not green: the colour set on the dropped instance must not come back with the new
    // one.
    EXPECT_EQ(fresh.MainColor(), Color::White());
}

TEST_F(MaterialTest, UnknownPropertiesReadAsDefaults) {
    EXPECT_FALSE(shared->HasColor("_Tint"));
    // A missing colour reads as white, while a missing float reads as the fallback the caller
    // passes, here 0.5.
    EXPECT_EQ(shared->GetColor("_Tint"), Color::White());
    EXPECT_FLOAT_EQ(shared->GetFloat("_XOffset", 0.5f), 0.5f);
    shared->SetFloat("_XOffset", 1.08f);
    EXPECT_TRUE(shared->HasFloat("_XOffset"));
    EXPECT_FLOAT_EQ(shared->GetFloat("_XOffset"), 1.08f);
}

TEST(MaterialFile, LoadsByNameThroughTheResources) {
    MainThreadQueue completions;
    Resources resources(std::string(MARBLEMOB_TEST_ASSETS) + "/render", completions);
    RegisterRenderAssetKinds(resources);
    LogCapture capture;
    auto all = resources.LoadAll<Material>("Mats/");
    auto red = resources.Load<Material>("Mats/Red");
    ASSERT_NE(red, nullptr);
    EXPECT_EQ(red->MaterialName(), "Red");
    EXPECT_EQ(red->Shader(), ShaderKind::Toon);
    EXPECT_EQ(red->GetColor("_Color"), (Color{1.0f, 0.2f, 0.2f, 1.0f}));
    // The file's channel is a byte scaled to the range 0 to 1, so 128 becomes about 0.50196; the
    // tolerance absorbs the rounding of the division.
    EXPECT_NEAR(red->GetColor("_SColor").r, 128.0f / 255.0f, 1e-6f);
    EXPECT_FLOAT_EQ(red->GetFloat("_Threshold"), 0.2f);
    EXPECT_EQ(all.size(), 2u);  // the broken file is left out, and said so
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "Broken.mat"));
}

TEST(MaterialFile, BadFilesAreRefusedWithAReason) {
    struct Case {
        const char* json;
        const char* fragment;
    };
    // Each text is paired with a piece of the message it must cause. The three bad colours fail in
    // different ways: two channels only, five hex digits, and six characters that are not all hex
    // digits. Valid JSON that is an array gets the same reason as text that is no JSON at all.
    const Case cases[] = {
        {"[1, 2]", "is not a JSON object"},
        {"{\"shader\": \"Glass\"}", "unknown shader"},
        {"{\"colors\": {\"_Color\": [1, 2]}}", "colour '_Color'"},
        {"{\"colors\": {\"_Color\": \"#12345\"}}", "colour '_Color'"},
        {"{\"colors\": {\"_Color\": \"#GG0000\"}}", "colour '_Color'"},
        {"{\"floats\": {\"_Threshold\": \"high\"}}", "float '_Threshold'"},
        {"{\"colors\": 3}", "\"colors\" must be an object"},
        {"not json", "is not a JSON object"},
    };
    for (const auto& testCase : cases) {
        // A new capture for each case, so that a message logged by an earlier case cannot satisfy
        // this one.
        LogCapture capture;
        EXPECT_EQ(Material::Parse(testCase.json, "case.mat"), nullptr) << testCase.json;
        EXPECT_TRUE(capture.Contains(LogLevel::Error, testCase.fragment)) << testCase.json;
        EXPECT_TRUE(capture.Contains(LogLevel::Error, "case.mat")) << testCase.json;
    }
}

TEST(MeshRendererFields, SceneFieldsNameAShapeAndASharedMaterialResource) {
    MainThreadQueue completions;
    Resources resources(std::string(MARBLEMOB_TEST_ASSETS) + "/render", completions);
    RegisterRenderAssetKinds(resources);
    World world;
    world.CreateScene("Test");
    auto& first = world.CreateObject("A").AddComponent<MeshRenderer>();
    auto& second = world.CreateObject("B").AddComponent<MeshRenderer>();
    // Both readers get the same fields, so the two renderers must end up with the very same
    // material object, the one the resources also hand out by name.
    const auto fields = nlohmann::json::parse(R"({"mesh": "Capsule", "material": {"resource": "Mats/Red"}})");
    FieldReader firstReader(fields, nullptr, &resources, "A");
    first.ReadFields(firstReader);
    FieldReader secondReader(fields, nullptr, &resources, "B");
    second.ReadFields(secondReader);
    ASSERT_NE(first.GetMesh(), nullptr);
    EXPECT_EQ(first.GetMesh()->Shape(), MeshShape::Capsule);
    EXPECT_EQ(first.SharedMaterial(), resources.Load<Material>("Mats/Red"));
    EXPECT_EQ(first.SharedMaterial(), second.SharedMaterial());

    LogCapture capture;
    const auto bad = nlohmann::json::parse(R"({"mesh": "Teapot"})");
    FieldReader badReader(bad, nullptr, &resources, "C");
    first.ReadFields(badReader);
    // The renderer held the capsule until now. An unknown name must clear it, not leave the old
    // mesh in place.
    EXPECT_EQ(first.GetMesh(), nullptr);
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "unknown mesh 'Teapot'"));
}

}  // namespace
}  // namespace engine
