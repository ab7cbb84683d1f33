// Event bus: handler identity, send order and the reentrancy rules the game relies on.
#include "core/event_manager.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// Drives the static event bus with free functions and member functions and checks who is called,
// in what order, and what happens when a handler changes the bus during a send. Handlers assert
// nothing; they append a line to one shared list, which the tests compare with the expected
// sequence. Typed handlers receive the event and log its value, while simple ones take no
// argument, and the bus answers for the two kinds separately through HasTypedEntry and
// HasSimpleEntry. Because the bus and the list outlive a test, the fixture empties both before
// each one.
struct PingEvent : EventManager::IEvent {
    explicit PingEvent(int value) : Value(value) {}
    int Value;
};
struct OtherEvent : EventManager::IEvent {};
struct BaseEvent : EventManager::IEvent {};
struct DerivedEvent : BaseEvent {};

// One list for all handlers, so that the order between different listeners and free functions can
// be compared, not just how often each ran.
std::vector<std::string> calls;

void FreePing(const PingEvent& evt) {
    calls.push_back("free " + std::to_string(evt.Value));
}
void FreeSimple() {
    calls.push_back("free simple");
}

struct Listener {
    std::string Name;
    // Empty unless a test sets it. Tests use it to attach, detach or throw while a send is still
    // in progress.
    std::function<void(Listener&)> OnTyped; // extra work done inside the typed handler

    explicit Listener(std::string name) : Name(std::move(name)) {}

    void OnPing(const PingEvent& evt) {
        // Logged before the extra work, so the call is on record even when OnTyped throws.
        calls.push_back(Name + " " + std::to_string(evt.Value));
        // Calling an empty std::function throws std::bad_function_call, so listeners without extra
        // work must skip it.
        if (OnTyped) {
            OnTyped(*this);
        }
    }
    void OnPingSimple() { calls.push_back(Name + " simple"); }
    void OnBase(const BaseEvent&) { calls.push_back(Name + " base"); }
    void OnDerived(const DerivedEvent&) { calls.push_back(Name + " derived"); }
};

// Adds no behaviour, only a second static type through which the same object can be handed to the
// bus.
struct DerivedListener : Listener {
    using Listener::Listener;
};

class EventManagerTest : public testing::Test {
protected:
    void SetUp() override {
        EventManager::Clear();
        calls.clear();
    }
    // Listeners are locals of the test body and are already destroyed here, so handlers still
    // attached must be dropped before anything is sent again.
    void TearDown() override { EventManager::Clear(); }
};

TEST_F(EventManagerTest, SendWithoutHandlersCreatesOnlyTheEmptyTypedEntry) {
    EXPECT_FALSE(EventManager::HasTypedEntry<PingEvent>());
    // Sending an event nobody listens to still creates the typed entry. HasTypedEntry therefore
    // tells that an entry exists, not that a handler is attached.
    EventManager::Send(PingEvent{1});
    EXPECT_TRUE(EventManager::HasTypedEntry<PingEvent>());
    EXPECT_FALSE(EventManager::HasSimpleEntry<PingEvent>());
    EXPECT_TRUE(calls.empty());
}

TEST_F(EventManagerTest, TypedHandlersRunInAttachOrderBeforeSimpleOnes) {
    Listener a("a");
    Listener b("b");
    // Attached before any typed handler yet expected fourth: the kind of handler comes first, and
    // attach order counts only within a kind.
    EventManager::Attach<PingEvent>(&a, &Listener::OnPingSimple);
    EventManager::Attach<PingEvent>(&a, &Listener::OnPing);
    EventManager::Attach<PingEvent>(&FreePing);
    EventManager::Attach<PingEvent>(&b, &Listener::OnPing);
    EventManager::Attach<PingEvent>(&FreeSimple);

    EventManager::Send(PingEvent{7});

    EXPECT_EQ(calls, (std::vector<std::string>{"a 7", "free 7", "b 7", "a simple", "free simple"}));
}

