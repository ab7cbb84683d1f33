// EventManager.Send cost with a handful of handlers, and proof that it does not touch the heap while the
// handler set fits the inline snapshot (battle frames send events every frame).
#include "core/event_manager.h"

#include "autoplay/allocation_counter.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>
#include <vector>

namespace {

struct MoneyEvent : EventManager::IEvent {
    explicit MoneyEvent(int value) : Value(value) {}
    int Value;
};

struct Counter {
    long Total = 0;
    void OnMoney(const MoneyEvent& evt) { Total += evt.Value; }
    void OnAny() { ++Total; }
};

// range(0) typed handlers, then range(1) simple ones, each on its own object.
void BM_EventSend(benchmark::State& state) {
    EventManager::Clear();
    const auto typed = static_cast<std::size_t>(state.range(0));
    const auto simple = static_cast<std::size_t>(state.range(1));
    std::vector<std::unique_ptr<Counter>> counters;
    for (std::size_t i = 0; i < typed + simple; ++i) {
        counters.push_back(std::make_unique<Counter>());
        if (i < typed) {
            EventManager::Attach<MoneyEvent>(counters.back().get(), &Counter::OnMoney);
        } else {
            EventManager::Attach<MoneyEvent>(counters.back().get(), &Counter::OnAny);
        }
    }
    EventManager::Send(MoneyEvent{0}); // the first send of a class makes its entry

    const long before = allocations.load();
    int value = 0;
    for (auto _ : state) {
        EventManager::Send(MoneyEvent{++value});
    }
    const long allocated = allocations.load() - before;
    state.counters["allocs/send"] =
        benchmark::Counter(static_cast<double>(allocated) / static_cast<double>(state.iterations()));
    benchmark::DoNotOptimize(counters.front()->Total);
    EventManager::Clear();
}
BENCHMARK(BM_EventSend)->Args({10, 0})->Args({5, 5})->Args({16, 0})->Args({32, 0});

} // namespace

BENCHMARK_MAIN();
