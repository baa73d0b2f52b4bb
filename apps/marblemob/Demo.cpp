/*
 * Builds a self-running showcase: a tower of 2,000 balls runs down a track, loses some of them to
 * a wall, passes a pair of gates and stops short of a jointed figure. BuildDemoScene lays
 * everything out once; after that the small components here drive it from the frame and trigger
 * callbacks. They work together through shared z constants, the "BodyPart" tag and Refs that
 * BuildDemoScene fills in after the objects exist. The figure is kicked by the clock, not by the
 * rig's arrival, and the camera then leaves the rig for it.
 */
#include "apps/marblemob/Demo.h"

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/app/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterJoint.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/BlobShadow.h"
#include "engine/render/Camera.h"
#include "engine/render/DirectionalLight.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFactory.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderEnvironment.h"
#include "engine/render/TextMesh.h"
#include "engine/render/gl/GlRenderer.h"
#include "engine/tween/TweenManager.h"

#include <glm/gtc/quaternion.hpp>

#include <array>
#include <cmath>
#include <vector>

namespace marblemob {
namespace {

// Multiplied, these give the ball count: 20 × 100 = 2,000 objects, each with its own renderer,
// collider and glide tween, so raising either one adds cost quickly.
constexpr int kBones = 20;
constexpr int kBallsPerBone = 100;
constexpr float kBallRadius = 0.09f;
constexpr float kRunSpeed = 6.0f;
// The rig starts at z 0, so at 6 units a second it gets here after about 2.3 s, when the balls'
// glides (1.6 s at most) have ended.
constexpr float kWallZ = 14.0f;
// Shared by the figure's position, the runner's stop 3 units before it and the chequered finish,
// so the three move together when this changes.
constexpr float kRagdollZ = 40.0f;
// In seconds of game time. By then the rig has run about 4 × 6 = 24 units, which puts it at the
// gates, well short of the figure.
constexpr float kLaunchTime = 4.0f;

/// Runs the rig down the track until it reaches the ragdoll.
class DemoRunner final : public engine::Component {
public:
    // The position is tested before the step, so the rig can pass z 37 by less than one frame's
    // travel: 0.1 units at 60 frames a second.
    void Update() override {
        auto& transform = GetTransform();
        if (transform.Position().z < kRagdollZ - 3.0f) {
            transform.Translate({0.0f, 0.0f, kRunSpeed * GetWorld().GetTime().DeltaTime()});
        }
    }
};

/// Knocks every ball that touches it off its bone: the ball leaves the rig and falls as a body.
class KnockOffWall final : public engine::Component {
public:
    // Only balls still hanging on a bone count. A loose ball has no parent, so touching the wall
    // again neither gives it a second Rigidbody nor counts it twice.
    void OnTriggerEnter(engine::Collider& other) override {
        auto& ball = other.GetGameObject();
        if (!ball.CompareTag("BodyPart") || ball.GetTransform().Parent() == nullptr) {
            return;
        }
        // Detached before it gets a body, so that the bones' animation and the run no longer carry
        // the ball while physics moves it.
        ball.GetTransform().SetParent(nullptr, true);
        // On the rig the ball only detects overlaps. A trigger gives no contact response, so as a
        // loose body it has to become solid to land on anything.
        other.SetIsTrigger(false);
        auto& body = ball.AddComponent<engine::Rigidbody>();
        body.SetMass(0.05f);
        auto& random = GetWorld().GetRandom();
        // Scatters the balls to both sides and always upwards. The z range leans backwards, so
        // most fall behind the running rig instead of flying along with it.
        body.SetVelocity({random.Range(-3.0f, 3.0f), random.Range(1.0f, 4.0f), random.Range(-2.0f, 1.0f)});
        ++_knocked;
    }
    [[nodiscard]] int Knocked() const { return _knocked; }

private:
    // Counts balls, not contacts, since each can be knocked off once.
    int _knocked = 0;
};

/// Keeps the camera behind and above its target, looking at it.
class FollowCamera final : public engine::Component {
public:
    // May be empty or changed at any time: without a target the camera stays where it is, and a
    // new one is approached smoothly.
    engine::Ref<engine::Transform> target;
    glm::vec3 offset{0.0f, 7.0f, -15.0f};

