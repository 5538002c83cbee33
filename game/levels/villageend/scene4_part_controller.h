// One part of a rubbish pile in the recycling plant. On the conveyor "传送带" it keeps
// `Scene4EndManager::objectOnChuansongdai` set; a metal part (`canBeAttract`) that reaches the
// magnet's catching area "MagnetForce" is frozen into one of the two holders, once; a part that
// rides into "垃圾回收" may sound once more on landing, for 3.5 s. Each part sounds once when it
// first lands on something other than the belt.
#pragma once
#include "engine/core/game_object.h"
#include "engine/physics/collision2d.h"
#include "engine/physics/rigidbody2d.h"

namespace game {

class Scene4PartController : public engine::Component {
  public:
    static constexpr const char* kBeltName = "传送带";
    static constexpr const char* kMagnetAreaName = "MagnetForce";
    static constexpr const char* kRecycleName = "垃圾回收";
    static constexpr int kHeldOrder = 80;
    static constexpr int kDroppedOrder = 40;
    static constexpr float kSettle = 0.3f;
    static constexpr float kOrderDelay = 0.5f;
    static constexpr float kLastLandingWindow = 3.5f;

    // ---- editor fields ----
    bool canBeAttract = true;
    bool attractByMagnet = false;
    engine::Handle<engine::GameObject> magnet;

    bool landingSoundEnabled() const { return m_landingSoundEnabled; }
    bool landingSoundPlayed() const { return m_landingSoundPlayed; }

    void Awake() override;
    void OnCollisionEnter2D(const engine::Collision2D& c) override;
    void OnCollisionStay2D(const engine::Collision2D& c) override;
    void OnCollisionExit2D(const engine::Collision2D& c) override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;

    // Back to the scene root, dynamic and solid; drawn below the magnet again after 0.5 s.
    void ReleaseFromMagnet();

  private:
    static bool IsBelt(const engine::Collision2D& c);
    void CatchBy(engine::GameObject& area);
    void SetSortingOrderLater(int order, float delay);

    engine::Handle<engine::Rigidbody2D> m_body;
    bool m_landingSoundEnabled = true;
    bool m_landingSoundPlayed = false;
};

}  // namespace game
