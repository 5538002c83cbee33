// Dragging with a finger through the interface toolkit's press and drag events on a world
// collider. DragObject follows the finger on a plane facing the camera, scaled per local axis;
// DragRangeObject keeps the object inside a rectangle worked out from the orthographic view
// (a backdrop wider than the screen that the child pans).
#pragma once
#include <array>
#include <cstdint>

#include "engine/core/game_object.h"
#include "engine/data/field_codec.h"
#include "engine/ui/ui_input_handler.h"

namespace game {

class DragObject : public engine::Component, public engine::UIInputHandler {
  public:
    engine::Vec2 DragScale{1, 1};

    engine::Vec3 CurrentPos{};
    engine::Plane DragPlane{};
    bool DragStarted = false;
    bool Pressed = false;
    engine::Vec3 LastPos{};
    int TouchID = -1;

    void OnEnable() override;
    void OnDisable() override;
    void OnPress(bool pressed) override;
    void OnDrag(engine::Vec2 delta) override;

  protected:
    // The finger's move on the drag plane since the last event (none on the first), scaled in local
    // axes; false when the event is not for this press or misses the plane.
    bool DragOffset(engine::Vec3& offset);
    virtual void MoveBy(engine::Vec3 offset);
};

class DragRangeObject : public DragObject {
  public:
    enum class Side : int32_t { Center = 0, Left = 1, Right = 2 };

    Side side = Side::Center;
    engine::Vec2 MoveRange{};
    engine::Vec2 FixCenter{};
    engine::Vec3 CenterPos{};
    engine::Vec2 XLimits{}, YLimits{};
    engine::Vec3 Pos{};
    engine::Vec3 StartLocalPos{};

    void OnEnable() override;
    void Start() override;  // when no main camera was there at the first enable
    void ComputeLimits();
    void ResetPosition();

  protected:
    void MoveBy(engine::Vec3 offset) override;

  private:
    bool m_placed = false;  // the side shift is applied once, at the first enable
};

}  // namespace game

namespace engine {
template <>
struct EnumNames<game::DragRangeObject::Side> {
    static constexpr std::array names{"Center", "Left", "Right"};
};
}  // namespace engine
