// The street's small components: the broom that picks loose pieces while the washer runs, the
// washer head that wipes the bus and runs its brushes, the airship that drops rubbish, the red
// puddle the tracks splash, the pink octopus whose arms lean toward a target, and the bus's dirt
// spots that the washer head washes off.
#pragma once
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/physics/collider2d.h"
#include "engine/render/particles/particle_system.h"
#include "game/vehicles/saodiche_level.h"

namespace game {

class SaodicheController;

// On the sweeper's broom (a 2D trigger and a skeleton with "run2" and "end3").
class Scene2Saoba : public engine::Component, public Scene2SaobaBase {
  public:
    static constexpr const char* kPickName = "NeedToClean";
    static constexpr float kSinkDelay = 0.25f;
    static constexpr int kSunkOrder = 50;

    engine::Handle<engine::GameObject> suckTarget;

    // Whether a piece of that name is one the broom takes.
    static bool IsPiece(const std::string& name) { return name == "SuiPian" || name == "Leaf"; }

    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void OnTriggerExit2D(engine::Collider2D& other) override;

  private:
    void PlayBroom(const char* animation);
    void Pick(engine::GameObject& piece, engine::Collider2D& pickCollider);
};

// On the washer head "WasherNode"; its first child holds the brush skeletons.
class Scene2WasherNode : public Scene2WasherNodeBase {
  public:
    static constexpr const char* kBusDirt = "Bashiwugou";
    static constexpr size_t kBrushes = 4;

    void RunBrushesOnce();
    void RunBrushes(float seconds) override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;

  private:
    template <class F>
    void EachBrush(F f);
};

// Flies over the street once, the first time it is seen, and drops its rubbish under itself.
class Scene2Airship : public engine::Component {
  public:
    static constexpr float kFlyToX = 415;
    static constexpr float kFlyTime = 12;
    static constexpr float kDropAfter = 5.5f;
    static constexpr float kDropY = -3.26f;
    static constexpr float kGrowTime = 1.5f;

    std::vector<engine::Handle<engine::GameObject>> rubbishs;
    bool hasFlown = false;
    engine::Vec3 startPosition{};

    // Dropped pieces still lie in the street: the airship's parent holds more than the airship.
    bool HasDropped() const;
    void Fly();
    void DropRubbish();

    void Start() override;
    void OnBecameVisible() override;

  private:
    engine::Routine IE_DropRubbish();
};

// A red puddle: the tracks rolling through splash it against the direction of travel.
class Scene2DirtyWaterParticle : public engine::Component {
  public:
    static constexpr int kSplash = 10;
    static constexpr float kSoundGap = 2;

    engine::Handle<engine::ParticleSystem> water;
    engine::Handle<SaodicheController> m_saodiche;
    int emissionLevel = 0;
    float lastSoundTime = -1000;

    void FixedUpdate() override;
    void OnTriggerStay2D(engine::Collider2D& other) override;
};

// The pink octopus: every arm (child) leans toward `target`.
class Scene2PinkZhangyu : public engine::Component {
  public:
    engine::Handle<engine::GameObject> target;

    // The arms' angle (degrees) for the direction to the target: -10 left, 25 above, below or on
    // the spot, 60 right.
    static float ArmAngle(engine::Vec3 toTarget);

    void Update() override;
};

// A dirt spot on the bus: washed off once by the washer head after the wash has unlocked it.
class Scene2BusDirty : public Scene2BusDirtyBase {
  public:
    static constexpr const char* kWasherName = "WasherNode";
    static constexpr float kRemoveAfter = 2;

    engine::Handle<engine::ParticleSystem> ps_dirty;
    float delayStopTime = 1;
    bool washLocked = true;

    void MakeWashable() override { washLocked = false; }
    void StopDirtParticles();
    void OnTriggerEnter2D(engine::Collider2D& other) override;
};

}  // namespace game
