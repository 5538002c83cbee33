// The bottle-making machine of the bottle recycling game. Started once, it rolls into view, lowers
// its nozzle into the pot, sucks the melt (a bubble runs along the point path "bubblePath"), fills
// its three injectors one after another and brings the bottle mould under them. Each Inject(i)
// then presses one shot out of injector i and drops a new bottle from the mould; when no injector
// has a shot left the machine raises `endAction`, once.
//
// Every shot counts one down (a count above 2 still runs out), the head and the liquid stand in
// proportion to the shots done, and a busy injector takes no second shot until its first is over.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/anim/skeleton_animation.h"
#include "engine/core/game_object.h"
#include "engine/core/routine.h"
#include "engine/data/field_codec.h"
#include "engine/render/sprite_renderer.h"

namespace game {

struct PlasticInjector {
    engine::Handle<engine::GameObject> head;
    engine::Handle<engine::GameObject> plasticLiquid;
    engine::Handle<engine::SpriteRenderer> plasticLiquidOutside;
    engine::Handle<engine::GameObject> leftModel;   // not read
    engine::Handle<engine::GameObject> rightModel;  // not read
    int canInjectTimes = 2;
    engine::Handle<engine::SkeletonAnimation> skel_bottle;
    std::string bottleAnimationName;
    bool isOperating = false;
};

class ModelController : public engine::Component {
  public:
    static constexpr engine::Vec3 kParked{31.36f, 2.48f, 0};
    static constexpr float kInPlaceX = 15.84f;
    static constexpr engine::Vec3 kNozzleUp{-0.33f, 2.49f, 0};
    static constexpr float kNozzleDownY = -0.49f;
    static constexpr engine::Vec3 kMouldAway{20, -5.2f, 0};
    static constexpr float kMouldUnderY = -4.325f;
    static constexpr float kPotLevelY = 0.14f;
    static constexpr float kHeadFull = 0, kHeadEmpty = -1.8f;
    static constexpr float kLiquidFull = 3.2f;
    static constexpr float kShotSeconds = 1;
    static constexpr float kDropAfter = 1.333f;
    static constexpr const char* kBubblePath = "bubblePath";
    static constexpr const char* kSuckWater = "SuckWater";

    std::vector<std::function<void()>> endAction;

    // ---- editor fields ----
    std::vector<PlasticInjector> m_injectors;
    engine::Handle<engine::GameObject> node1;
    engine::Handle<engine::GameObject> model;
    engine::Handle<engine::GameObject> bubbleCircle;
    engine::Handle<engine::GameObject> waterInPotPoint;
    engine::Handle<engine::GameObject> newBottleParent;
    float delayTime = 1;

    bool isFinished = false;

    // Head height and liquid column after `done` of `total` shots (the filled injector: 0 done).
    static float HeadY(int done, int total);
    static float LiquidScale(int done, int total);

    void StartMachine();
    void Inject(int index);
    bool AllInjectorsEmpty() const;
    // Shots the injector was filled with (its count before the first shot).
    int ShotsOf(int index) const;

    // The repeating call during the suction (by name).
    void PlayBubbleSound();

    void Start() override;

  private:
    engine::Routine IE_RunMachine();
    engine::Routine IE_Inject(int index);
    void Plunge(int index);
    void RaiseEnd();

    std::vector<int> m_filledWith;  // each injector's count at the start
    bool m_started = false;
};

}  // namespace game

template <>
struct engine::FieldCodec<game::PlasticInjector> {
    static void read(game::PlasticInjector& v, const Json& j, LoadContext& ctx);
    static Json write(const game::PlasticInjector& v, SaveContext& ctx);
};
