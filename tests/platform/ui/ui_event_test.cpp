// Listener lists changed while they are being raised.
#include "platform/ui/ui_event.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Checks what Invoke does when listeners change the list it is walking. An added listener waits
// for the next Invoke, while a removed one is skipped even if its turn in the current one was
// still to come.
TEST(UiEvents, ListenersAddedWhileRaisingWaitAndRemovedOnesStopAtOnce) {
    UiEvent<int> event;
    std::vector<std::string> calls;
    UiEvent<int>::ListenerId second = 0;
    event.AddListener([&](int v) {
        calls.push_back("first " + std::to_string(v));
        event.RemoveListener(second);
        event.AddListener([&](int w) { calls.push_back("late " + std::to_string(w)); });
    });
    second = event.AddListener([&](int v) { calls.push_back("second " + std::to_string(v)); });
    event.Invoke(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"first 1"}));
    // The first listener and the late one it has just added; the second is gone.
    EXPECT_EQ(event.ListenerCount(), 2u);
    calls.clear();
    event.Invoke(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"first 2", "late 2"}));
}

TEST(UiEvents, AListenerMayRemoveItselfAndEverything) {
    UiEvent<> event;
    int calls = 0;
    UiEvent<>::ListenerId self = 0;
    self = event.AddListener([&] {
        ++calls;
        event.RemoveListener(self);
    });
    event.AddListener([&] {
        ++calls;
        event.RemoveAllListeners();
    });
    event.AddListener([&] { ++calls; });
    event.Invoke();
    // The third listener never runs, because the second clears the list before its turn.
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(event.ListenerCount(), 0u);
    event.Invoke();
    EXPECT_EQ(calls, 2);
    // An id that was never handed out must be accepted quietly.
    event.RemoveListener(12345);
}

} // namespace
