// The drive camera: follows its target in the fixed step with a look-ahead in the direction of
// travel and a critically damped smoothing step, widens the field of view with the target's
// speed, stays inside clampSize (perspective only), shakes, and can raise or lower the view.
// Without a target (or without the component the zoom reads) it logs an error and disables itself.
#pragma once
#include "engine/core/game_object.h"
#include "engine/render/camera.h"

namespace game {

class CameraController : public engine::Component {
  public:
    // ---- editor fields ----
    engine::Vec4 clampSize{};  // least x, least y, greatest x, greatest y
    float HorizontalLookDistance = 1;
    engine::Vec3 CameraOffset{};
    float MinimumZoom = 5;
    float MaximumZoom = 10;
    float ZoomSpeed = 0.1f;
    engine::Handle<engine::GameObject> _target;
    bool zoomByRig = true;

    // ---- fixed tuning ----
    static constexpr float lookAheadThreshold = 0.1f;
    static constexpr float verticalOffsetStep = 3;
    static constexpr float lookAheadReturnSpeed = 2;
    static constexpr float smoothTime = 0.3f;
    static constexpr float kFieldOfViewBase = 70;
    static constexpr float kReferenceSpeed = 5;

    bool IsFollowing() const { return m_IsFollowing; }
    void SetFollowing(bool on) { m_IsFollowing = on; }
    void SetZoom(float value) { currentZoom = value; }

    void Start() override;
    void FixedUpdate() override;
    virtual void UpdateZoom();
    virtual void Shake(engine::Vec3 v);
    virtual void RaiseView();
    virtual void LowerView();
    virtual void ResetView();

    // ---- state (read by tests and level code) ----
    float zDistance = 0;
    engine::Vec3 lastTargetPosition{};
    engine::Vec3 followVelocity{};
    engine::Vec3 lookAheadOffset{};
    float shakeAmplitude = 0, shakeDecay = 0, shakeIntensity = 0;
    float currentZoom = 0;
    engine::Handle<engine::Camera> viewCamera;
    engine::Vec3 verticalOffset{};

  protected:
    // Fails (logged, component disabled) when the target or what the zoom reads is missing.
    bool CheckTarget();

  private:
    float SpeedFactor() const;
    bool m_IsFollowing = false;
};

}  // namespace game
