// The level choice: five stations rise, their vehicles show off their tools and hop now and then,
// the guide dinosaur breathes, blinks and dozes; a tap on a station loads that level.
#pragma once
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/skeleton_animation.h"
#include "engine/core/game_object.h"
#include "engine/core/routine.h"
#include "engine/input/gestures/tap_recognizer.h"

namespace game {

class ChooseSceneController : public engine::Component {
  public:
    // Station object names, in the order of `cars`.
    static constexpr std::array<std::string_view, 5> kStations{"businesszone", "village", "cardump",
                                                               "buildingruins", "snowfield"};
    static constexpr float kLoadDelay = 2.0f;
    static constexpr float kDozeGap = 3.0f;
    static constexpr const char* kSweeperTweenId = "Saodiche";

    // A no-repeat draw of 0..4: every number once per cycle of five.
    struct Bag {
        std::vector<int> pool{0, 1, 2, 3, 4};
        std::vector<int> used;
    };

    std::vector<engine::Handle<engine::GameObject>> cars;
    engine::Handle<engine::GameObject> saodicheWasherNode;
    engine::Handle<engine::GameObject> lajicheArm;
    engine::Handle<engine::GameObject> chacheArm;
    engine::Handle<engine::GameObject> chuicheArm;
    engine::Handle<engine::GameObject> chuicheArm2;
    engine::Handle<engine::GameObject> chanxuecheNode1;
    engine::Handle<engine::SkeletonAnimation> skel_jianlong;
    std::vector<engine::Handle<engine::GameObject>> carFoundations;
    std::vector<engine::Handle<engine::GameObject>> elevatorPoints;

    // The index of a level key in `cars`, none for any other name.
    static std::optional<int> StationIndex(std::string_view name);
    static int DrawFromBag(Bag& bag);

    void Start() override;
    void OnDestroy() override;

    void OnTap(const engine::TapEvent& tap);
    void OnGuideDinoClick(engine::GameObject& clicked);
    void DozeGuideDino();
    void BlinkGuideDino();
    void SelectStation(int index);
    void RaiseStations();

    void PlayHammerAction();
    void PlaySweeperAction();
    void PlayGarbageArmAction();
    void PlayForkliftAction();
    void PlayPloughAction();

    bool Tapped() const { return m_Tapped; }
    double LastDozeTime() const { return m_LastDozeTime; }

  private:
    engine::Routine IE_RaiseRandomCar();
    engine::Routine IE_RaiseCars();
    engine::Routine IE_Hammer();
    engine::Routine IE_Sweeper();
    engine::Routine IE_GarbageArm();
    engine::Routine IE_Forklift();
    engine::Routine IE_Plough();
    void StartAction(int a);
    void PlayDino(const std::string& once);
    engine::SkeletonAnimation* SweeperSkeleton() const;
    engine::SkeletonAnimation* PloughSkeleton() const;

    engine::Handle<engine::TapRecognizer> m_Tap;
    uint64_t m_TapToken = 0;
    uint64_t m_ClickToken = 0;
    engine::Handle<engine::GameObject> m_ClickObject;
    bool m_Tapped = false;
    double m_LastDozeTime = -3;
    Bag m_ActionBag;
    Bag m_HopBag;
};

}  // namespace game
