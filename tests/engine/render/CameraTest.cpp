/*
 * Checks the camera's projection, the choice of the main camera and the limits on its settings.
 * Each test adds cameras to the one scene of a fresh world, and the camera takes its position and
 * direction from the transform of its object.
 */
#include "engine/core/World.h"
#include "engine/render/Camera.h"

#include <glm/trigonometric.hpp>
#include <gtest/gtest.h>

#include <cmath>

namespace engine {
namespace {

class CameraTest : public ::testing::Test {
protected:
    CameraTest() { world.CreateScene("Test"); }

    Camera& Add(const char* name, const char* tag = "Untagged") {
        auto& object = world.CreateObject(name);
        object.SetTag(tag);
        return object.AddComponent<Camera>();
    }

    World world;
};

TEST_F(CameraTest, TheFieldOfViewIsVerticalAndTheViewLooksAlongTheObjectsForward) {
    Camera& camera = Add("Main");
    camera.GetTransform().SetPosition({1.0f, 2.0f, 3.0f});
    camera.GetTransform().SetEulerAngles({0.0f, 90.0f, 0.0f});  // looks along +x
    camera.SetFieldOfView(60.0f);
    camera.SetPixelSize(540, 960);
    const float distance = 10.0f;
    // Half of the 60 degree field is 30, so at distance 10 the top edge lies 10 * tan(30°), about
    // 5.77, above the centre.
    const float edge = distance * std::tan(glm::radians(30.0f));

    const glm::vec3 ahead = camera.WorldToViewportPoint({11.0f, 2.0f, 3.0f});
    EXPECT_NEAR(ahead.x, 0.5f, 1e-4f);
    EXPECT_NEAR(ahead.y, 0.5f, 1e-4f);
    EXPECT_NEAR(ahead.z, distance, 1e-3f);
    // Half the field of view up reaches the top edge whatever the aspect.
    EXPECT_NEAR(camera.WorldToViewportPoint({11.0f, 2.0f + edge, 3.0f}).y, 1.0f, 1e-4f);
    // Turned 90 degrees to +x, the camera's right is -z.
    EXPECT_GT(camera.WorldToViewportPoint({11.0f, 2.0f, 2.0f}).x, 0.5f);
    // This point lies 10 units behind the camera, which shows as a negative depth.
    EXPECT_LT(camera.WorldToViewportPoint({-9.0f, 2.0f, 3.0f}).z, 0.0f);
}

TEST_F(CameraTest, TheMainCameraIsTheEnabledOneTaggedMainCamera) {
    EXPECT_EQ(Camera::Main(world), nullptr);
    Camera& other = Add("Other");
    // With no camera tagged MainCamera, an enabled one without the tag serves instead; disabling
    // the tagged one below brings this fallback back.
    EXPECT_EQ(Camera::Main(world), &other);
    Camera& main = Add("Main", "MainCamera");
    EXPECT_EQ(Camera::Main(world), &main);
    main.SetEnabled(false);
    EXPECT_EQ(Camera::Main(world), &other);
}

TEST_F(CameraTest, FieldOfViewAndClipPlanesStayUsable) {
    Camera& camera = Add("Main");
    camera.SetFieldOfView(0.0f);
    EXPECT_FLOAT_EQ(camera.FieldOfView(), 1.0f);
    camera.SetFieldOfView(400.0f);
    EXPECT_FLOAT_EQ(camera.FieldOfView(), 179.0f);
    // Both values are unusable and in the wrong order, yet the result must keep 0 < near < far.
    camera.SetClipPlanes(-1.0f, -5.0f);
    EXPECT_GT(camera.NearClipPlane(), 0.0f);
    EXPECT_GT(camera.FarClipPlane(), camera.NearClipPlane());
    EXPECT_FLOAT_EQ(camera.Aspect(), 1.0f);  // before any frame
}

}  // namespace
}  // namespace engine
