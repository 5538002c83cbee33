// The ambient sound zones of the forest road (two river stretches, the windmill, the waterfall),
// polled once a second from the truck's position.
#include "game/framework/managers/app.h"
#include "game/framework/managers/mgr_audio.h"
#include "game/levels/village/scene4_manager.h"
#include "game/vehicles/lajiche_controller.h"

namespace game {

namespace {
// One zone's bounds (all strict) and sounds. The waterfall's entry and loop names are the other
// way round from the river's and the windmill's, as its recordings are named.
struct AmbientZone {
    const char* routine;
    float minX, maxX;
    float minY, maxY;  // open bounds use the road's extremes
    const char* entry;
    const char* loop;
    const char* leave;
};
constexpr float kLow = -1e9f, kHigh = 1e9f;
constexpr std::array<AmbientZone, Scene4Manager::kAmbientCount> kZones{{
    {"IE_RiverSound", 26, 56, kLow, kHigh, "river_in", "river", "river_out"},
    {"IE_RiverSound", 343, 383, kLow, kHigh, "river_in", "river", "river_out"},
    {"IE_WindmillSound", 239, 258, -10, kHigh, "windmill_in", "windmill", "windmill_out"},
    {"IE_WaterfallSound", 185, 221, kLow, -19, "water_fall", "water_in", "water_out"},
}};
const AmbientZone& ZoneOf(Scene4Manager::Ambient zone) { return kZones[static_cast<size_t>(zone)]; }
}  // namespace

bool Scene4Manager::InAmbientZone(Ambient zone, engine::Vec3 p) {
    const AmbientZone& z = ZoneOf(zone);
    return p.x > z.minX && p.x < z.maxX && p.y > z.minY && p.y < z.maxY;
}

engine::Routine Scene4Manager::IE_AmbientSoundZones() {
    for (;;) {
        for (size_t i = 0; i < kAmbientCount; ++i) {
            const auto zone = static_cast<Ambient>(i);
            const AmbientZone& z = ZoneOf(zone);
            const bool inside = m_lajiche && InAmbientZone(zone, m_lajiche->transform().position());
            if (inside && !m_ambientActive[i]) {
                StartRoutine(z.routine, IE_AmbientSound(zone));
                m_ambientActive[i] = true;
            } else if (!inside && m_ambientActive[i]) {
                // Stopping by name stops every routine of that name (both river stretches).
                StopRoutine(z.routine);
                co_await engine::WaitForFixedUpdate{};
                MgrAudio& audio = App::Audio();
                audio.StopLater(z.entry, 0, false);
                audio.StopLater(z.loop, 0, false);
                audio.Play(z.leave, false, 1, 1);
                m_ambientActive[i] = false;
            }
        }
        co_await engine::WaitForSeconds(1);
    }
}

engine::Routine Scene4Manager::IE_AmbientSound(Ambient zone) {
    const AmbientZone& z = ZoneOf(zone);
    App::Audio().StopLater(z.leave, 0, false);
    App::Audio().Play(z.entry, false, 1, 1);
    co_await engine::WaitForSeconds(kAmbientEntryLength);
    App::Audio().Play(z.loop, true, 1, 1);
}

}  // namespace game
