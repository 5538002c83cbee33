/*
 * Completes the answer of both review steps before returning it, so a caller that waits finds it
 * already done.
 */
#include "game/framework/seams/review_service.h"

#include "game/framework/seams/services.h"

namespace game {

std::shared_ptr<ReviewAnswer> DesktopReviewService::requestReviewFlow() {
    auto answer = std::make_shared<ReviewAnswer>();
    engine::ReviewResult r = Services::storeReview().RequestReview();
    // A launched review carries "desktop" as info and no error; success stays false either way.
    answer->finish(r.launched ? "" : r.error, false, r.launched ? "desktop" : "");
    return answer;
}

std::shared_ptr<ReviewAnswer> DesktopReviewService::launchReviewFlow(const std::string&) {
    auto answer = std::make_shared<ReviewAnswer>();
    answer->finish("unavailable");
    return answer;
}

}  // namespace game
