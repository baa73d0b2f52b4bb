/*
 * Checks the order in which FrameLoop runs the work of a frame, and that the times it reports
 * cover that work. RecordingSystem and Probe write to one shared Journal, so system hooks,
 * component hooks, a routine and a posted completion land in a single list that is compared whole.
 * The timing test uses a system and a component that burn a known span instead, and compares the
 * reported laps with the wall time around RunFrame.
 */
#include "engine/core/FrameLoop.h"
#include "engine/core/World.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>

namespace engine {
namespace {

using testing::ElementsAre;

class Journal {
public:
    std::vector<std::string> lines;
    void Add(std::string line) { lines.push_back(std::move(line)); }
};

class RecordingSystem final : public System {
public:
    explicit RecordingSystem(Journal& journal) : _journal(journal) {}
    void BeginFrame(World&) override { _journal.Add("system.BeginFrame"); }
    void FixedStep(World&) override { _journal.Add("system.FixedStep"); }
    void AfterUpdate(World&) override { _journal.Add("system.AfterUpdate"); }
    void Render(World&) override { _journal.Add("system.Render"); }

private:
    Journal& _journal;
};

class Probe final : public Component {
public:
    Journal* journal = nullptr;
    void Start() override {
        journal->Add("Start");
        // The lambda captures nothing and gets the journal as a parameter: the closure is gone
        // after this statement, while the coroutine lives on across frames and keeps its
        // parameters in its own frame.
        StartRoutine([](Journal& out) -> Routine {
            for (;;) {
                co_await NextFrame{};
                out.Add("routine");
            }
        }(*journal));
    }
    void FixedUpdate() override { journal->Add("FixedUpdate"); }
    void Update() override { journal->Add("Update"); }
    void LateUpdate() override { journal->Add("LateUpdate"); }
    void OnDestroy() override { journal->Add("OnDestroy"); }
};

TEST(FrameOrder, PhasesRunInTheDocumentedOrder) {
    Journal journal;
    World world;
    FrameLoop loop(world);
    RecordingSystem system(journal);
    loop.AddSystem(system);
    world.CreateScene("Main", 0);
    auto& probe = world.CreateObject("Probe").AddComponent<Probe>();
    // Setting the pointer after AddComponent is early enough because Start waits for the first
    // frame and Probe overrides no hook that runs before it.
    probe.journal = &journal;

    loop.RunFrame(0.02f);  // first frame: Start, one physics step
    world.Completions().Post([&] { journal.Add("completion"); });
    journal.lines.clear();
    // Destruction is only requested here. The probe still gets its physics, update and late hooks
    // in the next frame, and OnDestroy comes last, after Render.
    world.Destroy(probe.GetGameObject());
    loop.RunFrame(0.04f);  // two physics steps

    EXPECT_THAT(journal.lines,
                ElementsAre("system.BeginFrame", "completion", "FixedUpdate", "system.FixedStep",
                            "FixedUpdate", "system.FixedStep", "Update", "routine", "system.AfterUpdate",
                            "LateUpdate", "system.Render", "OnDestroy"));
}

TEST(FrameOrder, FirstFrameStartsBeforeThePhysicsStep) {
    // Declared before the world so that it is destroyed after it: the probe is still alive when
    // the test ends, and its OnDestroy writes here.
    Journal journal;
    World world;
    FrameLoop loop(world);
    world.CreateScene("Main", 0);
    world.CreateObject("Probe").AddComponent<Probe>().journal = &journal;
    loop.RunFrame(0.02f);
    // No "routine" line yet: the routine begun in Start is waiting for the next frame.
    EXPECT_THAT(journal.lines, ElementsAre("Start", "FixedUpdate", "Update", "LateUpdate"));
    EXPECT_EQ(world.GetTime().FrameCount(), 1);
}

/// Busy for at least `span`, so that a phase's time has a floor.
void Spin(std::chrono::steady_clock::duration span) {
    const auto until = std::chrono::steady_clock::now() + span;
    while (std::chrono::steady_clock::now() < until) {
    }
}

// Six phases spin once in the first timed frame, so that frame lasts at least 18 ms.
constexpr auto kSpin = std::chrono::milliseconds(3);

class SlowSystem final : public System {
public:
    void FixedStep(World&) override { Spin(kSpin); }
    void AfterUpdate(World&) override { Spin(kSpin); }
    void Render(World&) override { Spin(kSpin); }
};

class SlowComponent final : public Component {
public:
    void Update() override { Spin(kSpin); }
    void LateUpdate() override { Spin(kSpin); }
};

FramePhaseTimes::Duration Total(const FramePhaseTimes& phases) {
    return phases.begin + phases.completions + phases.fixedSteps + phases.update + phases.afterUpdate +
           phases.lateUpdate + phases.render + phases.destroy;
}

TEST(FrameOrder, EachPhaseIsTimedWhereItsWorkRuns) {
    World world;
    FrameLoop loop(world);
    SlowSystem system;
    loop.AddSystem(system);
    world.CreateScene("Main", 0);
    world.CreateObject("Slow").AddComponent<SlowComponent>();
    world.Completions().Post([] { Spin(kSpin); });

    const auto before = std::chrono::steady_clock::now();
    loop.RunFrame(0.02f);  // one physics step
    const auto wall = std::chrono::steady_clock::now() - before;

    const FramePhaseTimes& phases = loop.LastPhaseTimes();
    EXPECT_GE(phases.completions, kSpin);
    EXPECT_GE(phases.fixedSteps, kSpin);
    EXPECT_GE(phases.update, kSpin);
    EXPECT_GE(phases.afterUpdate, kSpin);
    EXPECT_GE(phases.lateUpdate, kSpin);
    EXPECT_GE(phases.render, kSpin);
    // The phases are laps of one clock: together never more than the frame.
    EXPECT_LE(Total(phases), wall);

    // A second frame is timed afresh, not added to the first.
    const auto secondStart = std::chrono::steady_clock::now();
    // Zero seconds give no physics step, and no completion is waiting, so four phases spin for
    // about 12 ms. Times carried over from the first frame would add at least 18 ms and break the
    // bound.
    loop.RunFrame(0.0f);
    EXPECT_LE(Total(loop.LastPhaseTimes()), std::chrono::steady_clock::now() - secondStart);
}

}  // namespace
}  // namespace engine
