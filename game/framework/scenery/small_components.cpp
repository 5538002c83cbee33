/*
 * Sets up small components at start: one rebinds the shaders of its object's material slots,
 * another ties an animator's enabled state to the visibility callbacks.
 */
#include "game/framework/scenery/small_components.h"

#include "engine/data/registry.h"
#include "engine/render/material_slots.h"

namespace game {

void ApplyCustomShader::Start() {
    for (auto& c : gameObject().components()) {
        auto* slots = dynamic_cast<engine::MaterialSlots*>(c.get());
        if (!slots) continue;
        // The first component that holds material slots is used and the search ends there.
        ShaderNames = slots->shaderNames();
        slots->rebindShaders();
        return;
    }
}

void AutoAnimatorEnable::Start() {
    Animator = getComponent<engine::Animator>();
    // Starts switched off and waits for OnBecameVisible to enable it.
    if (Animator) Animator->setEnabled(false);
}

void AutoAnimatorEnable::OnBecameVisible() {
    if (Animator) Animator->setEnabled(true);
}

void AutoAnimatorEnable::OnBecameInvisible() {
    if (Animator) Animator->setEnabled(false);
}

namespace {
const engine::Registrar<ApplyCustomShader> regShader("ApplyCustomShader");
const engine::Registrar<AutoAnimatorEnable> regAnimator("AutoAnimatorEnable");
const engine::Registrar<HideAndroidButtons> regHide("HideAndroidButtons");
}  // namespace

}  // namespace game
