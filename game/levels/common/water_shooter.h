// The draggable water cannon of the recycling games. It reads no input: its owner calls DragTo
// with the finger's world point on each update of a drag that began on it, and ReturnShooter
// when that drag ends. It follows the finger inside `shooterDragRange`, sprays fast while held,
// glides home (local (0, -2.45, 0) under its parent) and sprays gently once let go.
#pragma once
#include "engine/core/game_object.h"
#include "engine/render/particles/particle_system.h"
#include "engine/render/paths/spline_cursor.h"

namespace game {

class WaterShooter : public engine::Component {
  public:
    static constexpr const char* kReturnId = "return";
    static constexpr engine::Vec3 kHome{0, -2.45f, 0};
    static constexpr float kFollow = 0.1f;
    static constexpr float kReturnTime = 1;
    static constexpr float kJetSpeed = 5;

    // ---- editor fields ----
    engine::Handle<engine::GameObject> shooter;
    engine::Handle<engine::SplineCursor> cursorChangeLinear;
    engine::Handle<engine::ParticleSystem> waterDropParticle;
    engine::Vec2 emissionRate{10, 30};  // x: at rest, y: while aimed
    engine::Vec4 shooterDragRange{};    // least x, least y, greatest x, greatest y
    float shooterSpeed = 0;

    // One step of following the finger: a tenth of the way to the point, kept in the range.
    void DragTo(engine::Vec3 worldPoint);
    void ReturnShooter();
    void StartShooting();
};

}  // namespace game