TEST_F(EventManagerTest, AttachingTwiceKeepsOneEntryAndOneDetachRemovesIt) {
    Listener a("a");
    EventManager::Attach<PingEvent>(&a, &Listener::OnPing);
    EventManager::Attach<PingEvent>(&a, &Listener::OnPing);
    EventManager::Attach<PingEvent>(&a, &Listener::OnPingSimple);
    EventManager::Attach<PingEvent>(&a, &Listener::OnPingSimple);
    EventManager::Attach<PingEvent>(&FreePing);
    EventManager::Attach<PingEvent>(&FreePing);
    EventManager::Attach<PingEvent>(&FreeSimple);
    EventManager::Attach<PingEvent>(&FreeSimple);

    // Eight attaches give four calls, because a repeated attach of the same handler is ignored and
    // the first one keeps its place.
    EventManager::Send(PingEvent{1});
    EXPECT_EQ(calls, (std::vector<std::string>{"a 1", "free 1", "a simple", "free simple"}));

    // One detach per handler must be enough, so repeats may not be counted either. Removing the
    // last handler also removes the entry itself, which is why both checks below expect false.
    EventManager::Detach<PingEvent>(&a, &Listener::OnPing);
    EventManager::Detach<PingEvent>(&a, &Listener::OnPingSimple);
    EventManager::Detach<PingEvent>(&FreePing);
    EventManager::Detach<PingEvent>(&FreeSimple);
    EXPECT_FALSE(EventManager::HasTypedEntry<PingEvent>());
    EXPECT_FALSE(EventManager::HasSimpleEntry<PingEvent>());

    calls.clear();
    EventManager::Send(PingEvent{2});
    EXPECT_TRUE(calls.empty());
}

TEST_F(EventManagerTest, HandlersAreIdentifiedByObjectAndMethod) {
    Listener a("a");
    Listener b("b");
    EventManager::Attach<PingEvent>(&a, &Listener::OnPing);
    EventManager::Attach<PingEvent>(&b, &Listener::OnPing);
    EventManager::Attach<PingEvent>(&a, &Listener::OnPingSimple);

    // Shares its method with a's handler and differs only in the object, so matching by method
    // alone would remove the wrong one or both.
    EventManager::Detach<PingEvent>(&b, &Listener::OnPing);
    EventManager::Detach<PingEvent>(&b, &Listener::OnPingSimple); // never attached: no effect
    EventManager::Send(PingEvent{3});

    EXPECT_EQ(calls, (std::vector<std::string>{"a 3", "a simple"}));
}

TEST_F(EventManagerTest, ObjectSeenThroughDerivedOrBaseClassIsOneHandler) {
    DerivedListener d("d");
    EventManager::Attach<PingEvent>(&d, &Listener::OnPing);
    // Attach was given a DerivedListener pointer and Detach gets a Listener pointer to the same
    // object. The entry disappears only if both are reduced to the same identity.
    EventManager::Detach<PingEvent>(static_cast<Listener*>(&d), &Listener::OnPing);
    EXPECT_FALSE(EventManager::HasTypedEntry<PingEvent>());
}

TEST_F(EventManagerTest, HandlerThatDetachesItselfRunsOnce) {
    Listener a("a");
    // The handler removes itself in the middle of the send that is calling it, so the bus must
    // cope with its handlers changing under a running send.
    a.OnTyped = [](Listener& self) { EventManager::Detach<PingEvent>(&self, &Listener::OnPing); };
    EventManager::Attach<PingEvent>(&a, &Listener::OnPing);

    EventManager::Send(PingEvent{1});
    EventManager::Send(PingEvent{2});

    EXPECT_EQ(calls, (std::vector<std::string>{"a 1"}));
    EXPECT_TRUE(EventManager::HasTypedEntry<PingEvent>()); // the second send made the empty entry again
}

TEST_F(EventManagerTest, TypedHandlerAddedDuringSendWaitsForTheNextSend) {
    Listener a("a");
    Listener late("late");
    // This runs on both sends. The first attaches late, which is not called yet; the second
    // attaches it again, which changes nothing, so "late 2" appears once.
    a.OnTyped = [&late](Listener&) { EventManager::Attach<PingEvent>(&late, &Listener::OnPing); };
    EventManager::Attach<PingEvent>(&a, &Listener::OnPing);

    EventManager::Send(PingEvent{1});
    EXPECT_EQ(calls, (std::vector<std::string>{"a 1"}));

    EventManager::Send(PingEvent{2});
    EXPECT_EQ(calls, (std::vector<std::string>{"a 1", "a 2", "late 2"}));
}