    // Works in the late step so that it follows where the target has got to in this frame, after
    // the Update calls have moved it.
    void LateUpdate() override {
        auto* followed = target.Get();
        if (followed == nullptr) {
            return;
        }
        const glm::vec3 focus = followed->Position();
        const glm::vec3 wanted = focus + offset;
        auto& transform = GetTransform();
        // The exponential makes the easing independent of the frame rate. One step at 30 frames a
        // second covers 1 - e^-0.2 = 18% of the gap, the same as two steps of 9.5% at 60. The
        // result stays below 1, so the camera does not overshoot.
        const float blend = 1.0f - std::exp(-6.0f * GetWorld().GetTime().DeltaTime());
        transform.SetPosition(glm::mix(transform.Position(), wanted, blend));
        // The camera looks along its +z.
        transform.SetRotation(
            glm::quatLookAtLH(glm::normalize(focus - transform.Position()), glm::vec3(0, 1, 0)));
    }
};

/// At its time, kicks the ragdoll down the track and hands the camera over to it.
class RagdollLauncher final : public engine::Component {
public:
    engine::Ref<engine::Rigidbody> pelvis;
    engine::Ref<FollowCamera> camera;

    // Waits for both the time and a living pelvis, then acts once. The check also covers frames
    // before the pelvis has been assigned.
    void Update() override {
        if (_launched || GetWorld().GetTime().GameTime() < kLaunchTime || !pelvis) {
            return;
        }
        _launched = true;
        // The pelvis weighs 3, so the impulse alone is worth a speed of 3 upwards and about 8.7
        // forwards; the joints then share it with the other parts.
        pelvis->AddForce({0.0f, 9.0f, 26.0f}, engine::ForceMode::Impulse);
        if (camera) {
            // Swapping target and offset is enough for the handover: FollowCamera blends from its
            // present position, so the view glides to the figure instead of cutting.
            camera->target = engine::Ref<engine::Transform>(&pelvis->GetTransform());
            camera->offset = {6.0f, 4.0f, -9.0f};
        }
        engine::Log::Info("Demo: ragdoll launched");
    }

private:
    bool _launched = false;
};

// Each call makes a new material. Objects given the same pointer share it, so a later colour
// change shows on all of them.
std::shared_ptr<engine::Material> ToonMaterial(const engine::Color& main, const engine::Color& shade) {
    auto material = std::make_shared<engine::Material>(engine::ShaderKind::Toon, "DemoToon");
    material->SetColor("_Color", main);
    material->SetColor("_SColor", shade);
    return material;
}

/// The bright look of props: toon tones with a highlight band and a rim of light.
std::shared_ptr<engine::Material> RampMaterial(const engine::Color& main, const engine::Color& shade) {
    auto material = std::make_shared<engine::Material>(engine::ShaderKind::Ramp, "DemoRamp");
    material->SetColor("_Color", main);
    material->SetColor("_SColor", shade);
    return material;
}

// Has no shade colour. Callers that want flat colour take this material and switch its shader to
// Unlit afterwards.
std::shared_ptr<engine::Material> LitMaterial(const engine::Color& color) {
    auto material = std::make_shared<engine::Material>(engine::ShaderKind::Lit, "DemoLit");
    material->SetColor("_Color", color);
    return material;
}

// Makes an unrotated, purely visible object at the root; the quaternion is given w first, so it is
// the identity. No collider is added, so whatever should be touched needs one from the caller.
engine::GameObject& Solid(engine::World& world, const char* name, std::shared_ptr<engine::Mesh> mesh,
                          const glm::vec3& position, const glm::vec3& scale,
                          std::shared_ptr<engine::Material> material) {
    auto& object = world.CreateObject(name);
    object.GetTransform().SetLocalPose(position, glm::quat(1, 0, 0, 0), scale);
    auto& renderer = object.AddComponent<engine::MeshRenderer>();
    renderer.SetMesh(std::move(mesh));
    renderer.SetSharedMaterial(std::move(material));
    return object;
}

engine::GameObject& Solid(engine::World& world, const char* name, engine::MeshShape shape,
                          const glm::vec3& position, const glm::vec3& scale,
                          std::shared_ptr<engine::Material> material) {
    return Solid(world, name, engine::MeshFactory::Builtin(shape), position, scale, std::move(material));
}

// Adds a component on every call, so call it once per object. Callers fetch that BlobShadow
// straight afterwards for further settings.
void Shadow(engine::GameObject& object, float radius, float opacity = 0.4f) {
    auto& shadow = object.AddComponent<engine::BlobShadow>();
    shadow.SetRadius(radius);
    shadow.SetOpacity(opacity);
}

void Label(engine::World& world, const char* text, const glm::vec3& position, float size,
           const engine::Color& color) {
    auto& object = world.CreateObject(std::string("Label ") + text);
    object.GetTransform().SetPosition(position);
    auto& label = object.AddComponent<engine::TextMesh>();
    label.SetText(text);
    label.SetSize(size);
    label.SetTextColor(color);
    label.SetAlignment(engine::TextAlignment::Center);
    // Numbers face the player and stay readable over the crowd.
    label.SetBillboard(true);
    label.SetOnTop(true);
}

/// The ground and its edges, on the "Ground" layer: a bright track on a grass field, rounded
/// borders, lane arrows, a start line and a chequered finish, cones along the sides.
void BuildTrack(engine::World& world) {
    Solid(world, "Field", engine::MeshShape::Plane, {0.0f, -0.6f, 40.0f}, {12.0f, 1.0f, 16.0f},
          LitMaterial({0.45f, 0.78f, 0.42f, 1.0f}));
    // Centred at -0.25 and 0.5 thick, so the running surface is exactly y 0, the height the props
    // and markings are placed against. It spans x -4 to 4 and z -15 to 75.
    auto& ground = Solid(world, "Track", engine::MeshFactory::RoundedBox({1.0f, 1.0f, 1.0f}, 0.02f, 2),
                         {0.0f, -0.25f, 30.0f}, {8.0f, 0.5f, 90.0f},
                         RampMaterial({0.96f, 0.84f, 0.66f, 1.0f}, {0.80f, 0.62f, 0.50f, 1.0f}));
    ground.SetLayer(engine::LayerMask::kGround);
    // The size is in local space and the object's scale stretches it, so a unit box fits the
    // visible track. The same holds for the wall and the figure's parts.
    ground.AddComponent<engine::BoxCollider>().SetSize({1.0f, 1.0f, 1.0f});

    auto border = RampMaterial({1.0f, 0.45f, 0.55f, 1.0f}, {0.78f, 0.22f, 0.38f, 1.0f});
    // Modelled at full length and placed at scale 1: stretching a unit box to 90 units would pull
    // its rounded edges out of shape.
    auto borderMesh = engine::MeshFactory::RoundedBox({0.5f, 0.5f, 90.0f}, 0.2f, 3);
    for (const float side : {-4.15f, 4.15f}) {
        Solid(world, "Border", borderMesh, {side, 0.1f, 30.0f}, glm::vec3(1.0f), border);
    }
    auto marks = LitMaterial({1.0f, 1.0f, 1.0f, 1.0f});
    marks->SetShader(engine::ShaderKind::Unlit);
    marks->SetColor("_Color", {1.0f, 0.97f, 0.92f, 1.0f});
    auto arrow = engine::MeshFactory::Arrow(1.4f, 0.9f, 0.02f);
    for (int i = 0; i < 9; ++i) {
        for (const float lane : {-2.0f, 2.0f}) {
            Solid(world, "LaneArrow", arrow, {lane, 0.0f, -4.0f + 8.0f * static_cast<float>(i)},
                  glm::vec3(1.0f), marks);
        }
    }
    // The top lies 0.02 above the track, so that the marking does not flicker against the surface.
    // The finish squares use the same height.
    Solid(world, "StartLine", engine::MeshShape::Box, {0.0f, 0.01f, -2.0f}, {8.0f, 0.02f, 0.35f}, marks);
    auto dark = LitMaterial({0.15f, 0.15f, 0.22f, 1.0f});
    dark->SetShader(engine::ShaderKind::Unlit);
    // The rows are centred on z 36 and 37 and the eight columns on x -3.5 to 3.5, covering the
    // track's full width. Odd and even sums of row and column alternate the two colours.
    for (int row = 0; row < 2; ++row) {
        for (int column = 0; column < 8; ++column) {
            Solid(world, "Finish", engine::MeshShape::Box,
                  {-3.5f + static_cast<float>(column), 0.01f,
                   kRagdollZ - 4.0f + 1.0f * static_cast<float>(row)},
                  {1.0f, 0.02f, 1.0f}, (row + column) % 2 == 0 ? marks : dark);
        }
    }
    auto cone = RampMaterial({1.0f, 0.6f, 0.1f, 1.0f}, {0.85f, 0.3f, 0.05f, 1.0f});
    for (int i = 0; i < 6; ++i) {
        for (const float side : {-5.2f, 5.2f}) {
            auto& prop = Solid(world, "Cone", engine::MeshShape::Cone,
                               {side, 0.0f, 4.0f + 9.0f * static_cast<float>(i)}, {0.8f, 1.2f, 0.8f}, cone);
            prop.GetTransform().SetPosition({side, -0.0f, prop.GetTransform().Position().z});
            Shadow(prop, 0.7f, 0.3f);
            // The cones stand beside the track, so their shadows belong on the field at -0.6 and
            // not at the track's height of 0.
            prop.GetComponent<engine::BlobShadow>()->SetGroundHeight(-0.6f);
        }
    }
}

/// A column of bones animated by the sway clip, carrying 2,000 balls that glide in from a scatter.
engine::GameObject* BuildRig(engine::Engine& engine, engine::World& world) {
    // Loaded before anything is created, so a missing controller leaves no half-built rig behind;
    // the null result makes BuildDemoScene fail.
    auto controller = engine.GetResources().Load<engine::AnimatorController>("Demo/Rig");
    if (!controller) {
        engine::Log::Error("Demo: the rig's controller \"Demo/Rig\" is missing");
        return nullptr;
    }
    auto& rig = world.CreateObject("Rig");
    rig.GetTransform().SetPosition({0.0f, 0.6f, 0.0f});
    rig.AddComponent<DemoRunner>();
    rig.AddComponent<engine::Animator>().SetController(controller);

    // The asset is optional, unlike the controller: without it a plain blue toon material stands
    // in.
    auto ballMaterial = engine.GetResources().Load<engine::Material>("BallMats/Ball_Blue");
    if (!ballMaterial) {
        ballMaterial = ToonMaterial({0.23f, 0.48f, 1.0f, 1.0f}, {0.11f, 0.23f, 0.55f, 1.0f});
    }
    auto ballMesh = engine::MeshFactory::Builtin(engine::MeshShape::Sphere);
    auto& random = world.GetRandom();
    auto& tweens = engine.Tweens();

    // Each bone hangs on the one before, so a bone's turn carries everything above it and the sway
    // adds up towards the top.
    engine::Transform* parent = &rig.GetTransform();
    for (int b = 0; b < kBones; ++b) {
        auto& bone = world.CreateObject("Bone" + std::to_string(b), parent);
        bone.GetTransform().SetLocalPosition({0.0f, b == 0 ? 0.0f : 0.3f, 0.0f});
        // The radius swings between about 0.1 and 0.6 up the column: bone 3 gets 0.35 + 0.25 ×
        // sin(1.35) = 0.59, bone 10 only 0.11. This gives the tower its waist.
        const float bulge = 0.35f + 0.25f * std::sin(static_cast<float>(b) * 0.45f);
        for (int i = 0; i < kBallsPerBone; ++i) {
            // A slot on a ring of the bone's bulge; the ball starts scattered and glides to it.
            const float angle = random.Range(0.0f, 6.2831853f);
            // Half the 0.3 spacing of the bones each way, so neighbouring bands of balls meet
            // without gaps.
            const float height = random.Range(-0.15f, 0.15f);
            const glm::vec3 slot{bulge * std::cos(angle), height, bulge * std::sin(angle)};
            auto& ball = world.CreateObject("Ball", &bone.GetTransform());
            ball.SetTag("BodyPart");
            ball.SetLayer(engine::LayerMask::kBodyPart);
            // The scatter is relative to the bone, so the cloud travels with the rig while it
            // gathers. It starts 2 to 6 units above the slots and mostly behind them.
            ball.GetTransform().SetLocalPose(
                slot +
                    glm::vec3(random.Range(-4.0f, 4.0f), random.Range(2.0f, 6.0f), random.Range(-6.0f, 2.0f)),
                glm::quat(1, 0, 0, 0), glm::vec3(kBallRadius * 2.0f));
            auto& renderer = ball.AddComponent<engine::MeshRenderer>();
            renderer.SetMesh(ballMesh);
            renderer.SetSharedMaterial(ballMaterial);
            auto& collider = ball.AddComponent<engine::SphereCollider>();
            collider.SetRadius(0.5f);  // in the ball's local space, scaled to its radius
            // As triggers the packed balls can overlap without pushing each other apart.
            // KnockOffWall turns this off for the ones it frees.
            collider.SetIsTrigger(true);
            // Writes the local position, so it must end before a ball loses its parent. The
            // longest glide lasts 1.6 s, when the rig is near z 9.6 and the wall still lies ahead.
            tweens.MoveLocal(ball.GetTransform(), slot, random.Range(0.8f, 1.6f))
                .SetEase(engine::Ease::InOutExpo);
        }
        parent = &bone.GetTransform();
    }
    return &rig;
}

/// A pair of gates across the track, as a level shows them: glassy panels on rounded posts with
/// their numbers above, and a ring over the better one.
void BuildGates(engine::World& world) {
    // The gates are scenery: nothing here has a collider, so the rig runs through them and the
    // ball count does not change.
    constexpr float kGateZ = 24.0f;
    auto post = RampMaterial({1.0f, 1.0f, 1.0f, 1.0f}, {0.72f, 0.76f, 0.86f, 1.0f});
    auto postMesh = engine::MeshFactory::RoundedBox({0.35f, 3.2f, 0.35f}, 0.12f, 3);
    struct Gate {
        float x;
        const char* text;
        engine::Color panel;
    };
    const std::array<Gate, 2> gates{
        {{-2.0f, "+20", {0.2f, 0.75f, 1.0f, 0.45f}}, {2.0f, "x2", {0.3f, 0.95f, 0.45f, 0.45f}}}};
    for (const auto& gate : gates) {
        // Posts at 1.85 to either side of a gate centred on 2 stand at 0.15 and 3.85, so the two
        // gates fill the track side by side.
        for (const float side : {-1.85f, 1.85f}) {
            auto& pillar =
                Solid(world, "GatePost", postMesh, {gate.x + side, 1.6f, kGateZ}, glm::vec3(1.0f), post);
            Shadow(pillar, 0.35f, 0.35f);
        }
        auto glass = LitMaterial(gate.panel);
        glass->SetShader(engine::ShaderKind::Unlit);
        Solid(world, "GatePanel", engine::MeshShape::Box, {gate.x, 1.5f, kGateZ}, {3.5f, 3.0f, 0.08f}, glass);
        Label(world, gate.text, {gate.x, 3.9f, kGateZ}, 1.5f, engine::Color::White());
    }
    // The x of 2 repeats that of the "x2" gate in the table above; move or reorder the gates and
    // this has to follow by hand.
    auto& ring = Solid(world, "Ring", engine::MeshShape::Torus, {2.0f, 5.4f, kGateZ}, glm::vec3(1.2f),
                       RampMaterial({1.0f, 0.82f, 0.15f, 1.0f}, {0.9f, 0.5f, 0.05f, 1.0f}));
    ring.GetTransform().SetEulerAngles({90.0f, 0.0f, 0.0f});
}

/// Ten bodies joined into a figure, standing on the track ahead of the rig.
engine::Rigidbody* BuildRagdoll(engine::World& world) {
    auto material = ToonMaterial({1.0f, 0.42f, 0.30f, 1.0f}, {0.55f, 0.16f, 0.10f, 1.0f});
    struct Part {
        const char* name;
        glm::vec3 position;
        glm::vec3 size;
        // Index of the row this part is jointed to, or -1 for the root. It must point to an
        // earlier row, because that body has to exist when the joint is made.
        int parent;
    };
    const std::array<Part, 10> parts{{
        {"Pelvis", {0.0f, 1.0f, 0.0f}, {0.5f, 0.3f, 0.3f}, -1},
        {"Chest", {0.0f, 1.45f, 0.0f}, {0.6f, 0.5f, 0.32f}, 0},
        {"Head", {0.0f, 1.95f, 0.0f}, {0.32f, 0.32f, 0.32f}, 1},
        {"ArmL", {-0.5f, 1.55f, 0.0f}, {0.36f, 0.14f, 0.14f}, 1},
        {"ForearmL", {-0.86f, 1.55f, 0.0f}, {0.34f, 0.12f, 0.12f}, 3},
        {"ArmR", {0.5f, 1.55f, 0.0f}, {0.36f, 0.14f, 0.14f}, 1},
        {"ForearmR", {0.86f, 1.55f, 0.0f}, {0.34f, 0.12f, 0.12f}, 5},
        {"ThighL", {-0.15f, 0.62f, 0.0f}, {0.16f, 0.42f, 0.16f}, 0},
        {"ThighR", {0.15f, 0.62f, 0.0f}, {0.16f, 0.42f, 0.16f}, 0},
        {"Shin", {0.0f, 0.22f, 0.0f}, {0.42f, 0.3f, 0.16f}, 0},
    }};
    // Filled in step with the table, so that a parent index works for both: ForearmL has parent 3
    // and finds ArmL's body at bodies[3].
    std::vector<engine::Rigidbody*> bodies;
    for (const auto& part : parts) {
        // The name is compared as a std::string because comparing two char pointers would test
        // addresses and not the text.
        auto& object =
            Solid(world, part.name,
                  part.name == std::string("Head") ? engine::MeshShape::Sphere : engine::MeshShape::Box,
                  part.position + glm::vec3(0.0f, 0.0f, kRagdollZ), part.size, material);
        object.AddComponent<engine::BoxCollider>().SetSize({1.0f, 1.0f, 1.0f});
        Shadow(object, 0.45f, 0.3f);
        auto& body = object.AddComponent<engine::Rigidbody>();
        // The root is three times as heavy as any limb; with nine parts of mass 1 the figure
        // weighs 12.
        body.SetMass(part.parent < 0 ? 3.0f : 1.0f);
        if (part.parent >= 0) {
            auto& joint = object.AddComponent<engine::CharacterJoint>();
            joint.SetConnectedBody(bodies[static_cast<std::size_t>(part.parent)]);
            // The joint turns about the part's own centre, not about the edge where it meets its
            // parent.
            joint.SetAnchor({0.0f, 0.0f, 0.0f});
            joint.SetLimits(40.0f, 40.0f, 30.0f);
        }
        bodies.push_back(&body);
    }
    // The first row is the pelvis, the body that RagdollLauncher kicks, so it has to stay first.
    return bodies.front();
}

}  // namespace

// Returns false only when the rig cannot be built. The scene is then already active and holds the
// camera, sky, sun and track, but none of the later props.
bool BuildDemoScene(engine::Engine& engine) {
    auto& world = engine.GetWorld();
    auto& scene = world.CreateScene("Demo");
    // Made active before the first object, since CreateObject is not told which scene to use.
    world.SetActiveScene(scene);

    auto& cameraObject = world.CreateObject("Main Camera");
    cameraObject.SetTag("MainCamera");
    cameraObject.GetTransform().SetPosition({0.0f, 7.0f, -15.0f});
    auto& camera = cameraObject.AddComponent<engine::Camera>();
    camera.SetFieldOfView(60.0f);
    camera.SetBackgroundColor({0.53f, 0.74f, 0.92f, 1.0f});
    camera.SetClearFlags(engine::CameraClear::Sky);
    // The engine can run without a renderer, and the scene is built all the same.
    if (engine.Renderer() != nullptr) {
        engine.Renderer()->Settings().samples = 4;  // smooth edges, in the window and in screenshots
    }
    auto& environment = world.CreateObject("Environment").AddComponent<engine::RenderEnvironment>();
    const engine::Color horizon{0.80f, 0.91f, 1.0f, 1.0f};
    environment.SetSky({0.33f, 0.60f, 0.98f, 1.0f}, horizon);
    // The fog takes the sky's horizon colour, so the far end of the track fades into the sky
    // without a visible edge.
    environment.SetFog(true, horizon, 35.0f, 90.0f);
    auto& follow = cameraObject.AddComponent<FollowCamera>();

    auto& sun = world.CreateObject("Sun");
    sun.GetTransform().SetEulerAngles({50.0f, -30.0f, 0.0f});
    sun.AddComponent<engine::DirectionalLight>();

    BuildTrack(world);
    auto* rig = BuildRig(engine, world);
    if (rig == nullptr) {
        return false;
    }
    // Set only now because the camera was made before the rig. The camera already stands close to
    // its offset from the rig, so the first frames show no long glide.
    follow.target = engine::Ref<engine::Transform>(&rig->GetTransform());
    // One soft blob under the whole crowd, not one per ball.
    Shadow(*rig, 1.1f, 0.45f);
    rig->GetComponent<engine::BlobShadow>()->SetFadeHeight(8.0f);
    BuildGates(world);

    // Covers x 0.5 to 3.5 while the rig runs along x 0, so it shaves balls off one side only. Its
    // top at y 4 also leaves the upper bones alone.
    auto& wall = Solid(world, "KnockOffWall", engine::MeshShape::Box, {2.0f, 2.0f, kWallZ},
                       {3.0f, 4.0f, 0.4f}, LitMaterial({0.95f, 0.35f, 0.35f, 0.55f}));
    auto& wallTrigger = wall.AddComponent<engine::BoxCollider>();
    wallTrigger.SetSize({1.0f, 1.0f, 1.0f});
    // As a trigger the wall reports the balls without stopping them.
    wallTrigger.SetIsTrigger(true);
    wall.AddComponent<KnockOffWall>();
    Shadow(wall, 1.8f, 0.3f);
    // Fixed text: how many balls really come off depends on which of them touch the wall.
    Label(world, "-10", {2.0f, 4.6f, kWallZ}, 1.4f, engine::Color::White());

    auto& marker = Solid(world, "Marker", engine::MeshShape::Box, {-2.6f, 1.0f, 9.0f}, {0.8f, 0.8f, 0.8f},
                         ToonMaterial({1.0f, 0.85f, 0.2f, 1.0f}, {0.6f, 0.45f, 0.05f, 1.0f}));
    Shadow(marker, 0.7f, 0.4f);
    // Both tweens loop without end on one object but write different things, height and rotation,
    // so they do not disturb each other. A rise takes 0.8 s and a half turn 1.6 s.
    engine.Tweens()
        .MoveLocalY(marker.GetTransform(), 2.2f, 0.8f)
        .SetEase(engine::Ease::InOutExpo)
        .SetLoops(-1, engine::LoopType::Yoyo);
    engine.Tweens()
        .RotateLocal(marker.GetTransform(), {0.0f, 180.0f, 0.0f}, 1.6f)
        .SetLoops(-1, engine::LoopType::Yoyo);

    auto* pelvis = BuildRagdoll(world);
    // The launcher sits on an object of its own, and its references are filled in here, once both
    // the figure and the follow camera exist.
    auto& launcher = world.CreateObject("RagdollLauncher").AddComponent<RagdollLauncher>();
    launcher.pelvis = engine::Ref<engine::Rigidbody>(pelvis);
    launcher.camera = engine::Ref<FollowCamera>(&follow);
    engine::Log::Info("Demo: {} balls on a rig of {} bones", kBones * kBallsPerBone, kBones);
    return true;
}

}  // namespace marblemob
