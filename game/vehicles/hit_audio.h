// Hit sounds of vehicles and the one-way zone of the belt vehicle.
// WheelAudioController: a random hit sound on a bump while inside one of the level's hit areas,
// at least 1.5 s apart. CarBodyAudioController: a random hit sound on every bump but the wall.
// WallForBeltCar: inside the zone the belt vehicle moves only while steered to the right.
#pragma once
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "game/vehicles/saodiche_controller.h"

namespace game {

class WheelAudioController : public engine::Component {
  public:
    static constexpr float kHitGap = 1.5f;
    engine::Handle<engine::GameObject> canHitAreas;
    std::vector<std::string> carHitAudioNames;
    bool inHitArea = false;
    float lastHitTime = 0;

    void OnHitAreaEnter(engine::GameObject&, engine::Collider2D&) { inHitArea = true; }
    void OnHitAreaExit(engine::GameObject&, engine::Collider2D&) { inHitArea = false; }
    void Start() override;
    void OnCollisionEnter2D(const engine::Collision2D& c) override;
};

class CarBodyAudioController : public engine::Component {
  public:
    std::vector<std::string> carHitAudioNames;
    void OnCollisionEnter2D(const engine::Collision2D& c) override;
};

class WallForBeltCar : public engine::Component {
  public:
    engine::Handle<SaodicheController> m_saodiche;
    std::string playerColliderName;
    float savedSpeed = 0;
    bool playerInside = false;

    void Start() override;
    void Update() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void OnTriggerExit2D(engine::Collider2D& other) override;
};

}  // namespace game
