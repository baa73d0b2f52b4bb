/*
 * Checks the enum-driven state machine: the order in which handlers run, how timed handlers delay
 * or redirect a change, which declared methods bind to a state, and how one runner ticks several
 * machines. Owner components list their handlers in a MethodTable, Initialize binds them by state
 * name, and ChangeState then calls them. The handlers and Changed listeners write to journals, and
 * the tests compare these with the exact expected sequence. Routine handlers advance just when a
 * test runs frames, so the number of frames decides how far a timed change has come.
 */
#include "game/flow/StateMachine.h"

#include "engine/core/FrameLoop.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

namespace {

// The zero value matters: LastState reads as Closed while there is no earlier state to report.
enum class Door : std::int32_t { Closed = 0, Opening = 1, Open = 2, Locked = 3 };
enum class Lamp : std::uint8_t { Red = 0, Green = 1 };
// Has no enumerators, for the test that Initialize rejects such a type.
enum class Nothing : std::int32_t {};

}  // namespace

// The specialisations stand outside the unnamed namespace because a template can be specialised
// only in a namespace that encloses it. They also have to come before the first use of a machine
// over these enums. The strings are what FSMAttribute marks are matched against, including upper
// and lower case.
template <>
struct StateMachine::EnumTraits<Door> {
    static constexpr std::array<std::pair<Door, std::string_view>, 4> Values{{
        {Door::Closed, "Closed"},
        {Door::Opening, "Opening"},
        {Door::Open, "Open"},
        {Door::Locked, "Locked"},
    }};
};

template <>
struct StateMachine::EnumTraits<Lamp> {
    static constexpr std::array<std::pair<Lamp, std::string_view>, 2> Values{{
        {Lamp::Red, "Red"},
        {Lamp::Green, "Green"},
    }};
};

template <>
struct StateMachine::EnumTraits<Nothing> {
    static constexpr std::array<std::pair<Nothing, std::string_view>, 0> Values{};
};

namespace {

using StateMachine::FSMActionName;
using StateMachine::FSMAttribute;
using StateMachine::MethodTable;
using testing::ElementsAre;
using testing::HasSubstr;
using DoorMachine = StateMachine::StateMachine<Door>;
using LampMachine = StateMachine::StateMachine<Lamp>;

/// Journals its handlers. Closed, Open and Locked are plain, except Locked's Enter, a routine handler
/// that yields nothing; Opening's Enter and Exit are routines that each last `routineFrames` frames.
class DoorOwner : public engine::Component, public StateMachine::IFsmOwner {
public:
    // Handler calls and Update ticks are kept apart, because a tick per frame would get in the way
    // of the exact sequences expected of the journal.
    std::vector<std::string> journal;
    std::vector<std::string> ticks;
    int routineFrames = 2;
    // Lets a test request another change from inside a running Enter handler; empty means no extra
    // step.
    std::function<void()> inOpenEnter;

