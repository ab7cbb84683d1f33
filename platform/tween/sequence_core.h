// Timeline of a sequence: tweens, intervals and callbacks laid out in time, played in time order.
#pragma once

#include "platform/tween/tween_core.h"

#include <memory>
#include <vector>

class SequenceCore final : public TweenCore {
public:
    // Takes the item lists of a dead sequence, so building a new one reuses their capacity.
    SequenceCore();
    SequenceCore(const SequenceCore&) = delete;
    SequenceCore& operator=(const SequenceCore&) = delete;
    ~SequenceCore() override;

    void Append(std::shared_ptr<TweenCore> tween);
    // Starts together with the item placed last.
    void Join(std::shared_ptr<TweenCore> tween);
    void Insert(double atTime, std::shared_ptr<TweenCore> tween);
    void AppendInterval(double seconds);
    // Shifts everything placed so far later by seconds.
    void PrependInterval(double seconds);
    void AppendCallback(std::function<void()> callback);
    void InsertCallback(double atTime, std::function<void()> callback);

    int KillNested(const void* target, bool complete) override;

private:
    enum class ItemKind {
        Append,
        Join,
        Insert,
        AppendInterval,
        PrependInterval,
        AppendCallback,
        InsertCallback
    };

    struct Item {
        ItemKind Kind;
        double Argument; // time of an insert, length of an interval
        std::shared_ptr<TweenCore> Child;
        std::function<void()> Callback;
        double Start = 0.0;
        bool Done = false; // callback fired in this pass
    };

    struct Spares {
        std::vector<std::vector<Item>> Items;
        std::vector<std::vector<double>> Boundaries;
    };
    static Spares& SpareLists();

    void Place(ItemKind kind, double argument, std::shared_ptr<TweenCore> child, const char* operation);
    void PlaceCallback(ItemKind kind, double atTime, std::function<void()> callback, const char* operation);
    void RequireOpen(const char* operation) const;

    double CycleDuration() const override { return _cycle; }
    void Lock() override;
    bool Render(double from, double to, std::uint32_t moveId) override;
    void RenderSilent(double position) override;
    void KillChildren() override;
    void ReleaseResources() override;

    double HeadAt(double position) const;
    // Moves the item playhead to target through every item boundary in between, in time order.
    bool MoveHead(double target, bool processAtHead, std::uint32_t moveId);
    bool ProcessForward(double head, std::uint32_t moveId);
    bool ProcessBackward(double head, std::uint32_t moveId);
    // Puts every item in its state at head without callbacks; rewinding treats items at head as not yet
    // reached.
    bool SeekItems(double head, bool rewinding);

    std::vector<Item> _items; // sorted by start once locked
    std::vector<double> _boundaries;
    double _cycle = 0.0;
    double _head = 0.0;
    std::int64_t _loop = 0;
};
