// Physics costs against Bullet used the plain way, in one program:
//  - trigger overlaps of many small balls riding moving bones through 50 trigger gates: our overlap
//    pass versus a btCollisionObject per ball and a ghost object per gate, with the same events;
//  - 300 knocked-off balls spawned in one frame, tumbling 3 s and given back: pooled bodies switched
//    on and off versus bodies added to and removed from the Bullet world each time.

#include "bench/BenchSmoke.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

#include <BulletCollision/CollisionDispatch/btGhostObject.h>
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <memory>
#include <random>
#include <tuple>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kGates = 50;
// Event numbering rests on this too: ball 7 on bone 3 is ball 3 × 50 + 7 = 157 in both ways, so
// both bones and balls must be made in order.
constexpr int kBallsPerBone = 50;
constexpr float kBallScale = 0.15f;  // radius 0.5 × 0.15, as the crowd's balls
// One physics step in seconds, so 50 steps make a second.
constexpr float kStep = 0.02f;

// Returns fractional seconds, the unit that SetIterationTime takes; the knock-off report
// multiplies by 1e3 for milliseconds.
double Seconds(Clock::time_point from, Clock::time_point to) {
    return std::chrono::duration<double>(to - from).count();
}

using bench::Smoke;

/// The crowd sizes of the trigger benchmarks.
void Sizes(benchmark::internal::Benchmark* benchmark) {
    // In a smoke run only the 1000-ball case is registered.
    for (const int balls : {1000, 5000, 20000}) {
        if (!Smoke() || balls == 1000) {
            benchmark->Arg(balls);
        }
    }
}

/// One trigger event: step, gate, ball.
using Event = std::tuple<int, int, int>;

// Sits on a gate and turns each trigger enter into an Event in the same numbering as
// GhostTriggers, so that the two lists can be compared directly.
class GateCounter final : public engine::Component {
public:
    void OnTriggerEnter(engine::Collider& other) override {
        if (events != nullptr) {
            // The ball's number is rebuilt from the hierarchy: its place under its bone plus 50
            // for each earlier bone. This equals its index in TrackScene::balls. A collider on
            // another layer is logged as -1, a number that the baseline does not give to a ball,
            // so it would show up as a mismatch.
            events->emplace_back(
                *step, gate,
                other.GetGameObject().Layer() == engine::LayerMask::kBodyPart
                    ? static_cast<int>(other.GetTransform().GetSiblingIndex() + kBallsPerBone * boneOf(other))
                    : -1);
        }
        ++count;
    }
    // Takes for granted that the collider's object has a parent, so it is called only after the
    // layer check has picked out a ball.
    static int boneOf(engine::Collider& other) { return other.GetTransform().Parent()->GetSiblingIndex(); }
    // Borrowed from the caller; while it is null, enters are counted but not logged.
    std::vector<Event>* events = nullptr;
    // Points at the scene's step counter, so an event carries the step being simulated. It must be
    // set before events are logged.
    const int* step = nullptr;
    int gate = 0;
    long count = 0;
};

/// A crowd of balls on bones that sway while the crowd runs down a track of gates. With colliders it
/// uses our physics; without, the baseline reads the same transforms.
struct TrackScene {
    // Declared before the physics, which is built on it, so that the physics is destroyed first.
    engine::World world;
    std::unique_ptr<engine::PhysicsWorld> physics;
    engine::GameObject* crowd = nullptr;
    std::vector<engine::Transform*> bones;
    std::vector<engine::Transform*> balls;
    std::vector<engine::Transform*> gates;
    std::vector<GateCounter*> counters;
    // The gate counters keep a pointer to this field, so a scene with colliders has to stay where
    // it was built.
    int step = 0;

