/*
 * Scrolls content by offsetting it from a remembered home position. Drags and direct calls meet in
 * setScrollPosition, which drops the locked axis, clamps to maxScroll and lets apply() place the
 * content from home_ and scroll_, so repeated drags add no drift to the home position.
 */
#include "engine/ui/ui_scroll_view.h"

#include <algorithm>
#include <cmath>

#include "engine/data/registry.h"
#include "engine/ui/ui_panel.h"

namespace engine {

GameObject* UIScrollView::contentObject() const {
    if (GameObject* c = content.get()) return c;
    return transform().childCount() > 0 ? transform().child(0) : nullptr;
}

// Content 300 in a clip of 100 scrolls from 0 to 200. Smaller content gives 0, which keeps the
// clamp bounds in order. Without a panel the view counts as zero.
Vec2 UIScrollView::maxScroll() const {
    const UIPanel* p = gameObject().getComponent<UIPanel>();
    const Vec2 view = p ? Vec2{std::fabs(p->clipSize.x), std::fabs(p->clipSize.y)} : Vec2{};
    return {std::max(0.0f, contentSize.x - view.x), std::max(0.0f, contentSize.y - view.y)};
}

void UIScrollView::Start() {
    if (GameObject* c = contentObject()) {
        home_ = c->transform().localPosition();
        homed_ = true;
    }
    apply();
}

void UIScrollView::setScrollPosition(Vec2 p) {
    const Vec2 m = maxScroll();
    if (movement == ScrollMovement::Vertical) p.x = 0;
    if (movement == ScrollMovement::Horizontal) p.y = 0;
    scroll_ = {std::clamp(p.x, 0.0f, m.x), std::clamp(p.y, 0.0f, m.y)};
    apply();
}

// Scroll y grows downward while drag y grows upward, hence the opposite signs: dragging up by 10
// adds 10 and the content rises with the finger.
void UIScrollView::drag(Vec2 d) { setScrollPosition({scroll_.x - d.x, scroll_.y + d.y}); }

void UIScrollView::apply() {
    GameObject* c = contentObject();
    if (!c) return;
    if (!homed_) {
        home_ = c->transform().localPosition();
        homed_ = true;
    }
    c->transform().setLocalPosition({home_.x - scroll_.x, home_.y + scroll_.y, home_.z});
}

namespace {
const Registrar<UIScrollView> reg("UIScrollView", [](auto& t) {
    t.field("movement", &UIScrollView::movement)
        .field("contentSize", &UIScrollView::contentSize)
        .field("content", &UIScrollView::content);
});
}  // namespace

}  // namespace engine