    // Open and Locked declare no Update, so frames spent in them add nothing to `ticks`. Locked
    // has no Exit or Finally either.
    void DeclareFsmMethods(MethodTable& table) override {
        table.Add(&DoorOwner::ClosedEnter, FSMAttribute("Closed", FSMActionName::Enter))
            .Add(&DoorOwner::ClosedExit, FSMAttribute("Closed", FSMActionName::Exit))
            .Add(&DoorOwner::ClosedFinally, FSMAttribute("Closed", FSMActionName::Finally))
            .Add(&DoorOwner::ClosedUpdate, FSMAttribute("Closed", FSMActionName::Update))
            .Add(&DoorOwner::OpeningEnter, FSMAttribute("Opening", FSMActionName::Enter))
            .Add(&DoorOwner::OpeningExit, FSMAttribute("Opening", FSMActionName::Exit))
            .Add(&DoorOwner::OpeningFinally, FSMAttribute("Opening", FSMActionName::Finally))
            .Add(&DoorOwner::OpeningUpdate, FSMAttribute("Opening", FSMActionName::Update))
            .Add(&DoorOwner::OpenEnter, FSMAttribute("Open", FSMActionName::Enter))
            .Add(&DoorOwner::OpenExit, FSMAttribute("Open", FSMActionName::Exit))
            .Add(&DoorOwner::OpenFinally, FSMAttribute("Open", FSMActionName::Finally))
            .Add(&DoorOwner::LockedEnter, FSMAttribute("Locked", FSMActionName::Enter));
    }

private:
    void ClosedEnter() { journal.emplace_back("Closed.Enter"); }
    void ClosedExit() { journal.emplace_back("Closed.Exit"); }
    void ClosedFinally() { journal.emplace_back("Closed.Finally"); }
    void ClosedUpdate() { ticks.emplace_back("Closed"); }
    engine::Routine OpeningEnter() { return Timed("Opening.Enter"); }
    engine::Routine OpeningExit() { return Timed("Opening.Exit"); }
    void OpeningFinally() { journal.emplace_back("Opening.Finally"); }
    void OpeningUpdate() { ticks.emplace_back("Opening"); }
    // The entry is written before the hook runs, so whatever the hook triggers appears after
    // "Open.Enter" in the journal.
    void OpenEnter() {
        journal.emplace_back("Open.Enter");
        if (inOpenEnter) {
            inOpenEnter();
        }
    }
    void OpenExit() { journal.emplace_back("Open.Exit"); }
    void OpenFinally() { journal.emplace_back("Open.Finally"); }
    // Not a coroutine: the body runs at once and hands back an empty Routine, so there is nothing
    // to wait for.
    engine::Routine LockedEnter() {
        journal.emplace_back("Locked.Enter");
        return {};
    }

    // The name is taken by value because the coroutine keeps its own copy across suspensions; a
    // reference to the caller's temporary would dangle after the first one.
    engine::Routine Timed(std::string name) {
        journal.push_back(name + ".begin");
        // With routineFrames at 2 the routine suspends twice before it writes its end entry.
        for (int i = 0; i < routineFrames; ++i) {
            co_await engine::NextFrame{};
        }
        journal.push_back(name + ".end");
    }
};

class StateMachineTest : public ::testing::Test {
protected:
    // Declared before the world and so destroyed after it, since the listener added in the
    // constructor writes here.
    std::vector<Door> changes;
    engine::World world;
    engine::FrameLoop loop{world};
    engine::Scene& scene = world.CreateScene("Main", 0);
    engine::GameObject& object = world.CreateObject("Door");
    DoorOwner& owner = object.AddComponent<DoorOwner>();
    DoorMachine& fsm = DoorMachine::Initialize(owner);

    // Records each Changed event twice: in `changes` for the states alone, and in the owner's
    // journal to show where the event falls among the handlers.
    StateMachineTest() {
        (void)fsm.Changed().Add([this](Door entered) {
            changes.push_back(entered);
            owner.journal.push_back("Changed(" + StateMachine::EnumName(entered) + ")");
        });
    }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            loop.RunFrame(0.02f);
        }
    }
    /// Enters Opening through its enter routine and lets the change complete.
    void SettleInOpening() {
        fsm.ChangeState(Door::Opening);
        // Five frames are more than the two that the enter routine waits for.
        Frames(5);
        // A failed ASSERT leaves just this helper, not the calling test, which would then go on
        // with an uncleared journal.
        ASSERT_EQ(fsm.State(), Door::Opening);
        owner.journal.clear();
        changes.clear();
    }
};

TEST_F(StateMachineTest, StartsWithNoStateAndReadsLastStateAsZeroUntilTheSecondChange) {
    EXPECT_EQ(fsm.State(), std::nullopt);
    EXPECT_FALSE(fsm.CurrentStateMap().State.has_value());
    // Closed is the zero value here, not a state that was entered. After the first change it still
    // reads Closed, and the second change makes it Open.
    EXPECT_EQ(fsm.LastState(), Door::Closed);
    EXPECT_EQ(fsm.Component(), &owner);

    fsm.ChangeState(Door::Open);
    EXPECT_EQ(fsm.State(), Door::Open);
    EXPECT_EQ(fsm.LastState(), Door::Closed);
    fsm.ChangeState(Door::Locked);
    EXPECT_EQ(fsm.LastState(), Door::Open);
}