    // Builds crowd, bones, balls and gates in a fixed order. The collider branches draw no random
    // numbers, so scenes with and without colliders get the same layout for the same ball count.
    TrackScene(int ballCount, bool withColliders) {
        world.CreateScene("Track", 0);
        if (withColliders) {
            physics = std::make_unique<engine::PhysicsWorld>(world);
            // Balls are not tested against each other; the baseline gets the same effect from its
            // filter groups.
            physics->IgnoreLayerCollision(engine::LayerMask::kBodyPart, engine::LayerMask::kBodyPart);
        }
        // The fixed seed makes every scene of a given size identical, which the event comparison
        // depends on.
        std::mt19937 random(7);
        std::uniform_real_distribution<float> unit(-1.0f, 1.0f);
        crowd = &world.CreateObject("Crowd");
        // Rounds up so that a partly filled last bone still exists: 1000 balls need 1049 / 50 = 20
        // bones, and 1020 balls need 21, the last holding 20.
        const int boneCount = (ballCount + kBallsPerBone - 1) / kBallsPerBone;
        for (int b = 0; b < boneCount; ++b) {
            auto& bone = world.CreateObject("Bone", &crowd->GetTransform());
            bone.GetTransform().SetLocalPosition(
                {unit(random) * 1.5f, 1.0f + unit(random), unit(random) * 1.5f});
            bones.push_back(&bone.GetTransform());
            for (int i = 0; i < kBallsPerBone && static_cast<int>(balls.size()) < ballCount; ++i) {
                auto& ball = world.CreateObject("Ball", &bone.GetTransform());
                // Balls form rings of ten, 36 degrees apart, and each further ten sit 0.1 behind.
                // Ball 23 is thus fourth in its ring (108 degrees) at z = -0.2.
                const float angle = 6.2831855f * static_cast<float>(i % 10) / 10.0f;
                ball.GetTransform().SetLocalPosition(
                    {0.3f * std::sin(angle), 0.3f * std::cos(angle), -0.1f * static_cast<float>(i / 10)});
                ball.GetTransform().SetLocalScale(glm::vec3(kBallScale));
                ball.SetLayer(engine::LayerMask::kBodyPart);
                ball.SetTag("BodyPart");
                if (withColliders) {
                    ball.AddComponent<engine::SphereCollider>().SetIsTrigger(true);
                }
                balls.push_back(&ball.GetTransform());
            }
        }
        for (int g = 0; g < kGates; ++g) {
            auto& gate = world.CreateObject("Gate");
            // Gates stand 4 apart from z = 5 to z = 201, shifted sideways by up to 3 and, below,
            // turned by up to 30 degrees, so that the overlap test has to deal with rotated boxes.
            gate.GetTransform().SetPosition({unit(random) * 3.0f, 1.0f, 5.0f + 4.0f * static_cast<float>(g)});
            gate.GetTransform().SetEulerAngles({0.0f, unit(random) * 30.0f, 0.0f});
            gates.push_back(&gate.GetTransform());
            if (withColliders) {
                auto& box = gate.AddComponent<engine::BoxCollider>();
                // Full edge lengths; the baseline's btBoxShape takes half of them (1, 1, 0.25) for
                // the same gate.
                box.SetSize({2.0f, 2.0f, 0.5f});
                box.SetIsTrigger(true);
                auto& counter = gate.AddComponent<GateCounter>();
                counter.gate = g;
                counter.step = &step;
                counters.push_back(&counter);
            }
        }
    }

    /// The animation's share of a frame: the crowd runs, the bones sway.
    void Animate() {
        // Counted before anything moves, so the first simulated step is number 1 and events logged
        // afterwards carry the number of the poses they came from.
        ++step;
        const float t = static_cast<float>(step) * kStep;
        // The crowd runs at 12 units per second, 0.24 per step, which is less than the gates'
        // depth of 0.5. It goes from z = -10 to just short of 210, past the last gate at 201, and
        // then jumps back to the start.
        crowd->GetTransform().SetPosition(
            {2.0f * std::sin(t * 0.7f), 0.0f, std::fmod(t * 12.0f, 220.0f) - 10.0f});
        for (std::size_t b = 0; b < bones.size(); ++b) {
            // Adding the bone's index to the phase keeps the bones out of step with each other, so
            // balls also move relative to the crowd.
            const float phase = t * 6.0f + static_cast<float>(b);
            bones[b]->SetLocalRotation(glm::angleAxis(0.4f * std::sin(phase), glm::vec3(1, 0, 0)));
        }
    }
};

