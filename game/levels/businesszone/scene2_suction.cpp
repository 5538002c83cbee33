// The two suction windows of the street: while one is open the sweeper's washer runs and its
// broom picks up the airship's rubbish or the fallen leaves. One absorb runs at a time; each
// window's watcher ends only the absorb its own window started.
#include "game/framework/managers/app.h"
#include "game/levels/businesszone/scene2_manager.h"
#include "game/levels/businesszone/scene2_props.h"
#include "game/vehicles/saodiche_controller.h"

namespace game {

namespace {
constexpr const char* kAirshipWatcher = "IE_SuckAirshipRubbish";
constexpr const char* kLeavesWatcher = "IE_SuckLeaves";

const char* WatcherOf(Scene2Manager::SuckWindow w) {
    return w == Scene2Manager::SuckWindow::Airship ? kAirshipWatcher : kLeavesWatcher;
}
}  // namespace

void Scene2Manager::BindSuctionZones() {
    engine::Handle<Scene2Manager> self(this);
    const auto bind = [this, self](TriggerController& zone, auto fn) {
        zone.onTriggerEnter.add(this, [self, fn] {
            if (self) fn(*self);
        });
    };
    bind(*m_airshipTris[0], [](Scene2Manager& m) { m.SetAirshipSuck(0); });
    bind(*m_airshipTris[1], [](Scene2Manager& m) { m.SetAirshipSuck(1); });
    bind(*m_airshipTris[2], [](Scene2Manager& m) { m.SetAirshipSuck(1); });
    bind(*m_airshipTris[3], [](Scene2Manager& m) { m.SetAirshipSuck(0); });
    bind(*m_saodiTris[0], [](Scene2Manager& m) { m.SetLeavesSuck(0); });
    bind(*m_saodiTris[1], [](Scene2Manager& m) { m.OpenLeavesWindow(); });
    bind(*m_saodiTris[3], [](Scene2Manager& m) { m.SetLeavesSuck(0); });
}

void Scene2Manager::OpenLeavesWindow() {
    if (leaves)
        for (auto& leaf : leaves->children())
            if (leaf->transform().childCount()) leaf->transform().child(0)->setActive(true);
    SetLeavesSuck(1);
}

bool Scene2Manager::OpenWindow(SuckWindow window, bool ready, const char* watcher) {
    if (m_isSucking || !ready || !m_saodiche) return false;
    m_saodiche->StartAbsorb(true, false);
    m_isSucking = true;
    m_suckOwner = window;
    // Reopened: the old watcher of this window does not run beside the new one.
    StopRoutine(watcher);
    return true;
}

void Scene2Manager::CloseWindow() {
    if (!m_isSucking) return;
    // Closing either window ends the absorb that runs, and with it that window's watcher.
    if (m_suckOwner != SuckWindow::None) StopRoutine(WatcherOf(m_suckOwner));
    if (m_saodiche) m_saodiche->EndAbsorb(false, true, true);
    m_isSucking = false;
    m_suckOwner = SuckWindow::None;
}

void Scene2Manager::EndWindow(SuckWindow window, bool ending2) {
    if (m_suckOwner != window) return;
    if (m_saodiche) m_saodiche->EndAbsorb(ending2, true, true);
    m_isSucking = false;
    m_suckOwner = SuckWindow::None;
}

void Scene2Manager::SetAirshipSuck(int on) {
    if (on != 1) {
        CloseWindow();
        return;
    }
    if (OpenWindow(SuckWindow::Airship, m_airship && m_airship->HasDropped(), kAirshipWatcher))
        StartRoutine(kAirshipWatcher, IE_SuckAirshipRubbish());
}

void Scene2Manager::SetLeavesSuck(int on) {
    if (on != 1) {
        CloseWindow();
        return;
    }
    if (OpenWindow(SuckWindow::Leaves, leaves && leaves->transform().childCount() > 0, kLeavesWatcher))
        StartRoutine(kLeavesWatcher, IE_SuckLeaves());
}

engine::Routine Scene2Manager::IE_SuckAirshipRubbish() {
    while (m_suckOwner == SuckWindow::Airship) {
        if (!m_airship || !m_airship->HasDropped()) {
            EndWindow(SuckWindow::Airship, true);
            co_return;
        }
        co_await engine::WaitForFixedUpdate{};
    }
}

engine::Routine Scene2Manager::IE_SuckLeaves() {
    while (m_suckOwner == SuckWindow::Leaves) {
        if (!leaves || leaves->transform().childCount() == 0) {
            EndWindow(SuckWindow::Leaves, false);
            co_return;
        }
        co_await engine::WaitForFixedUpdate{};
    }
}

}  // namespace game
