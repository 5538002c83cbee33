// One piece of the rubbish the street sweeper brings to the sorting hall. The belts it touches
// set its velocity, the box triggers tell it whether it is over its own box, and the manager
// presses it (the finger holds it), then releases it: over its own box it flies in and is sorted
// ("Food_Recycled"), anywhere else it drops back with a whoosh and can be picked again.
//
// A held piece has its polygon collider off (it must not shove the others) but keeps a second,
// trigger collider on, so the box triggers still see it.
#pragma once
#include <array>
#include <string>

#include "engine/core/game_object.h"
#include "engine/data/field_codec.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/rigidbody2d.h"

namespace engine {
class PolygonCollider2D;
}

namespace game {

enum class RubbishType { Paper = 0, Food = 1, Plastic = 2 };

class Scene2Rubbish : public engine::Component {
  public:
    static constexpr const char* kUnsortedName = "Part";
    static constexpr const char* kSortedName = "Food_Recycled";
    static constexpr const char* kUpperBelt = "传送带shang";
    static constexpr const char* kMiddleBelt = "传送带zhong";
    static constexpr const char* kLowerBelt = "传送带xia";
    static constexpr const char* kSweeperSurface = "Body";
    static constexpr const char* kFoodBox = "FoodBox";
    static constexpr const char* kPlasticBox = "PlasticBox";
    static constexpr engine::Vec3 kFoodTarget{3.45f, -14, 0};
    static constexpr engine::Vec3 kPlasticTarget{13.16f, -14, 0};
    static constexpr float kSortSpeed = 5;       // units per second into the box
    static constexpr float kDropY = -10;         // a piece let go elsewhere falls to this y
    static constexpr float kDropSpeed = 6;       // units per second
    static constexpr float kHitSoundGap = 1.5f;  // seconds between two hit sounds
    static constexpr int kPressedLift = 5;       // sorting order added while held

    // ---- editor fields ----
    std::string hitAudioName;
    RubbishType m_rubbishType = RubbishType::Paper;
    float moveSpeed = 1;
    engine::Handle<engine::Collider2D> ignoreCollision;  // passed through once on the middle belt

    // ---- run-time state ----
    engine::Handle<engine::Rigidbody2D> rig;
    bool inTheCorrectBox = false;
    bool isPressed = false;
    float baseScale = 1;
    float lastHitTime = 0;

    // The velocity a belt surface gives a piece of this type moving at `current`.
    static engine::Vec2 BeltVelocity(const std::string& surface, RubbishType type, float speed,
                                     engine::Vec2 current);
    // The box a piece of this type is sorted into (none for paper).
    static const char* BoxFor(RubbishType type);

    void Swell();
    void Press();
    void ScaleBack();
    void Release();

    void Start() override;
    void OnCollisionEnter2D(const engine::Collision2D& c) override;
    void OnCollisionStay2D(const engine::Collision2D& c) override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void OnTriggerExit2D(engine::Collider2D& other) override;

  private:
    void ApplyBeltVelocity(const std::string& surface);
    void RestorePhysics();
    void OnSorted();
    void OnDropped();
    void LiftSorting(int by);
    engine::PolygonCollider2D* polygon() const;
    bool IsOwnBox(const engine::Collider2D& other) const;
};

}  // namespace game

template <>
struct engine::EnumNames<game::RubbishType> {
    static constexpr std::array names{"Paper", "Food", "Plastic"};
};
