/*
 * Fills the advert panel from the shared feed data and closes it again. Start copies the shared
 * message, picks the lists by mode and starts two routines, which place posters and icons one at a
 * time with a wait after each. The marker set by PlaceDown ends the scrolled content, so it moves
 * once the icon count is known. The message, lists and address root are static and outlive any one
 * panel.
 */
#include "game/ads/ad_view.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/data/registry.h"
#include "engine/render/screen.h"
#include "engine/ui/ui.h"
#include "game/ads/ad_button.h"
#include "game/ads/ad_item.h"
#include "game/ads/ad_net.h"
#include "game/ads/ad_poster.h"
#include "game/ads/ad_rules.h"
#include "game/ads/poster_move.h"
#include "game/framework/device/detection.h"
#include "game/framework/managers/app.h"
#include "game/framework/managers/mgr_audio.h"
#include "game/framework/managers/mgr_prefab.h"

namespace game {
namespace {
const engine::Registrar<AdView> reg("AdView", [](auto& t) {
    t.field("_AdItem", &AdView::adItem)
        .field("_AdPoster", &AdView::adPoster)
        .field("_Close", &AdView::Close)
        .field("_MoveView", &AdView::MoveView)
        .field("_PosterMove", &AdView::posterMove)
        .field("_Down", &AdView::Down)
        .field("_Root", &AdView::Root)
        .field("_BG", &AdView::BG);
    t.required("_AdItem")
        .required("_AdPoster")
        .required("_Close")
        .required("_MoveView")
        .required("_PosterMove");
});

// No value means that no root was chosen yet. An empty string is a chosen root, so AdUrlRoot
// returns it instead of falling back to the default.
std::optional<std::string>& chosenRoot() {
    static std::optional<std::string> root;
    return root;
}
}  // namespace

std::optional<AdMessage> AdView::Message;
// An unset list is read as an empty one by Start, so random mode without built lists shows no
// posters or icons.
std::optional<AppIDList> AdView::RandomPosterList;
std::optional<AppIDList> AdView::RandomList;
int AdView::PosterMaxNum = 0;
int AdView::MaxNum = 0;

std::string AdView::AdUrlRoot() {
    if (chosenRoot()) return *chosenRoot();
    return AdRules::DefaultRootOf(AdNet::Hosts().defaultHost);
}

void AdView::SetAdUrlRoot(std::string root) { chosenRoot() = std::move(root); }

void AdView::ResetShared() {
    chosenRoot().reset();
    Message.reset();
    RandomPosterList.reset();
    RandomList.reset();
    PosterMaxNum = 0;
    MaxNum = 0;
}

// Slots alternate around the middle: k = 0, 1, 2, 3, 4 gives -0, -1, +1, -2, +2 spacings, apart
// from the sign of zero.
engine::Vec3 AdView::PosterPosition(int k) {
    const int b = (k + 1) / 2;
    const int s = (k % 2 != 0) ? -b : b;
    return {s * kPosterSpacing, kPosterY, 0};
}

engine::Vec3 AdView::IconPosition(int n) {
    const int column = n % kColumns, row = n / kColumns;
    return {kGridX + column * kCellWidth, kGridY - row * kCellHeight, 0};
}

// The marker goes below the last icon row or to the window's bottom, whichever is lower. With y =
// -1300 and a window of 1000 it lands at -1299; with y = -800 it lands at -999. Using icons - 1
// keeps an exactly full row from counting as two, and no icons count as one row.
engine::Vec3 AdView::DownPosition(int icons, float windowHeight) {
    const int row = icons > 0 ? (icons - 1) / kColumns : 0;
    const float y = kGridY - (row + 1) * kCellHeight - 10;
    if (windowHeight < -y) return {0, y + 1, 0};
    return {0, 1 - windowHeight, 0};
}

// Tries the object's own root, then the root of a widget below it. The last resort is the screen
// height, which is not in virtual units.
float AdView::WindowHeight() const {
    if (auto* root = gameObject().getComponent<engine::UIRoot>()) return root->virtualSize().y;
    if (auto* w = gameObject().getComponentInChildren<engine::UIWidget>())
        if (engine::UIRoot* root = w->root()) return root->virtualSize().y;
    return static_cast<float>(engine::Screen::height());
}

void AdView::PlaceDown(engine::Vec3 at) {
    engine::GameObject* down = Down.get();
    if (!down) return;
    down->transform().setLocalPosition(at);
    // The scrolled content reaches from the top of the clip rectangle down to the marker.
    auto* scroll = gameObject().getComponentInChildren<engine::UIScrollView>();
    auto* panel = scroll ? scroll->gameObject().getComponent<engine::UIPanel>() : nullptr;
    if (scroll && panel) {
        // Example: a clip centre of -400 and a height of 800 put the top at 0, so a marker at
        // -1299 gives a content height of 1299.
        const float clipTop = panel->clipCenter.y + std::fabs(panel->clipSize.y) / 2;
        scroll->contentSize = {std::fabs(panel->clipSize.x), std::max(0.0f, clipTop - at.y)};
    }
}

void AdView::Start() {
    if (engine::GameObject* close = Close.get())
        Detection::ShiftIfWideScreen(*close, Detection::ShiftKind::AdClose);
    // A panel opened before any feed was read shows nothing.
    if (Message) {
        // The panel works on its own copy, so a feed that replaces the shared Message while the
        // routines wait does not change what they place.
        m_Message = *Message;
        m_Records = AdRecordIndex(m_Message.ADItemMessages);
        m_HasMessage = true;
        if (m_Message.Type != 0) {
            ShowPosters(RandomPosterList.value_or(AppIDList{}));
            StartRoutine("IE_ShowIcons", IE_ShowIcons(RandomList.value_or(AppIDList{})));
        } else {
            ShowPosters(m_Message.PosterList);
            StartRoutine("IE_ShowIcons", IE_ShowIcons(AdRules::StoreList(m_Message, AdNet::Build())));
        }
    }
    if (engine::GameObject* close = Close.get()) {
        auto& press = engine::UIEventListener::Get(*close).onPress;
        // Clearing first leaves OnAdViewClose as the only handler of the button.
        press.clear();
        press.add(this, &AdView::OnAdViewClose);
    }
    PlaceDown({0, 1 - WindowHeight(), 0});
}

void AdView::ShowPosters(AppIDList list) {
    engine::Log::info("poster" + std::to_string(list.size()));
    StartRoutine("IE_ShowPosters", IE_ShowPosters(AdRules::PanelPosters(std::move(list), AdNet::OwnAppID(),
                                                                        m_Message.PosterNum)));
}

void AdView::ShowIcons(AppIDList list) { StartRoutine("IE_ShowIcons", IE_ShowIcons(std::move(list))); }

// The list is taken by value so that it lives in the coroutine's frame, independent of the
// caller's.
engine::Routine AdView::IE_ShowPosters(AppIDList list) {
    for (const AdRules::PosterSlot& p : AdRules::PosterSlots(m_Records, list, AdNet::OwnAppID())) {
        // Fetched again in each round, because the carousel may be gone after a wait; the routine
        // then ends.
        PosterMove* carousel = posterMove.get();
        if (!carousel) co_return;
        engine::GameObject* copy = engine::UI::addChildFromTemplate(&carousel->gameObject(), adPoster.path);
        if (!copy) co_return;
        if (AdPoster* poster = copy->getComponent<AdPoster>()) poster->ShowPoster(*p.record);
        carousel->PosterLists.emplace_back(copy);
        // The position comes from the slot, not from a running count, so records of one identifier
        // share a place.
        copy->transform().setLocalPosition(PosterPosition(p.slot));
        co_await engine::WaitForSeconds(kPosterDelay);
    }
}

engine::Routine AdView::IE_ShowIcons(AppIDList list) {
    const std::vector<const AdItemMessage*> records = AdRules::RecordsFor(m_Records, list, AdNet::OwnAppID());
    int n = 0;
    for (const AdItemMessage* record : records) {
        engine::GameObject* parent = MoveView.get();
        if (!parent) co_return;
        engine::GameObject* copy = engine::UI::addChildFromTemplate(parent, adItem.path);
        if (!copy) co_return;
        if (AdItem* item = copy->getComponent<AdItem>()) item->ShowIcon(*record);
        copy->transform().setLocalPosition(IconPosition(n));
        ++n;
        co_await engine::WaitForSeconds(kIconDelay);
    }
    // Reached only when all icons are placed; an early exit above leaves the marker where it was.
    PlaceDown(DownPosition(n, WindowHeight()));
}

// Acts on the press and ignores the release. The object is destroyed last, since the steps before
// it still use its members.
void AdView::OnAdViewClose(engine::GameObject&, bool pressed) {
    if (!pressed) return;
    App::Audio().PlayDetached("button_press", 1, 1);
    if (AdButton* button = adButton.get()) button->Reshow();
    adButton.reset();
    App::Prefab().DestroyObject(gameObject(), 0);
}

}  // namespace game
