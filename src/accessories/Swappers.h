/*
 * Supplies the data that the shared tap handling works from. Every ChangeX method only calls
 * Tap(); the differences between kinds sit in two overrides. Describe() gives the target object,
 * the address of the picture, a text and the unlock rule, while ParticleGroups() gives the effects
 * as a list of groups, each group being played whole or not at all. Kinds with a left and a right
 * effect inherit their grouping from PairSwapper, and the rest derive from SwapperOf directly.
 * Each class passes itself as the template argument, which lets the base cast back to the real
 * kind.
 */
#pragma once

#include "accessories/AccessorySwapper.h"

// The twelve accessory swappers, one per kind. Each names its character
// sprite object and its picture as the scene knows them, and its tap action;
// AccessorySwapper does the work.

namespace game {

// Kinds whose effects are one left/right pair, played both or neither.
template <class Self>
class PairSwapper : public SwapperOf<Self> {
  public:
    // Plain pointers that are null until set from outside; the swapper never deletes them.
    engine::ParticleSystem* _leftParticleSystem = nullptr;
    engine::ParticleSystem* _rightParticleSystem = nullptr;

  protected:
    // One group of two: with the left effect set and the right one null, the group is incomplete
    // and neither plays.
    std::vector<std::vector<engine::ParticleSystem*>> ParticleGroups() const override {
        return {{_leftParticleSystem, _rightParticleSystem}};
    }
};

// Self must be the class itself, since SwapperOf casts its own object to Self; naming another kind
// here would make that cast invalid.
class BlushingController : public PairSwapper<BlushingController> {
  public:
    void ChangeBlushing() { Tap(); }
    engine::GameObject* _changingBlushing = nullptr;
    // Describe() hands out the address of this member, so a Kind must not outlive its swapper, and
    // a picture assigned later is seen through the same address.
    std::shared_ptr<engine::Sprite> _blushingSpriteNumber;
    Kind Describe() const override {
        // AtOnce is shared with the lipstick and eyelash kinds; the choice of rule is the only
        // unlocking decision made in this class.
        return {_changingBlushing, &_blushingSpriteNumber, "Video here Blushing",
                UnlockRule::AtOnce};
    }
};

class LipstickingController : public PairSwapper<LipstickingController> {
  public:
    void ChangeLipsticking() { Tap(); }
    engine::GameObject* _changingLipsticking = nullptr;
    std::shared_ptr<engine::Sprite> _lipstickingSpriteNumber;
    // Builds a new Kind per call, so the object pointer is the one held at that moment.
    Kind Describe() const override {
        return {_changingLipsticking, &_lipstickingSpriteNumber, "Video here Lipstick",
                UnlockRule::AtOnce};
    }
};

// Unlocked at once by its own tap, and also by its colour entry's reward.
class EyelasheController : public PairSwapper<EyelasheController> {
  public:
    void ChangeEyelashe() { Tap(); }
    engine::GameObject* _changingEyelashe = nullptr;
    std::shared_ptr<engine::Sprite> _eyelasheSpriteNumber;
    // The rule covers only this swapper's own tap; the unlocking by the colour entry is driven
    // from outside this class.
    Kind Describe() const override {
        return {_changingEyelashe, &_eyelasheSpriteNumber, "Video here Eyelashe",
                UnlockRule::AtOnce};
    }
};

// The first of three kinds whose unlocking is left to their colour entry, the others being the
// glitter and Fard.
class EyelinerController : public PairSwapper<EyelinerController> {
  public:
    void ChangeEyeliner() { Tap(); }
    engine::GameObject* _changingEyeliner = nullptr;
    std::shared_ptr<engine::Sprite> _eyelinerSpriteNumber;
    Kind Describe() const override {
        return {_changingEyeliner, &_eyelinerSpriteNumber, "Video here Eyeliner",
                UnlockRule::ByColourEntry};
    }
};

// Separate from EyelinerController, with its own object, picture and effects, so changing one
// leaves the other's fields alone.
class EyelinerGlitterController : public PairSwapper<EyelinerGlitterController> {
  public:
    void ChangeEyelinerGlitter() { Tap(); }
    engine::GameObject* _changingEyelinerGlitter = nullptr;
    std::shared_ptr<engine::Sprite> _eyelinerGlitterSpriteNumber;
    Kind Describe() const override {
        return {_changingEyelinerGlitter, &_eyelinerGlitterSpriteNumber,
                "Video here EyelinerGlitter", UnlockRule::ByColourEntry};
    }

