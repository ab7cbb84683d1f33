// The local advertising provider: scripted outcomes, the presenter of the window, callbacks delivered on the
// next frame as a real service would.
#include "platform/services/ad_service.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <sstream>
#include <stdexcept>

namespace {

// Plays scripted advert outcomes through a queue of deferred callbacks. A script is parsed from
// JSON into one queue of outcomes per placement kind, and readiness checks and shows take from the
// front of that same queue, so the order of calls decides which outcome each one meets. Load and
// Show tell the listener nothing themselves: they append closures to _pending, and Update runs
// them. The closures hold the listener by reference, so it must live until they have run.
AdScriptOutcome ParseOutcome(const std::string& name, const std::string& where) {
    if (name == "complete") {
        return AdScriptOutcome::Complete;
    }
    if (name == "skip" || name == "skipped") {
        return AdScriptOutcome::Skip;
    }
    if (name == "fail" || name == "failed") {
        return AdScriptOutcome::Fail;
    }
    if (name == "not_ready") {
        return AdScriptOutcome::NotReady;
    }
    throw std::runtime_error(fmt::format(
        "{}: unknown advert outcome \"{}\"; expected complete, skip, fail or not_ready", where, name));
}

IAdService* g_adService = nullptr;

} // namespace

AdScript AdScript::Load(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        throw std::runtime_error(fmt::format("advert script {}: cannot be read", file.string()));
    }
    std::ostringstream text;
    text << in.rdbuf();
    // The path goes along as the source, so a fault in the text is reported with the file's name.
    return Parse(text.str(), file.string());
}

AdScript AdScript::Parse(std::string_view text, const std::string& source) {
    nlohmann::json json;
    try {
        json = nlohmann::json::parse(text);
    } catch (const nlohmann::json::exception& error) { // also a number too large for a double
        // The parser's own exception becomes the std::runtime_error that the other checks throw,
        // so a caller has one type to catch.
        throw std::runtime_error(fmt::format("advert script {}: not valid JSON: {}", source, error.what()));
    }
    if (!json.is_object()) {
        throw std::runtime_error(
            fmt::format("advert script {}: expected an object of outcome lists by placement kind", source));
    }
    AdScript script;
    for (const auto& [kind, list] : json.items()) {
        // A misspelt kind is refused here because it would otherwise sit in the map unused while
        // its adverts ran without a script.
        if (kind != "rewarded" && kind != "interstitial") {
            throw std::runtime_error(fmt::format(
                "advert script {}: unknown placement kind \"{}\"; expected rewarded or interstitial", source,
                kind));
        }
        if (!list.is_array()) {
            throw std::runtime_error(fmt::format("advert script {}: \"{}\" must be a list", source, kind));
        }
        // The entry is made even for an empty list, which Queue later treats like a kind that is
        // not in the script.
        std::deque<AdScriptOutcome>& outcomes = script.Outcomes[kind];
        for (std::size_t i = 0; i < list.size(); ++i) {
            const std::string where = fmt::format("advert script {}: {}[{}]", source, kind, i);
            if (!list[i].is_string()) {
                throw std::runtime_error(where + ": expected an outcome name");
            }
            outcomes.push_back(ParseOutcome(list[i].get<std::string>(), where));
        }
    }
    return script;
}

void LocalAdService::SetPlacementKind(const std::string& placement, std::string kind) {
    _kinds[placement] = std::move(kind);
}

void LocalAdService::Initialize(const std::string&, bool, bool) {
    _initialized = true;
}

// Gives the outcomes left for a placement, or null when there are none, so a caller may read the
// front of a non-null result without checking. An id with no mapped kind is looked up under its
// own name. The pointer leads into _script and must not be kept across SetScript.
std::deque<AdScriptOutcome>* LocalAdService::Queue(const std::string& placement) {
    const auto kind = _kinds.find(placement);
    const std::string& name = kind != _kinds.end() ? kind->second : placement;
    const auto found = _script.Outcomes.find(name);
    if (found == _script.Outcomes.end() || found->second.empty()) {
        return nullptr;
    }
    return &found->second;
}

bool LocalAdService::IsReady(const std::string& placement) {
    if (!_initialized) {
        return false;
    }
    std::deque<AdScriptOutcome>* queue = Queue(placement);
    // Only a NotReady at the front is used up here; another outcome stays for Show. With
    // not_ready, complete the first check gives false, the second gives true, and Show then takes
    // complete.
    if (queue && queue->front() == AdScriptOutcome::NotReady) {
        queue->pop_front();
        return false;
    }
    return true;
}

void LocalAdService::Load(const std::string& placement, IAdListener& listener) {
    // The placement is copied because the caller's string may be gone by the time Update runs
    // this.
    _pending.push_back([placement, &listener] { listener.OnAdLoaded(placement); });
}

void LocalAdService::Show(const std::string& placement, IAdListener& listener) {
    // Noted before the outcome is known, so adverts that fail are counted too.
    _shown.push_back(placement);
    AdScriptOutcome outcome = AdScriptOutcome::Complete;
    // The script goes before the presenter, which is asked only when no outcome is left for this
    // kind.
    if (std::deque<AdScriptOutcome>* queue = Queue(placement)) {
        outcome = queue->front();
        queue->pop_front();
    } else if (_presenter) {
        // The presenter is started from Update, not from Show. Its finish call queues the
        // completion instead of delivering it, so even a presenter that finishes at once has its
        // completion heard in a later Update than the start.
        _pending.push_back([this, placement, &listener] {
            listener.OnAdShowStart(placement);
            _presenter(placement, [this, placement, &listener](AdShowCompletionState state) {
                _pending.push_back(
                    [placement, &listener, state] { listener.OnAdShowComplete(placement, state); });
            });
        });
        // Without this return the default Complete below would be queued as well.
        return;
    }
    switch (outcome) {
    case AdScriptOutcome::Complete:
    case AdScriptOutcome::Skip: {
        const AdShowCompletionState state = outcome == AdScriptOutcome::Complete
                                                ? AdShowCompletionState::Completed
                                                : AdShowCompletionState::Skipped;
        // Start and completion share one closure, so a scripted advert reports both in the same
        // Update and in that order.
        _pending.push_back([placement, &listener, state] {
            listener.OnAdShowStart(placement);
            listener.OnAdShowComplete(placement, state);
        });
        break;
    }
    case AdScriptOutcome::Fail:
        _pending.push_back(
            [placement, &listener] { listener.OnAdShowFailure(placement, "the advert failed to play"); });
        break;
    // Reached when Show is called while a NotReady is still at the front, with no readiness check
    // having used it up.
    case AdScriptOutcome::NotReady:
        _pending.push_back(
            [placement, &listener] { listener.OnAdShowFailure(placement, "no advert is ready"); });
        break;
    }
}

void LocalAdService::Update() {
    // A callback may show another advert, which queues more: those wait for the next frame.
    std::vector<std::function<void()>> due;
    // The swap also keeps the looped vector unchanged: a callback that appended to it directly
    // could move its storage during the loop.
    due.swap(_pending);
    for (const std::function<void()>& callback : due) {
        callback();
    }
}

IAdService& AdService::Get() {
    return g_adService ? *g_adService : Local();
}

LocalAdService& AdService::Local() {
    static LocalAdService local;
    return local;
}

void AdService::Set(IAdService* service) {
    g_adService = service;
}
