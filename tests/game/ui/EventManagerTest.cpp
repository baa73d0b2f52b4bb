/*
 * Drives the static event dispatcher through subscribing, unsubscribing and raising, and reads the
 * outcome from what the listeners recorded. The subscriber table belongs to the class and not to
 * an object, so the fixture clears it around each test. Recorders append to one shared journal,
 * which makes the order across several listeners visible. Their hooks run inside a delivery, which
 * lets a test change the subscriptions or throw while the dispatch is still walking the list.
 * Calls through EventRegister are mixed with direct ones, and both have to act on the same table.
 */
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "game/ui/BatteStateEvent.h"
#include "game/ui/EventManager.h"
#include "game/ui/EventRegister.h"
#include "game/ui/UISetEnergyState.h"
#include "game/ui/UIUpdateCoinEvent.h"
#include "game/ui/UIUpdateEnergyEvent.h"

namespace game {
namespace {

using Tool::EventManager;
using Tool::EventRegister;

/// Appends its name to a shared journal on every delivery; may run a hook inside OnEvent.
class Recorder : public Tool::IEventListener<UISetEnergyState> {
public:
    Recorder(std::string name, std::vector<std::string>& journal)
        : _name(std::move(name)), _journal(journal) {}
    void OnEvent(UISetEnergyState eventType) override {
        // Recorded before the hook runs, so a delivery whose hook throws still leaves its trace in
        // the journal.
        _journal.push_back(_name + (eventType.IsShow ? ":on" : ":off"));
        if (hook) {
            hook();
        }
    }
    // Empty unless a test sets it. The check in OnEvent is needed because calling an empty
    // std::function throws.
    std::function<void()> hook;

private:
    std::string _name;
    // Held by reference, so the journal must outlive the recorder. The fixture owns it, while the
    // recorders are locals of the test body.
    std::vector<std::string>& _journal;
};

/// Listens to two types, like the in-level panel.
class TwoTypes : public Tool::IEventListener<UISetEnergyState>,
                 public Tool::IEventListener<UIUpdateEnergyEvent> {
public:
    void OnEvent(UISetEnergyState eventType) override { states.push_back(eventType.IsShow); }
    void OnEvent(UIUpdateEnergyEvent eventType) override { progress.push_back(eventType.Progress); }
    std::vector<bool> states;
    std::vector<float> progress;
};

class EventManagerTest : public ::testing::Test {
protected:
    void SetUp() override { EventManager::ResetForTests(); }
    // The listeners are locals and already destroyed at this point, so entries that a test left
    // behind would refer to dead objects in the next one.
    void TearDown() override { EventManager::ResetForTests(); }
    std::vector<std::string> journal;
};

TEST_F(EventManagerTest, RaisingATypeWithoutSubscribersDoesNothingAndCreatesNoEntry) {
    EventManager::TriggerEvent(UISetEnergyState(true));
    EXPECT_FALSE(EventManager::HasEntry<UISetEnergyState>());
    EXPECT_EQ(EventManager::EntryCount(), 0U);
}

TEST_F(EventManagerTest, CallsSubscribersInFirstSubscriptionOrderAndOnceEach) {
    Recorder a("a", journal), b("b", journal), c("c", journal);
    EventManager::AddListener<UISetEnergyState>(b);
    EventManager::AddListener<UISetEnergyState>(a);
    EventManager::AddListener<UISetEnergyState>(b);  // already in: keeps its first place
    // Subscribes through the other class, yet c must land behind b and a in the same list.
    EventRegister::EventStartListening<UISetEnergyState>(c);
    EventManager::TriggerEvent(UISetEnergyState(true));
    EXPECT_EQ(journal, (std::vector<std::string>{"b:on", "a:on", "c:on"}));
    EXPECT_EQ(EventManager::SubscriberCount<UISetEnergyState>(), 3U);
}

TEST_F(EventManagerTest, OneRemoveUndoesRepeatedAddsAndTheLastRemoveDropsTheEntry) {
    Recorder a("a", journal);
    EventManager::AddListener<UISetEnergyState>(a);
    EventManager::AddListener<UISetEnergyState>(a);
    EventRegister::EventStopListening<UISetEnergyState>(a);
    EXPECT_FALSE(EventManager::HasEntry<UISetEnergyState>());
    EventManager::TriggerEvent(UISetEnergyState(true));
    EXPECT_TRUE(journal.empty());
}

TEST_F(EventManagerTest, RemovingAStrangerChangesNothingAndCreatesNoEntry) {
    Recorder a("a", journal), stranger("x", journal);
    // Tried first with no entry for the type at all, then below with a list that holds somebody
    // else. The first case must not create an empty entry as a side effect.
    EventManager::RemoveListener<UISetEnergyState>(stranger);
    EXPECT_EQ(EventManager::EntryCount(), 0U);
    EventManager::AddListener<UISetEnergyState>(a);
    EventManager::RemoveListener<UISetEnergyState>(stranger);
    EXPECT_EQ(EventManager::SubscriberCount<UISetEnergyState>(), 1U);
}

TEST_F(EventManagerTest, AListenerOfTwoTypesGetsEachOnlyThroughItsOwnHandler) {
    TwoTypes panel;
    EventRegister::EventStartListening<UISetEnergyState>(panel);
    EventRegister::EventStartListening<UIUpdateEnergyEvent>(panel);
    EventManager::TriggerEvent(UIUpdateEnergyEvent(0.25f));
    EventManager::TriggerEvent(UISetEnergyState(false));
    // The panel handles neither this type nor a base of it, so both of its lists must stay as they
    // are.
    EventManager::TriggerEvent(BatteStateEvent(true));
    EXPECT_EQ(panel.states, std::vector<bool>{false});
    EXPECT_EQ(panel.progress, std::vector<float>{0.25f});

    // A subscription is the pair of type and listener: dropping one type leaves the panel in the
    // list of the other.
    EventRegister::EventStopListening<UIUpdateEnergyEvent>(panel);
    EventManager::TriggerEvent(UIUpdateEnergyEvent(0.5f));
    EventManager::TriggerEvent(UISetEnergyState(true));
    EXPECT_EQ(panel.progress.size(), 1U) << "still subscribed to the other type only";
    EXPECT_EQ(panel.states, (std::vector<bool>{false, true}));
}

TEST_F(EventManagerTest, AListenerAddedDuringADispatchIsCalledInTheSameDispatch) {
    Recorder a("a", journal), late("late", journal);
    // The walk has to follow the live list and not a copy: a sits at position 0, its hook appends
    // late at position 1, and the walk then still finds a position 1 to call.
    a.hook = [&] { EventManager::AddListener<UISetEnergyState>(late); };
    EventManager::AddListener<UISetEnergyState>(a);
    EventManager::TriggerEvent(UISetEnergyState(true));
    EXPECT_EQ(journal, (std::vector<std::string>{"a:on", "late:on"}));
}

TEST_F(EventManagerTest, RemovingAnEarlierListenerDuringADispatchSkipsTheNextOne) {
    Recorder a("a", journal), b("b", journal), c("c", journal);
    b.hook = [&] { EventManager::RemoveListener<UISetEnergyState>(a); };
    // Adding in this order fixes the positions a = 0, b = 1, c = 2, on which the expected skip
    // depends.
    for (Recorder* r : {&a, &b, &c}) {
        EventManager::AddListener<UISetEnergyState>(*r);
    }
    EventManager::TriggerEvent(UISetEnergyState(true));
    // a is removed at position 1, so c moves there and the walk's next position (2) is past the end.
    EXPECT_EQ(journal, (std::vector<std::string>{"a:on", "b:on"}));
    journal.clear();
    // The hook of b runs again here, but a is already gone, so the removal changes nothing and the
    // list b, c is walked to its end.
    EventManager::TriggerEvent(UISetEnergyState(false));
    EXPECT_EQ(journal, (std::vector<std::string>{"b:off", "c:off"}));
}

TEST_F(EventManagerTest, TheOnlyListenerRemovingItselfEndsTheDispatchCleanly) {
    Recorder a("a", journal);
    // The removal empties the list and drops the whole entry while the dispatch is still inside
    // it, so the walk may not rely on the entry after a listener returns.
    a.hook = [&] { EventManager::RemoveListener<UISetEnergyState>(a); };
    EventManager::AddListener<UISetEnergyState>(a);
    EventManager::TriggerEvent(UISetEnergyState(true));
    EXPECT_EQ(journal, std::vector<std::string>{"a:on"});
    EXPECT_FALSE(EventManager::HasEntry<UISetEnergyState>());
}

TEST_F(EventManagerTest, AThrowingListenerIsLoggedAndTheOthersStillHearTheEvent) {
    // Must exist before the event is raised, so that the error logged during the dispatch is
    // captured.
    engine::LogCapture capture;
    Recorder a("a", journal), b("b", journal);
    // The thrower is subscribed first: only then does the delivery to b show that the walk goes on
    // after an exception.
    a.hook = [] { throw std::runtime_error("boom"); };
    EventManager::AddListener<UISetEnergyState>(a);
    EventManager::AddListener<UISetEnergyState>(b);
    EventManager::TriggerEvent(UISetEnergyState(true));
    EXPECT_EQ(journal, (std::vector<std::string>{"a:on", "b:on"}));
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "boom"));
}

TEST_F(EventManagerTest, RecordsKeepTheirConstructorArguments) {
    const UIUpdateCoinEvent coin({3.0f, 4.0f}, 7);
    EXPECT_EQ(coin.Count, 7);
    EXPECT_EQ(coin.UiPos.y, 4.0f);
}

}  // namespace
}  // namespace game
