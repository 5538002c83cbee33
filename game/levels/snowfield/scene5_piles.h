// The obstacles of the snow road that react to the plough by themselves. A snow pile is cleared
// in four contacts: three pushes, each with its animation and a blocking collider that steps back
// when the stage ends, and a fourth that stops the plough and opens the way; in the third a gem
// hidden in the pile jumps onto the plough. A mud pile is the same in mud, colours the spray and
// has no gem. Ice shatters into flying, fading pieces; snow scenery brightens once as the blade
// passes; Scene5Xuedui only marks snow heaps.
#pragma once
#include <string>

#include "engine/anim/skeleton_animation.h"
#include "engine/core/game_object.h"
#include "engine/core/routine.h"
#include "engine/physics/box_collider2d.h"
#include "engine/physics/collision2d.h"

namespace game {

class ChanxuecheController;
class DinoSkelController;

class Scene5SnowController : public engine::Component {
  public:
    static constexpr const char* kPloughName = "Chanxueche";
    static constexpr int kGemChoices = 9;  // the gem is child 0..8
    static constexpr float kStageEnd[3] = {0.9f, 1.33f, 1.2f};
    static constexpr float kStageOffsetX[3] = {5.63f, 7.52f, 9.18f};
    static constexpr float kSnowOffsetY = 5.5f;
    static constexpr float kGemJumpTime = 1;
    static constexpr float kGemHeight = 6;
    static constexpr int kGemSortingOrder = 60;

    // ---- editor fields ----
    bool needShock = true;
    engine::Handle<engine::BoxCollider2D> snowCollider;
    engine::Handle<ChanxuecheController> m_chanxueche;
    engine::Handle<engine::GameObject> collectTarget;
    engine::Handle<DinoSkelController> m_player;

    // ---- state (read by tests) ----
    engine::Handle<engine::GameObject> gem;
    bool busy = false, locked = false;
    int stage = 1;

    void Start() override;
    void OnCollisionEnter2D(const engine::Collision2D& c) override;
    void OnCollisionStay2D(const engine::Collision2D& c) override;

    void StartGemJump() { StartRoutine("IE_GemJump", IE_GemJump(kGemJumpTime)); }
    void EndStage1() { EndStage(0); }
    void EndStage2() { EndStage(1); }
    void EndStage3() { EndStage(2); }

  protected:
    // What differs between snow and mud.
    virtual std::string AnimationPrefix() const { return "h"; }
    virtual std::string StopSoundPrefix() const { return "ice_stop"; }
    virtual float OffsetY() const { return kSnowOffsetY; }
    virtual bool HasGem() const { return true; }
    virtual void OnStageOne();
    virtual void OnCleared() {}

    void PloughContact();
    engine::SkeletonAnimation* skeleton() const { return m_skeleton.get(); }

  private:
    void EndStage(int index);
    engine::Routine IE_GemJump(float t);
    void CollectGem();

    engine::Handle<engine::SkeletonAnimation> m_skeleton;
};

class Scene5MudController : public Scene5SnowController {
  public:
    void OnCollisionEnter2D(const engine::Collision2D& c) override;

  protected:
    std::string AnimationPrefix() const override { return "n"; }
    std::string StopSoundPrefix() const override { return "mud_stop"; }
    float OffsetY() const override { return 2; }
    bool HasGem() const override { return false; }
    void OnStageOne() override;
    void OnCleared() override;
};

class Scene5Ice : public engine::Component {
  public:
    static constexpr float kFadeTime = 3;

    engine::Handle<DinoSkelController> m_player;
    engine::Handle<engine::GameObject> particle;
    float forceRate = 1;

    bool shattered() const { return m_shattered; }

    void OnCollisionEnter2D(const engine::Collision2D& c) override;
    void Shatter();
    void HideIce() { gameObject().setActive(false); }

  private:
    bool m_shattered = false;
};

class Scene5SnowObjects : public engine::Component {
  public:
    static constexpr const char* kBladeName = "Chanxueji";
    static constexpr float kBrightenTime = 1;
    void OnTriggerEnter2D(engine::Collider2D& other) override;
};

class Scene5Xuedui : public engine::Component {};

}  // namespace game
