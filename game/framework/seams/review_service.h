// The store's in-app review flow as the game sees it: ask for a review flow, then launch it with
// what the answer carried. Both steps answer asynchronously. The desktop service has no flow: its
// request answers "unavailable" at once.
#pragma once
#include <memory>
#include <string>

#include "engine/core/routine.h"

namespace game {

// One asynchronous answer of the review service.
class ReviewAnswer : public engine::AsyncFlag {
  public:
    std::string error;     // "" when the step worked
    bool success = false;  // launch only: the review was completed
    std::string info;      // request only: what the launch needs
    void finish(std::string err, bool ok = false, std::string reviewInfo = {}) {
        error = std::move(err);
        success = ok;
        info = std::move(reviewInfo);
        complete();
    }
};

class ReviewService {
  public:
    virtual ~ReviewService() = default;
    virtual std::shared_ptr<ReviewAnswer> requestReviewFlow() = 0;
    virtual std::shared_ptr<ReviewAnswer> launchReviewFlow(const std::string& info) = 0;
};

// Desktop: the engine's store-review stand-in, which reports the flow as unavailable.
class DesktopReviewService : public ReviewService {
  public:
    std::shared_ptr<ReviewAnswer> requestReviewFlow() override;
    std::shared_ptr<ReviewAnswer> launchReviewFlow(const std::string& info) override;
};

}  // namespace game
