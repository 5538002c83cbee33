// The street's tap-to-clean objects. Each runs one cleaning job when the level manager starts it:
// the sweeper drives there by itself with the child's finger input off, absorbs or brushes, and
// gives the input back at the end. The drive to the spot always reports (the sweeper's drive
// gives up when it cannot arrive), so every job ends.
#pragma once
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/core/routine.h"
#include "engine/data/field_codec.h"

namespace game {

class SaodicheController;

// A dirt spot on the street (water, juice, leaves or other litter) with its own skeleton.
class Scene2DirtyObject : public engine::Component {
  public:
    enum class DirtType : int32_t { juice = 0, water = 1, leaves = 2, others = 3 };
    static constexpr float kAbsorbWait = 1.5f;
    static constexpr float kSuckedWait = 1;
    static constexpr float kFinishAfter = 2;
    static constexpr float kLeavesSoundDelay = 0.5f;
    static constexpr int kSuckedOrder = 115;

    DirtType dirtyType = DirtType::others;
    engine::Handle<SaodicheController> m_saodiche;
    bool isWater = true;
    std::string animationClipName;
    float suckPositionOffset = 0;
    engine::Color waterColor = engine::Color::white();
    bool needClean = false;
    bool hasAudio = false;
    std::string leavesAudioName;
    std::string waterAudioName;

    void AbsorbDirt();
    bool running() const { return m_running; }

  private:
    engine::Routine IE_AbsorbDirt();
    void PlaySpotSound();
    bool m_running = false;
};

// A cobweb or a flyer on a wall, wiped off by the washer head.
class Scene2WallObject : public engine::Component {
  public:
    enum class WallObjectType : int32_t { spiderNet = 0, flyer1 = 1, flyer2 = 2, flyer3 = 3, flyer4 = 4 };
    static constexpr float kReachWait = 1;
    static constexpr float kWipeWait = 1.2f;

    WallObjectType wallObjType = WallObjectType::spiderNet;
    engine::Handle<SaodicheController> m_saodiche;
    std::string animationClipName;
    float carStopOffset = 0;
    engine::Vec3 washerNodeTargetPosition{};
    float waitTime = 0.5f;
    bool needSuck = false;

    // The flyer's two sounds: the one played at once, the paper sound and its delay. None for a
    // cobweb.
    struct FlyerSounds {
        const char* now;
        const char* paper;
        float delay;
    };
    static const FlyerSounds* SoundsOf(WallObjectType t);

    engine::Routine IE_SuckWallObject(bool bounceWasher);
    void SuckWithBounce();
    void SuckWithoutBounce();

  private:
    void PlayFlyerSounds();
};

// The pine cone: it hangs in its tree, falls when told, and is collected from the ground.
class Scene2Xiangguo : public engine::Component {
  public:
    static constexpr float kFallSoundAfter = 0.55f;
    static constexpr float kFallTime = 2;
    static constexpr float kSettleTime = 1.5f;
    static constexpr int kCollectedOrder = 115;

    engine::Handle<engine::GameObject> target;
    engine::Handle<SaodicheController> m_saodiche;
    float collectPositionOffset = 0;
    float groundPositionY = 0;
    bool onGround = false;

    // First call: the cone falls; later: it is collected. Only a tap gives the finger input back
    // at the fall (the tap took it); the level's drop zone leaves it as the running drive has it.
    void TriggerCone(bool fromTap);
    void Fall();

  private:
    void SetTapCollider(bool on);
    engine::Routine IE_AbsorbCone();
};

}  // namespace game

template <>
struct engine::EnumNames<game::Scene2DirtyObject::DirtType> {
    static constexpr std::array names{"juice", "water", "leaves", "others"};
};
template <>
struct engine::EnumNames<game::Scene2WallObject::WallObjectType> {
    static constexpr std::array names{"spiderNet", "flyer1", "flyer2", "flyer3", "flyer4"};
};
