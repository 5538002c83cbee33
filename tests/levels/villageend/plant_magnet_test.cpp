// The magnet crane seen by the child: it follows a held finger a tenth of the way per step inside
// its rails, catches metal parts (never the others) into its holders, and on the lift carries
// them to the metal bin and lets one part go per holder every 0.6 s before going home.
#include <cmath>
#include <vector>

#include "engine/physics/collider2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/screen.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/ui.h"
#include "tests/levels/villageend/plant_scene.h"

namespace planttest {
namespace {

using game::Scene4EndManager;
using game::Scene4PartController;
using M = Scene4EndManager;

TEST(PlantMagnetTarget, AFingerFarOutsideTheRailsIsClampedAfterTheOffset) {
    struct Case {
        engine::Vec3 finger;
        engine::Vec2 target;
    };
    const Case cases[] = {
        {{-50, -10, 0}, {M::kMinX, -11.5f}}, {{80, -10, 0}, {M::kMaxX, -11.5f}},
        {{20, 40, 0}, {20, M::kMaxY}},       {{20, -60, 0}, {20, M::kMinY}},
        {{20, -14.4f, 0}, {20, -15.9f}},     {{20, -4.5f, 0}, {20, M::kMaxY}},
    };
    for (const Case& c : cases) {
        const engine::Vec2 t = M::MagnetTarget(c.finger);
        EXPECT_NEAR(t.x, c.target.x, 1e-4f) << c.finger.x << "," << c.finger.y;
        EXPECT_NEAR(t.y, c.target.y, 1e-4f) << c.finger.x << "," << c.finger.y;
    }
}

TEST_F(PlantScene, TheCraneClosesATenthOfTheWayToTheFingerEachStepOneAxisPerNode) {
    M* mgr = manager();
    // The crane follows a finger only while its input is on, so this has to come before the press.
    mgr->EnableMagnet();
    const engine::Vec3 a0 = node1()->transform().position();
    const engine::Vec3 b0 = node2()->transform().position();
    // The camera looks at the yard: the finger's world point is far left of and above the rails.
    h->down({100, 700});
    h->frames(1);
    engine::Camera* cam = engine::Camera::main();
    const engine::Vec3 w = cam->screenToWorldPoint({100, 700, 10});
    // With the finger beyond both rails the target is exactly the corner (kMinX, kMaxY). A fixed
    // target is what makes the step arithmetic below predictable.
    const engine::Vec2 target = M::MagnetTarget(w);
    ASSERT_EQ(target.x, M::kMinX);
    ASSERT_EQ(target.y, M::kMaxY);
    // Step by fixed steps and compare each with the 0.1 rule.
    engine::Vec3 a = node1()->transform().position(), b = node2()->transform().position();
    // The crane must still be short of the target; once there, the gap used as a divisor below
    // would be zero.
    ASSERT_LT(std::fabs(a.x - a0.x), std::fabs(target.x - a0.x)) << "the crane started moving";
    for (int step = 0; step < 3; ++step) {
        h->frames(1);
        const engine::Vec3 a2 = node1()->transform().position(), b2 = node2()->transform().position();
        // A frame may run more than one fixed step, so the number is worked out from the distance
        // covered. One step covers 0.1 of the gap and gives 1; two cover 0.19, which gives 1.9 and
        // rounds to 2; three cover 0.271, which rounds to 3. A frame without a step gives 0 and
        // fails the assertion.
        const int steps = static_cast<int>(std::lround((a.x - a2.x) / (0.1f * (a.x - target.x))));
        ASSERT_GE(steps, 1);
        // Each step leaves 0.9 of the gap, so n steps leave 0.9^n of it: a gap of 10 is 8.1 after
        // two steps.
        EXPECT_NEAR(a2.x, target.x + (a.x - target.x) * std::pow(0.9f, steps), 1e-3f);
        EXPECT_NEAR(a2.y, a0.y, 1e-4f) << "the carriage moves only sideways";
        EXPECT_NEAR(b2.y, target.y + (b.y - target.y) * std::pow(0.9f, steps), 1e-3f);
        EXPECT_NEAR(b2.x, a2.x, 1e-4f) << "the magnet hangs under the carriage";
        a = a2, b = b2;
    }
    h->step(3);
    EXPECT_NEAR(node1()->transform().position().x, M::kMinX, 0.01f);
    EXPECT_NEAR(node2()->transform().position().y, M::kMaxY, 0.01f);
    // The two nodes were already in line before the finger came down.
    EXPECT_NEAR(b0.x, a0.x, 1e-4f);
    h->up();
}

TEST_F(PlantScene, HeldPartsAreLetGoOnePerHolderEvery0_6sThenTheCraneGoesHome) {
    struct Case {
        int c0, c1;
    };
    // Three cases: both holders in use with unequal loads, one holder empty, and nothing held at
    // all.
    for (const Case c : {Case{3, 1}, Case{0, 2}, Case{0, 0}}) {
        // Every case starts from a newly loaded scene, so the manager is fetched again and no
        // pointer is carried over from the case before.
        load();
        M* mgr = manager();
        mgr->EnableMagnet();
        // Metal parts from the piles still in the truck, put straight into the holders.
        std::vector<engine::GameObject*> parts;
        // Both loops check the total, so collecting stops at exactly c0 + c1 parts even when that
        // falls in the middle of a pile.
        for (int i = 0; i < M::kPileSlots && static_cast<int>(parts.size()) < c.c0 + c.c1; ++i)
            for (auto& child : pile(i)->children())
                if (child->getComponent<Scene4PartController>() &&
                    static_cast<int>(parts.size()) < c.c0 + c.c1)
                    parts.push_back(child.get());
        for (size_t k = 0; k < parts.size(); ++k) {
            // The first c0 parts go to holder 0 and the rest to holder 1: with {3, 1}, parts 0 to
            // 2 and then part 3.
            parts[k]->transform().setParent(mgr->holder(static_cast<int>(k) < c.c0 ? 0 : 1), false);
            parts[k]->transform().setLocalPosition({0, 0, 0});
            parts[k]->setActive(true);
            auto* collider = parts[k]->getComponent<engine::Collider2D>();
            collider->setEnabled(true);
            collider->isTrigger = true;  // as caught
        }
        const engine::Vec3 home = node1()->transform().localPosition();
        const double t0 = h->time();
        // With nothing held the call returns without starting a trip: the crane isn't busy and
        // doesn't move, and the finger keeps control. Otherwise the input is off until the crane
        // is home.
        mgr->ReleaseMagnet();
        if (c.c0 + c.c1 == 0) {
            EXPECT_FALSE(mgr->magnetBusy());
            EXPECT_TRUE(mgr->magnetInputOn()) << "nothing held: the input stays";
            h->step(1);
            EXPECT_EQ(node1()->transform().localPosition().x, home.x);
            continue;
        }
        EXPECT_TRUE(mgr->magnetBusy());
        EXPECT_FALSE(mgr->magnetInputOn());
        std::vector<double> drops0, drops1;
        // The parts still expected in each holder. Whenever a holder's child count falls below
        // this number, the loop below records one time per missing part, so two parts let go in
        // the same frame would show up as two equal times.
        size_t n0 = c.c0, n1 = c.c1;
        double leftDrop = -1;
        bool secondIgnored = true;
        for (int f = 0; f < 60 * 6; ++f) {
            h->frames(1);
            // This call comes while the crane is still carrying its load. Were it to start a
            // second run, the number or the times of the drops checked below would change.
            if (f == 30) {
                mgr->ReleaseMagnet();  // while busy: ignored
                secondIgnored = mgr->magnetBusy();
            }
            const size_t m0 = mgr->holder(0)->transform().childCount(),
                         m1 = mgr->holder(1)->transform().childCount();
            for (; n0 > m0; --n0) drops0.push_back(h->time() - t0);
            for (; n1 > m1; --n1) drops1.push_back(h->time() - t0);
            // The crane also passes left of the drop point on its way there, so the first 1.6 s
            // don't count; the first drop comes at 1.5 s.
            if (leftDrop < 0 && node1()->transform().localPosition().x < M::kDropX - 0.01f &&
                h->time() - t0 > 1.6)
                leftDrop = h->time() - t0;
        }
        EXPECT_TRUE(secondIgnored);
        ASSERT_EQ(drops0.size(), static_cast<size_t>(c.c0));
        ASSERT_EQ(drops1.size(), static_cast<size_t>(c.c1));
        for (int b = 0; b < c.c0; ++b)
            EXPECT_NEAR(drops0[static_cast<size_t>(b)], 1.5 + 0.6 * b, 0.05) << "holder 0, part " << b;
        for (int b = 0; b < c.c1; ++b)
            EXPECT_NEAR(drops1[static_cast<size_t>(b)], 1.5 + 0.6 * b, 0.05) << "holder 1, part " << b;
        // The fuller holder decides when the crane leaves. With {3, 1}, holder 0 drops at 1.5, 2.1
        // and 2.7 s, holder 1 at 1.5 s, and the crane goes at 1.5 + 0.6 * 3 = 3.3 s.
        EXPECT_NEAR(leftDrop, 1.5 + 0.6 * std::max(c.c0, c.c1), 0.05) << "the crane leaves for home";
        EXPECT_NEAR(node1()->transform().localPosition().x, M::kHomeX, 0.01f);
        EXPECT_NEAR(node2()->transform().localPosition().y, M::kHomeY, 0.01f);
        EXPECT_FALSE(mgr->magnetBusy());
        EXPECT_TRUE(mgr->magnetInputOn()) << "the belt was not found clear: the input comes back";
        // Letting go must undo everything that catching did: no parent, a dynamic body, a solid
        // collider and the dropped drawing order. canBeAttract stays false, so the magnet can't
        // take the part again on its way down.
        for (auto* part : parts) {
            EXPECT_EQ(part->transform().parent(), nullptr);
            EXPECT_EQ(part->getComponent<engine::Rigidbody2D>()->bodyType, engine::RigidbodyType2D::Dynamic);
            EXPECT_FALSE(part->getComponent<engine::Collider2D>()->isTrigger);
            EXPECT_EQ(part->getComponent<engine::SpriteRenderer>()->sortingOrder,
                      Scene4PartController::kDroppedOrder);
            EXPECT_FALSE(part->getComponent<Scene4PartController>()->canBeAttract);
            EXPECT_GT(part->transform().position().x, 27.5f) << part->name() << " falls into the metal bin";
            EXPECT_LT(part->transform().position().y, -8.0f) << part->name();
            EXPECT_GT(part->transform().position().y, -10.6f) << part->name();
        }
    }
}

TEST_F(PlantScene, AFingerDownOnAnInterfaceButtonLeavesTheCraneWhereItIs) {
    // A button in the middle of the screen, as the door button or a dialog would be.
    engine::GameObject* ui = engine::Find("UI Root");
    ASSERT_NE(ui, nullptr);
    engine::GameObject* button = engine::UI::addChild(ui, "Button");
    auto* sprite = button->addComponent<engine::UISprite>();
    sprite->width = 200;
    sprite->height = 100;
    // Called after width and height are set, so that the area that catches the finger fits the
    // button.
    sprite->ResizeCollider();
    button->addComponent<engine::UIButton>();
    h->frames(1);
    // The input is switched on first; otherwise a crane standing still would prove nothing about
    // the button.
    manager()->EnableMagnet();
    const engine::Vec3 home = node1()->transform().position();
    const engine::Vec2 middle{engine::Screen::width() * 0.5f, engine::Screen::height() * 0.5f};
    h->down(middle);
    h->step(0.5);
    // Compared exactly, since not even one following step may have run.
    EXPECT_EQ(node1()->transform().position().x, home.x);
    h->up();
    // The finger is lifted for two frames so that the next touch counts as a new press and not as
    // a drag off the button.
    h->frames(2);
    h->down({middle.x, middle.y + 250});  // beside the button
    h->step(0.5);
    EXPECT_LT(node1()->transform().position().x, home.x - 1)
        << "the crane follows a finger off the interface";
    h->up();
}

// A part of pile 0 dropped loose just above the magnet's catching area.
engine::GameObject* dropAboveMagnet(PlantScene& s, const char* name) {
    engine::GameObject* part = s.pile(0)->transform().find(name);
    // The part is unparented, keeping its world position, before its pile is switched off; while
    // still a child it would go inactive with the pile.
    part->transform().setParent(nullptr, true);
    part->setActive(true);
    s.pile(0)->setActive(false);
    part->transform().setPosition(s.node2()->transform().position() + engine::Vec3{0, 1.2f, 0});
    // Parts in a pile are neither solid nor dynamic until they are freed, so both are set here to
    // let this one fall and touch the magnet.
    part->getComponent<engine::Collider2D>()->setEnabled(true);
    part->getComponent<engine::Rigidbody2D>()->bodyType = engine::RigidbodyType2D::Dynamic;
    return part;
}

TEST_F(PlantScene, AMetalPartIsCaughtIntoAHolderOnceAndOthersFallThrough) {
    M* mgr = manager();
    engine::GameObject* can = dropAboveMagnet(*this, "Can");
    h->step(1.0);
    auto* body = can->getComponent<engine::Rigidbody2D>();
    // A caught part is kinematic and frozen, so physics can't pull it off the holder, and a
    // trigger, so it doesn't push other bodies while it is carried.
    EXPECT_EQ(body->bodyType, engine::RigidbodyType2D::Kinematic);
    EXPECT_EQ(body->constraints, engine::RigidbodyConstraints2D::FreezeAll);
    EXPECT_TRUE(can->getComponent<engine::Collider2D>()->isTrigger);
    EXPECT_EQ(can->getComponent<engine::SpriteRenderer>()->sortingOrder, Scene4PartController::kHeldOrder);
    // Either holder will do; the test doesn't depend on which one the magnet picks.
    engine::GameObject* held = can->transform().parent();
    ASSERT_TRUE(held == mgr->holder(0) || held == mgr->holder(1));
    EXPECT_NEAR((can->transform().position() - held->transform().position()).length(), 0, 0.01f)
        << "snapped onto the holder";
    auto* ctl = can->getComponent<Scene4PartController>();
    EXPECT_FALSE(ctl->canBeAttract);
    EXPECT_TRUE(ctl->attractByMagnet);

    // Dropped from the same spot as the can, so the different outcome comes from the part and not
    // from where it fell.
    engine::GameObject* bottle = dropAboveMagnet(*this, "Bottle");
    h->step(1.0);
    EXPECT_EQ(bottle->transform().parent(), nullptr) << "a bottle is not metal";
    EXPECT_LT(bottle->transform().position().y, node2()->transform().position().y - 2);

    // Physics returns at once, but the drawing order follows later: after 0.3 s the part is still
    // at kHeldOrder, and by 0.6 s it is at kDroppedOrder.
    ctl->ReleaseFromMagnet();
    h->step(0.3);
    EXPECT_EQ(can->transform().parent(), nullptr);
    EXPECT_EQ(body->bodyType, engine::RigidbodyType2D::Dynamic);
    EXPECT_EQ(body->constraints, engine::RigidbodyConstraints2D::None);
    EXPECT_FALSE(can->getComponent<engine::Collider2D>()->isTrigger);
    EXPECT_EQ(can->getComponent<engine::SpriteRenderer>()->sortingOrder, Scene4PartController::kHeldOrder);
    h->step(0.3);
    EXPECT_EQ(can->getComponent<engine::SpriteRenderer>()->sortingOrder, Scene4PartController::kDroppedOrder);
    h->step(1.0);
    EXPECT_EQ(can->transform().parent(), nullptr) << "a released part is never caught again";
}

TEST_F(PlantScene, APartSoundsOnceOnLandingOnceMoreInTheBinAndNeverAfterItsTimeThere) {
    engine::GameObject* can = dropAboveMagnet(*this, "Can");
    can->getComponent<Scene4PartController>()->canBeAttract = true;
    // Landing sounds come in numbered variants, so this adds up stem1 to stem5 and counts a
    // landing whichever variant was played.
    auto landingSounds = [&](size_t since, const std::string& stem) {
        size_t n = 0;
        for (int k = 1; k <= 5; ++k) n += played(stem + std::to_string(k), since);
        return n;
    };
    auto metalSounds = [&](size_t since) { return landingSounds(since, "metal_small"); };
    // Onto the yard floor, away from the magnet: one landing sound, none on the bounces after.
    size_t m = mark();
    can->transform().setPosition({-6, -2, 0});
    // Three seconds leave time for the bounces, so exactly one sound shows that the later contacts
    // were silent.
    h->step(3);
    EXPECT_EQ(metalSounds(m), 1u);
    // Into the rubbish bin "垃圾回收": it may sound once more.
    m = mark();
    can->transform().setPosition({26.6f, -16.8f, 0});
    // Moving the part doesn't stop it, so any speed left from the yard is cleared before it falls
    // into the bin.
    can->getComponent<engine::Rigidbody2D>()->setVelocity({0, 0});
    h->step(2);
    // The bin took its metal mark away: the landing there is a plastic sound half the time.
    auto* ctl = can->getComponent<Scene4PartController>();
    EXPECT_TRUE(ctl->landingSoundPlayed()) << "the landing in the bin counted";
    // The limit is one over both kinds of sound together, so a landing heard as metal and again as
    // plastic would fail. That a landing took place at all is shown by landingSoundPlayed above.
    EXPECT_LE(metalSounds(m) + landingSounds(m, "plastic_res"), 1u);
    EXPECT_FALSE(ctl->canBeAttract);
    // After 3.5 s in the bin: silent, even when it lands again.
    h->step(2);
    m = mark();
    can->transform().setPosition({26.6f, -17.2f, 0});
    h->step(2);
    EXPECT_EQ(metalSounds(m) + landingSounds(m, "plastic_res"), 0u);
    EXPECT_FALSE(can->getComponent<Scene4PartController>()->landingSoundEnabled());
}

}  // namespace
}  // namespace planttest
