// Small components of the forest road: a plant that sways while the garbage truck passes through
// it, the treasure box whose coins fly into the truck, and a wheel that loosens bridge pieces.
#pragma once
#include <string>
#include <vector>

#include "engine/anim/skeleton_animation.h"
#include "engine/core/game_object.h"
#include "engine/core/routine.h"
#include "engine/render/sprite_renderer.h"

namespace game {

class LajicheController;

class Scene4Plant : public engine::Component {
  public:
    static constexpr const char* kTruckCollider = "Lajiche";

    std::string animationName;  // editor field: the sway

    void Start() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void OnTriggerExit2D(engine::Collider2D& other) override;

  private:
    engine::Handle<engine::SkeletonAnimation> m_skeleton;
};

class Scene4Treasurebox : public engine::Component {
  public:
    static constexpr float kFlightTime = 0.9f;
    static constexpr float kOpenDelay = 0.5f;
    static constexpr float kCoinGap = 0.1f;
    static constexpr float kCoinRise = 6;
    static constexpr int kCoinSortingOrder = 101;

    // ---- editor fields ----
    engine::SpriteRef treasureBox2, treasureBox3, treasureBoxEmpty;
    engine::Handle<engine::SpriteRenderer> treasure;
    engine::Handle<LajicheController> m_lajiche;
    engine::Handle<engine::GameObject> collectTarget;
    std::vector<engine::Handle<engine::GameObject>> coins;

    engine::Routine IE_OpenBox(float flightTime);
    engine::Routine IE_CoinFlight(engine::Handle<engine::GameObject> coin, float flightTime);
    void Open();

  private:
    void ShowSprite(const engine::SpriteRef& s);
};

class Scene4Wheel : public engine::Component {
  public:
    static constexpr const char* kBridgePiece = "bridge";
    void OnCollisionEnter2D(const engine::Collision2D& c) override;
};

}  // namespace game
