// One piece of rubbish of the snowfield's end scene, an object named "Laji". It rides the
// conveyor, stops in the check box when it is plastic, follows the finger that picked it, flies
// back to its home point, drops into a box or flies into its own box after a tap, and counts
// itself off its own kind's counter of the manager exactly once when it is sorted.
#pragma once
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/routine.h"
#include "engine/data/field_codec.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/tween/tween_handle.h"

namespace game {

class Scene5EndManager;

class Scene5Rubbish : public engine::Component {
  public:
    enum class RubbishType : int32_t { Plastic = 0, Wood = 1 };

    static constexpr const char* kName = "Laji";
    static constexpr const char* kWoodChute = "Wood回收";
    static constexpr const char* kConveyor = "传送圈圈";
    static constexpr const char* kCheckBox = "安检箱子";
    static constexpr const char* kWoodBox = "WoodBox";
    static constexpr const char* kPlasticBox = "PlasticBox";
    static constexpr const char* kRecycleBoxTag = "RecycleBox";
    static constexpr engine::Vec3 kHomePoint{10, 5, 0};
    static constexpr float kBumpQuiet = 1.5f;
    static constexpr float kBumpChance = 0.5f;
    static constexpr float kFollowLerp = 0.25f;
    static constexpr float kFingerDepth = 10;
    static constexpr float kPickScale = 1.1f;
    static constexpr float kScaleTime = 0.5f;
    static constexpr float kHomeTime = 1;
    static constexpr float kSettleAfter = 0.5f;
    static constexpr float kFlyTime = 2;
    static constexpr float kFlyEnd = 1.2f;

    // ---- editor fields ----
    std::vector<std::string> hitAudioName;
    float moveSpeed = 1;
    RubbishType m_type = RubbishType::Plastic;
    engine::Handle<Scene5EndManager> m_endManager;

    // ---- state ----
    bool isCollected = false;
    bool inTheBox = false;

    // Whether a bump may sound now (`roll` in [0, 1]); the quiet time restarts either way.
    static bool BumpSoundTurn(float now, float roll, float& lastTime);
    // Peak height inside the box of a tapped piece's flight.
    static float FlyPeak(RubbishType type) { return type == RubbishType::Plastic ? 8.25f : 4.25f; }
    // The box name a piece of this kind settles under.
    static const char* BoxName(RubbishType type) {
        return type == RubbishType::Plastic ? kPlasticBox : kWoodBox;
    }

    // The child takes the piece with this finger; it follows that finger until released.
    void PickUp(int finger);
    void Release(bool backHome);
    void FlyToBox(engine::GameObject& box);

    void Awake() override;
    void OnCollisionEnter2D(const engine::Collision2D& c) override;
    void OnCollisionStay2D(const engine::Collision2D& c) override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;

  private:
    engine::Routine IE_FollowFinger(int finger);
    engine::Routine IE_FlyToBox(engine::Handle<engine::GameObject> box);
    void OnReturnedHome();
    void SettleInBox();
    void CountOff();
    void SetPhysical(bool on);
    engine::Collider2D* collider() const;

    float m_startScale = 1;
    float m_lastBumpTime = 0;
    engine::Handle<engine::Rigidbody2D> m_body;
    engine::TweenHandle m_homeTween;
};

}  // namespace game

template <>
struct engine::EnumNames<game::Scene5Rubbish::RubbishType> {
    static constexpr std::array names{"Plastic", "Wood"};
};
