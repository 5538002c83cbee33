/*
 * Keeps a list of living roots and gives each root a disabled orthographic camera sized to the
 * window. Conversions go through camera(), which runs refresh() first, so a resized window or a
 * changed depth takes effect before a point is converted. The UI helpers below create objects
 * under a parent with a neutral local transform and the parent's layer.
 */
#include "engine/ui/ui_root.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/data/project.h"
#include "engine/data/registry.h"
#include "engine/data/scene_file.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"

namespace engine {

namespace {
// The constructor appends and the destructor erases, so the list holds only living roots, in
// creation order. Being local to a function, it is built on first use, whatever the static
// initialisation order.
std::vector<UIRoot*>& registry() {
    static std::vector<UIRoot*> roots;
    return roots;
}
}  // namespace

UIRoot::UIRoot() { registry().push_back(this); }

UIRoot::~UIRoot() {
    auto& r = registry();
    r.erase(std::remove(r.begin(), r.end(), this), r.end());
}

std::vector<UIRoot*> UIRoot::active() {
    std::vector<UIRoot*> out;
    for (UIRoot* r : registry())
        if (r->isActiveAndEnabled() && !r->isPendingDestroy() && r->gameObject().inWorld()) out.push_back(r);
    return out;
}

UIRoot* UIRoot::first() {
    for (UIRoot* r : registry())
        if (r->isActiveAndEnabled() && !r->isPendingDestroy() && r->gameObject().inWorld()) return r;
    return nullptr;
}

// One axis keeps its reference and the other follows the window's aspect: fitWidth with 1334 in a
// 2668 x 1200 window gives 1334 x 600. When the reference is 0 or less, the free axis falls back
// to window pixels.
Vec2 UIRoot::virtualSize() const {
    const float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
    if (fitWidth) return {referenceWidth, referenceWidth > 0 ? h * referenceWidth / w : h};
    return {referenceHeight > 0 ? w * referenceHeight / h : w, referenceHeight};
}

float UIRoot::pixelSizeAdjustment() const { return virtualSize().y / static_cast<float>(Screen::height()); }

void UIRoot::Awake() {
    refresh();
    // Only layer 0 is replaced, so a root given another layer keeps it.
    if (gameObject().layer() == 0) gameObject().setLayer(UI::uiLayer());
}

void UIRoot::refresh() {
    Transform& t = transform();
    // Each transform setter runs only on a difference, so repeated refreshes leave a root already
    // in place untouched.
    if (t.position() != kSpaceOrigin) t.setPosition(kSpaceOrigin);
    if (!(t.rotation() == Quat::identity())) t.setRotation(Quat::identity());
    if (t.localScale() != Vec3::one()) t.setLocalScale(Vec3::one());
    Camera* cam = camera_.get();
    // The handle is empty on first use or once the camera is gone. A Camera already on the object
    // is reused before a new one is added.
    if (!cam) {
        cam = gameObject().getComponent<Camera>();
        if (!cam) cam = gameObject().addComponent<Camera>();
        camera_ = Handle<Camera>(cam);
    }
    if (cam->enabled()) cam->setEnabled(false);  // never drawn through, never the main camera
    cam->orthographic = true;
    // The orthographic size is half the visible height: 750 virtual pixels give 375. The floor
    // keeps it above zero when the reference height is 0.
    cam->orthographicSize = std::max(virtualSize().y * 0.5f, 1e-3f);
    // A negative near plane keeps widgets on both sides of the root's z within range.
    cam->nearClipPlane = -1e5f;
    cam->farClipPlane = 1e5f;
    cam->depth = depth;
}

Camera* UIRoot::camera() {
    refresh();
    return camera_.get();
}

Vec3 UIRoot::screenToWorld(Vec2 screen) {
    Vec3 p = camera()->screenToWorldPoint({screen.x, screen.y, 0});
    // The camera's own depth is dropped so that the point lies in the root's plane.
    p.z = transform().position().z;
    return p;
}

Vec2 UIRoot::worldToScreen(Vec3 world) { return camera()->worldToScreenPoint(world).xy(); }

namespace UI {

int uiLayer() {
    const int i = ProjectData::instance().layerIndex("UI");
    return i >= 0 ? i : 5;
}

void setLayerRecursively(GameObject& obj, int layer) {
    obj.setLayer(layer);
    for (auto& c : obj.children()) setLayerRecursively(*c, layer);
}

namespace {
// The local transform is reset after parenting, so it is relative to the new parent. With a null
// parent the layers stay as they are.
void placeUnder(GameObject& child, GameObject* parent) {
    if (parent && child.parent() != parent) child.transform().setParent(parent, false);
    Transform& t = child.transform();
    t.setLocalPosition({});
    t.setLocalRotation(Quat::identity());
    t.setLocalScale(Vec3::one());
    if (parent) setLayerRecursively(child, parent->layer());
}
}  // namespace

GameObject* addChild(GameObject* parent, std::string name) {
    GameObject* obj = CreateObject(std::move(name), parent);
    placeUnder(*obj, parent);
    return obj;
}

GameObject* addChildFromTemplate(GameObject* parent, const std::string& templatePath) {
    GameObject* obj = Instantiate(templatePath, parent, false);
    if (!obj) return nullptr;
    placeUnder(*obj, parent);
    return obj;
}

}  // namespace UI

namespace {
const Registrar<UIRoot> reg("UIRoot", [](auto& t) {
    t.field("referenceWidth", &UIRoot::referenceWidth)
        .field("referenceHeight", &UIRoot::referenceHeight)
        .field("fitWidth", &UIRoot::fitWidth)
        .field("depth", &UIRoot::depth);
});
}  // namespace

}  // namespace engine
