/*
 * Sets y to half the root's virtual height plus `offset`: height 1000 and offset -20 give 480.
 */
#include "game/ads/ad_top_edge.h"

#include "engine/data/registry.h"
#include "engine/ui/ui_root.h"

namespace game {
namespace {
const engine::Registrar<AdTopEdge> reg("AdTopEdge", [](auto& t) { t.field("offset", &AdTopEdge::offset); });
}  // namespace

void AdTopEdge::Place() {
    engine::UIRoot* root = gameObject().getComponentInParent<engine::UIRoot>();
    if (!root) return;
    const float y = root->virtualSize().y / 2 + offset;
    const engine::Vec3 at = transform().localPosition();
    // Writes only on a change, since this runs after every frame's update.
    if (at.y != y) transform().setLocalPosition({at.x, y, at.z});
}

}  // namespace game
