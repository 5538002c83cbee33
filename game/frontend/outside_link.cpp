#include "game/frontend/outside_link.h"

#include "engine/core/log.h"
#include "game/framework/managers/app.h"
#include "game/framework/managers/mgr_prefab.h"
#include "game/framework/seams/services.h"

namespace game {

bool IsApplePayBuild() { return App::Instance()._ExportType == ExportType::ApplePay; }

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
    App::Prefab().ShowNumLock([url] { OpenOutsideLink(url); });
}

std::string RateUrlFor(ExportType build, bool withApple) {
    const App& app = App::Instance();
    switch (build) {
        case ExportType::GoogleFree: return app._RateUrlGoogleFree;
        case ExportType::GooglePaid: return app._RateUrlGooglePaid;
        case ExportType::AmazonFree: return app._RateUrlAmazonFree;
        case ExportType::AmazonPaid: return app._RateUrlAmazonPaid;
        case ExportType::HuaWeiFree: return app._RateUrlHuaWeiFree;
        case ExportType::HuaWeiPaid: return app._RateUrlHuaWeiPaid;
        case ExportType::ApplePay: return withApple ? app._RateUrlApplePay : std::string();
    }
    return {};
}

}  // namespace game
