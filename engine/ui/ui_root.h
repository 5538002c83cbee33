// The root of an interface: a space measured in virtual pixels, a reference resolution it keeps
// (the reference height fills the window height, or the width with fitWidth), and its own
// orthographic camera centred on the root. One virtual pixel is one world unit of the root.
//
// Roots live far from the scene (at kSpaceOrigin, whatever their file says) so their widgets'
// hit-area colliders never meet scene bodies, and scene picks skip everything under a root.
// The root's camera is a Camera component on the root object kept disabled: the render system
// does not draw through it (widgets are drawn by the interface overlay after the scene) and it is
// never the main camera, but its conversions between screen and interface space work as usual.
#pragma once
#include <string>
#include <vector>

#include "engine/core/game_object.h"

namespace engine {

class Camera;

class UIRoot : public Component {
  public:
    static constexpr Vec3 kSpaceOrigin{0, 20000, 0};

    UIRoot();
    ~UIRoot() override;

    float referenceWidth = 1334;
    float referenceHeight = 750;
    bool fitWidth = false;  // keep the reference width instead of the height
    int depth = 0;          // roots with a higher depth are drawn later and hit first

    // The first active root of the scene, or null.
    static UIRoot* first();
    // Active and enabled roots in creation order (raw pointers: valid for this call only).
    static std::vector<UIRoot*> active();

    // The window in virtual pixels, e.g. 1600 x 750 for a 2560 x 1200 window.
    Vec2 virtualSize() const;
    // Virtual pixels per screen pixel.
    float pixelSizeAdjustment() const;
    // The root's camera (made on first use), with its size matching the window now.
    Camera* camera();
    // Screen pixels (y up) <-> points in the root's world space (z of the root).
    Vec3 screenToWorld(Vec2 screen);
    Vec2 worldToScreen(Vec3 world);

    // Keeps the root at its place and its camera in step with the window (the toolkit calls it).
    void refresh();
    void Awake() override;

  private:
    Handle<Camera> camera_;
};

namespace UI {

// A new empty object under `parent` (the scene's top level when null) with local position 0,
// identity rotation, scale 1 and the parent's layer.
GameObject* addChild(GameObject* parent, std::string name = "GameObject");
// An instance of a template placed the same way (its whole tree takes the parent's layer).
// Null (logged) when the template is missing.
GameObject* addChildFromTemplate(GameObject* parent, const std::string& templatePath);
// Sets the layer of an object and everything under it.
void setLayerRecursively(GameObject& obj, int layer);
// The layer interface objects use ("UI" in the project, else 5).
int uiLayer();

}  // namespace UI

}  // namespace engine