TEST_F(EventManagerTest, TypedHandlerRemovedDuringSendStillRunsInIt) {
    Listener a("a");
    Listener b("b");
    // A running send goes on with the typed handlers it started with, so b still logs "b 1" after
    // being detached. A listener detached from inside a handler must therefore stay alive until
    // that send has ended.
    a.OnTyped = [&b](Listener&) { EventManager::Detach<PingEvent>(&b, &Listener::OnPing); };
    EventManager::Attach<PingEvent>(&a, &Listener::OnPing);
    EventManager::Attach<PingEvent>(&b, &Listener::OnPing);

    EventManager::Send(PingEvent{1});
    EventManager::Send(PingEvent{2});

    EXPECT_EQ(calls, (std::vector<std::string>{"a 1", "b 1", "a 2"}));
}

TEST_F(EventManagerTest, SimpleHandlerAttachedByTypedHandlerRunsInTheSameSend) {
    Listener a("a");
    Listener b("b");
    // Unlike typed handlers, simple ones attached during the typed phase are called in the same
    // send, so their set must not be fixed before the typed handlers have run.
    a.OnTyped = [&b](Listener&) { EventManager::Attach<PingEvent>(&b, &Listener::OnPingSimple); };
    EventManager::Attach<PingEvent>(&a, &Listener::OnPing);

    EventManager::Send(PingEvent{1});

    EXPECT_EQ(calls, (std::vector<std::string>{"a 1", "b simple"}));
}

TEST_F(EventManagerTest, KeyIsTheClassNamedAtTheCall) {
    Listener a("a");
    EventManager::Attach<BaseEvent>(&a, &Listener::OnBase);
    EventManager::Attach<DerivedEvent>(&a, &Listener::OnDerived);
    const DerivedEvent derived;

    // The explicit template argument makes BaseEvent the key although the object is a
    // DerivedEvent, so only the base handler runs.
    EventManager::Send<BaseEvent>(derived);
    EXPECT_EQ(calls, (std::vector<std::string>{"a base"}));

    calls.clear();
    // Here the key is deduced as DerivedEvent. Handlers of the base class are not called as well:
    // a send reaches one key and does not climb the hierarchy.
    EventManager::Send(derived);
    EXPECT_EQ(calls, (std::vector<std::string>{"a derived"}));

    calls.clear();
    const BaseEvent& asBase = derived;
    // The pointer form takes its key from the declared type of the pointer, not from the type of
    // the object it points to.
    EventManager::Send(&asBase);
    EXPECT_EQ(calls, (std::vector<std::string>{"a base"}));
}

TEST_F(EventManagerTest, EventsOfOtherClassesDoNotReachHandlers) {
    Listener a("a");
    EventManager::Attach<PingEvent>(&a, &Listener::OnPing);
    EventManager::Attach<PingEvent>(&a, &Listener::OnPingSimple);
    // A handler of each kind is attached to PingEvent, so a mix-up of keys in either lookup would
    // show in calls.
    EventManager::Send(OtherEvent{});
    EXPECT_TRUE(calls.empty());
}

TEST_F(EventManagerTest, LargeHandlerSetsAreAllCalledInOrder) {
    // Handlers are identified by object address. Holding the listeners through unique_ptr keeps
    // those addresses fixed while the vector grows; a vector of plain Listener objects would move
    // them.
    std::vector<std::unique_ptr<Listener>> listeners;
    std::vector<std::string> expected;
    for (int i = 0; i < 40; ++i) {
        listeners.push_back(std::make_unique<Listener>("l" + std::to_string(i)));
        EventManager::Attach<PingEvent>(listeners.back().get(), &Listener::OnPing);
        expected.push_back("l" + std::to_string(i) + " 5");
    }
    // The first handler detaches the last one during the send, yet "l39 5" stays in the expected
    // list: the rule for removed handlers must hold for a long list too.
    listeners[0]->OnTyped = [&listeners](Listener&) {
        EventManager::Detach<PingEvent>(listeners[39].get(), &Listener::OnPing);
    };

    EventManager::Send(PingEvent{5});

    EXPECT_EQ(calls, expected);
}

