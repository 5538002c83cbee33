/*
 * Counts, logs and traces each review request, then returns a result with launched still false and
 * the error "unavailable".
 */
#include "engine/platform/store_review.h"

#include "engine/core/log.h"
#include "engine/core/trace.h"

namespace engine {

ReviewResult StoreReview::RequestReview() {
    ++requests_;
    ReviewResult result;
    result.error = "unavailable";
    Log::info("store review requested: unavailable on this platform");
    Trace::emit("store_review", {{"result", result.error}});
    return result;
}

}  // namespace engine
