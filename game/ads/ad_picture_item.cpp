/*
 * Loads an advert picture in a routine and turns the item into a button once the picture is there.
 * A subclass sets its record and calls StartLoading; the routine asks it for the address, waits on
 * AdPictures and lets it set the size through ShowPicture. The click handler is added only after
 * that.
 */
#include "game/ads/ad_picture_item.h"

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/ui/ui.h"
#include "game/ads/ad_net.h"
#include "game/ads/ad_pictures.h"
#include "game/framework/managers/app.h"
#include "game/framework/managers/mgr_audio.h"

namespace game {

engine::UITexture* AdPictureItem::Texture() const { return gameObject().getComponent<engine::UITexture>(); }

void AdPictureItem::StartLoading() {
    // Ends a load still running, so that a second call does not leave two routines on one item.
    StopRoutine("IE_LoadPicture");
    StartRoutine("IE_LoadPicture", IE_LoadPicture());
}

engine::Routine AdPictureItem::IE_LoadPicture() {
    std::string error;
    std::optional<std::string> url = PictureUrl(&error);
    if (!url) {
        engine::Log::warning("advert picture refused: " + error);
        co_return;  // a refused name is never fetched; the placeholder stays
    }
    while (true) {
        std::shared_ptr<AdPictureLoad> load = AdPictures::Get(FeedRoot(), *url);
        co_await AdPictures::Arrival(load);
        if (const std::shared_ptr<engine::Texture>& picture = load->Picture()) {
            if (engine::UITexture* t = Texture()) {
                t->setTexture(picture);
                ShowPicture(*t);
            }
            engine::Destroy(Empty.get());
            engine::Destroy(Loading.get());
            // OnAdIconClick ignores taps while this handle is set, so it is cleared explicitly.
            Loading.reset();
            m_Tappable = true;
            engine::UIEventListener::Get(gameObject()).onClick.add(this, &AdPictureItem::OnAdIconClick);
            co_return;
        }
        engine::Log::warning("advert picture " + *url + ": " + load->Error());
        // With kMaxRetries at 3, the first three failures loop again and the fourth ends the
        // routine: four attempts in all.
        if (++m_RetryCount > kMaxRetries) co_return;  // given up: placeholder kept, never tappable
    }
}

void AdPictureItem::OnAdIconClick(engine::GameObject&) {
    if (!HasRecord() || Loading || !m_Tappable) return;
    App::Audio().PlayDetached("button_press", 1, 1);
    AdNet::OpenStoreLink(StoreLink(), gameObject());
}

}  // namespace game