/// Bullet the plain way: a collision object per ball, updated from its transform every step, and a
/// ghost object per gate; exact overlap from the ghosts' contact manifolds.
class GhostTriggers {
public:
    // Registers one object per ball and per gate with their starting poses. The scene is kept by
    // reference and must outlive this object.
    explicit GhostTriggers(TrackScene& scene) : _scene(scene) {
        // Bullet fills a ghost's own pair cache only through this callback. It has to be in place
        // before the ghosts are added, or their candidate lists would stay empty.
        _world.getPairCache()->setInternalGhostPairCallback(&_ghostCallback);
        // One shape serves all balls. The scale is worked into the radius (0.5 × 0.15 = 0.075)
        // because Pose passes on only position and rotation.
        _ball = std::make_unique<btSphereShape>(0.5f * kBallScale);
        _gate = std::make_unique<btBoxShape>(btVector3(1.0f, 1.0f, 0.25f));
        // Bullet rounds a box's edges by its collision margin; without one its gates are the exact
        // boxes that our pass tests.
        _gate->setMargin(0.0f);
        for (auto* transform : scene.balls) {
            auto object = std::make_unique<btCollisionObject>();
            object->setCollisionShape(_ball.get());
            object->setCollisionFlags(btCollisionObject::CF_NO_CONTACT_RESPONSE);
            object->setWorldTransform(Pose(*transform));
            // Group 2 with mask 1, against the gates' group 1 with mask 2: a pair forms only if
            // each side's mask accepts the other's group, so ball meets gate, but ball never meets
            // ball nor gate another gate.
            _world.addCollisionObject(object.get(), 2, 1);
            _balls.push_back(std::move(object));
        }
        for (std::size_t g = 0; g < scene.gates.size(); ++g) {
            auto ghost = std::make_unique<btPairCachingGhostObject>();
            ghost->setCollisionShape(_gate.get());
            ghost->setCollisionFlags(btCollisionObject::CF_NO_CONTACT_RESPONSE);
            ghost->setWorldTransform(Pose(*scene.gates[g]));
            ghost->setUserIndex(static_cast<int>(g));
            _world.addCollisionObject(ghost.get(), 1, 2);
            _ghosts.push_back(std::move(ghost));
        }
        // The index in scene.balls is the ball number in events, the same one that GateCounter
        // works out from the hierarchy.
        for (std::size_t i = 0; i < _balls.size(); ++i) {
            _balls[i]->setUserIndex(static_cast<int>(i));
        }
        // Every gate starts with nobody inside, so a ball that already overlaps at the first step
        // counts as an enter.
        _inside.resize(_ghosts.size());
    }
    ~GhostTriggers() {
        // Bullet holds plain pointers to these objects, and they are freed before the world is
        // because they are declared after it. They must therefore leave the world first.
        for (auto& object : _balls) {
            _world.removeCollisionObject(object.get());
        }
        for (auto& ghost : _ghosts) {
            _world.removeCollisionObject(ghost.get());
        }
    }

    // Copies the poses into Bullet, runs detection, then collects the balls touching each gate and
    // compares them with the previous step's list to find enters. `events` may be null, in which
    // case only `enters` grows. The scene must be animated beforehand.
    void Step(std::vector<Event>* events) {
        for (std::size_t i = 0; i < _balls.size(); ++i) {
            _balls[i]->setWorldTransform(Pose(*_scene.balls[i]));
        }
        // Refreshes the bounding boxes, the candidate pairs and the contacts; the loops below only
        // read its results.
        _world.performDiscreteCollisionDetection();
        for (std::size_t g = 0; g < _ghosts.size(); ++g) {
            _now.clear();
            btBroadphasePairArray& pairs = _ghosts[g]->getOverlappingPairCache()->getOverlappingPairArray();
            for (int p = 0; p < pairs.size(); ++p) {
                // The ghost's cache lists candidates; the world's pair holds the narrow-phase result.
                btBroadphasePair* pair =
                    _world.getPairCache()->findPair(pairs[p].m_pProxy0, pairs[p].m_pProxy1);
                // getAllContactManifolds appends, so the previous pair's manifolds must be dropped
                // first. Resizing to zero keeps the memory for reuse.
                _manifolds.resize(0);
                // A candidate pair has no algorithm until the narrow phase has handled it; such a
                // pair counts as not touching.
                if (pair != nullptr && pair->m_algorithm != nullptr) {
                    pair->m_algorithm->getAllContactManifolds(_manifolds);
                }
                for (int m = 0; m < _manifolds.size(); ++m) {
                    const btPersistentManifold* manifold = _manifolds[m];
                    bool touching = false;
                    for (int c = 0; c < manifold->getNumContacts(); ++c) {
                        // Bullet also keeps contact points whose surfaces are slightly apart, with
                        // a positive distance. Only a negative distance means a real overlap, so
                        // the mere presence of a manifold is not enough.
                        touching = touching || manifold->getContactPoint(c).getDistance() < 0.0f;
                    }
                    if (touching) {
                        // Either body of a manifold can be the ghost, so the ball is whichever one
                        // is not.
                        const btCollisionObject* other = manifold->getBody0() == _ghosts[g].get()
                                                             ? manifold->getBody1()
                                                             : manifold->getBody0();
                        _now.push_back(other->getUserIndex());
                        // One touching manifold is enough; going on could list the same ball twice
                        // and report two enters.
                        break;
                    }
                }
            }
            // The pair cache has no useful order. Sorting makes this list fit for the binary
            // search when it becomes the next step's `_inside`.
            std::sort(_now.begin(), _now.end());
            for (int ball : _now) {
                // With {3, 7} inside before and {3, 7, 9} now, only ball 9 enters. A ball that
                // leaves and comes back later counts again.
                if (!std::binary_search(_inside[g].begin(), _inside[g].end(), ball)) {
                    ++enters;
                    if (events != nullptr) {
                        events->emplace_back(_scene.step, static_cast<int>(g), ball);
                    }
                }
            }
            // Stores the current list and takes the old one as scratch space, which the next gate
            // clears; no list is copied.
            std::swap(_inside[g], _now);
        }
    }

