#pragma once

#include <span>
#include <string_view>
#include <vector>

#include "painting/MovingBrush.h"
#include "painting/MovingLipstick.h"
#include "palettes/ColourPalette.h"
#include "salon/ColourEntries.h"

// The six colour palettes. Each names its scene fields and its operations;
// what else tells them apart is their rules (Palettes.cpp):
//
//   palette                     buttons  entry                   tool      select clip      effect
//   BlushController             13       BlushNumber             brush     always           none
//   EyelashesController         24       EyelashesNumber         brush     only if armed    contor
//   mod 4, if set EyelinersController         18       EyelinersNumber         brush     always
//   contor mod 4, if set EyelinersGlitterController   6       EyelinersGlitterNumber  brush always
//   its one effect FardsController             24       FardNumber              brush     always
//   element contor LipstickController          23       LipstickNumber          lipstick  always
//   element contor
//
// "Only if armed": the clip plays when the tool was already armed before the
// tap, so the first colour after a category switch (which disarms the tool)
// plays none. The select clip (kSelectClip) is played on the animation
// component of the tool's object.
//
// A scene sets: the colour buttons (in palette order, also reachable through
// ButtonFields()), `_movingBrush`, `_makeupSalonManager`, `_soundManager`, the
// palette's entry list, `_usingObjectShade` (one shade per button) and
// `particleSystem` where the palette has one (the eyelashes and eyeliner
// lists at least four elements, the eyeshadow and lipstick lists one per
// button). The salon's used-entry list of the category holds, at index k, the
// object carrying the entry of button k + 1.

namespace game {

class BlushController : public PaletteOf<BlushNumber, MovingBrush> {
  public:
    static constexpr std::string_view kSelectClip = "SelectBlushAnimation";

    BlushController();

    void DeselectBlushes() { Deselect(); }
    void ActivateBlushBrush() { Arm(); }
    void DeactivateBlushBrush() { Disarm(); }

    std::vector<engine::Button**> ButtonFields() override;

    engine::Button* _blush1Button = nullptr;
    engine::Button* _blush2Button = nullptr;
    engine::Button* _blush3Button = nullptr;
    engine::Button* _blush4Button = nullptr;
    engine::Button* _blush5Button = nullptr;
    engine::Button* _blush6Button = nullptr;
    engine::Button* _blush7Button = nullptr;
    engine::Button* _blush8Button = nullptr;
    engine::Button* _blush9Button = nullptr;
    engine::Button* _blush10Button = nullptr;
    engine::Button* _blush11Button = nullptr;
    engine::Button* _blush12Button = nullptr;
    engine::Button* _blush13Button = nullptr;
    std::vector<engine::GameObject*> _blushes;

  protected:
    const std::vector<engine::GameObject*>& PaletteEntries() const override { return _blushes; }
};

class EyelashesController : public PaletteOf<EyelashesNumber, MovingBrush> {
  public:
    static constexpr std::string_view kSelectClip = "SelectEyelashesAnimation";

    EyelashesController();

    void DeselectEyelashes() { Deselect(); }
    void ActivateEyelashesBrush() { Arm(); }
    void DeactivateEyelashesBrush() { Disarm(); }

    std::vector<engine::Button**> ButtonFields() override;

    engine::Button* _eyelashes1Button = nullptr;
    engine::Button* _eyelashes2Button = nullptr;
    engine::Button* _eyelashes3Button = nullptr;
    engine::Button* _eyelashes4Button = nullptr;
    engine::Button* _eyelashes5Button = nullptr;
    engine::Button* _eyelashes6Button = nullptr;
    engine::Button* _eyelashes7Button = nullptr;
    engine::Button* _eyelashes8Button = nullptr;
    engine::Button* _eyelashes9Button = nullptr;
    engine::Button* _eyelashes10Button = nullptr;
    engine::Button* _eyelashes11Button = nullptr;
    engine::Button* _eyelashes12Button = nullptr;
    engine::Button* _eyelashes13Button = nullptr;
    engine::Button* _eyelashes14Button = nullptr;
    engine::Button* _eyelashes15Button = nullptr;
    engine::Button* _eyelashes16Button = nullptr;
    engine::Button* _eyelashes17Button = nullptr;
    engine::Button* _eyelashes18Button = nullptr;
    engine::Button* _eyelashes19Button = nullptr;
    engine::Button* _eyelashes20Button = nullptr;
    engine::Button* _eyelashes21Button = nullptr;
    engine::Button* _eyelashes22Button = nullptr;
    engine::Button* _eyelashes23Button = nullptr;
    engine::Button* _eyelashes24Button = nullptr;
    std::vector<engine::GameObject*> _eyelashes;
    std::vector<engine::ParticleSystem*> particleSystem;

