/*
 * Fills in the advert-specific parts of a picture item for the top strip. ShowIcon keeps a copy of
 * the record and starts the inherited loading; the overrides then derive the picture address, the
 * size and the store link from that copy and from the root AiAdPanel has chosen.
 */
#include "game/ads/ai_ad_icon.h"

#include "engine/data/registry.h"
#include "engine/physics/box_collider2d.h"
#include "engine/ui/ui_texture.h"
#include "game/ads/ad_net.h"
#include "game/ads/ai_ad_panel.h"

namespace game {
namespace {
const engine::Registrar<AiAdIcon> reg("AiAdIcon", [](auto& t) {
    t.field("_Empty", &AiAdIcon::Empty).field("_Loading", &AiAdIcon::Loading);
});
}  // namespace

void AiAdIcon::ShowIcon(const AdUnitMessage& record) {
    // Set before loading starts, because PictureUrl and StoreLink dereference m_Record.
    m_Record = record;
    StartLoading();
}

void AiAdIcon::PlayIconRotation() {
    // A live placeholder means the picture is still to come, so the turn is skipped; a missing or
    // dying one lets it run.
    engine::GameObject* empty = Empty.get();
    if (empty && !empty->isPendingDestroy()) return;
    if (auto* animator = gameObject().getComponent<engine::Animator>()) animator->Play(kRotation, 0);
}

std::string AiAdIcon::FeedRoot() const { return AiAdPanel::AdUrl; }

std::optional<std::string> AiAdIcon::PictureUrl(std::string* error) const {
    return AdRules::PictureAddress(FeedRoot(), m_Record->iconName, ".png", error);
}

void AiAdIcon::ShowPicture(engine::UITexture& texture) {
    texture.width = kSize;
    texture.height = kSize;
    if (auto* box = gameObject().getComponent<engine::BoxCollider2D>()) box->size = {kSize, kSize};
}

std::string AiAdIcon::StoreLink() const { return AdRules::UnitStoreLink(*m_Record, AdNet::Build()); }

}  // namespace game
