// Sorting the parts with fingers, as the child sees it: where a part goes after a short tap, a
// release inside the iron box or anywhere else, two parts dragged at once, and a second finger's
// press that must not turn a long drag into a tap.
#include <algorithm>

#include "engine/render/sprite_renderer.h"
#include "levels/buildingruinsend/crusher_yard_fixture.h"

using namespace yardtest;

namespace {

struct Sorting : Yard {
    engine::GameObject* blk = nullptr;
    Sorting() {
        toTaps();
        breakBlock("Piece1");
        h.step(3);  // the camera has arrived over the belt and the box
        blk = &block("Piece1");
    }
    Scene3PartController& part(size_t i) {
        auto w = waiting(*blk);
        EXPECT_GT(w.size(), i);
        return *w.at(i);
    }
    // Finger down on the part, carried to `to` over 0.4 s, held there, lifted.
    void carry(Scene3PartController& p, engine::Vec3 to, int finger = 0) {
        const engine::Vec3 from = p.transform().position();
        h.down(screen(from), finger);
        for (int i = 1; i <= 24; ++i) {
            h.move(screen(from + (to - from) * (i / 24.0f)), finger);
            h.frames(1);
        }
        h.step(0.2);
        h.up(finger);
        h.frames(2);  // the drag sees the lift at the next physics step
    }
    static int order(const Scene3PartController& p) {
        return p.gameObject().getComponent<engine::SpriteRenderer>()->sortingOrder;
    }
};

}  // namespace

TEST(CrusherYardSort, AShortTapFliesThePartIntoTheBox) {
    Sorting s;
    Scene3PartController& p = s.part(0);
    ASSERT_TRUE(s.h.tap(p.gameObject()));
    s.h.step(0.55);
    EXPECT_GT(p.transform().position().y, 2.5f) << "up over the box first";
    EXPECT_EQ(p.gameObject().name(), "Part");
    s.h.step(0.5);
    EXPECT_EQ(p.gameObject().name(), "IronPart");
    EXPECT_NEAR(p.transform().position().x, Scene3EndManager::kMagnetX, 0.05f);
    EXPECT_EQ(Sorting::order(p), Scene3PartController::kRestingOrder);
    EXPECT_FALSE(Yard::body(p.gameObject())->isKinematic());
    s.h.step(2);
    EXPECT_TRUE(s.m->InIronBox(p.gameObject())) << "it dropped into the box and stays";
}

struct Release {
    const char* what;
    engine::Vec3 at;
    bool inBox;
    engine::Vec3 landsAt;  // thrown back: where it is 0.8 s after the release
};

TEST(CrusherYardSort, WhereAReleasedPartGoes) {
    const Release cases[] = {
        {"inside the box", {31, -3, 0}, true, {}},
        {"below the box", {31, -5.9f, 0}, false, {31, 3.3f, 0}},
        {"on the box's right edge", {34, -3, 0}, false, {32, 3.3f, 0}},
        {"over the belt, left of the throw range", {16, -1, 0}, false, {20, 3.3f, 0}},
    };
    for (const Release& c : cases) {
        SCOPED_TRACE(c.what);
        Sorting s;
        Scene3PartController& p = s.part(0);
        s.carry(p, c.at);
        if (c.inBox) {
            EXPECT_EQ(p.gameObject().name(), "IronPart") << "at once";
            s.h.step(0.55);
            EXPECT_NEAR(p.transform().position().y, -1, 0.05f) << "lifted to rest";
            EXPECT_FALSE(Yard::body(p.gameObject())->isKinematic());
            EXPECT_FALSE(p.isDraging);
            s.h.step(2);
            EXPECT_TRUE(s.m->InIronBox(p.gameObject()));
        } else {
            EXPECT_EQ(p.gameObject().name(), "Part");
            const double releasedAt = s.now();
            ASSERT_TRUE(s.h.runUntil([&] { return !p.isDraging; }, 1.2)) << "free to be picked again";
            EXPECT_NEAR(s.now() - releasedAt, 0.8, 0.05);
            EXPECT_NEAR(p.transform().position().x, c.landsAt.x, 0.05f);
            EXPECT_NEAR(p.transform().position().y, c.landsAt.y, 0.05f);
            EXPECT_EQ(p.attractionCount(), 1) << "the magnet pulls it again";
        }
    }
    // Beyond the reach of a finger: the throw-back lands within the belt's stretch.
    EXPECT_NEAR(Scene3EndManager::ThrowBackPoint({10, -2, 0}).x, 20, 1e-6f);
    EXPECT_NEAR(Scene3EndManager::ThrowBackPoint({40, -2, 0}).x, 32, 1e-6f);
}

