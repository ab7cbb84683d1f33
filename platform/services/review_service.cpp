// The local review flow and the process's review service.
#include "platform/services/review_service.h"

#include <nlohmann/json.hpp>

#include <fstream>

namespace {

// A request that reaches the log arms one launch, and both steps run their callbacks before
// returning. While this pointer is null, Get falls back to the local flow.
IReviewService* g_reviewService = nullptr;

} // namespace

bool LocalReviewService::Record(std::string_view step) const {
    if (_folder.empty()) {
        return false;
    }
    std::ofstream out(_folder / FileName, std::ios::app | std::ios::binary);
    out << nlohmann::json{{"Step", step}}.dump() << '\n';
    // Flushed before the check so that a failed write shows in the stream state.
    out.flush();
    return static_cast<bool>(out);
}

void LocalReviewService::RequestReviewFlow(RequestDone done) {
    _hasInfo = Record("RequestReviewFlow");
    if (done) {
        done(_hasInfo);
    }
}

void LocalReviewService::LaunchReviewFlow(LaunchDone done) {
    // A second launch without a new request records nothing, yet its callback still runs.
    if (_hasInfo) {
        Record("LaunchReviewFlow");
        _hasInfo = false;
    }
    if (done) {
        done();
    }
}

IReviewService& ReviewService::Get() {
    return g_reviewService ? *g_reviewService : Local();
}

void ReviewService::Set(IReviewService* service) {
    g_reviewService = service;
}

LocalReviewService& ReviewService::Local() {
    // Built on first use, then shared, so the folder and pending request persist between calls.
    static LocalReviewService local;
    return local;
}
