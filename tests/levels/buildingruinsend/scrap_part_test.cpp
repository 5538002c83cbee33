// The scrap parts of the yard on their own: which are sorted, what the magnet zones do to each
// kind, the pull that lifts a part and how it ends, the quiet time between impact sounds, and
// the drag steps.
#include "engine/physics/collider2d.h"
#include "engine/render/sprite_renderer.h"
#include "levels/buildingruinsend/crusher_yard_fixture.h"

using namespace yardtest;
using game::Scene3PartType;

namespace {

// Takes single scrap parts out of the yard's blocks by m_partType and mostly calls their methods
// directly, not through taps. Names, pulls, colliders and bodies are then read back, either at
// once or after the harness clock has moved on. The name Part marks what is still to be sorted and
// IronPart what is done, while stones carry neither. The search gives null when a block has no
// part of the kind, so callers assert the result before using it.
Scene3PartController* firstOfKind(engine::GameObject& block, Scene3PartType kind) {
    for (auto& c : block.children())
        if (auto* p = c->getComponent<Scene3PartController>(); p && p->m_partType == kind) return p;
    return nullptr;
}

engine::Collider2D& zone(const char* name) {
    engine::GameObject* z = engine::Find(name);
    EXPECT_NE(z, nullptr) << name;
    return *z->getComponent<engine::Collider2D>();
}

}  // namespace

TEST(ScrapPart, MetalAndShipPartsWaitAsPartStonesKeepTheirNames) {
    Yard y;
    y.h.frames(1);
    int waiting = 0;
    for (const char* b : {"Piece1", "Piece2", "Piece3", "Piece4"})
        for (auto& c : y.block(b).children()) {
            auto* p = c->getComponent<Scene3PartController>();
            ASSERT_NE(p, nullptr);
            // The comparison works both ways: a metal or ship part under another name fails, and
            // so does a stone called Part.
            EXPECT_EQ(c->name() == "Part", p->m_partType != Scene3PartType::Stone) << b << " " << c->name();
            waiting += c->name() == "Part";
        }
    EXPECT_GE(waiting, 8) << "at least two to sort in every block";
}

struct ZoneCase {
    Scene3PartType kind;
    const char* zone;
    bool pulled;
    const char* nameAfter;
    bool materialCleared;
};

TEST(ScrapPart, WhatEachZoneDoesToEachKind) {
    const ZoneCase cases[] = {
        {Scene3PartType::Metal, "Magnet", true, "Part", false},
        {Scene3PartType::Stone, "Magnet", false, "Stone", false},
        {Scene3PartType::Stone, "StopMagnet", false, "Stone", false},
        {Scene3PartType::Ship, "StopMagnet", false, "IronPart", false},
        {Scene3PartType::Stone, "StoneBox", false, "Stone", true},
        {Scene3PartType::Metal, "StoneBox", false, "Part", false},
    };
    for (const ZoneCase& c : cases) {
        SCOPED_TRACE(std::string(c.zone) + " on kind " + std::to_string(static_cast<int>(c.kind)));
        // Each row gets its own yard, since a rename, a pull or a cleared material would otherwise
        // carry over into the next.
        Yard y;
        y.h.frames(1);
        Scene3PartController* p =
            firstOfKind(y.block(c.kind == Scene3PartType::Ship ? "Piece4" : "Piece1"), c.kind);
        ASSERT_NE(p, nullptr);
        // The ship part starts out under a pull, so the stop zone has something to end:
        // attractionCount must be back at 0 afterwards, not merely untouched.
        if (c.kind == Scene3PartType::Ship) {
            p->beAttracted = true;
            p->StartAttraction();
        }
        const size_t mark = y.h.trace().size();
        // The handler is called directly and no time passes before the checks, so its effects have
        // to be there when it returns.
        p->OnTriggerEnter2D(zone(c.zone));
        EXPECT_EQ(p->attractionCount() > 0, c.pulled);
        EXPECT_EQ(p->gameObject().name(), c.nameAfter);
        EXPECT_EQ(!p->gameObject().getComponent<engine::Collider2D>()->material.has_value(),
                  c.materialCleared);
        if (std::string(c.nameAfter) == "IronPart") {
            EXPECT_FALSE(p->beAttracted);
            EXPECT_EQ(y.count("log", {{"text", "stop magnet"}}, mark), 1);
        }
    }
}