TEST(CrusherYardSort, TwoFingersDragTwoPartsEachOnItsOwn) {
    Sorting s;
    Scene3PartController& a = s.part(0);
    Scene3PartController& b = s.part(1);
    const engine::Vec3 aTo{18, 2, 0}, bTo{26, 1, 0};
    const engine::Vec3 aFrom = a.transform().position(), bFrom = b.transform().position();
    s.h.down(Yard::screen(aFrom), 0);
    s.h.down(Yard::screen(bFrom), 1);
    for (int i = 1; i <= 20; ++i) {
        s.h.move(Yard::screen(aFrom + (aTo - aFrom) * (i / 20.0f)), 0);
        s.h.move(Yard::screen(bFrom + (bTo - bFrom) * (i / 20.0f)), 1);
        s.h.frames(1);
    }
    s.h.step(0.2);
    EXPECT_NEAR(a.transform().position().x, aTo.x, 0.05f);
    EXPECT_NEAR(b.transform().position().x, bTo.x, 0.05f);
    EXPECT_TRUE(a.isDraging && b.isDraging);

    s.h.up(0);
    const engine::Vec3 bNext{28, -2, 0};
    for (int i = 1; i <= 12; ++i) {
        s.h.move(Yard::screen(bTo + (bNext - bTo) * (i / 12.0f)), 1);
        s.h.frames(1);
    }
    s.h.step(0.2);
    EXPECT_NEAR(b.transform().position().x, bNext.x, 0.05f) << "the other part still follows its finger";
    EXPECT_NEAR(b.transform().position().y, bNext.y, 0.05f);
    EXPECT_EQ(Sorting::order(b), Scene3EndManager::kDraggedOrder);
    s.h.up(1);
}

// A long drag into the box released just after another finger pressed a part: the long drag is
// judged by its own press, so it drops where it was let go instead of flying off to the magnet.
TEST(CrusherYardSort, ASecondFingersPressDoesNotMakeALongDragATap) {
    Sorting s;
    Scene3PartController& a = s.part(0);
    Scene3PartController& b = s.part(1);
    const engine::Vec3 from = a.transform().position(), to{31, -3, 0};
    s.h.down(Yard::screen(from), 0);
    for (int i = 1; i <= 30; ++i) {
        s.h.move(Yard::screen(from + (to - from) * (i / 30.0f)), 0);
        s.h.frames(1);
    }
    s.h.step(0.3);
    s.h.down(Yard::screen(b.transform().position()), 1);
    s.h.frames(2);
    s.h.up(0);
    s.h.frames(2);
    EXPECT_EQ(a.gameObject().name(), "IronPart");
    s.h.step(0.3);
    EXPECT_NEAR(a.transform().position().x, to.x, 0.1f) << "not sent along the flight to x 32";
    EXPECT_LT(a.transform().position().y, 0) << "not up over the box";
    s.h.up(1);
}

TEST(CrusherYardSort, TheSlideHintComesWithTheFirstPartOnTheBeltAndGoesForGoodWithAPress) {
    Yard y;
    y.toTaps();
    y.breakBlock("Piece2");
    game::FingerGuideManager& hints = *y.m->m_fingerGuideMgr;
    ASSERT_TRUE(y.h.runUntil([&] { return hints.LiveGuide(Scene3EndManager::kSlidePartHint) != nullptr; }, 6))
        << "a part riding through the hint zone shows it";
    Scene3PartController& p = *Yard::waiting(y.block("Piece2")).at(0);
    ASSERT_TRUE(y.h.tap(p.gameObject()));
    EXPECT_EQ(hints.LiveGuide(Scene3EndManager::kSlidePartHint), nullptr);
    y.h.step(6);
    EXPECT_EQ(hints.LiveGuide(Scene3EndManager::kSlidePartHint), nullptr) << "not offered again";
}

// A part lost out of the yard would keep its cycle open for ever: it is put back over the belt.
TEST(CrusherYardSort, APartLostOutOfTheYardIsPutBackOnTheBelt) {
    Sorting s;
    Scene3PartController& p = s.part(0);
    p.transform().setPosition({25, -30, 0});
    ASSERT_TRUE(s.h.runUntil([&] { return p.transform().position().y > -9; }, 2.5));
    EXPECT_GE(p.transform().position().x, Scene3EndManager::kThrowMinX);
    EXPECT_LE(p.transform().position().x, Scene3EndManager::kThrowMaxX);
    EXPECT_EQ(p.gameObject().name(), "Part") << "still to be sorted";
    ASSERT_NO_FATAL_FAILURE(s.sortAll(*s.blk));
}
