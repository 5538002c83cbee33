// The breakable scenery of the ruins: which stage each call runs (seen through its sound and the
// tap collider), where the object ends up after its jolts, the gem pile's gems and its fragment
// names counted in characters, the tower top, and the viaduct parts a pillar drops once.
#include <gtest/gtest.h>

#include "engine/physics/rigidbody2d.h"
#include "engine/render/sprite_renderer.h"
#include "ruins_bench.h"

using game::Scene3CrashObject;
using ruinstest::RuinsBench;

namespace {

using Hit = void (Scene3CrashObject::*)();

// A fragment with a sprite under `parent`.
engine::GameObject* Fragment(engine::GameObject& parent, const std::string& name, float x = 0) {
    // The parent is given at creation, so the position set next is local to it.
    auto* f = engine::CreateObject(name, &parent);
    f->transform().setLocalPosition({x, 0, 0});
    f->addComponent<engine::SpriteRenderer>();
    return f;
}

// Adds to the list without clearing it, named by number and set 0.1 apart: a stem of "p" with n =
// 3 gives p0 at 0, p1 at 0.1 and p2 at 0.2.
void Fill(Scene3CrashObject::Objects& list, engine::GameObject& parent, const std::string& stem, int n) {
    for (int i = 0; i < n; ++i) list.emplace_back(Fragment(parent, stem + std::to_string(i), 0.1f * i));
}

// Gone means that the component has been removed, Off that it is still there but disabled. The
// stages end in one or the other, depending on the kind of object.
enum class Collider { On, Gone, Off };

Collider State(Scene3CrashObject& c) {
    auto* box = c.gameObject().getComponent<engine::BoxCollider>();
    if (!box) return Collider::Gone;
    return box->enabled() ? Collider::On : Collider::Off;
}

}  // namespace

// Each row calls its hit once per expected collider state and then once more, to show that the
// stages have run out.
TEST(RuinsCrashObjects, EachKindRunsItsStagesThenStopsWithTheColliderAsTheChildNeedsIt) {
    struct Row {
        const char* kind;
        Hit hit;
        const char* sound;            // a clip only this kind's stages play
        // Its length also sets how many calls are made: three for the statue and the tower, two
        // for the others.
        std::vector<Collider> after;  // collider after calls 1..N
        // One jolt fewer than there are calls, since the last stage leaves the object in place:
        // three calls give 2 x 0.5 = 1.0 and two calls give 0.5.
        float netX;
    };
    const Row rows[] = {
        {"statue", &Scene3CrashObject::HitStone, "", {Collider::On, Collider::On, Collider::Gone}, 1.0f},
        {"tower",
         &Scene3CrashObject::HitTower,
         "architecture_crach",
         {Collider::On, Collider::On, Collider::Off},
         1.0f},
        {"gem pile", &Scene3CrashObject::HitGemRock, "", {Collider::On, Collider::Off}, 0.5f},
        {"lamp", &Scene3CrashObject::HitBuildingA, "building_crach", {Collider::On, Collider::Gone}, 0.5f},
        {"house", &Scene3CrashObject::HitBuildingB, "building_crach", {Collider::On, Collider::Gone}, 0.5f},
        {"pillar", &Scene3CrashObject::HitBuildingC, "building_crach", {Collider::On, Collider::Gone}, 0.5f},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.kind);
        RuinsBench b;
        ASSERT_TRUE(b.ok());
        Scene3CrashObject* c = b.target("Piece", 40);
        // Lists shorter than the places the stages use: those places are skipped.
        Fill(c->pieces, c->gameObject(), "p", 3);
        Fill(c->pieces_1, c->gameObject(), "q", 2);
        Fill(c->pieces_2, c->gameObject(), "r", 2);
        for (int i = 0; i < 4; ++i) Fragment(*engine::CreateObject("Parts"), "v");
        const float x0 = c->transform().localPosition().x;
        b.markNow();
        for (size_t call = 0; call < row.after.size(); ++call) {
            SCOPED_TRACE(call + 1);
            // The collider is switched off before each call, so finding it On afterwards proves
            // that the stage switched it back on. An earlier stage may have removed it, hence the
            // check for null.
            if (auto* box = c->gameObject().getComponent<engine::BoxCollider>())
                box->setEnabled(false);  // as the tap does
            (c->*row.hit)();
            // Long enough for the jolt to end and the collider to reach its new state before the
            // next call.
            b.h.step(0.6);
            EXPECT_EQ(State(*c), row.after[call]);
        }
        EXPECT_NEAR(c->transform().localPosition().x - x0, row.netX, 0.02f) << "0.5 right per jolt";
        // One call more: nothing moves, nothing new sounds (the statue alone clatters again).
        const size_t soundsBefore = b.h.events("sound_play", b.mark).size();
        // A copy, so that the place before the extra call can be compared exactly with the place
        // after it.
        const engine::Vec3 p = c->transform().localPosition();
        (c->*row.hit)();
        b.h.step(0.6);
        EXPECT_EQ(c->transform().localPosition().x, p.x);
        EXPECT_EQ(b.h.events("sound_play", b.mark).size() - soundsBefore,
                  row.kind == std::string("statue") ? 1u : 0u);
        if (*row.sound) EXPECT_GE(b.played(row.sound), 1u);
    }
}