  protected:
    // The one kind here that overrides the base's answer; the other eleven inherit it.
    bool Guarded() const override { return true; }
};

class FardController : public PairSwapper<FardController> {
  public:
    void ChangeFard() { Tap(); }
    engine::GameObject* _changingFard = nullptr;
    std::shared_ptr<engine::Sprite> _fardSpriteNumber;
    // ByColourEntry, unlike the otherwise identical blushing and lipstick kinds, so the three
    // can't be merged without carrying the rule along.
    Kind Describe() const override {
        return {_changingFard, &_fardSpriteNumber, "Video here Fard", UnlockRule::ByColourEntry};
    }
};

class IrisController : public PairSwapper<IrisController> {
  public:
    void ChangeIris() { Tap(); }
    engine::GameObject* _changingIris = nullptr;
    std::shared_ptr<engine::Sprite> _irisSpriteNumber;
    // AfterReward is the rule of this kind and of the five that follow it.
    Kind Describe() const override {
        return {_changingIris, &_irisSpriteNumber, "Video here Iris", UnlockRule::AfterReward};
    }
};

// Two pairs, each both or neither, independently.
class EyeBrowsController : public PairSwapper<EyeBrowsController> {
  public:
    void ChangeEyebrows() { Tap(); }
    engine::GameObject* _changingEyeBrow = nullptr;
    std::shared_ptr<engine::Sprite> _eyeBrowsSpriteNumber;
    // The second pair; the first is inherited from PairSwapper.
    engine::ParticleSystem* _left2ParticleSystem = nullptr;
    engine::ParticleSystem* _right2ParticleSystem = nullptr;
    // The text starts with "Video section" where the other kinds have "Video here", so it can't be
    // built from a common prefix.
    Kind Describe() const override {
        return {_changingEyeBrow, &_eyeBrowsSpriteNumber, "Video section EyeBrown",
                UnlockRule::AfterReward};
    }

  protected:
    // Replaces the single inherited pair and so has to list that pair again. Putting all four
    // pointers in one group would let one missing effect silence both pairs.
    std::vector<std::vector<engine::ParticleSystem*>> ParticleGroups() const override {
        return {{_leftParticleSystem, _rightParticleSystem},
                {_left2ParticleSystem, _right2ParticleSystem}};
    }
};

// Three pairs, each both or neither, independently.
class EarringsController : public PairSwapper<EarringsController> {
  public:
    void ChangeEarrings() { Tap(); }
    engine::GameObject* _changingEarrings = nullptr;
    std::shared_ptr<engine::Sprite> _earringsSpriteNumber;
    engine::ParticleSystem* _left2ParticleSystem = nullptr;
    engine::ParticleSystem* _right2ParticleSystem = nullptr;
    engine::ParticleSystem* _left3ParticleSystem = nullptr;
    engine::ParticleSystem* _right3ParticleSystem = nullptr;
    Kind Describe() const override {
        return {_changingEarrings, &_earringsSpriteNumber, "Video here Earrings",
                UnlockRule::AfterReward};
    }

  protected:
    // With only _right2ParticleSystem null, the second group is incomplete and stays silent, while
    // the first and third still play.
    std::vector<std::vector<engine::ParticleSystem*>> ParticleGroups() const override {
        return {{_leftParticleSystem, _rightParticleSystem},
                {_left2ParticleSystem, _right2ParticleSystem},
                {_left3ParticleSystem, _right3ParticleSystem}};
    }
};

// Three effects: all three, or none if any is missing.
class CrownsController : public SwapperOf<CrownsController> {
  public:
    void ChangeCrowns() { Tap(); }
    engine::GameObject* _changingCrowns = nullptr;
    std::shared_ptr<engine::Sprite> _crownsSpriteNumber;
    engine::ParticleSystem* _particleSystem1 = nullptr;
    engine::ParticleSystem* _particleSystem2 = nullptr;
    engine::ParticleSystem* _particleSystem3 = nullptr;
    Kind Describe() const override {
        return {_changingCrowns, &_crownsSpriteNumber, "Video here Crowns",
                UnlockRule::AfterReward};
    }

  protected:
    // The inner braces make one group of three. Splitting them into three groups would let the
    // effects play singly.
    std::vector<std::vector<engine::ParticleSystem*>> ParticleGroups() const override {
        return {{_particleSystem1, _particleSystem2, _particleSystem3}};
    }
};

// A list of effects, every one in list order.
class HairController : public SwapperOf<HairController> {
  public:
    void ChangeHair() { Tap(); }
    engine::GameObject* _changingHair = nullptr;
    std::shared_ptr<engine::Sprite> _hairSpriteNumber;
    // Any length will do: three entries give three groups of one, and an empty list gives no
    // groups.
    std::vector<engine::ParticleSystem*> _particleSystem;
    Kind Describe() const override {
        return {_changingHair, &_hairSpriteNumber, "Video here Hair", UnlockRule::AfterReward};
    }

  protected:
    // Defined in Swappers.cpp, since the groups are built in a loop over the list and not from
    // fixed fields.
    std::vector<std::vector<engine::ParticleSystem*>> ParticleGroups() const override;
};

// Two effects, each played if it is set.
class StickersController : public SwapperOf<StickersController> {
  public:
    void ChangeSticker() { Tap(); }
    engine::GameObject* _changingSticker = nullptr;
    std::shared_ptr<engine::Sprite> _stickerSpriteNumber;
    // Either effect may be left null without affecting the other, because each has a group to
    // itself.
    engine::ParticleSystem* _particleSystem1 = nullptr;
    engine::ParticleSystem* _particleSystem2 = nullptr;
    Kind Describe() const override {
        return {_changingSticker, &_stickerSpriteNumber, "Video here Sticker",
                UnlockRule::AfterReward};
    }

  protected:
    // Two groups of one, where the crown has one group of three: the nesting alone decides whether
    // the effects depend on each other.
    std::vector<std::vector<engine::ParticleSystem*>> ParticleGroups() const override {
        return {{_particleSystem1}, {_particleSystem2}};
    }
};

}  // namespace game
