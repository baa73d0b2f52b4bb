// Cost of the animator update: 100 rigs of 20 bones each, every bone keyed in position and
// rotation, played by one looping state. The baseline samples the same clip but finds each bone by
// its path every frame, which is what caching the bones' handles at binding saves.

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/AnimatorSystem.h"
#include "engine/anim/IAnimationEventReceiver.h"
#include "engine/core/World.h"

namespace {

constexpr int kRigs = 100;
constexpr int kChains = 4;
constexpr int kBonesPerChain = 5;  // 4 chains of 5: 20 bones per rig
// The clip lasts one second, so a full loop takes about 60 of these steps.
constexpr float kFrame = 1.0f / 60.0f;

class Stepper final : public engine::Component, public engine::IAnimationEventReceiver {
public:
    int steps = 0;
    bool OnAnimationEvent(std::string_view name) override {
        steps += name == "Step" ? 1 : 0;
        return true;
    }
};

// Both the bone objects and the curve paths get their names here, so the two must keep using it
// for the paths to resolve. Chain 2, depth 3 gives "Bone2_3".
std::string BoneName(int chain, int depth) {
    std::string name = "Bone";
    name.append(std::to_string(chain)).append("_").append(std::to_string(depth));
    return name;
}

// Joins the names from the chain's first bone down to `depth`, leaving out the rig's root because
// the search starts there: chain 1, depth 2 gives "Bone1_0/Bone1_1/Bone1_2".
std::string BonePath(int chain, int depth) {
    std::string path;
    for (int i = 0; i <= depth; ++i) {
        if (i > 0) {
            path.append("/");
        }
        path.append(BoneName(chain, i));
    }
    return path;
}

std::shared_ptr<engine::AnimationClip> MakeClip() {
    std::vector<engine::BoneCurve> curves;
    for (int chain = 0; chain < kChains; ++chain) {
        for (int depth = 0; depth < kBonesPerChain; ++depth) {
            engine::BoneCurve curve;
            curve.path = BonePath(chain, depth);
            // Five keys, at 0, 0.25, 0.5, 0.75 and 1 second, so that both ends of the clip are
            // keyed.
            for (int key = 0; key <= 4; ++key) {
                const float time = 0.25f * static_cast<float>(key);
                // The angle cycles through 0, 20 and 40 degrees, shifted by depth: depth 1 gets
                // 20, 40, 0, 20, 40. Neighbouring keys always differ, so every sample between them
                // has a real rotation to blend.
                const float angle = glm::radians(20.0f * static_cast<float>((key + depth) % 3));
                curve.positions.push_back({time, glm::vec3(-1.0f, 0.05f * static_cast<float>(key), 0.0f)});
                curve.rotations.push_back({time, glm::angleAxis(angle, glm::vec3(0, 0, 1))});
            }
            curves.push_back(std::move(curve));
        }
    }
    return std::make_shared<engine::AnimationClip>(1.0f, true, std::move(curves),
                                                   std::vector<engine::ClipEvent>{{0.5f, "Step", {}}});
}

// The raw pointers refer to objects owned by `world`, so they are good only while this struct
// lives. `clip` is built before the constructor body runs, which hands it to the state.
struct Rigs {
    engine::World world;
    std::shared_ptr<engine::AnimationClip> clip = MakeClip();
    std::vector<engine::Animator*> animators;
    std::vector<engine::Transform*> roots;
    engine::Transform* leaf = nullptr;

    Rigs() {
        world.CreateScene("Bench");
        engine::AnimatorState state;
        state.name = "Run";
        state.fullPath = "Base Layer.Run";
        state.clip = clip;
        state.loop = true;
        // One controller, and through it one clip, is shared by all the rigs. It has no
        // transitions, so nothing leads out of the looping state.
        auto controller = std::make_shared<engine::AnimatorController>(
            std::vector<engine::AnimatorState>{state}, std::vector<engine::AnimatorTransition>{},
            std::vector<std::string>{}, 0);
        for (int rig = 0; rig < kRigs; ++rig) {
            auto& root = world.CreateObject("Rig");
            for (int chain = 0; chain < kChains; ++chain) {
                // Each chain starts again at the rig's root; every new bone then becomes the
                // parent of the next, giving the nesting that BonePath spells out.
                engine::Transform* parent = &root.GetTransform();
                for (int depth = 0; depth < kBonesPerChain; ++depth) {
                    parent = &world.CreateObject(BoneName(chain, depth), parent).GetTransform();
                }
                // Overwritten by each chain, so it ends as the deepest bone of the last chain of
                // the last rig.
                leaf = parent;
            }
            root.AddComponent<Stepper>();
            auto& animator = root.AddComponent<engine::Animator>();
            animator.SetController(controller);
            animators.push_back(&animator);
            roots.push_back(&root.GetTransform());
        }
    }
};

// One update of every animator through the system.
void BM_AnimatorUpdate(benchmark::State& state) {
    Rigs rigs;
    engine::AnimatorSystem system(rigs.world);
    system.Advance(kFrame);  // binds the bones
    for (auto _ : state) {
        system.Advance(kFrame);
        benchmark::DoNotOptimize(rigs.leaf->LocalPosition());
    }
    // An item is one bone: 100 * 4 * 5 = 2,000 per iteration, counted alike in the baseline so
    // that the rates compare.
    state.SetItemsProcessed(state.iterations() * kRigs * kChains * kBonesPerChain);
}
BENCHMARK(BM_AnimatorUpdate)->Unit(benchmark::kMicrosecond);

// Baseline: the same sampling and writes, finding every bone by its path each frame.
void BM_BaselineFindBonesEachFrame(benchmark::State& state) {
    Rigs rigs;
    float time = 0.0f;
    for (auto _ : state) {
        time += kFrame;
        // A step is far shorter than the clip, so one subtraction is enough to keep the time below
        // 1.
        if (time >= 1.0f) {
            time -= 1.0f;
        }
        for (auto* root : rigs.roots) {
            for (const auto& curve : rigs.clip->Curves()) {
                if (auto* bone = root->Find(curve.path)) {
                    // The curves carry no scale, so the bone's own is passed back unchanged.
                    bone->SetLocalPose(curve.SamplePosition(time), curve.SampleRotation(time),
                                       bone->LocalScale());
                }
            }
        }
        benchmark::DoNotOptimize(rigs.leaf->LocalPosition());
    }
    state.SetItemsProcessed(state.iterations() * kRigs * kChains * kBonesPerChain);
}
BENCHMARK(BM_BaselineFindBonesEachFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