TEST_F(EventManagerTest, NullHandlersAndEventsAreRefused) {
    // A bare nullptr gives the templates no type to deduce from, so each null has a variable of
    // the exact pointer type its overload takes.
    Listener* noObject = nullptr;
    Listener a("a");
    void (Listener::*noTyped)(const PingEvent&) = nullptr;
    void (Listener::*noSimple)() = nullptr;
    void (*noFreeTyped)(const PingEvent&) = nullptr;
    void (*noFreeSimple)() = nullptr;

    const std::vector<std::pair<std::string, std::function<void()>>> cases = {
        {"attach typed, no object", [&] { EventManager::Attach<PingEvent>(noObject, &Listener::OnPing); }},
        {"attach typed, no method", [&] { EventManager::Attach<PingEvent>(&a, noTyped); }},
        {"attach simple, no object",
         [&] { EventManager::Attach<PingEvent>(noObject, &Listener::OnPingSimple); }},
        {"attach simple, no method", [&] { EventManager::Attach<PingEvent>(&a, noSimple); }},
        {"attach free typed", [&] { EventManager::Attach<PingEvent>(noFreeTyped); }},
        {"attach free simple", [&] { EventManager::Attach<PingEvent>(noFreeSimple); }},
        {"detach typed, no object", [&] { EventManager::Detach<PingEvent>(noObject, &Listener::OnPing); }},
        {"detach simple, no method", [&] { EventManager::Detach<PingEvent>(&a, noSimple); }},
        {"detach free typed", [&] { EventManager::Detach<PingEvent>(noFreeTyped); }},
        {"detach free simple", [&] { EventManager::Detach<PingEvent>(noFreeSimple); }},
    };
    for (const auto& [name, call] : cases) {
        // All rows fail at the same source lines, so the trace adds the row's name to the message.
        SCOPED_TRACE(name);
        // The text of the exception is checked as well as its type, hence a try block with an
        // explicit failure when nothing is thrown.
        try {
            call();
            ADD_FAILURE() << "no exception";
        } catch (const std::invalid_argument& error) {
            EXPECT_NE(std::string(error.what()).find("handler"), std::string::npos) << error.what();
        }
    }
    // A refused call must leave no empty entry behind, so the arguments have to be checked before
    // the maps are touched.
    EXPECT_FALSE(EventManager::HasTypedEntry<PingEvent>());
    EXPECT_FALSE(EventManager::HasSimpleEntry<PingEvent>());

    // The declared type selects the pointer form of Send with PingEvent as key; its message must
    // name the event argument instead of a handler.
    const PingEvent* noEvent = nullptr;
    try {
        EventManager::Send(noEvent);
        ADD_FAILURE() << "no exception";
    } catch (const std::invalid_argument& error) {
        EXPECT_NE(std::string(error.what()).find("evt"), std::string::npos) << error.what();
    }
}

TEST_F(EventManagerTest, ExceptionFromHandlerStopsTheSend) {
    Listener a("a");
    Listener b("b");
    a.OnTyped = [](Listener&) { throw std::runtime_error("handler failed"); };
    EventManager::Attach<PingEvent>(&a, &Listener::OnPing);
    EventManager::Attach<PingEvent>(&b, &Listener::OnPing);
    EventManager::Attach<PingEvent>(&b, &Listener::OnPingSimple);

    // The exception leaves Send unchanged and ends it at once: neither b's typed handler nor its
    // simple one, which would come in the later phase, is called.
    EXPECT_THROW(EventManager::Send(PingEvent{1}), std::runtime_error);
    EXPECT_EQ(calls, (std::vector<std::string>{"a 1"}));
}

TEST_F(EventManagerTest, ClearEmptiesBothMaps) {
    Listener a("a");
    EventManager::Attach<PingEvent>(&a, &Listener::OnPing);
    // A simple handler takes no event, so the same method can serve another class. With one typed
    // and one simple entry under different keys, clearing just one map would be noticed.
    EventManager::Attach<OtherEvent>(&a, &Listener::OnPingSimple);

    EventManager::Clear();

    EXPECT_FALSE(EventManager::HasTypedEntry<PingEvent>());
    EXPECT_FALSE(EventManager::HasSimpleEntry<OtherEvent>());
    EventManager::Send(PingEvent{1});
    EventManager::Send(OtherEvent{});
    EXPECT_TRUE(calls.empty());
}

} // namespace
