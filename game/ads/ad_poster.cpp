/*
 * Supplies the shared loading code in AdPictureItem with a poster's address, size and store link,
 * and passes sideways drags to the carousel on the parent object. ShowPoster stores the record
 * before it starts the load, because PictureUrl reads it unchecked. Dragging is connected in Start
 * and does not depend on the picture, so a poster still showing its placeholder can be dragged but
 * not tapped.
 */
#include "game/ads/ad_poster.h"

#include "engine/data/registry.h"
#include "engine/ui/ui.h"
#include "game/ads/ad_net.h"
#include "game/ads/ad_view.h"
#include "game/ads/poster_move.h"

namespace game {
namespace {
const engine::Registrar<AdPoster> reg("AdPoster", [](auto& t) {
    t.field("_Empty", &AdPoster::Empty).field("_Loading", &AdPoster::Loading);
});
}  // namespace

void AdPoster::ShowPoster(const AdItemMessage& record) {
    m_Record = record;
    StartLoading();
}

void AdPoster::Start() {
    if (engine::GameObject* parent = gameObject().parent())
        m_PosterMove = engine::Handle<PosterMove>(parent->getComponent<PosterMove>());
    engine::UIEventListener::Get(gameObject()).onDrag.add(this, &AdPoster::OnPosterDrag);
}

void AdPoster::OnPosterDrag(engine::GameObject&, engine::Vec2 delta) {
    // A request while a step runs starts nothing but still restarts the idle timer
    // (MovePosters does both).
    PosterMove* carousel = m_PosterMove.get();
    // No parent, or a parent without a PosterMove: drags do nothing.
    if (!carousel) return;
    // Compares the delta of a single drag event: 25 asks for step -1, -25 for step +1, and exactly
    // 20 for nothing.
    if (delta.x > kDragThreshold)
        carousel->MovePosters(-1);
    else if (delta.x < -kDragThreshold)
        carousel->MovePosters(+1);
}

std::string AdPoster::FeedRoot() const { return AdView::AdUrlRoot(); }

std::optional<std::string> AdPoster::PictureUrl(std::string* error) const {
    return AdRules::PictureAddress(FeedRoot(), m_Record->BigAdTexName, ".jpg", error);
}

void AdPoster::ShowPicture(engine::UITexture& texture) {
    texture.width = kWidth;
    texture.height = kHeight;
}

std::string AdPoster::StoreLink() const { return AdRules::ItemStoreLink(*m_Record, AdNet::Build()); }

}  // namespace game
