// One part of a block in the crusher scene: stone, metal or ship scrap. Metal and ship parts are
// the ones to sort: they are named "Part" while they wait and "IronPart" once collected. The part
// sounds its impacts by kind (quiet while it keeps bouncing), is pulled up by the magnet zone and
// offers the drag steps the end manager runs.
#pragma once
#include <array>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/routine.h"
#include "engine/data/field_codec.h"
#include "engine/physics/collision2d.h"
#include "engine/physics/rigidbody2d.h"

namespace game {

enum class Scene3PartType { Stone = 0, Metal = 1, Ship = 2 };

class Scene3PartController : public engine::Component {
  public:
    static constexpr const char* kWaitingName = "Part";
    static constexpr const char* kCollectedName = "IronPart";
    static constexpr const char* kConveyorName = "传送带";
    static constexpr const char* kMagnetName = "Magnet";
    static constexpr const char* kStopMagnetName = "StopMagnet";
    static constexpr const char* kStoneBoxName = "StoneBox";
    static constexpr double kQuietAfterContact = 1.2;
    static constexpr float kDragGrow = 1.1f;
    static constexpr float kScaleTime = 0.5f;
    static constexpr int kRestingOrder = 69;

    // ---- editor fields ----
    Scene3PartType m_partType = Scene3PartType::Stone;
    float attractForce = 0;

    // ---- run-time state ----
    bool beAttracted = false;
    bool isDraging = false;
    engine::Vec3 startScale{1, 1, 1};
    engine::Handle<engine::Rigidbody2D> body;
    double lastContactEndTime = 0;

    bool sorted() const { return m_partType != Scene3PartType::Stone; }
    static const std::vector<std::string>& ImpactSounds(Scene3PartType type);
    // Whether an impact now sounds, given when the last contact ended.
    static bool ImpactSounds(double now, double lastContactEnd) {
        return now - lastContactEnd > kQuietAfterContact;
    }

    void BeginDrag();
    void RestoreScale();
    void EndDrag();
    void StartAttraction();
    void StopAttraction();
    void ClearPhysicsMaterial();
    void PlayImpactSound();
    int attractionCount() const { return m_pulls; }

    void Awake() override;
    void Start() override;
    void OnCollisionEnter2D(const engine::Collision2D& c) override;
    void OnCollisionExit2D(const engine::Collision2D& c) override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;

  private:
    static constexpr const char* kPullRoutine = "IE_Attract";
    engine::Routine IE_Attract();
    int m_pulls = 0;
};

}  // namespace game

namespace engine {
template <>
struct EnumNames<game::Scene3PartType> {
    static constexpr std::array names{"Stone", "Metal", "Ship"};
};
}  // namespace engine
