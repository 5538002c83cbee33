/*
 * Puts the advert rules in front of the engine's network services. GetFeed and GetPicture differ
 * only in their size limit: both go through get, which screens the address with CheckFetchUrl
 * before the download service sees it. Store links take a separate path, OpenStoreLink, with a URL
 * policy of its own. Settings are looked up anew in the calls that need them, and without settings
 * plain http stays off on both paths.
 */
#include "game/ads/ad_net.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/platform/url_opener.h"
#include "engine/platform/url_text.h"
#include "engine/ui/ui_panel.h"
#include "engine/ui/ui_root.h"
#include "game/ads/ad_settings.h"
#include "game/framework/managers/app.h"
#include "game/framework/managers/mgr_prefab.h"
#include "game/framework/seams/services.h"

namespace game::AdNet {
namespace {

// Without settings the timeouts fall back to 10 for connecting and 20 in total.
std::shared_ptr<engine::DownloadRequest> get(const std::string& url, size_t maxBytes) {
    const AdSettings* s = AdSettings::Find();
    const bool allowLocal = s && s->AllowLocalHttp;
    engine::DownloadOptions o;
    o.url = url;
    o.connectTimeout = s ? s->ConnectTimeout : 10;
    o.timeout = s ? s->Timeout : 20;
    o.maxBytes = maxBytes;
    o.priority = 1;
    o.redirectsStayOnHost = true;
    std::string refusal = CheckFetchUrl(url, allowLocal);
    if (!refusal.empty()) {
        // A refusal comes back as a request that is already finished, so callers handle it like a
        // failed download and need no second error path.
        auto r = std::make_shared<engine::DownloadRequest>(o);
        engine::DownloadResult failed;
        failed.error = "refused: " + refusal;
        r->finish(std::move(failed));
        return r;
    }
    return Services::downloads().get(o);
}

}  // namespace

std::string CheckFetchUrl(const std::string& url, bool allowLocalHttp) {
    const std::string scheme = engine::urlScheme(url);
    const std::optional<engine::UrlAuthority> parts = engine::urlAuthority(url);
    // The host is compared as text, so localhost by name does not pass even with allowLocalHttp
    // set.
    const bool localHttp = allowLocalHttp && scheme == "http" && parts && parts->host == "127.0.0.1";
    if (scheme != "https" && !localHttp) return "only https addresses are fetched";
    engine::UrlPolicy policy;
    // Only the local exception established above relaxes the policy; for https addresses allowHttp
    // stays false.
    policy.allowHttp = localHttp;
    return engine::checkOpenableUrl(url, policy);
}

ExportType Build() { return App::Instance().exportType; }
AppID OwnAppID() { return App::Instance().AppID; }

AdRules::Hosts Hosts() {
    const AdSettings* s = AdSettings::Find();
    return s ? s->Hosts() : AdRules::Hosts{};
}

bool Online(const std::string& root) {
    if (root.empty()) return false;
    // A server on this machine needs no network.
    const std::optional<engine::UrlAuthority> parts = engine::urlAuthority(root);
    return Services::system().internetReachable() || (parts && engine::loopbackHost(parts->host));
}

std::shared_ptr<engine::DownloadRequest> GetFeed(const std::string& url) { return get(url, kFeedMaxBytes); }
std::shared_ptr<engine::DownloadRequest> GetPicture(const std::string& url) {
    return get(url, kPictureMaxBytes);
}

void OpenStoreLink(const std::string& link, engine::GameObject& asker) {
    // On this build the link is neither checked nor opened; the branch returns before that code.
    if (Build() == ExportType::ApplePay) {
        engine::GameObject* lock = App::Prefab().ShowNumLock([] {});
        // The lock opens on the scene's first interface root; an advert panel has a root of its
        // own drawn (and hit) above that one, so the lock moves into the panel's root, scaled to
        // keep its size on the screen.
        engine::UIRoot* mine = asker.getComponentInParent<engine::UIRoot>();
        engine::UIRoot* its = lock ? lock->getComponentInParent<engine::UIRoot>() : nullptr;
        if (mine && its && mine != its && mine->depth > its->depth) {
            // A root 1280 high over one 640 high gives a scale of 2. The floor of 1 prevents a
            // division by zero.
            const float scale = mine->virtualSize().y / std::max(its->virtualSize().y, 1.0f);
            int top = 0;  // the frontmost panel of the advert's root, before the lock joins it
            for (const engine::UIPanel* p : mine->gameObject().getComponentsInChildren<engine::UIPanel>(true))
                top = std::max(top, p->depth);
            lock->transform().setParent(&mine->gameObject(), false);
            lock->transform().setLocalScale({scale, scale, 1});
            // Guarantees at least one panel for the depth shift below.
            if (!lock->getComponent<engine::UIPanel>()) lock->addComponent<engine::UIPanel>();
            std::vector<engine::UIPanel*> panels = lock->getComponentsInChildren<engine::UIPanel>(true);
            int lowest = panels.empty() ? 0 : panels.front()->depth;
            for (const engine::UIPanel* p : panels) lowest = std::min(lowest, p->depth);
            // One shift for all panels keeps their order among themselves and puts the lowest just
            // above top: with top at 10 and depths 3 and 5 the shift is 8, giving 11 and 13.
            for (engine::UIPanel* p : panels) p->depth += top + 1 - lowest;
        }
        return;
    }
    const AdSettings* settings = AdSettings::Find();
    engine::UrlPolicy policy;
    policy.allowHttp = settings && settings->AllowHttpStoreLinks;
    std::string refusal = engine::checkOpenableUrl(link, policy);
    if (!refusal.empty()) {
        engine::Log::warning("advert link ignored (" + refusal + ")");
        return;
    }
    Services::urls().open(link);
}

int RandomInt(int min, int max) { return engine::Random::range(min, max); }
float RandomFloat() { return engine::Random::value(); }

}  // namespace game::AdNet