TEST(RuinsCrashObjects, GemPileGemsFlyToTheCollectorAndShortChineseNamesFade) {
    RuinsBench b;
    ASSERT_TRUE(b.ok());
    Scene3CrashObject* c = b.target("Baoshidui", 30);
    // The collect point hangs under the hammer and so moves along with it. The gems have to reach
    // it there.
    auto* collector = engine::CreateObject("CollectPoint", &b.hammer->gameObject());
    c->baoshiCollectTarget = engine::Handle<engine::GameObject>(collector);
    c->m_chuiche = engine::Handle<game::ChuicheController>(b.hammer);
    // Only the name tells the two fragments of the first stage apart: this one is a gem and must
    // fly, while the stone beside it must not be collected.
    c->pieces_1.emplace_back(Fragment(c->gameObject(), Scene3CrashObject::kGemName));
    c->pieces_1.emplace_back(Fragment(c->gameObject(), "stone"));
    // Twenty fragments with three-character Chinese names (nine bytes each) and the two gems.
    for (int i = 0; i < 20; ++i) c->pieces.emplace_back(Fragment(c->gameObject(), "碎石块"));
    // These two lie in `pieces`, which the second call works through. They must still be there
    // after the first call, which is why just one collect sound is expected then.
    engine::GameObject* gem1 = Fragment(c->gameObject(), "Baoshi1");
    engine::GameObject* gem2 = Fragment(c->gameObject(), "Baoshi2");
    c->pieces.emplace_back(gem1);
    c->pieces.emplace_back(gem2);
    b.markNow();
    c->HitGemRock();
    // Lets the whole flight of the first gem end, so none of its sounds can fall behind the next
    // mark.
    b.h.step(3.0);
    EXPECT_EQ(b.played("gem_collect"), 1u) << "only the gem of the first stage flies";
    EXPECT_FALSE(c->pieces_1[0]->activeSelf());
    b.markNow();
    const double t0 = b.h.time();
    c->HitGemRock();
    double collected1 = -1, collected2 = -1;
    // Looks at both gems as time runs and notes when each is first seen inactive. The -1 means not
    // yet, and keeps a later look from overwriting the time.
    b.h.runUntil(
        [&] {
            if (collected1 < 0 && !gem1->activeSelf()) collected1 = b.h.time() - t0;
            if (collected2 < 0 && !gem2->activeSelf()) collected2 = b.h.time() - t0;
            return collected1 >= 0 && collected2 >= 0;
        },
        6);
    // The gems arrive one after the other, 1.5 s apart, not together.
    EXPECT_NEAR(collected1, 2.5, 0.1);
    EXPECT_NEAR(collected2, 4.0, 0.1);
    // Counted from the second mark, so the gem of the first stage is not among them.
    EXPECT_EQ(b.played("gem_collect"), 2u);
    EXPECT_EQ(gem1->transform().parent(), collector) << "the gem landed on the collect point";
    int faded = 0;
    // Adds one for each fragment that has been switched off.
    for (size_t i = 0; i < 20; ++i) faded += !c->pieces[i]->activeSelf();
    // Counted in bytes the name would have length nine, counted in characters it has three. The
    // test asks for some faded fragments, not for a fixed number.
    EXPECT_GT(faded, 0) << "a three-character Chinese name is short";
}

TEST(RuinsCrashObjects, TowerTopAlwaysFadesAndPillarsDropTheViaductOnce) {
    RuinsBench b;
    ASSERT_TRUE(b.ok());
    Scene3CrashObject* tower = b.target("Tower", 30);
    engine::GameObject* top = Fragment(tower->gameObject(), Scene3CrashObject::kTowerTopName);
    tower->pieces_2.emplace_back(top);
    // Three calls in a row with no time between them, so the third stage is reached without
    // waiting for the jolts.
    for (int i = 0; i < 3; ++i) tower->HitTower();
    b.h.step(3.2);
    EXPECT_FALSE(top->activeSelf());
    // The top is hidden but keeps the body it was given for its fall.
    EXPECT_NE(top->getComponent<engine::Rigidbody2D>(), nullptr);

    // Two pillars that carry the same viaduct parts.
    auto* viaduct = engine::CreateObject("Viaduct");
    Scene3CrashObject* a = b.target("Zhuzi", 50);
    Scene3CrashObject* z = b.target("Zhuzi2", 60);
    for (int i = 0; i < 3; ++i) {
        engine::GameObject* part = Fragment(*viaduct, "gaojia" + std::to_string(i));
        // Both pillars point at the same three objects, so the second one to break finds parts
        // that have been dropped already.
        a->gaojias.emplace_back(part);
        z->gaojias.emplace_back(part);
    }
    a->HitBuildingC();
    b.h.step(0.05);
    EXPECT_EQ(viaduct->transform().child(0)->getComponent<engine::Rigidbody2D>(), nullptr)
        << "not before 0.1 s";
    // Brings the total to 0.15 s, past the 0.1 s delay. The parts have their bodies by the time
    // the second pillar is hit.
    b.h.step(0.1);
    z->HitBuildingC();
    // Outlasts the second pillar's own delay. If it added bodies again, they would be there to
    // count now.
    b.h.step(0.2);
    for (size_t i = 0; i < a->gaojias.size(); ++i) {
        SCOPED_TRACE(i);
        ASSERT_TRUE(a->gaojias[i]);
        EXPECT_EQ(a->gaojias[i]->getComponents<engine::Rigidbody2D>().size(), 1u)
            << "one body, however many pillars";
        // A kinematic body would hang in the air. These must be free to fall.
        EXPECT_FALSE(a->gaojias[i]->getComponent<engine::Rigidbody2D>()->isKinematic());
    }
}