TEST_F(StateMachineTest, PlainChangeRunsExitFinallyEnterThenChanged) {
    fsm.ChangeState(Door::Closed);
    // Leaving Closed runs its Exit and then its Finally before Open is entered; Changed comes
    // last, once the new state's Enter is done.
    fsm.ChangeState(Door::Open);
    EXPECT_THAT(owner.journal, ElementsAre("Closed.Enter", "Changed(Closed)", "Closed.Exit", "Closed.Finally",
                                           "Open.Enter", "Changed(Open)"));
}

// Not even Changed is raised for such a request.
TEST_F(StateMachineTest, ChangeToTheCurrentStateDoesNothing) {
    fsm.ChangeState(Door::Closed);
    owner.journal.clear();
    fsm.ChangeState(Door::Closed);
    EXPECT_TRUE(owner.journal.empty());
    EXPECT_THAT(changes, ElementsAre(Door::Closed));
}

TEST_F(StateMachineTest, UnknownStateFailsAndLeavesTheMachineUnchanged) {
    fsm.ChangeState(Door::Open);
    owner.journal.clear();
    // The cast is well defined because Door has a fixed underlying type. No name exists for 99, so
    // the message shows the number.
    EXPECT_THAT([&] { fsm.ChangeState(static_cast<Door>(99)); },
                testing::ThrowsMessage<std::invalid_argument>(testing::StrEq(
                    "No state with the name 99 can be found. Please make sure you are called the correct "
                    "type the statemachine was initialized with")));
    // The state is looked up before any handler runs, so a failed request leaves neither half an
    // exit nor a new last state.
    EXPECT_EQ(fsm.State(), Door::Open);
    EXPECT_EQ(fsm.LastState(), Door::Closed);
    EXPECT_TRUE(owner.journal.empty());
}

TEST_F(StateMachineTest, PlainChangeFromInsideEnterRunsNestedAndChangedSeesTheInnerStateTwice) {
    fsm.ChangeState(Door::Closed);
    owner.journal.clear();
    changes.clear();
    // The inner request targets Closed, whose Enter has no hook, so the nesting stops at one
    // level.
    owner.inOpenEnter = [this] { fsm.ChangeState(Door::Closed); };

    fsm.ChangeState(Door::Open);

    // The inner change runs completely, up to its own Changed(Closed), before Open.Enter returns.
    // The outer change then raises Changed with the state that is current by now, so listeners
    // hear Closed twice and never hear Open.
    EXPECT_THAT(owner.journal,
                ElementsAre("Closed.Exit", "Closed.Finally", "Open.Enter", "Open.Exit", "Open.Finally",
                            "Closed.Enter", "Changed(Closed)", "Changed(Closed)"));
    EXPECT_THAT(changes, ElementsAre(Door::Closed, Door::Closed));
    EXPECT_EQ(fsm.LastState(), Door::Open);
}

TEST_F(StateMachineTest, TimedEnterCompletesAfterItsRoutineWhileTheNewStateTicks) {
    fsm.ChangeState(Door::Closed);
    owner.journal.clear();
    owner.ticks.clear();
    changes.clear();

    fsm.ChangeState(Door::Opening);
    // Closed has a plain Exit, so the machine moves to Opening within the call. What waits for the
    // enter routine is the Changed event.
    EXPECT_EQ(fsm.State(), Door::Opening);
    EXPECT_TRUE(changes.empty());
    Frames(5);

    EXPECT_THAT(owner.journal, ElementsAre("Closed.Exit", "Closed.Finally", "Opening.Enter.begin",
                                           "Opening.Enter.end", "Changed(Opening)"));
    // All five frames tick Opening, including those in which its enter routine is still running.
    EXPECT_THAT(owner.ticks, ElementsAre("Opening", "Opening", "Opening", "Opening", "Opening"));
}

// No frame is run here: the whole change, Changed included, is over when ChangeState returns.
TEST_F(StateMachineTest, RoutineHandlerThatYieldsNothingCompletesAtOnce) {
    fsm.ChangeState(Door::Locked);
    EXPECT_EQ(fsm.State(), Door::Locked);
    EXPECT_THAT(owner.journal, ElementsAre("Locked.Enter", "Changed(Locked)"));
}

