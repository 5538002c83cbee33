// The store's in-app review flow. Desktop builds have none: a request logs, traces "store_review"
// and reports "unavailable" at once.
#pragma once
#include <string>

namespace engine {

struct ReviewResult {
    bool launched = false;  // the review flow was shown
    std::string error;      // why not, "" when launched
};

class StoreReview {
  public:
    ReviewResult RequestReview();
    int requestCount() const { return requests_; }

  private:
    int requests_ = 0;
};

}  // namespace engine
