#pragma once

#include "painting/MovingBrush.h"
#include "painting/MovingLipstick.h"
#include "painting/PaintLayer.h"
#include "salon/ColourEntries.h"
#include "salon/MakeupSalonManager.h"
#include "salon/SkinToneNumber.h"

// The eight paint layers. Each names its scene references and its
// differences from the shared PaintLayer:
//
//   layer                     step    gate (and colour entry)        tool        point  tag
//   ChangingBlushColors       normal  IsChangingBlush, entry used    brush       local  _productID
//   ChangingEyelashesColors   normal  IsChangingEyelashes, ...       brush       world  "Eyelashes"
//   ChangingEyelinersColors   normal  IsChangingEyeliner, ...        brush       world  "Eyeliner"
//   ChangingEyelinersGlitter  normal  IsChangingGlitter, ...         brush       world  "Eyeliner"
//   ChangingFardColors        normal  IsChangingFard, ...            brush       world  "Fard"
//   ChangingGloss             normal  IsChangingGloss alone          brush       world  "Gloss"
//   ChangingLipstickColors    normal  IsChangingLipstick, ...        lipstick    world  "Lipstick"
//   ChangingSkintoneColors    late    none: paints or erases         brush       local  _productID
//
// A colour layer runs while its category is being changed and its entry is
// the colour being painted or one used before; painting reveals the image
// where the entry is the one being painted and hides it where the entry was
// only used, so a new colour covers the older ones under the brush. Gloss and
// skin tones always reveal. The skin-tone layer runs in the late step whatever
// category is picked: it paints while its tone is picked and erases otherwise.
//
// A scene sets `_brushSize`, `_productID` and the reference fields directly.
// The glitter eyeliner layer lies on the eyeliner region.

namespace game {

class ChangingBlushColors : public PaintLayer {
  public:
    ChangingBlushColors() : PaintLayer(FrameStep::Normal) {}

    MakeupSalonManager* _makeupSalonManager = nullptr;
    MovingBrush* _movingObject = nullptr;
    BlushNumber* _blushNumber = nullptr;

  protected:
    void PerFrameStep() override;
    const BrushTool* MovingTool() const override { return _movingObject; }
    bool PaintsAtWorldPosition() const override { return false; }
    bool RevealsImageAlpha() const override { return _blushNumber->IsChangingThisBlush(); }
    ColourEntry* Entry() const override { return _blushNumber; }
};

class ChangingEyelashesColors : public PaintLayer {
  public:
    ChangingEyelashesColors() : PaintLayer(FrameStep::Normal) {}

    MakeupSalonManager* _makeupSalonManager = nullptr;
    MovingBrush* _movingObject = nullptr;
    EyelashesNumber* _eyelashesNumber = nullptr;

  protected:
    void PerFrameStep() override;
    const BrushTool* MovingTool() const override { return _movingObject; }
    bool PaintsAtWorldPosition() const override { return true; }
    std::string_view PaintRegionTag() const override { return "Eyelashes"; }
    bool RevealsImageAlpha() const override { return _eyelashesNumber->IsChangingThisEyelashes(); }
    ColourEntry* Entry() const override { return _eyelashesNumber; }
};

class ChangingEyelinersColors : public PaintLayer {
  public:
    ChangingEyelinersColors() : PaintLayer(FrameStep::Normal) {}

    MakeupSalonManager* _makeupSalonManager = nullptr;
    MovingBrush* _movingObject = nullptr;
    EyelinersNumber* _eyelinersNumber = nullptr;

  protected:
    void PerFrameStep() override;
    const BrushTool* MovingTool() const override { return _movingObject; }
    bool PaintsAtWorldPosition() const override { return true; }
    std::string_view PaintRegionTag() const override { return "Eyeliner"; }
    bool RevealsImageAlpha() const override { return _eyelinersNumber->IsChangingThisEyeline(); }
    ColourEntry* Entry() const override { return _eyelinersNumber; }
};

class ChangingEyelinersGlitter : public PaintLayer {
  public:
    ChangingEyelinersGlitter() : PaintLayer(FrameStep::Normal) {}

    MakeupSalonManager* _makeupSalonManager = nullptr;
    MovingBrush* _movingObject = nullptr;
    EyelinersGlitterNumber* _eyelinersNumber = nullptr;

  protected:
    void PerFrameStep() override;
    const BrushTool* MovingTool() const override { return _movingObject; }
    bool PaintsAtWorldPosition() const override { return true; }
    std::string_view PaintRegionTag() const override { return "Eyeliner"; }
    bool RevealsImageAlpha() const override { return _eyelinersNumber->IsChangingThisEyeline(); }
    ColourEntry* Entry() const override { return _eyelinersNumber; }
};

class ChangingFardColors : public PaintLayer {
  public:
    ChangingFardColors() : PaintLayer(FrameStep::Normal) {}

    MakeupSalonManager* _makeupSalonManager = nullptr;
    MovingBrush* _movingObject = nullptr;
    FardNumber* _fardsNumber = nullptr;

  protected:
    void PerFrameStep() override;
    const BrushTool* MovingTool() const override { return _movingObject; }
    bool PaintsAtWorldPosition() const override { return true; }
    std::string_view PaintRegionTag() const override { return "Fard"; }
    bool RevealsImageAlpha() const override { return _fardsNumber->IsChangingThisFard(); }
    ColourEntry* Entry() const override { return _fardsNumber; }
};

class ChangingGloss : public PaintLayer {
  public:
    ChangingGloss() : PaintLayer(FrameStep::Normal) {}

    MakeupSalonManager* _makeupSalonManager = nullptr;
    MovingBrush* _movingObject = nullptr;

  protected:
    void PerFrameStep() override;
    const BrushTool* MovingTool() const override { return _movingObject; }
    bool PaintsAtWorldPosition() const override { return true; }
    std::string_view PaintRegionTag() const override { return "Gloss"; }
    bool RevealsImageAlpha() const override { return true; }
};

class ChangingLipstickColors : public PaintLayer {
  public:
    ChangingLipstickColors() : PaintLayer(FrameStep::Normal) {}

    MakeupSalonManager* _makeupSalonManager = nullptr;
    MovingLipstick* _movingObject = nullptr;
    LipstickNumber* _lipstickNumber = nullptr;

  protected:
    void PerFrameStep() override;
    const BrushTool* MovingTool() const override { return _movingObject; }
    bool PaintsAtWorldPosition() const override { return true; }
    std::string_view PaintRegionTag() const override { return "Lipstick"; }
    bool RevealsImageAlpha() const override { return _lipstickNumber->IsChangingThisLipstick(); }
    ColourEntry* Entry() const override { return _lipstickNumber; }
};

class ChangingSkintoneColors : public PaintLayer {
  public:
    ChangingSkintoneColors() : PaintLayer(FrameStep::Late) {}

    MovingBrush* _movingObject = nullptr;
    SkinToneNumber* _skintoneNumber = nullptr;

  protected:
    void PerFrameStep() override;
    const BrushTool* MovingTool() const override { return _movingObject; }
    bool PaintsAtWorldPosition() const override { return false; }
    bool RevealsImageAlpha() const override { return true; }
};

}  // namespace game