TEST_F(StateMachineTest, RequestDuringTheExitRoutineRedirectsTheChange) {
    SettleInOpening();
    fsm.ChangeState(Door::Open);
    // One frame leaves the two-frame exit routine unfinished, so the next request arrives in the
    // middle of the exit.
    Frames(1);
    fsm.ChangeState(Door::Locked);
    // Until the exit routine ends the machine still counts as being in the old state.
    EXPECT_EQ(fsm.State(), Door::Opening);
    Frames(5);

    EXPECT_EQ(fsm.State(), Door::Locked);
    EXPECT_EQ(fsm.LastState(), Door::Opening);
    // The exit is neither restarted nor cut short. Only the target is swapped, so Open is not
    // entered at all.
    EXPECT_THAT(owner.journal, ElementsAre("Opening.Exit.begin", "Opening.Exit.end", "Opening.Finally",
                                           "Locked.Enter", "Changed(Locked)"));
}

TEST_F(StateMachineTest, RequestDuringTheEnterRoutineRunsAfterItEnds) {
    fsm.ChangeState(Door::Opening);
    // Unlike a request during an exit, this one cannot redirect the change, as Opening has already
    // been entered. It waits until the enter routine ends and Changed(Opening) has been raised,
    // and then runs as a full change.
    fsm.ChangeState(Door::Open);
    EXPECT_EQ(fsm.State(), Door::Opening);
    // Ten frames cover both two-frame routines, Opening's enter and then its exit.
    Frames(10);

    EXPECT_EQ(fsm.State(), Door::Open);
    EXPECT_THAT(owner.journal, ElementsAre("Opening.Enter.begin", "Opening.Enter.end", "Changed(Opening)",
                                           "Opening.Exit.begin", "Opening.Exit.end", "Opening.Finally",
                                           "Open.Enter", "Changed(Open)"));
}

TEST_F(StateMachineTest, NewerRequestDuringTheEnterRoutineReplacesTheQueuedOne) {
    fsm.ChangeState(Door::Opening);
    fsm.ChangeState(Door::Open);
    Frames(1);
    // Just one request is kept waiting: Locked takes the place of Open, which is dropped without
    // running any of its handlers.
    fsm.ChangeState(Door::Locked);
    Frames(10);

    EXPECT_EQ(fsm.State(), Door::Locked);
    EXPECT_THAT(changes, ElementsAre(Door::Opening, Door::Locked));
    EXPECT_THAT(owner.journal, testing::Not(testing::Contains("Open.Enter")));
}

TEST_F(StateMachineTest, DisabledOwnerStopsUpdateButNotChanges) {
    fsm.ChangeState(Door::Closed);
    owner.SetEnabled(false);
    Frames(2);
    fsm.ChangeState(Door::Open);
    // The two frames were spent in Closed, which does have an Update, so the empty list is due to
    // the disabled owner.
    EXPECT_TRUE(owner.ticks.empty());
    EXPECT_EQ(fsm.State(), Door::Open);
    EXPECT_THAT(owner.journal, testing::Contains("Open.Enter"));

    // Back to Closed while still disabled, so the two ticks below come from the two frames after
    // enabling.
    fsm.ChangeState(Door::Closed);
    owner.SetEnabled(true);
    Frames(2);
    EXPECT_THAT(owner.ticks, ElementsAre("Closed", "Closed"));
}

TEST_F(StateMachineTest, ChangeStoppedByDeactivationDoesNotWedgeTheMachine) {
    engine::LogCapture capture;
    fsm.ChangeState(Door::Opening);
    // Deactivation stops the enter routine and reactivation does not resume it, so
    // Changed(Opening) is never raised.
    object.SetActive(false);
    object.SetActive(true);
    Frames(3);
    EXPECT_TRUE(changes.empty());

    // If the machine still took the stopped change as running, this request would wait for an end
    // that never comes.
    fsm.ChangeState(Door::Open);
    Frames(5);
    EXPECT_EQ(fsm.State(), Door::Open);
    EXPECT_THAT(changes, ElementsAre(Door::Open));
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Warning, "the timed change to Opening was stopped"));
}

