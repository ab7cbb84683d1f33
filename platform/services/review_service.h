// The in-app review prompt the game reaches through one interface, and the local flow that stands in for the
// platform's: a request yields review information or fails, and launching the flow shows the prompt. The
// local flow records every request and launch as a JSON line in review_requests.jsonl of its folder; with no
// folder set (tools and tests that keep no files), every request fails.
#pragma once

#include <filesystem>
#include <functional>
#include <string_view>

class IReviewService {
public:
    // ok false: the request failed and there is nothing to launch.
    using RequestDone = std::function<void(bool ok)>;
    using LaunchDone = std::function<void()>;

    virtual ~IReviewService() = default;
    virtual void RequestReviewFlow(RequestDone done) = 0;
    // Launches the flow of the last request that succeeded.
    virtual void LaunchReviewFlow(LaunchDone done) = 0;
};

class LocalReviewService final : public IReviewService {
public:
    static constexpr std::string_view FileName = "review_requests.jsonl";

    void SetFolder(std::filesystem::path folder) { _folder = std::move(folder); }
    void RequestReviewFlow(RequestDone done) override;
    void LaunchReviewFlow(LaunchDone done) override;

private:
    // False when the line could not be written.
    bool Record(std::string_view step) const;

    std::filesystem::path _folder;
    bool _hasInfo = false;
};

// The service the whole process reads; the setter takes one the caller keeps alive until it puts the default
// back (null).
class ReviewService {
public:
    static IReviewService& Get();
    static void Set(IReviewService* service);
    // The process's own local flow, which Get returns unless another service is set.
    static LocalReviewService& Local();
};
