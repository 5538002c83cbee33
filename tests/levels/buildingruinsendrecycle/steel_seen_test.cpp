// What the child sees of the steel: hot orange where it leaves the press, steel grey-blue on the
// belt once a cut stick has cooled.
#include <filesystem>

#include "engine/render/render_fixture.h"
#include "levels/buildingruinsendrecycle/steel_works_fixture.h"

using namespace steeltest;

TEST(SteelSeen, ACutStickCoolsFromOrangeToSteelBlue) {
    testsupport::HarnessOptions o;
    o.offscreen = true;
    Works w(o);
    ASSERT_NO_FATAL_FAILURE(w.toCutting());
    ASSERT_TRUE(w.h.runUntil([&] { return !w.m->isPressing; }, 15));
    engine::GameObject& stick = w.m->currentStick->gameObject();
    ASSERT_TRUE(w.h.tap("CutButton"));
    w.h.step(2.2);  // the blade, then 0.5 s and the 1 s cooling

    const std::string path = (std::filesystem::temp_directory_path() / "dd_steel_cooled.png").string();
    std::string error;
    ASSERT_TRUE(w.h.session().screenshot(path, error)) << error;
    rendertest::Picture pic(path);
    ASSERT_TRUE(pic.ok());
    const auto seen = [&](engine::Vec3 world) {
        const engine::Vec2 s = Works::screen(world);
        return pic.pixel(s.x, s.y);
    };
    const float length = stick.transform().localScale().x;
    const rendertest::Rgba cooled = seen(stick.transform().position() + engine::Vec3{length / 2, 0, 0});
    EXPECT_GT(cooled.b, cooled.r + 20) << cooled << ": the cut stick has cooled";
    EXPECT_LT(cooled.r, 110) << cooled;
    engine::GameObject& stub = w.m->steelStick_Last->gameObject();
    const rendertest::Rgba hot = seen(stub.transform().position() + engine::Vec3{w.m->stubLength / 2, 0, 0});
    EXPECT_GT(hot.r, 200) << hot << ": the steel still in the press is hot";
    EXPECT_LT(hot.b, 120) << hot;
    std::filesystem::remove(path);
}
