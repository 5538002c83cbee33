// A loose part of a scrap car: while it rests on the conveyor "传送带" it is carried along at
// `moveSpeed`. A wheel that has rolled off the conveyor is left alone until a contact more than
// a second after it left (so it does not stick to the belt's end).
#pragma once
#include "engine/core/game_object.h"
#include "engine/physics/collision2d.h"
#include "engine/physics/rigidbody2d.h"

namespace game {

class Scene1CarPart : public engine::Component {
  public:
    static constexpr const char* kConveyorName = "传送带";
    static constexpr double kRegrabDelay = 1;

    // ---- editor fields ----
    bool isWheel = false;
    float moveSpeed = 2;

    bool leftConveyor() const { return m_leftConveyor; }

    void Start() override;
    void OnCollisionEnter2D(const engine::Collision2D& c) override;
    void OnCollisionStay2D(const engine::Collision2D& c) override;
    void OnCollisionExit2D(const engine::Collision2D& c) override;

  private:
    static bool IsConveyor(const engine::Collision2D& c);
    void Push();

    bool m_leftConveyor = false;
    engine::Handle<engine::Rigidbody2D> m_body;
    double m_lastExitTime = 0;
};

}  // namespace game
