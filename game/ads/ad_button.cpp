/*
 * Runs the button as a cycle of routines and taps. Start launches IE_ShowAdButton and hooks
 * OnClick; the routine fetches the feed, chooses an app, waits for its picture and plays the tween
 * forward. A tap that passes IsShown unhooks the handler, opens the panel if online and reverses
 * the tween, and IE_RearmAdButton hooks the handler again. The feed, its root and the random lists
 * are kept in AdView's statics, so they outlast a single run of the routine.
 */
#include "game/ads/ad_button.h"

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/data/registry.h"
#include "engine/data/scene_file.h"
#include "engine/ui/ui.h"
#include "game/ads/ad_net.h"
#include "game/ads/ad_pictures.h"
#include "game/ads/ad_view.h"
#include "game/framework/device/detection.h"
#include "game/framework/device/language.h"
#include "game/framework/managers/app.h"
#include "game/framework/managers/mgr_audio.h"

namespace game {
namespace {
const engine::Registrar<AdButton> reg("AdButton", [](auto& t) {
    t.field("_Button", &AdButton::Button).field("_Ad", &AdButton::Ad).field("_Tween", &AdButton::Tween);
    t.required("_Button").required("_Tween");
});

// The root the button feed would come from after SwithAdress.
std::string rootForBuild() {
    // Works the root out without storing it, so the online test can come before SwithAdress
    // changes AdView. With no host it yields the current root, which is also what SwithAdress
    // would leave in place.
    std::optional<std::string> host = AdRules::HostFor(AdNet::Build(), App::CountryCode(), AdNet::Hosts());
    return host ? AdRules::AdRootOf(*host) : AdView::AdUrlRoot();
}
}  // namespace

void AdButton::SwithAdress() {
    std::optional<std::string> host = AdRules::HostFor(AdNet::Build(), App::CountryCode(), AdNet::Hosts());
    if (host) AdView::SetAdUrlRoot(AdRules::AdRootOf(*host));
}

void AdButton::Start() {
    StartRoutine("IE_ShowAdButton", IE_ShowAdButton());
    if (engine::GameObject* b = Button.get())
        engine::UIEventListener::Get(*b).onClick.add(this, &AdButton::OnClick);
}

void AdButton::Reshow() {
    // A run still waiting for its feed or picture would otherwise go on beside the new one, both
    // writing m_AppID and the widget.
    StopRoutine("IE_ShowAdButton");
    StartRoutine("IE_ShowAdButton", IE_ShowAdButton());
}

bool AdButton::IsShown() const {
    const engine::TweenPosition* tw = Tween.get();
    // The direction matters as well as the position: once PlayReverse is called the factor may
    // still be 1, yet the button no longer counts as shown.
    return AdView::Message.has_value() && tw && tw->playingForward() && tw->tweenFactor() >= 1;
}

engine::Routine AdButton::IE_ShowAdButton() {
    if (engine::GameObject* ad = Ad.get()) Detection::ShiftIfWideScreen(*ad, Detection::ShiftKind::Ad);
    if (!AdNet::Online(rootForBuild())) {
        engine::Destroy(&gameObject());
        engine::Log::info("show");
        co_return;
    }
    // Cleared before the first wait, so ChosenApp does not report the previous run's choice if
    // this run ends early.
    m_AppID.reset();
    SwithAdress();
    co_await engine::WaitForSeconds(0.1);

    const std::string url =
        AdRules::RequestAddress(AdView::AdUrlRoot(), "AdConfig.json", AdNet::RandomFloat());
    AdPictures::FeedRead(AdView::AdUrlRoot());
    auto request = AdNet::GetFeed(url);
    co_await engine::WaitFor(request);
    if (request->ok()) {
        std::string why;
        if (std::optional<AdMessage> m = ReadAdMessage(request->text(), &why))
            AdView::Message = std::move(*m);
        else
            engine::Log::warning("AdConfig.json unreadable: " + why);
    } else {
        engine::Log::warning("AdConfig.json: " + request->error());
    }
    engine::Log::info(url);
    // A failed request or unreadable feed leaves Message untouched, so a feed from an earlier run
    // still serves; the routine stops here only when there is none.
    if (!AdView::Message) {
        engine::Log::info("show");
        co_return;
    }
    // The loop below keeps a reference to an item across co_await, and Message may be replaced
    // during that wait.
    const AdMessage message = *AdView::Message;  // the routine's own copy
    const AppID own = AdNet::OwnAppID();
    if (message.Type != 0) {
        AdRules::RandomLists lists =
            AdRules::BuildRandomLists(message, AdNet::Build(), own, AdNet::RandomInt);
        AdView::PosterMaxNum = lists.posterMaxNum;
        // When no lists were built the earlier ones stay in AdView, but posterMaxNum and buttonApp
        // are taken either way.
        if (lists.built) {
            AdView::RandomPosterList = lists.posters;
            AdView::MaxNum = lists.maxNum;
            AdView::RandomList = lists.icons;
        }
        m_AppID = lists.buttonApp;
    } else {
        m_AppID = AdRules::FixedButtonApp(message, own);
    }

    if (m_AppID) {
        const bool chinese = IsChineseLanguage();
        int scanned = 0;  // the records of the app looked at, at most as many as the panel places
        for (const AdItemMessage& item : message.ADItemMessages) {
            if (item.AppID != *m_AppID) continue;
            // Only records of the chosen app are counted: if the limit were 3, its fourth record
            // would end the loop.
            if (++scanned > AdRules::kMaxCount) break;
            std::string error;
            std::optional<std::string> pic = AdRules::PictureAddress(
                AdView::AdUrlRoot(), chinese ? item.TitleButtonTexNameCn : item.TitleButtonTexNameEn, ".png",
                &error);
            std::shared_ptr<engine::Texture> texture;
            if (pic) {
                std::shared_ptr<AdPictureLoad> load = AdPictures::Get(AdView::AdUrlRoot(), *pic);
                co_await AdPictures::Arrival(load);
                texture = load->Picture();
                error = load->Error();
            }
            // A missing picture skips just this record. The loop also goes on after a success, so
            // the last record whose picture loads decides what the button shows.
            if (!texture) {
                engine::Log::warning("advert button picture: " + error);
                continue;
            }
            // Looked up after the wait, since the object may have gone while the picture was
            // loading.
            engine::GameObject* button = Button.get();
            engine::UITexture* widget = button ? button->getComponent<engine::UITexture>() : nullptr;
            if (widget) {
                widget->setTexture(texture);
                // The division is on integers, before the cast: a picture 201 pixels wide gives a
                // width of 100.
                widget->width = static_cast<float>(texture->width() / 2);
                widget->height = static_cast<float>(texture->height() / 2);
            }
            if (engine::TweenPosition* tw = Tween.get()) {
                tw->setEnabled(true);
                tw->PlayForward();
            }
        }
    }
    engine::Log::info("show");
}

void AdButton::OnClick(engine::GameObject&) {
    if (!IsShown()) return;  // not slid in yet, or no feed read: nothing to open
    engine::GameObject* button = Button.get();
    if (!button) return;
    // Removes every click handler on the button, so further taps do nothing until the re-arm
    // routine has run.
    engine::UIEventListener::Get(*button).onClick.clear();
    App::Audio().PlayDetached("button_press", 1, 1);
    if (AdNet::Online(AdView::AdUrlRoot())) {
        // At the top level of the scene: the panel is an interface root of its own.
        if (engine::GameObject* panel = engine::Instantiate(kPanelTemplate)) {
            engine::UI::setLayerRecursively(*panel, engine::UI::uiLayer());
            if (AdView* view = panel->getComponent<AdView>()) view->adButton = engine::Handle<AdButton>(this);
        }
        if (engine::TweenPosition* tw = Tween.get()) tw->PlayReverse();
    }
    // Reached offline too, when no panel opens, so the button can be tapped again.
    StartRoutine("IE_RearmAdButton", IE_RearmAdButton());
}

engine::Routine AdButton::IE_RearmAdButton() {
    co_await engine::WaitForSeconds(kRearmDelay);
    if (engine::GameObject* b = Button.get()) {
        // Clearing before adding leaves exactly one handler, so one tap cannot call OnClick twice.
        engine::UIEventListener::Get(*b).onClick.clear();
        engine::UIEventListener::Get(*b).onClick.add(this, &AdButton::OnClick);
    }
}

}  // namespace game
