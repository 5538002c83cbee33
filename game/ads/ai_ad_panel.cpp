/*
 * Runs the top strip as one routine from Start: choose a host, check the connection, fetch and
 * parse the feed, tint the background, pick the apps, then load the icons and slide in. Each stage
 * ends the routine when its result is missing, so the strip stays where it is. The chosen root is
 * kept in the static AdUrl, which the icons read for their picture addresses, so it has to be set
 * before any ShowIcon. A second routine, started after a delay, turns the icons until the
 * component's routines stop.
 */
#include "game/ads/ai_ad_panel.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/data/registry.h"
#include "game/ads/ad_net.h"
#include "game/ads/ad_pictures.h"
#include "game/ads/ad_rules.h"
#include "game/ads/ai_ad_icon.h"
#include "game/framework/device/detection.h"
#include "game/framework/managers/app.h"
#include "game/framework/managers/mgr_tool.h"

namespace game {
namespace {
const engine::Registrar<AiAdPanel> reg("AiAdPanel", [](auto& t) {
    t.field("_Ad", &AiAdPanel::Ad)
        .field("_Icons", &AiAdPanel::Icons)
        .field("_BG", &AiAdPanel::BG)
        .field("_TweenPosition", &AiAdPanel::TweenPosition)
        .field("UnitDis", &AiAdPanel::UnitDis);
    t.required("_TweenPosition");
});

std::optional<std::string> hostForBuild() {
    return AdRules::HostFor(AdNet::Build(), App::CountryCode(), AdNet::Hosts());
}
}  // namespace

std::string AiAdPanel::AdUrl;

void AiAdPanel::SwithAdress() {
    // With no host for this build and country, AdUrl keeps its earlier value.
    if (std::optional<std::string> host = hostForBuild()) AdUrl = AdRules::TopRootOf(*host);
}

void AiAdPanel::Start() { StartRoutine("AdTopShow", AdTopShow()); }

engine::Routine AiAdPanel::AdTopShow() {
    Detection::RunIfWideScreen([this] {
        if (engine::GameObject* ad = Ad.get()) ad->transform().setLocalPosition({240, -61.1f, 0});
    });
    const std::optional<std::string> host = hostForBuild();
    // AdUrl is not yet updated here, so the connection is tested against the root about to be
    // chosen, or the current one when there is no host.
    if (!AdNet::Online(host ? AdRules::TopRootOf(*host) : AdUrl)) co_return;
    SwithAdress();
    co_await engine::WaitForSeconds(0.1);

    const std::string url = AdRules::RequestAddress(AdUrl, "AdTopConfig.json", AdNet::RandomFloat());
    AdPictures::FeedRead(AdUrl);
    auto request = AdNet::GetFeed(url);
    co_await engine::WaitFor(request);
    if (request->ok()) {
        std::string why;
        if (std::optional<AiAdMessage> m = ReadAiAdMessage(request->text(), &why))
            aiAdMessage = std::move(*m);
        else
            engine::Log::warning("AdTopConfig.json unreadable: " + why);
    } else {
        engine::Log::warning("AdTopConfig.json: " + request->error());
    }
    engine::Log::info("AIAD :" + url);
    // A failed request or an unreadable feed has only been logged so far; without a message there
    // is nothing to tint or select.
    if (!aiAdMessage) co_return;

    const BGColor& c = aiAdMessage->BGColor;
    // The feed gives channels as 0 to 255 and the texture takes 0 to 1, so 51 becomes 0.2.
    if (engine::UITexture* bg = BG.get())
        bg->setColor({c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, c.a / 255.0f});

    AdRules::TopSelection pick =
        AdRules::SelectTopStrip(*aiAdMessage, AdNet::Build(), AdNet::OwnAppID(), AdNet::RandomInt);
    MaxNum = pick.maxNum;
    appIds = pick.appIds;
    // Too few identifiers for the requested number end the strip before UnitList is filled: 2
    // identifiers with MaxNum 3 stop here. The clamp keeps a negative MaxNum from turning into a
    // huge unsigned value.
    if (appIds.size() < static_cast<size_t>(std::max(MaxNum, 0))) co_return;
    UnitList = pick.units;
    engine::Log::info("AIAD :" + std::to_string(UnitList.size()));
    if (!pick.shown()) co_return;
    const size_t n = std::min<size_t>(Icons.size(), kIcons);
    for (size_t i = 0; i < n; ++i)
        if (AiAdIcon* icon = Icons[i].get()) icon->ShowIcon(UnitList[i]);
    // The delay counts from here, while the pictures load and the panel slides; an icon whose
    // picture is late just misses its turn.
    App::Tool().DelayCall(*this, kShakeStart, [this] { StartRoutine("IE_ShakeAni", IE_ShakeAni()); });
    if (engine::TweenPosition* tw = TweenPosition.get()) {
        tw->setEnabled(true);
        tw->PlayForward();
    }
}

engine::Routine AiAdPanel::IE_ShakeAni() {
    while (true) {
        // With three icons the turns start at 0, 0.6 and 1.2 s, and the next round at 3.8 s, since
        // the last step's wait adds to the pause. Handles are resolved again on every pass because
        // icons can vanish during the waits.
        const size_t n = std::min<size_t>(Icons.size(), kIcons);
        for (size_t i = 0; i < n; ++i) {
            if (AiAdIcon* icon = Icons[i].get()) icon->PlayIconRotation();
            co_await engine::WaitForSeconds(kShakeStep);
        }
        co_await engine::WaitForSeconds(kShakePause);
    }
}

}  // namespace game
