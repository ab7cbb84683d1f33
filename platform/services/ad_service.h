// The advertising service the game reaches through one interface, and the local provider that plays its part
// on this machine: placements with readiness, load and show callbacks and completion states. Headless it
// follows a script of outcomes; in a window a presenter (a full-screen sponsor card) decides the outcome.
#pragma once

#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

enum class AdShowCompletionState { Completed = 0, Skipped = 1, Unknown = 2 };

// The outcomes the game hears about, placement by placement.
class IAdListener {
public:
    virtual ~IAdListener() = default;
    virtual void OnAdLoaded(const std::string& placement) = 0;
    virtual void OnAdFailedToLoad(const std::string& placement, const std::string& message) = 0;
    virtual void OnAdShowFailure(const std::string& placement, const std::string& message) = 0;
    virtual void OnAdShowStart(const std::string& placement) = 0;
    virtual void OnAdShowClick(const std::string& placement) = 0;
    virtual void OnAdShowComplete(const std::string& placement, AdShowCompletionState state) = 0;
};

class IAdService {
public:
    virtual ~IAdService() = default;
    virtual void Initialize(const std::string& gameId, bool testMode, bool enablePerPlacementLoad) = 0;
    virtual bool IsInitialized() const = 0;
    virtual bool IsReady(const std::string& placement) = 0;
    virtual void Load(const std::string& placement, IAdListener& listener) = 0;
    // The outcome arrives through the listener, never before Show returns.
    virtual void Show(const std::string& placement, IAdListener& listener) = 0;
    // Called once a frame on the main thread: the service delivers its callbacks here.
    virtual void Update() = 0;
};

// One scripted outcome of an advert opportunity.
enum class AdScriptOutcome { Complete, Skip, Fail, NotReady };

// Outcomes per placement kind ("rewarded", "interstitial"), taken in order. Read from JSON such as
// {"rewarded": ["skip", "complete"], "interstitial": ["not_ready", "complete"]}.
struct AdScript {
    std::map<std::string, std::deque<AdScriptOutcome>, std::less<>> Outcomes;

    // Throws std::runtime_error naming the file and the bad entry.
    static AdScript Load(const std::filesystem::path& file);
    static AdScript Parse(std::string_view text, const std::string& source);
};

// The local provider. Placement ids are mapped to a kind ("rewarded" or "interstitial") so one script serves
// every platform's ids. A "not_ready" outcome makes one readiness check report false and is then used up;
// the others are used by Show. With the script of a kind used up, a presenter decides (the window's sponsor
// card); without one the advert completes.
class LocalAdService final : public IAdService {
public:
    using Finish = std::function<void(AdShowCompletionState)>;
    // Shows the advert and calls `finish` once, when it is watched or skipped.
    using Presenter = std::function<void(const std::string& placement, Finish finish)>;

    void SetPlacementKind(const std::string& placement, std::string kind);
    void SetScript(AdScript script) { _script = std::move(script); }
    void SetPresenter(Presenter presenter) { _presenter = std::move(presenter); }

    void Initialize(const std::string& gameId, bool testMode, bool enablePerPlacementLoad) override;
    bool IsInitialized() const override { return _initialized; }
    bool IsReady(const std::string& placement) override;
    void Load(const std::string& placement, IAdListener& listener) override;
    void Show(const std::string& placement, IAdListener& listener) override;
    // Delivers the outcomes queued since the last call.
    void Update() override;
    // Every Show so far, by placement id, in order: what tests and `td sim` report.
    const std::vector<std::string>& Shown() const { return _shown; }

private:
    std::deque<AdScriptOutcome>* Queue(const std::string& placement);

    std::map<std::string, std::string, std::less<>> _kinds;
    AdScript _script;
    Presenter _presenter;
    std::vector<std::function<void()>> _pending;
    std::vector<std::string> _shown;
    bool _initialized = false;
};

// The service the whole process reads. The setter takes a service the caller keeps alive until it puts the
// default back (null).
class AdService {
public:
    static IAdService& Get();
    // The process's own local provider (the default).
    static LocalAdService& Local();
    static void Set(IAdService* service);
};
