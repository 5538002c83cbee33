/*
 * Holds one instance of each platform service in a single static record. A getter goes through
 * lazy, which fills an empty slot with the default and returns a reference to the object in it; a
 * setter puts another object in the slot and destroys the old one. A reference kept across a
 * setter call or reset() therefore dangles, so fetch the service again after either.
 */
#include "game/framework/seams/services.h"

namespace game::Services {

namespace {

struct All {
    std::unique_ptr<engine::Preferences> prefs;
    std::unique_ptr<engine::Downloads> downloads;
    std::unique_ptr<engine::PictureDecoder> pictureDecoder;
    std::unique_ptr<engine::Bundles> bundles;
    std::unique_ptr<engine::Analytics> analytics;
    std::unique_ptr<engine::AndroidBridge> android;
    std::unique_ptr<engine::StoreReview> storeReview;
    std::unique_ptr<ReviewService> review;
    std::unique_ptr<engine::SystemInfo> system;
    std::unique_ptr<engine::UrlOpener> urls;
};

// The function-local static is built on the first call, so a getter works even during the static
// initialisation of another source file.
All& all() {
    static All a;
    return a;
}

template <class T, class Make>
T& lazy(std::unique_ptr<T>& slot, Make make) {
    if (!slot) slot = make();
    return *slot;
}

}  // namespace

engine::Preferences& prefs() {
    return lazy(all().prefs, [] { return std::make_unique<engine::Preferences>(); });
}
engine::Downloads& downloads() {
    return lazy(all().downloads, [] { return std::make_unique<engine::Downloads>(); });
}
engine::PictureDecoder& pictureDecoder() {
    return lazy(all().pictureDecoder, [] { return std::make_unique<engine::PictureDecoder>(); });
}
engine::Bundles& bundles() {
    return lazy(all().bundles, [] { return std::make_unique<engine::Bundles>(); });
}
engine::Analytics& analytics() {
    return lazy(all().analytics, [] { return std::make_unique<engine::Analytics>(); });
}
engine::AndroidBridge& android() {
    return lazy(all().android, [] { return std::make_unique<engine::AndroidBridge>(); });
}
engine::StoreReview& storeReview() {
    return lazy(all().storeReview, [] { return std::make_unique<engine::StoreReview>(); });
}
// The default service calls storeReview() on each review request, so the two slots work together:
// a request makes the store review if its slot is still empty.
ReviewService& review() {
    return lazy(all().review,
                []() -> std::unique_ptr<ReviewService> { return std::make_unique<DesktopReviewService>(); });
}
engine::SystemInfo& system() {
    return lazy(all().system, [] { return std::make_unique<engine::SystemInfo>(); });
}
engine::UrlOpener& urls() {
    return lazy(all().urls, [] { return std::make_unique<engine::UrlOpener>(); });
}

// Setting null empties the slot, and the next getter call makes a default again.
void setPrefs(std::unique_ptr<engine::Preferences> p) { all().prefs = std::move(p); }
void setDownloads(std::unique_ptr<engine::Downloads> d) { all().downloads = std::move(d); }
void setPictureDecoder(std::unique_ptr<engine::PictureDecoder> d) { all().pictureDecoder = std::move(d); }
void setBundles(std::unique_ptr<engine::Bundles> b) { all().bundles = std::move(b); }
void setReview(std::unique_ptr<ReviewService> r) { all().review = std::move(r); }
void setUrls(std::unique_ptr<engine::UrlOpener> u) { all().urls = std::move(u); }

void reset() { all() = All{}; }

}  // namespace game::Services