    long enters = 0;

private:
    static btTransform Pose(const engine::Transform& transform) {
        const glm::vec3 p = transform.Position();
        const glm::quat q = transform.Rotation();
        // btQuaternion takes w last while glm's constructor takes it first, so the parts are
        // passed by name.
        return btTransform(btQuaternion(q.x, q.y, q.z, q.w), btVector3(p.x, p.y, p.z));
    }

    TrackScene& _scene;
    btDefaultCollisionConfiguration _configuration;
    // The world is built from the configuration, dispatcher and broadphase, so these must be
    // declared before it and thereby outlive it.
    btCollisionDispatcher _dispatcher{&_configuration};
    btDbvtBroadphase _broadphase;
    btCollisionWorld _world{&_dispatcher, &_broadphase, &_configuration};
    btGhostPairCallback _ghostCallback;
    std::unique_ptr<btSphereShape> _ball;
    std::unique_ptr<btBoxShape> _gate;
    std::vector<std::unique_ptr<btCollisionObject>> _balls;
    std::vector<std::unique_ptr<btPairCachingGhostObject>> _ghosts;
    // For each gate, the sorted numbers of the balls that overlapped it at the end of the previous
    // step.
    std::vector<std::vector<int>> _inside;
    std::vector<int> _now;
    btManifoldArray _manifolds;
};

