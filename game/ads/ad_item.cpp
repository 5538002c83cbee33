/*
 * Keeps one icon's feed record and answers the shared loading code in AdPictureItem from it:
 * ShowIcon stores the record and starts the load, and the overrides then supply the picture
 * address, the size and the store link.
 */
#include "game/ads/ad_item.h"

#include "engine/data/registry.h"
#include "engine/physics/box_collider2d.h"
#include "engine/ui/ui_texture.h"
#include "game/ads/ad_net.h"
#include "game/ads/ad_view.h"
#include "game/framework/device/language.h"

namespace game {
namespace {
const engine::Registrar<AdItem> reg("AdItem", [](auto& t) {
    t.field("_Empty", &AdItem::Empty)
        .field("_Loading", &AdItem::Loading)
        .field("_IconName", &AdItem::IconName);
});
}  // namespace

void AdItem::ShowIcon(const AdItemMessage& record) {
    m_Record = record;
    if (engine::UILabel* label = IconName.get())
        label->text = IsChineseLanguage() ? record.IconChineseName : record.IconEnglishName;
    // Must come after m_Record is set: the load routine calls PictureUrl, which dereferences the
    // record without a check.
    StartLoading();
}

std::string AdItem::FeedRoot() const { return AdView::AdUrlRoot(); }

std::optional<std::string> AdItem::PictureUrl(std::string* error) const {
    return AdRules::PictureAddress(FeedRoot(), m_Record->IconAdTexName, ".png", error);
}

void AdItem::ShowPicture(engine::UITexture& texture) {
    texture.width = kSize;
    texture.height = kSize;
    // An item without a collider still gets its texture size.
    if (auto* box = gameObject().getComponent<engine::BoxCollider2D>()) box->size = {kSize, kSize};
}

std::string AdItem::StoreLink() const { return AdRules::ItemStoreLink(*m_Record, AdNet::Build()); }

}  // namespace game
