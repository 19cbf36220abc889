#pragma once

#include <string_view>

#include "platform/core/Behaviour.h"
#include "platform/core/Color.h"
#include "platform/core/Fields.h"
#include "platform/core/Math.h"

namespace engine {
class Component;
class ParticleSystem;
class SpriteRenderer;
}  // namespace engine

namespace game {

class MakeupSalonManager;
class SoundManager;

// Moves the tool's object to the pointer's screen position turned into a world
// point `distance` in front of the main camera (so its world depth is the
// camera's plus `distance`). Without a main camera nothing moves; false then.
bool FollowPointer(engine::Component& tool, float distance);

// The pen of the paint layers: the makeup brush (MovingBrush) and the
// lipstick (MovingLipstick). A palette arms it when a colour is picked; while
// armed it follows the finger that drags it and counts as in use, and when
// the drag ends it snaps back to its rest place.
//
//   Parked   (not armed, not in use)  start, or disarmed by a palette/table
//   Armed    (armed, not in use)      colour or skin tone picked; drag ended
//   Dragging (armed, in use)          first drag notification while armed
//
// Disarming while dragging stops it following and makes the end of the drag
// do nothing: it stays where it is and stays in use until an armed drag ends.
//
// A drag that starts while the tool is not armed (no colour chosen yet) is
// answered: the tool wiggles (kCannotPaintClip), "SideButtons" sounds softly
// and the pick list of the category being changed pulses, so the child sees
// where to tap first. Once a colour is chosen its dab on the tip shows it.
//
// The scene gives the tool's object a PointerArea (what the finger grabs,
// needed for both notifications) and sets ActivateBrush (through its setter),
// `_distance`, `_originalPosition` and `_particleSystem`, and for the
// answers `_soundManager`, `_makeupSalonManager` and `_tipColour`.
class BrushTool : public engine::Behaviour {
  public:
    // Its scene fields, what each must hold, and what a dump shows; the
    // classes built on it include them.
    static const engine::Fields<BrushTool>& Declared();
    const engine::FieldTable* fields() const override { return &Declared(); }

    static constexpr std::string_view kCannotPaintClip = "CannotPaintAnimation";
    static constexpr float kPulseSeconds = 0.5f;

    // The pick list's pulse.
    void Update() override;

    bool IsUsingBrush() const { return _isUsingBrush; }
    void SetIsUsingBrush(bool on) { _isUsingBrush = on; }
    bool ActivateBrush() const { return _activateBrush; }
    // Disarmed, the tool shows no colour on its tip.
    void SetActivateBrush(bool on);

    // Once per frame while a drag that went down on the tool lasts.
    void OnPointerDrag() override;
    // Once when that drag ends; the pointer data is not used.
    void OnPointerDragEnd(const engine::PointerEventData& data) override;

    float _distance = 11;              // depth in front of the camera while dragged
    engine::Vec3 _originalPosition{};  // rest place, relative to the parent
    engine::ParticleSystem* _particleSystem = nullptr;  // played while dragged; may be empty

    // The dab of colour on the tip: tinted with the colour chosen, hidden
    // until one is (null: the tool has none).
    void ShowTipColour(engine::Color colour);
    engine::SpriteRenderer* _tipColour = nullptr;
    SoundManager* _soundManager = nullptr;              // may be empty
    MakeupSalonManager* _makeupSalonManager = nullptr;  // may be empty

  protected:
    // Hooks for the brush's eyes: after the particle effect on a drag frame,
    // and after the return to rest (before the effect stops) on release.
    virtual void WhileDragged() {}
    virtual void WhenReleased() {}

  private:
    // A drag began on the tool before it could paint: the answers, once.
    void CannotPaintYet();

    bool _isUsingBrush = false;
    bool _activateBrush = false;
    bool answered_ = false;                 // this drag was answered already
    engine::Transform* pulsing_ = nullptr;  // the pick list pulsing, if any
    engine::Vec3 pulseRest_{1, 1, 1};       // its own scale
    float pulseLeft_ = 0;
};

}  // namespace game
