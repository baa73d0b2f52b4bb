/*
 * Checks when RectiveProperty calls its observers: once on subscribing, then on every SetValue, in
 * list order. The observers write texts such as "a=3" to a journal, so one comparison covers who
 * was called, with what value and in which order. An observer is a shared pointer, and passing the
 * same pointer again is how a repeat subscription or a removal finds it.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/data/RectiveProperty.h"

namespace game {
namespace {

using Property = RectiveProperty<int>;

// The observer holds a reference to the journal and its own copy of the name, so the journal must
// outlive it.
Property::Observer Journal(std::vector<std::string>& journal, std::string name) {
    return std::make_shared<const Property::ValueChangeAction>(
        [&journal, name](const int& value) { journal.push_back(name + "=" + std::to_string(value)); });
}

TEST(RectiveProperty, StartsEmptyOrWithItsValue) {
    EXPECT_EQ(Property().Value(), 0);
    EXPECT_EQ(RectiveProperty<std::string>().Value(), "");
    EXPECT_EQ(Property(7).Value(), 7);
    EXPECT_EQ(Property(7).ObserverCount(), 0u);
}

TEST(RectiveProperty, SubscribingCallsAtOnceAndEverySetCallsAllInOrderEvenWithoutAChange) {
    std::vector<std::string> journal;
    Property property(3);
    const auto a = Journal(journal, "a");
    const auto b = Journal(journal, "b");
    property.Subscibe(a);
    property.Subscibe(b);
    property.Subscibe(a);  // listed already: called, not added again
    property.SetValue(5);
    property.SetValue(5);
    EXPECT_EQ(journal, (std::vector<std::string>{"a=3", "b=3", "a=3", "a=5", "b=5", "a=5", "b=5"}));
    EXPECT_EQ(property.ObserverCount(), 2u);
    EXPECT_EQ(property.Value(), 5);
}

TEST(RectiveProperty, UnsubscribedOrUnknownObserversAreNotCalled) {
    std::vector<std::string> journal;
    Property property;
    const auto a = Journal(journal, "a");
    const auto b = Journal(journal, "b");
    property.Unsubscribe(a);  // never listed: nothing happens
    property.Subscibe(a);
    property.Subscibe(b);
    property.Unsubscribe(a);
    property.Subscibe(nullptr);
    // Drops the calls made on subscribing, a=0 and b=0, so that only those from SetValue remain.
    journal.clear();
    property.SetValue(1);
    EXPECT_EQ(journal, std::vector<std::string>{"b=1"});
}

TEST(RectiveProperty, ObserversMayChangeTheListOrTheValueWhileBeingCalled) {
    std::vector<std::string> journal;
    Property property;
    const auto later = Journal(journal, "later");
    // Declared before it is assigned because the lambda captures it by reference to unsubscribe
    // itself. This variable also keeps the function alive while it runs.
    Property::Observer first;
    first = std::make_shared<const Property::ValueChangeAction>([&](const int& value) {
        journal.push_back("first=" + std::to_string(value));
        if (value == 1) {
            property.Unsubscribe(later);  // removed before its turn: not called
            property.Unsubscribe(first);
        }
    });
    property.Subscibe(first);
    property.Subscibe(later);
    journal.clear();
    property.SetValue(1);
    EXPECT_EQ(journal, std::vector<std::string>{"first=1"});
    EXPECT_EQ(property.ObserverCount(), 0u);

    const auto bump = std::make_shared<const Property::ValueChangeAction>([&](const int& value) {
        if (value < 3) {
            property.SetValue(value + 1);
        }
    });
    // Subscribing calls bump with 1, which sets 2 and so calls bump again, which sets 3 and stops.
    // To reach 3, the observer must be in the list before its first call.
    property.Subscibe(bump);
    EXPECT_EQ(property.Value(), 3) << "each set notifies again until the observer stops";
}

}  // namespace
}  // namespace game
