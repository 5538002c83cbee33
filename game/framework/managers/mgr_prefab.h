// Objects from templates (built-in resources or bundles), a template's sprite or the template
// itself, destruction with an asset clean-up, the parental number lock over the interface, and
// the store's in-app review flow.
#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/game_object.h"
#include "engine/data/registry.h"
#include "engine/render/sprite_renderer.h"
#include "game/framework/managers/assets.h"

namespace game {

enum class TemplateLoadSource : int32_t { Auto, Resources, Bundle };

class MgrPrefab : public engine::Component {
  public:
    using ObjectCallback = std::function<void(engine::GameObject*)>;
    using SpriteCallback = std::function<void(const engine::SpriteRef&)>;
    static constexpr const char* kNumLockTemplate = "Lock/NumLockView";

    // Template paths are relative to "Prefabs/" (built-in) or name the asset of the bundle
    // bundleNameForPath(path). Built-in: the call comes before this returns; bundle: after the
    // fetch, and the bundle is unloaded again. A missing template makes nothing and calls nothing.
    // With a parent the copy keeps its world rotation and scale and gets `position` as its local
    // position; without one `position` is its world position.
    void InstantiateTemplate(engine::GameObject* parent, const std::string& path, engine::Vec3 position,
                             ObjectCallback call, TemplateLoadSource source = TemplateLoadSource::Auto);
    void InstantiateTemplate(engine::GameObject* parent, const std::string& path, ObjectCallback call,
                             TemplateLoadSource source = TemplateLoadSource::Auto) {
        InstantiateTemplate(parent, path, {0, 0, 0}, std::move(call), source);
    }
    void InstantiateTemplate(const std::string& path, engine::Vec3 position, ObjectCallback call,
                             TemplateLoadSource source = TemplateLoadSource::Auto) {
        InstantiateTemplate(nullptr, path, position, std::move(call), source);
    }
    // The sprite of the template's sprite renderer (read from the template; nothing is created).
    void LoadSprite(const std::string& path, SpriteCallback call,
                    TemplateLoadSource source = TemplateLoadSource::Auto);
    // The template itself; built-in: called with an empty asset when missing.
    void LoadObject(const std::string& path, AssetCallback call,
                    TemplateLoadSource source = TemplateLoadSource::Auto);

    // Destroys at the end of the frame (delay 0) or after `delay` through MgrTool (a scene change
    // cancels it), then releases unreferenced assets.
    void DestroyObject(engine::GameObject& obj, float delay);
    void DestroyObjectImmediate(engine::GameObject& obj, float delay);

    // The number lock as a child of the interface root, its callbacks handed over. Without the
    // template or an interface root: logged, null, and neither callback is ever called.
    engine::GameObject* ShowNumLock(std::function<void()> onPass);
    engine::GameObject* ShowNumLock(std::function<void()> onPass, std::function<void()> onClose);

    // The review flow (Google builds only); "CreatReviewView" is logged in every build.
    void ShowInAppReview();

  private:
    bool FromBundle(TemplateLoadSource source, bool& valid) const;
    void StartInAppReview();
    engine::Routine IE_InAppReview();
};

}  // namespace game

template <>
struct engine::EnumNames<game::TemplateLoadSource> {
    static constexpr std::array names{"Auto", "Resources", "Bundle"};
};
