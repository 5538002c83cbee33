// Breakable scenery of the ruins drive: a statue, a lamp, a house, two pillars under a viaduct, a
// gem pile and a tower. Each hit operation runs the next stage of that kind of object (the object
// jolts, cracks and plants fade, fragments slide or fall away as bodies, dust and smoke show, gems
// fly to the hammer vehicle) and lowers its counter; a hit after the last stage does nothing more.
//
// Stages index fixed places of the fragment lists; a place the scene does not fill is skipped with
// one warning per object, so a short list never reads past its end.
#pragma once
#include <string>
#include <vector>

#include "engine/core/routine.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/pick_volumes.h"
#include "engine/render/sprite_renderer.h"

namespace game {

class ChuicheController;

class Scene3CrashObject : public engine::Component {
  public:
    using Objects = std::vector<engine::Handle<engine::GameObject>>;
    using Sprites = std::vector<engine::Handle<engine::SpriteRenderer>>;

    // ---- editor fields ----
    Objects pieces, pieces_1, pieces_2;
    Sprites liefeng1, liefeng2;
    Objects plants, plants2, gaojias;
    engine::Handle<engine::GameObject> piecesParticle, piecesParticle2;
    engine::Handle<engine::GameObject> yanwu, yanwu1, yanwu2;
    engine::Handle<engine::GameObject> baoshiCollectTarget;
    engine::Handle<ChuicheController> m_chuiche;
    engine::Handle<engine::Collider2D> baoshiCollider2D;

    // ---- state ----
    int threeStageHitsLeft = 3;
    int twoStageHitsLeft = 2;
    engine::Handle<engine::Collider> boxCollider;

    static constexpr const char* kGemName = "宝石";
    static constexpr const char* kTowerTopName = "塔顶11";
    static constexpr size_t kShortNameChars = 6;  // fragments named this short fade on the gem pile

    void Start() override;

    void HitStone();
    void HitBuildingA();
    void HitBuildingB();
    void HitBuildingC();
    void HitGemRock();
    void HitTower();
    void CollapseViaduct();
    engine::Routine IE_GemFlyToCollector(engine::Handle<engine::GameObject> gem, float duration);

    // The tap collider of an object: its box collider, else its first 3D collider.
    static engine::Collider* PickCollider(engine::GameObject& obj);

  private:
    struct Slide {
        size_t index;
        float x, y;
    };
    // How a fragment falls: the body it gets and the random force it is pushed with once.
    struct Fall {
        float mass = 1;             // 0: the body's mass is left as it is
        bool continuous = false;    // continuous collision detection
        bool existingBody = false;  // switch the fragment's own body to dynamic instead of adding one
        float fxMin = 0, fxMax = 0, fyMin = 0, fyMax = 0;
        bool detach = false;  // leave the parent first (world pose kept)
        bool massAfterForce = false;
    };
    // When a fragment fades after its fall: never, or after `delay` to clear in `time`.
    struct FadeAfter {
        float delay, time;
        bool toClear;       // colour to clear white; else only the alpha
        float chanceAbove;  // fades when a random value in [0, 1] is above this; below 0: always
    };

    engine::GameObject* At(const Objects& list, size_t i);
    void Slides(const Objects& list, std::initializer_list<Slide> slides);
    void FallEach(const Objects& list, const Fall& fall, int sortingOrder, const FadeAfter* fade);
    void FallOne(engine::GameObject& piece, const Fall& fall);
    void FadeLater(engine::GameObject& piece, const FadeAfter& fade);
    static void FadeNow(engine::GameObject& obj, float time, bool toClear, float delay = 0);
    static void FadeSprites(const Sprites& list, float time, bool toClear);
    void Jolt();
    void Burst(const engine::Handle<engine::GameObject>& effect, float seconds);
    static void Show(const engine::Handle<engine::GameObject>& o) {
        if (o) o->setActive(true);
    }
    void ColliderEnabled();
    void ColliderDestroyed();
    void ColliderDisabled();
    void FlyGemLater(engine::GameObject& gem, float delay);
    bool m_warned = false;
};

}  // namespace game
