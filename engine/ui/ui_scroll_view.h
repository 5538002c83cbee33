// A simple scroll view on a clipping panel: drags that start on anything inside it move its
// content (the first child unless `content` names another object) within `contentSize`, the
// scroll position kept between 0 and (content size - clip size) on each axis it moves on.
#pragma once
#include <array>

#include "engine/core/game_object.h"
#include "engine/data/field_codec.h"

namespace engine {

enum class ScrollMovement { Horizontal, Vertical, Both };
template <>
struct EnumNames<ScrollMovement> {
    static constexpr std::array names{"Horizontal", "Vertical", "Both"};
};

class UIScrollView : public Component {
  public:
    ScrollMovement movement = ScrollMovement::Vertical;
    Vec2 contentSize{100, 100};  // virtual pixels
    Handle<GameObject> content;

    // How far the view has scrolled into the content, virtual pixels (x right, y down).
    Vec2 scrollPosition() const { return scroll_; }
    void setScrollPosition(Vec2 p);
    // Moves the content with a drag of `virtualDelta` (the toolkit calls it for drags inside).
    void drag(Vec2 virtualDelta);
    Vec2 maxScroll() const;

    void Start() override;

  private:
    GameObject* contentObject() const;
    void apply();
    Vec2 scroll_{};
    Vec3 home_{};
    bool homed_ = false;
};

}  // namespace engine
