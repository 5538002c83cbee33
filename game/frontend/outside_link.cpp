/*
 * Opens web links in two layers: OpenOutsideLinkGated decides whether the number lock comes first,
 * and OpenOutsideLink does the opening, so the test for an empty link applies on both routes.
 * RateUrlFor stands apart and only picks a string from the application root; that string can be
 * empty, which the opener then logs and drops.
 */
#include "game/frontend/outside_link.h"

#include "engine/core/log.h"
#include "game/framework/managers/app.h"
#include "game/framework/managers/mgr_prefab.h"
#include "game/framework/seams/services.h"

namespace game {

bool IsApplePayBuild() { return App::Instance().exportType == ExportType::ApplePay; }

void OpenOutsideLink(const std::string& url) {
    if (url.empty()) {
        engine::Log::warning("no link set for this build; nothing opened");
        return;
    }
    Services::urls().open(url);  // checks the scheme; a refusal is logged there
}

void OpenOutsideLinkGated(const std::string& url) {
    if (!IsApplePayBuild()) {
        OpenOutsideLink(url);
        return;
    }
    // The lambda holds its own copy of the link, since the lock is passed long after this call
    // returns.
    App::Prefab().ShowNumLock([url] { OpenOutsideLink(url); });
}

std::string RateUrlFor(ExportType build, bool withApple) {
    const App& app = App::Instance();
    switch (build) {
        case ExportType::GoogleFree:
            return app.RateUrlGoogleFree;
        case ExportType::GooglePaid:
            return app.RateUrlGooglePaid;
        case ExportType::AmazonFree:
            return app.RateUrlAmazonFree;
        case ExportType::AmazonPaid:
            return app.RateUrlAmazonPaid;
        case ExportType::HuaWeiFree:
            return app.RateUrlHuaWeiFree;
        case ExportType::HuaWeiPaid:
            return app.RateUrlHuaWeiPaid;
        case ExportType::ApplePay:
            return withApple ? app.RateUrlApplePay : std::string();
    }
    // A build value without a case above gets an empty link.
    return {};
}

}  // namespace game