TEST_F(StateMachineTest, TimedChangeOnAnInactiveObjectIsRefusedWithAnError) {
    engine::LogCapture capture;
    fsm.ChangeState(Door::Closed);
    object.SetActive(false);
    // Opening has an enter routine, which cannot run on an inactive object. The request is refused
    // with a logged error instead of an exception, and the state stays Closed.
    fsm.ChangeState(Door::Opening);
    EXPECT_EQ(fsm.State(), Door::Closed);
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "cannot change to Opening"));

    object.SetActive(true);
    // The refusal leaves nothing behind: the same request succeeds once the object is active.
    fsm.ChangeState(Door::Opening);
    Frames(5);
    EXPECT_EQ(fsm.State(), Door::Opening);
    EXPECT_THAT(changes, ElementsAre(Door::Closed, Door::Opening));
}

TEST_F(StateMachineTest, InitializeReusesTheRunnerAndEntersTheStartState) {
    // Two machines on one owner hold separate states but share a single runner. The start state is
    // entered inside Initialize, with no frame needed.
    auto& second = DoorMachine::Initialize(owner, Door::Locked);
    EXPECT_NE(&second, &fsm);
    EXPECT_EQ(second.State(), Door::Locked);
    EXPECT_EQ(fsm.State(), std::nullopt);
    EXPECT_EQ(object.GetComponents<StateMachine::StateMachineRunner>().size(), 1u);
}

TEST_F(StateMachineTest, ChangedListenersRunInOrderUntilRemoved) {
    std::vector<std::string> heard;
    // The token returned by Add identifies the listener for Remove, which gives false once that
    // listener is gone.
    auto first = fsm.Changed().Add([&](Door) { heard.emplace_back("first"); });
    (void)fsm.Changed().Add([&](Door) { heard.emplace_back("second"); });
    fsm.ChangeState(Door::Open);
    EXPECT_TRUE(fsm.Changed().Remove(first));
    EXPECT_FALSE(fsm.Changed().Remove(first));
    fsm.ChangeState(Door::Closed);
    // Open reaches both listeners in the order they were added; Closed comes after the removal and
    // reaches just the second.
    EXPECT_THAT(heard, ElementsAre("first", "second", "second"));
}

TEST_F(StateMachineTest, ListenersAddedAndRemovedFromManyThreadsAreAllAccountedFor) {
    std::atomic<int> calls{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&] {
            for (int i = 0; i < 200; ++i) {
                // The listeners that stay refer to the local `calls`, so no further change may be
                // made once this test body has ended.
                auto token = fsm.Changed().Add([&](Door) { ++calls; });
                // Even values of i are removed again, which leaves 100 of the 200 listeners per
                // thread and 400 in total.
                if (i % 2 == 0) {
                    fsm.Changed().Remove(token);
                }
            }
        });
    }
    // Joining first makes sure that every Add and Remove is done before the change counts the
    // listeners.
    for (auto& thread : threads) {
        thread.join();
    }
    fsm.ChangeState(Door::Open);
    EXPECT_EQ(calls.load(), 4 * 100);
}

// A component with the machine's handlers set per test.
class LampOwner : public engine::Component, public StateMachine::IFsmOwner {
public:
    // Has to be set before Initialize, which is when the handlers are declared. Left empty, the
    // owner declares none.
    std::function<void(MethodTable&)> declare;
    std::vector<std::string> journal;

    void DeclareFsmMethods(MethodTable& table) override {
        if (declare) {
            declare(table);
        }
    }

    void RedEnter() { journal.emplace_back("RedEnter"); }
    void RedEnterAgain() { journal.emplace_back("RedEnterAgain"); }
    void GreenEnter() { journal.emplace_back("GreenEnter"); }
    // This method and TakesCount have signatures that no handler may have, to see when the binding
    // objects to them.
    int ReturnsCount() { return 1; }
    void TakesCount(int count) { journal.push_back(std::to_string(count)); }
    // A routine fits Enter and Exit but not Finally or Update, whose handlers must return void.
    engine::Routine Timed() { co_return; }
};

// Does not implement IFsmOwner, so it serves both as an owner without declarations and as a
// foreign class whose method cannot bind.
class OtherComponent : public engine::Component {
public:
    void Enter() {}
};