TEST(ScrapPart, PullsLiftThePartUntilStoppedAllAtOnce) {
    Yard y;
    y.h.frames(1);
    Scene3PartController* p = firstOfKind(y.block("Piece1"), Scene3PartType::Metal);
    ASSERT_NE(p, nullptr);
    p->transform().setParent(nullptr, true);
    p->transform().setPosition({20, 3, 0});
    p->gameObject().getComponent<engine::Collider2D>()->setEnabled(true);
    engine::Rigidbody2D* b = Yard::body(p->gameObject());
    // Gravity and forces do not act on a kinematic body, so it must be dynamic before the pulls
    // start for the velocity checks to mean anything.
    b->setKinematic(false);
    p->StartAttraction();
    p->StartAttraction();  // thrown back into the magnet: a second pull adds to the first
    y.h.step(0.5);
    EXPECT_GT(b->velocity().y, 0.5f) << "lifted against gravity";
    p->StopAttraction();
    const float vy = b->velocity().y;
    y.h.step(0.4);
    // One stop must end both pulls. Losing more than 2.5 in 0.4 s means a downward acceleration
    // above 6.25, which any pull left over would work against.
    EXPECT_LT(b->velocity().y, vy - 2.5f) << "no pull left: gravity slows it";
}

TEST(ScrapPart, ImpactsSoundOnlyAfterAQuietSpell) {
    struct Gate {
        double now, lastEnd;
        bool sounds;
    };
    // The quiet times are 1.0, 1.3, 0.5, 1.3 and 1.15 s, and only the two of 1.3 s sound, so the
    // limit lies between 1.15 and 1.3 s. A lastEnd of 0 gets no exception: at 1.0 s the answer is
    // still no.
    for (const Gate g : {Gate{1.0, 0, false}, Gate{1.3, 0, true}, Gate{5, 4.5, false}, Gate{5, 3.7, true},
                         Gate{5, 3.85, false}})
        EXPECT_EQ(Scene3PartController::ImpactSounds(g.now, g.lastEnd), g.sounds)
            << g.now << " after " << g.lastEnd;

    Yard y;
    y.h.step(1.5);
    // The three parts play one after another with no time between, and each must be heard, so one
    // part's sound may not silence another part.
    for (Scene3PartType kind : {Scene3PartType::Stone, Scene3PartType::Metal, Scene3PartType::Ship}) {
        Scene3PartController* p =
            firstOfKind(y.block(kind == Scene3PartType::Ship ? "Piece4" : "Piece1"), kind);
        ASSERT_NE(p, nullptr);
        const auto& list = Scene3PartController::ImpactSounds(kind);
        const size_t mark = y.h.trace().size();
        p->PlayImpactSound();
        const auto played = y.h.events("sound_play", mark);
        ASSERT_EQ(played.size(), 1u);
        EXPECT_NE(std::find(list.begin(), list.end(), played[0].value("clip", "")), list.end());
    }
    EXPECT_EQ(
        Scene3PartController::ImpactSounds(Scene3PartType::Ship),
        (std::vector<std::string>{"ship_drop1", "ship_drop2", "stone_drop4", "stone_drop5", "stone_drop6"}));
}

TEST(ScrapPart, DragGrowsThePartAndHoldsItThenGivesItBack) {
    Yard y;
    y.h.frames(1);
    Scene3PartController* p = firstOfKind(y.block("Piece2"), Scene3PartType::Metal);
    ASSERT_NE(p, nullptr);
    const float s = p->startScale.x;
    p->BeginDrag();
    EXPECT_TRUE(p->isDraging);
    EXPECT_TRUE(Yard::body(p->gameObject())->isKinematic());
    y.h.step(0.55);
    EXPECT_NEAR(p->transform().localScale().x, 1.1f * s, 1e-3f);
    // Set by hand so that the check after EndDrag proves it clears the flag, whatever BeginDrag
    // did with it.
    p->gameObject().getComponent<engine::Collider2D>()->isTrigger = true;
    p->EndDrag();
    EXPECT_FALSE(p->isDraging);
    EXPECT_FALSE(Yard::body(p->gameObject())->isKinematic());
    EXPECT_FALSE(p->gameObject().getComponent<engine::Collider2D>()->isTrigger);
    EXPECT_EQ(p->gameObject().getComponent<engine::SpriteRenderer>()->sortingOrder,
              Scene3PartController::kRestingOrder);
}
