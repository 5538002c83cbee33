// The process-wide platform services the game uses: preferences, downloads, the picture decoder,
// bundles, analytics, the Android bridge, the store review, system information and the URL
// opener. Each is made on first use and lives until replaced; tests and start-up install their
// own through the setters. Downloads are polled once per frame by MgrTool.
#pragma once
#include <memory>

#include "engine/platform/analytics.h"
#include "engine/platform/android_bridge.h"
#include "engine/platform/bundles.h"
#include "engine/platform/downloads.h"
#include "engine/platform/picture_decoder.h"
#include "engine/platform/preferences.h"
#include "engine/platform/store_review.h"
#include "engine/platform/system_info.h"
#include "engine/platform/url_opener.h"
#include "game/framework/seams/review_service.h"

namespace game::Services {

engine::Preferences& prefs();
engine::Downloads& downloads();
engine::PictureDecoder& pictureDecoder();  // a worker thread
engine::Bundles& bundles();
engine::Analytics& analytics();
engine::AndroidBridge& android();
engine::StoreReview& storeReview();
ReviewService& review();
engine::SystemInfo& system();
engine::UrlOpener& urls();

void setPrefs(std::unique_ptr<engine::Preferences> p);
void setDownloads(std::unique_ptr<engine::Downloads> d);
void setPictureDecoder(std::unique_ptr<engine::PictureDecoder> d);
void setBundles(std::unique_ptr<engine::Bundles> b);
void setReview(std::unique_ptr<ReviewService> r);
void setUrls(std::unique_ptr<engine::UrlOpener> u);

// Drops every service; the next use makes a fresh default one (tests).
void reset();

}  // namespace game::Services