  protected:
    const std::vector<engine::GameObject*>& PaletteEntries() const override { return _eyelashes; }
    std::span<engine::ParticleSystem* const> Effects() const override { return particleSystem; }
};

class EyelinersController : public PaletteOf<EyelinersNumber, MovingBrush> {
  public:
    static constexpr std::string_view kSelectClip = "SelectEyelinersAnimation";

    EyelinersController();

    void DeselectEyeliners() { Deselect(); }
    void ActivateEyelinersBrush() { Arm(); }
    void DeactivateEyelinersBrush() { Disarm(); }

    std::vector<engine::Button**> ButtonFields() override;

    engine::Button* _eyeliner1Button = nullptr;
    engine::Button* _eyeliner2Button = nullptr;
    engine::Button* _eyeliner3Button = nullptr;
    engine::Button* _eyeliner4Button = nullptr;
    engine::Button* _eyeliner5Button = nullptr;
    engine::Button* _eyeliner6Button = nullptr;
    engine::Button* _eyeliner7Button = nullptr;
    engine::Button* _eyeliner8Button = nullptr;
    engine::Button* _eyeliner9Button = nullptr;
    engine::Button* _eyeliner10Button = nullptr;
    engine::Button* _eyeliner11Button = nullptr;
    engine::Button* _eyeliner12Button = nullptr;
    engine::Button* _eyeliner13Button = nullptr;
    engine::Button* _eyeliner14Button = nullptr;
    engine::Button* _eyeliner15Button = nullptr;
    engine::Button* _eyeliner16Button = nullptr;
    engine::Button* _eyeliner17Button = nullptr;
    engine::Button* _eyeliner18Button = nullptr;
    std::vector<engine::GameObject*> _eyeliners;
    std::vector<engine::ParticleSystem*> particleSystem;

  protected:
    const std::vector<engine::GameObject*>& PaletteEntries() const override { return _eyeliners; }
    std::span<engine::ParticleSystem* const> Effects() const override { return particleSystem; }
};

class EyelinersGlitterController : public PaletteOf<EyelinersGlitterNumber, MovingBrush> {
  public:
    static constexpr std::string_view kSelectClip = "SelectGlitterAnimation";

    EyelinersGlitterController();

    void DeselectEyeliners() { Deselect(); }
    void ActivateEyelinersBrush() { Arm(); }
    void DeactivateEyelinersBrush() { Disarm(); }

    std::vector<engine::Button**> ButtonFields() override;

    engine::Button* _eyeliner1Button = nullptr;
    engine::Button* _eyeliner2Button = nullptr;
    engine::Button* _eyeliner3Button = nullptr;
    engine::Button* _eyeliner4Button = nullptr;
    engine::Button* _eyeliner5Button = nullptr;
    engine::Button* _eyeliner6Button = nullptr;
    std::vector<engine::GameObject*> _eyeliners;
    engine::ParticleSystem* particleSystem = nullptr;

  protected:
    const std::vector<engine::GameObject*>& PaletteEntries() const override { return _eyeliners; }
    std::span<engine::ParticleSystem* const> Effects() const override {
        return {&particleSystem, 1};
    }
};

class FardsController : public PaletteOf<FardNumber, MovingBrush> {
  public:
    static constexpr std::string_view kSelectClip = "SelectFardAnimation";

    FardsController();

    void DeselectFards() { Deselect(); }
    void ActivateFardsBrush() { Arm(); }
    void DeactivateFardsBrush() { Disarm(); }

