#include "engine/ui/install.h"

#include "engine/input/gestures/pick.h"
#include "engine/render/render_system.h"
#include "engine/ui/ui_draw.h"
#include "engine/ui/ui_event_system.h"
#include "engine/ui/ui_root.h"

namespace engine {

void installUi(Runtime& rt) {
    if (rt.subsystem<UIEventSystem>()) return;
    rt.addSubsystem(std::make_unique<UIEventSystem>());
    // Hit areas of widgets are for the interface only: scene picks never see them.
    setPickExclusion([](const GameObject& o) { return o.getComponentInParent<UIRoot>() != nullptr; });
    if (RenderSystem* rs = rt.subsystem<RenderSystem>()) {
        rs->addOverlay(RenderSystem::kOverlayInterface, [](DrawContext& ctx) { drawInterface(ctx); });
        rs->addOverlayPlan(planInterface);
    }
}

}  // namespace engine