void BM_TriggerBalls_Ours(benchmark::State& state) {
    TrackScene scene(static_cast<int>(state.range(0)), true);
    long enters = 0;
    for (auto _ : state) {
        scene.Animate();
        // The clock starts after Animate, so moving the transforms is not charged to the physics.
        // The baseline is timed in the same way.
        const auto start = Clock::now();
        scene.physics->Step(kStep);
        state.SetIterationTime(Seconds(start, Clock::now()));
        enters += static_cast<long>(scene.physics->Stats().triggerEnters);
    }
    state.counters["enters/step"] = static_cast<double>(enters) / static_cast<double>(state.iterations());
    // A rate divided by time and then inverted: the measured time per ball and step. 1000 balls
    // over 100 steps taking 0.05 s in all give 5e-7 s.
    state.counters["us/ball"] =
        benchmark::Counter(static_cast<double>(state.range(0)) * static_cast<double>(state.iterations()),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_TriggerBalls_BulletGhosts(benchmark::State& state) {
    // No colliders and no physics world of ours here, so nothing but the ghosts' own work falls
    // into the timed part.
    TrackScene scene(static_cast<int>(state.range(0)), false);
    GhostTriggers ghosts(scene);
    for (auto _ : state) {
        scene.Animate();
        const auto start = Clock::now();
        // Passing null keeps the cost of storing events out of the timing.
        ghosts.Step(nullptr);
        state.SetIterationTime(Seconds(start, Clock::now()));
    }
    state.counters["enters/step"] =
        static_cast<double>(ghosts.enters) / static_cast<double>(state.iterations());
    state.counters["us/ball"] =
        benchmark::Counter(static_cast<double>(state.range(0)) * static_cast<double>(state.iterations()),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// Both ways over the same 400 steps (the crowd passes every gate): the events must be the same.
void BM_TriggerBalls_SameEvents(benchmark::State& state) {
    const int balls = static_cast<int>(state.range(0));
    std::vector<Event> ours;
    std::vector<Event> theirs;
    for (auto _ : state) {
        ours.clear();
        theirs.clear();
        TrackScene ourScene(balls, true);
        for (auto* counter : ourScene.counters) {
            // The components write straight into `ours`, which is declared outside the loop and so
            // outlives the scene.
            counter->events = &ours;
        }
        TrackScene baseScene(balls, false);
        GhostTriggers ghosts(baseScene);
        for (int i = 0; i < (Smoke() ? 40 : 400); ++i) {
            // Both scenes have to be animated once per step; if one fell behind, poses and step
            // numbers would no longer match.
            ourScene.Animate();
            ourScene.physics->Step(kStep);
            baseScene.Animate();
            ghosts.Step(&theirs);
        }
    }
    // Within a step the two ways may report in different orders. The set difference and the binary
    // search below both need sorted input.
    std::sort(ours.begin(), ours.end());
    std::sort(theirs.begin(), theirs.end());
    std::vector<Event> differ;
    // Keeps events found in one list but not the other, and also counts repeats: an event twice in
    // one list and once in the other leaves one difference.
    std::set_symmetric_difference(ours.begin(), ours.end(), theirs.begin(), theirs.end(),
                                  std::back_inserter(differ));
    state.counters["events"] = static_cast<double>(ours.size());
    state.counters["baseline_events"] = static_cast<double>(theirs.size());
    state.counters["mismatched"] = static_cast<double>(differ.size());
    // Prints at most ten differences, the earliest steps first because events sort by step; the
    // counter still gives the full number.
    for (std::size_t i = 0; i < std::min<std::size_t>(differ.size(), 10); ++i) {
        const auto& [st, g, b] = differ[i];
        const bool mine = std::binary_search(ours.begin(), ours.end(), differ[i]);
        std::fprintf(stderr, "DIFF step %d gate %d ball %d in %s\n", st, g, b, mine ? "ours" : "baseline");
    }
    // Makes a disagreement show as an error of the benchmark rather than only as a counter.
    if (!differ.empty()) {
        state.SkipWithError("the two ways report different trigger events");
    }
}

BENCHMARK(BM_TriggerBalls_Ours)->Apply(Sizes)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TriggerBalls_BulletGhosts)->Apply(Sizes)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TriggerBalls_SameEvents)
    ->Apply([](benchmark::internal::Benchmark* benchmark) {
        benchmark->Arg(1000);
        if (!Smoke()) {
            benchmark->Arg(5000);
        }
    })
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

// ---- knocked-off balls ------------------------------------------------------------------------------

constexpr int kKnocked = 300;
const int kTumbleSteps = Smoke() ? 3 : 150;  // 3 s

double Percentile(std::vector<double> values, double fraction) {
    if (values.empty()) {
        return 0.0;
    }
    std::sort(values.begin(), values.end());
    const auto index = static_cast<std::size_t>(fraction * static_cast<double>(values.size() - 1));
    return values[index];
}

/// `firstSteps`: the step right after each spawn, which is where work deferred by a spawn lands; it is
/// reported beside the spawn so that moving work out of the spawn does not pass for saving it.
/// `knocks`: each cycle's span from the knock to the end of that first step; its median and its
/// minimum (the figure least disturbed by other work on the machine) are what the two ways compare.
void ReportKnockOff(benchmark::State& state, const std::vector<double>& steps, double spawn, double giveBack,
                    double firstSteps, const std::vector<double>& knocks) {
    // The three sums cover all cycles, so they are divided into averages per cycle, while `steps`
    // and `knocks` keep single samples for the percentiles.
    const auto cycles = static_cast<double>(state.iterations());
    state.counters["knock_to_step_ms"] = Percentile(knocks, 0.5) * 1e3;
    state.counters["knock_to_step_min_ms"] = Percentile(knocks, 0.0) * 1e3;
    state.counters["spawn_ms"] = spawn / cycles * 1e3;
    state.counters["first_step_ms"] = firstSteps / cycles * 1e3;
    state.counters["giveback_ms"] = giveBack / cycles * 1e3;
    state.counters["step_p99_ms"] = Percentile(steps, 0.99) * 1e3;
    state.counters["step_p50_ms"] = Percentile(steps, 0.50) * 1e3;
}

/// Pooled balls as the crowd has them: trigger collider, kinematic body asleep, inactive in the pool.
void BM_KnockOff_PooledBodies(benchmark::State& state) {
    engine::World world;
    world.CreateScene("Track", 0);
    engine::PhysicsWorld physics(world);
    physics.IgnoreLayerCollision(engine::LayerMask::kBodyPart, engine::LayerMask::kBodyPart);
    auto& ground = world.CreateObject("Ground");
    ground.GetTransform().SetPosition({0, -0.5f, 0});
    // One unit thick and centred at -0.5, so its top lies at y = 0, as the baseline's ground does
    // with half sizes.
    ground.AddComponent<engine::BoxCollider>().SetSize({200, 1, 200});
    std::vector<engine::GameObject*> pool;
    for (int i = 0; i < kKnocked; ++i) {
        auto& ball = world.CreateObject("Ball");
        ball.SetLayer(engine::LayerMask::kBodyPart);
        ball.GetTransform().SetLocalScale(glm::vec3(kBallScale));
        ball.AddComponent<engine::SphereCollider>().SetIsTrigger(true);
        auto& body = ball.AddComponent<engine::Rigidbody>();
        body.SetIsKinematic(true);
        body.Sleep();
        // The pool is filled before the loop, so making objects, colliders and bodies is not part
        // of the measured time.
        ball.SetActive(false);
        pool.push_back(&ball);
    }
    std::mt19937 random(3);
    std::uniform_real_distribution<float> unit(-1.0f, 1.0f);
    std::vector<double> steps;
    std::vector<double> knocks;
    double spawn = 0.0;
    double giveBack = 0.0;
    double firstSteps = 0.0;
    for (auto _ : state) {
        auto start = Clock::now();
        const auto spawnStart = start;
        for (auto* ball : pool) {
            ball->SetActive(true);
            ball->GetTransform().SetPosition({unit(random) * 2.0f, 1.0f + unit(random), unit(random) * 2.0f});
            // Undoes the pooled state step by step: the ball becomes solid, then dynamic, then
            // awake, and only then is it pushed. The give-back below restores trigger, kinematic,
            // asleep and inactive, which the next cycle starts from.
            ball->GetComponent<engine::Collider>()->SetIsTrigger(false);
            auto* body = ball->GetComponent<engine::Rigidbody>();
            body->SetIsKinematic(false);
            body->WakeUp();
            body->AddForce(glm::vec3(unit(random), unit(random), unit(random)) * 250.0f);
        }
        const double made = Seconds(spawnStart, Clock::now());
        spawn += made;
        for (int i = 0; i < kTumbleSteps; ++i) {
            start = Clock::now();
            physics.Step(kStep);
            steps.push_back(Seconds(start, Clock::now()));
            if (i == 0) {
                firstSteps += steps.back();
                // Adds the first step to this cycle's spawn time, so work put off until that step
                // is counted in the knock.
                knocks.push_back(made + steps.back());
            }
        }
        start = Clock::now();
        for (auto* ball : pool) {
            ball->GetComponent<engine::Collider>()->SetIsTrigger(true);
            auto* body = ball->GetComponent<engine::Rigidbody>();
            body->SetIsKinematic(true);
            body->Sleep();
            ball->SetActive(false);
        }
        const double back = Seconds(start, Clock::now());
        giveBack += back;
        // Only spawn and give-back make up the iteration time. The tumbling steps are left out and
        // appear in the step percentiles instead.
        state.SetIterationTime(made + back);
        if (state.range(0) == 1) {
            physics.Step(kStep);  // the pool rests for a step before the next knock, as in a level
        }
    }
    ReportKnockOff(state, steps, spawn, giveBack, firstSteps, knocks);
}

/// The same cycle with a Bullet body made and added per ball, then removed and freed.
void BM_KnockOff_AddRemoveBodies(benchmark::State& state) {
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher(&configuration);
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world(&dispatcher, &broadphase, &solver, &configuration);
    world.setGravity(btVector3(0, -9.81f, 0));
    btBoxShape groundShape(btVector3(100, 0.5f, 100));
    // Declared after the world, so it would be destroyed first; that is why it is removed
    // explicitly at the end.
    btCollisionObject ground;
    ground.setCollisionShape(&groundShape);
    ground.setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(0, -0.5f, 0)));
    world.addCollisionObject(&ground, 1, 2);  // balls meet the ground, not each other, as in the game
    std::mt19937 random(3);
    std::uniform_real_distribution<float> unit(-1.0f, 1.0f);
    std::vector<std::unique_ptr<btSphereShape>> shapes;
    std::vector<std::unique_ptr<btRigidBody>> bodies;
    std::vector<double> steps;
    std::vector<double> knocks;
    double spawn = 0.0;
    double giveBack = 0.0;
    double firstSteps = 0.0;
    for (auto _ : state) {
        auto start = Clock::now();
        const auto spawnStart = start;
        for (int i = 0; i < kKnocked; ++i) {
            auto shape = std::make_unique<btSphereShape>(0.5f * kBallScale);
            btVector3 inertia(0, 0, 0);
            // A body of mass 1 needs the inertia of its shape to spin; the zero vector is only a
            // place for the result.
            shape->calculateLocalInertia(1.0f, inertia);
            // With no motion state, the body takes its pose from m_startWorldTransform, which must
            // be set before the body is made.
            btRigidBody::btRigidBodyConstructionInfo info(1.0f, nullptr, shape.get(), inertia);
            info.m_startWorldTransform =
                btTransform(btQuaternion::getIdentity(),
                            btVector3(unit(random) * 2.0f, 1.0f + unit(random), unit(random) * 2.0f));
            auto body = std::make_unique<btRigidBody>(info);
            world.addRigidBody(body.get(), 2, 1);
            // Applied for one step of 0.02 s on mass 1, a force of 250 along an axis adds 5 units
            // per second.
            body->applyCentralForce(btVector3(unit(random), unit(random), unit(random)) * 250.0f);
            // The body holds a plain pointer to its shape, so the shape is kept for as long as the
            // body. Moving the unique_ptr does not move the shape itself.
            shapes.push_back(std::move(shape));
            bodies.push_back(std::move(body));
        }
        const double made = Seconds(spawnStart, Clock::now());
        spawn += made;
        for (int i = 0; i < kTumbleSteps; ++i) {
            start = Clock::now();
            // Zero substeps makes Bullet advance by exactly the given time in one step, without
            // saving up or interpolating time.
            world.stepSimulation(kStep, 0, kStep);
            steps.push_back(Seconds(start, Clock::now()));
            if (i == 0) {
                firstSteps += steps.back();
                knocks.push_back(made + steps.back());
            }
        }
        start = Clock::now();
        // Bodies leave the world before they are freed, and are freed before the shapes they point
        // to. The freeing is inside the timed span, as it is part of this way's cost.
        for (auto& body : bodies) {
            world.removeRigidBody(body.get());
        }
        bodies.clear();
        shapes.clear();
        const double back = Seconds(start, Clock::now());
        giveBack += back;
        state.SetIterationTime(made + back);
        if (state.range(0) == 1) {
            world.stepSimulation(kStep, 0, kStep);
        }
    }
    world.removeCollisionObject(&ground);
    ReportKnockOff(state, steps, spawn, giveBack, firstSteps, knocks);
}

// rested:0 knocks again in the frame of the give-back; rested:1 lets a physics step pass in between,
// as a level does (balls wait in the pool for many frames).
BENCHMARK(BM_KnockOff_PooledBodies)
    ->ArgName("rested")
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(Smoke() ? 2 : 30);
// Same cases and cycle counts as the pooled version, so the figures can be set side by side: 30
// cycles of 150 steps give 4500 step samples, or 2 × 3 = 6 in a smoke run.
BENCHMARK(BM_KnockOff_AddRemoveBodies)
    ->ArgName("rested")
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(Smoke() ? 2 : 30);

}  // namespace