    std::vector<engine::Button**> ButtonFields() override;

    engine::Button* _fards1Button = nullptr;
    engine::Button* _fards2Button = nullptr;
    engine::Button* _fards3Button = nullptr;
    engine::Button* _fards4Button = nullptr;
    engine::Button* _fards5Button = nullptr;
    engine::Button* _fards6Button = nullptr;
    engine::Button* _fards7Button = nullptr;
    engine::Button* _fards8Button = nullptr;
    engine::Button* _fards9Button = nullptr;
    engine::Button* _fards10Button = nullptr;
    engine::Button* _fards11Button = nullptr;
    engine::Button* _fards12Button = nullptr;
    engine::Button* _fards13Button = nullptr;
    engine::Button* _fards14Button = nullptr;
    engine::Button* _fards15Button = nullptr;
    engine::Button* _fards16Button = nullptr;
    engine::Button* _fards17Button = nullptr;
    engine::Button* _fards18Button = nullptr;
    engine::Button* _fards19Button = nullptr;
    engine::Button* _fards20Button = nullptr;
    engine::Button* _fards21Button = nullptr;
    engine::Button* _fards22Button = nullptr;
    engine::Button* _fards23Button = nullptr;
    engine::Button* _fards24Button = nullptr;
    std::vector<engine::GameObject*> _fards;
    std::vector<engine::ParticleSystem*> particleSystem;

  protected:
    const std::vector<engine::GameObject*>& PaletteEntries() const override { return _fards; }
    std::span<engine::ParticleSystem* const> Effects() const override { return particleSystem; }
};

class LipstickController : public PaletteOf<LipstickNumber, MovingLipstick> {
  public:
    static constexpr std::string_view kSelectClip = "SelectLipstickAnimation";

    LipstickController();

    void DeselectLipsticks() { Deselect(); }
    void ActivateLipstickBrush() { Arm(); }
    void DeactivateLipstickBrush() { Disarm(); }

    std::vector<engine::Button**> ButtonFields() override;

    engine::Button* _lipstick1Button = nullptr;
    engine::Button* _lipstick2Button = nullptr;
    engine::Button* _lipstick3Button = nullptr;
    engine::Button* _lipstick4Button = nullptr;
    engine::Button* _lipstick5Button = nullptr;
    engine::Button* _lipstick6Button = nullptr;
    engine::Button* _lipstick7Button = nullptr;
    engine::Button* _lipstick8Button = nullptr;
    engine::Button* _lipstick9Button = nullptr;
    engine::Button* _lipstick10Button = nullptr;
    engine::Button* _lipstick11Button = nullptr;
    engine::Button* _lipstick12Button = nullptr;
    engine::Button* _lipstick13Button = nullptr;
    engine::Button* _lipstick14Button = nullptr;
    engine::Button* _lipstick15Button = nullptr;
    engine::Button* _lipstick16Button = nullptr;
    engine::Button* _lipstick17Button = nullptr;
    engine::Button* _lipstick18Button = nullptr;
    engine::Button* _lipstick19Button = nullptr;
    engine::Button* _lipstick20Button = nullptr;
    engine::Button* _lipstick21Button = nullptr;
    engine::Button* _lipstick22Button = nullptr;
    engine::Button* _lipstick23Button = nullptr;
    std::vector<engine::GameObject*> _lipstick;
    std::vector<engine::ParticleSystem*> particleSystem;

  protected:
    const std::vector<engine::GameObject*>& PaletteEntries() const override { return _lipstick; }
    std::span<engine::ParticleSystem* const> Effects() const override { return particleSystem; }
};
// The gloss has no colours: only its brush, armed and disarmed by the
// category table. A scene sets `_movingBrush`.
class GlossController : public engine::Behaviour {
  public:
    void ActivateGlossBrush() { _movingBrush->SetActivateBrush(true); }
    void DeactivateGlossBrush() { _movingBrush->SetActivateBrush(false); }

    MovingBrush* _movingBrush = nullptr;
};

}  // namespace game