class StateMachineBinding : public ::testing::Test {
protected:
    engine::World world;
    engine::Scene& scene = world.CreateScene("Main", 0);

    // Makes a new object on each call, so the cases of a table share neither journal nor machine.
    LampOwner& MakeOwner(std::function<void(MethodTable&)> declare) {
        auto& owner = world.CreateObject("Lamp").AddComponent<LampOwner>();
        owner.declare = std::move(declare);
        return owner;
    }
};

TEST_F(StateMachineBinding, OnlyMethodsWithExactlyOneMatchingMarkBind) {
    // Each case enters Red and then Green, so a handler bound to the Enter of either state would
    // show up in the journal.
    struct Case {
        const char* name;
        std::function<void(MethodTable&)> declare;
        std::vector<std::string> expected;  // after entering Red, then Green
    };
    const std::vector<Case> cases = {
        {"one mark",
         [](MethodTable& t) { t.Add(&LampOwner::RedEnter, FSMAttribute("Red", FSMActionName::Enter)); },
         {"RedEnter"}},
        {"no mark", [](MethodTable& t) { t.Add(&LampOwner::RedEnter); }, {}},
        {"wrong case",
         [](MethodTable& t) { t.Add(&LampOwner::RedEnter, FSMAttribute("red", FSMActionName::Enter)); },
         {}},
        {"misspelled",
         [](MethodTable& t) { t.Add(&LampOwner::RedEnter, FSMAttribute("Redd", FSMActionName::Enter)); },
         {}},
        {"two marks",
         [](MethodTable& t) {
             // Two marks on one method bind it to neither state, rather than to both.
             t.Add(&LampOwner::RedEnter,
                   {FSMAttribute("Red", FSMActionName::Enter), FSMAttribute("Green", FSMActionName::Enter)});
         },
         {}},
        {"later replaces earlier",
         [](MethodTable& t) {
             // Both methods claim Red's Enter and the one added later wins. Its mark is passed as
             // a braced list, which counts as a single mark when it holds one entry.
             t.Add(&LampOwner::RedEnter, FSMAttribute("Red", FSMActionName::Enter))
                 .Add(&LampOwner::RedEnterAgain, {FSMAttribute("Red", FSMActionName::Enter)})
                 .Add(&LampOwner::GreenEnter, FSMAttribute("Green", FSMActionName::Enter));
         },
         {"RedEnterAgain", "GreenEnter"}},
        {"unfit but misspelled",
         [](MethodTable& t) { t.Add(&LampOwner::ReturnsCount, FSMAttribute("Blue", FSMActionName::Enter)); },
         {}},
        {"unfit with two marks",
         [](MethodTable& t) {
             // The signature is unfit, yet nothing is thrown: a method that would not bind anyway
             // is not checked.
             t.Add(&LampOwner::TakesCount, FSMAttribute("Red", FSMActionName::Enter),
                   FSMAttribute("Red", FSMActionName::Exit));
         },
         {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto& owner = MakeOwner(c.declare);
        auto& fsm = LampMachine::Initialize(owner);
        fsm.ChangeState(Lamp::Red);
        fsm.ChangeState(Lamp::Green);
        EXPECT_EQ(owner.journal, c.expected);
    }
}

// These methods carry exactly one matching mark, so they would bind, and their signature is
// checked. The error comes from Initialize, not from a later ChangeState.
TEST_F(StateMachineBinding, UnfitSignatureFailsConstruction) {
    struct Case {
        const char* name;
        std::function<void(MethodTable&)> declare;
        // A part of the expected message. Between them the cases cover the method's type, the mark
        // and the rule that was broken.
        std::string reason;
    };
    const std::vector<Case> cases = {
        {"returns a value",
         [](MethodTable& t) { t.Add(&LampOwner::ReturnsCount, FSMAttribute("Red", FSMActionName::Enter)); },
         "FSMAttribute(\"Red\", Enter) as a state handler: an Enter or Exit handler takes no parameters"},
        {"takes a parameter",
         [](MethodTable& t) { t.Add(&LampOwner::TakesCount, FSMAttribute("Green", FSMActionName::Exit)); },
         "LampOwner::*)(int) marked FSMAttribute(\"Green\", Exit)"},
        {"routine as Finally",
         [](MethodTable& t) { t.Add(&LampOwner::Timed, FSMAttribute("Red", FSMActionName::Finally)); },
         "a Finally or Update handler takes no parameters and returns void"},
        {"routine as Update",
         [](MethodTable& t) { t.Add(&LampOwner::Timed, FSMAttribute("Red", FSMActionName::Update)); },
         "FSMAttribute(\"Red\", Update)"},
        {"method of another class",
         [](MethodTable& t) { t.Add(&OtherComponent::Enter, FSMAttribute("Red", FSMActionName::Enter)); },
         "the owner component is not a"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto& owner = MakeOwner(c.declare);
        EXPECT_THAT([&] { (void)LampMachine::Initialize(owner); },
                    testing::ThrowsMessage<std::invalid_argument>(HasSubstr(c.reason)));
    }
}

TEST_F(StateMachineBinding, EnumerationWithoutValuesFailsConstruction) {
    // The owner declares nothing, so the failure can only be due to the empty enumeration.
    auto& owner = MakeOwner({});
    EXPECT_THAT([&] { (void)StateMachine::StateMachine<Nothing>::Initialize(owner); },
                testing::ThrowsMessage<std::invalid_argument>(
                    testing::StrEq("Enum provided to Initialize must have at least 1 visible definition")));
}

TEST_F(StateMachineBinding, OwnerWithoutDeclarationsChangesWithDoNothingHandlers) {
    auto& owner = world.CreateObject("Plain").AddComponent<OtherComponent>();
    // Green is entered here, before the listener is added, so `changes` holds Red alone.
    auto& fsm = LampMachine::Initialize(owner, Lamp::Green);
    std::vector<Lamp> changes;
    (void)fsm.Changed().Add([&](Lamp entered) { changes.push_back(entered); });
    fsm.ChangeState(Lamp::Red);
    EXPECT_EQ(fsm.State(), Lamp::Red);
    EXPECT_THAT(changes, ElementsAre(Lamp::Red));
}

// Top of a three-level chain: DerivedLamp, its direct base BaseLamp, and this class. GreenEnter
// binds or not depending on how far the owner's class is from here.
class GrandLamp : public engine::Component, public StateMachine::IFsmOwner {
public:
    std::vector<std::string> journal;
    void DeclareFsmMethods(MethodTable& table) override {
        table.Add(&GrandLamp::GreenEnter, FSMAttribute("Green", FSMActionName::Enter));
    }
    void GreenEnter() { journal.emplace_back("Grand.GreenEnter"); }
};

class BaseLamp : public GrandLamp {
public:
    void DeclareFsmMethods(MethodTable& table) override {
        GrandLamp::DeclareFsmMethods(table);
        table.Add(&BaseLamp::RedEnter, FSMAttribute("Red", FSMActionName::Enter));
    }
    void RedEnter() { journal.emplace_back("Base.RedEnter"); }
};

class DerivedLamp : public BaseLamp {
public:
    // The base's methods are added first here, yet the base still wins the clash over Red's Enter,
    // so the order of the Add calls does not settle it between classes.
    void DeclareFsmMethods(MethodTable& table) override {
        BaseLamp::DeclareFsmMethods(table);
        table.Add(&DerivedLamp::RedEnterHere, FSMAttribute("Red", FSMActionName::Enter))
            .Add(&DerivedLamp::GreenExit, FSMAttribute("Green", FSMActionName::Exit));
    }
    void RedEnterHere() { journal.emplace_back("Derived.RedEnter"); }
    void GreenExit() { journal.emplace_back("Derived.GreenExit"); }
};

// The class's own methods are listed first and its direct base's after them, the later replacing the
// earlier: the base wins a clash, and a class above the direct base binds nothing.
TEST_F(StateMachineBinding, BaseClassHandlersFollowTheOwnOnesAndWinAClashAndOnlyOneBaseLevelCounts) {
    auto& owner = world.CreateObject("Lamp").AddComponent<DerivedLamp>();
    auto& fsm = LampMachine::Initialize(owner);
    fsm.ChangeState(Lamp::Red);
    fsm.ChangeState(Lamp::Green);
    fsm.ChangeState(Lamp::Red);
    // Green's Enter is missing because GrandLamp is two levels above DerivedLamp. Leaving Green
    // runs the handler of the class itself, which nothing in the base replaces.
    EXPECT_THAT(owner.journal, ElementsAre("Base.RedEnter", "Derived.GreenExit", "Base.RedEnter"));

    auto& base = world.CreateObject("Base").AddComponent<BaseLamp>();
    auto& baseFsm = LampMachine::Initialize(base);
    baseFsm.ChangeState(Lamp::Green);
    baseFsm.ChangeState(Lamp::Red);
    EXPECT_THAT(base.journal, ElementsAre("Grand.GreenEnter", "Base.RedEnter"))
        << "for BaseLamp, GrandLamp is the direct base";
}

/// Journals its Update ticks under its label.
class Ticker : public engine::Component, public StateMachine::IFsmOwner {
public:
    // Keeps a reference to the caller's vector, which therefore has to outlive the component.
    Ticker(std::vector<std::string>& ticks, std::string label) : _ticks(ticks), _label(std::move(label)) {}
    void DeclareFsmMethods(MethodTable& table) override {
        table.Add(&Ticker::RedUpdate, FSMAttribute("Red", FSMActionName::Update));
    }

private:
    void RedUpdate() { _ticks.push_back(_label); }
    std::vector<std::string>& _ticks;
    std::string _label;
};

class StateMachineRunnerTest : public ::testing::Test {
protected:
    // Declared before the world so that it outlives the tickers that write to it.
    std::vector<std::string> ticks;
    engine::World world;
    engine::FrameLoop loop{world};
    engine::Scene& scene = world.CreateScene("Main", 0);
    engine::GameObject& object = world.CreateObject("Tickers");
    Ticker& first = object.AddComponent<Ticker>(ticks, "first");
    Ticker& second = object.AddComponent<Ticker>(ticks, "second");
    // Created in the opposite order of the components, so the tick order shows which one counts.
    LampMachine& secondFsm = LampMachine::Initialize(second, Lamp::Red);
    LampMachine& firstFsm = LampMachine::Initialize(first, Lamp::Red);
    // Looked up last, because the object has a runner only after a machine has been initialised on
    // it; earlier the lookup would give null to dereference.
    StateMachine::StateMachineRunner& runner = *object.GetComponent<StateMachine::StateMachineRunner>();
};

TEST_F(StateMachineRunnerTest, TicksMachinesInCreationOrderEveryFrame) {
    loop.RunFrame(0.02f);
    loop.RunFrame(0.02f);
    // The component added first ticks second, so the order follows the machines and not the
    // components, and it is the same in both frames.
    EXPECT_THAT(ticks, ElementsAre("second", "first", "second", "first"));
}

TEST_F(StateMachineRunnerTest, WithoutThePerFrameFlagTicksOnlyOnOnUpdate) {
    EXPECT_TRUE(runner.UpdatesEveryFrame());
    runner.SetUpdatesEveryFrame(false);
    loop.RunFrame(0.02f);
    EXPECT_TRUE(ticks.empty());
    // With the flag off a frame ticks nothing, and one explicit call ticks each machine once.
    runner.OnUpdate();
    EXPECT_THAT(ticks, ElementsAre("second", "first"));
}

TEST_F(StateMachineRunnerTest, MachineOfADestroyedOwnerNeitherTicksNorChanges) {
    world.Destroy(second);
    loop.RunFrame(0.02f);
    // Drops whatever was ticked in the frame that carried out the destruction; the check covers
    // the frame after it.
    ticks.clear();
    loop.RunFrame(0.02f);
    EXPECT_THAT(ticks, ElementsAre("first"));
    // The machine itself can still be used after its owner is gone: it reports no component, and a
    // change request throws instead of calling handlers on a destroyed object.
    EXPECT_EQ(secondFsm.Component(), nullptr);
    EXPECT_THROW(secondFsm.ChangeState(Lamp::Green), std::logic_error);
    EXPECT_EQ(firstFsm.State(), Lamp::Red);
}

}  // namespace
