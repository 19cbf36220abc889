#pragma once

#include "salon/ColourEntry.h"

// The colour entries of the six painted palettes: one object behind each
// colour button. They differ only in their property names and in the name of
// the field pointing at the look's accessory swapper, whose lock they copy at
// start. That field is typed as the lockable base, so any swapper fits
// (BlushingController, EyelasheController... of the accessories).
//
// A scene sets: the two colour flags and VideoLocked through their setters,
// `_statusItem`, `_type` and the lock-source field directly.

namespace game {

class BlushNumber : public ColourEntry {
  public:
    bool IsChangingThisBlush() const { return IsChangingThis(); }
    void SetIsChangingThisBlush(bool on) { SetIsChangingThis(on); }
    bool UsedThisBlush() const { return UsedThis(); }
    void SetUsedThisBlush(bool on) { SetUsedThis(on); }

    LockableItem* _blushController = nullptr;  // BlushingController; may be empty

  protected:
    const LockableItem* LockSource() const override { return _blushController; }
};

class EyelashesNumber : public ColourEntry {
  public:
    bool IsChangingThisEyelashes() const { return IsChangingThis(); }
    void SetIsChangingThisEyelashes(bool on) { SetIsChangingThis(on); }
    bool UsedThisEyelashes() const { return UsedThis(); }
    void SetUsedThisEyelashes(bool on) { SetUsedThis(on); }

    LockableItem* _eyelasheController = nullptr;  // EyelasheController; may be empty

  protected:
    const LockableItem* LockSource() const override { return _eyelasheController; }
};

class EyelinersNumber : public ColourEntry {
  public:
    bool IsChangingThisEyeline() const { return IsChangingThis(); }
    void SetIsChangingThisEyeline(bool on) { SetIsChangingThis(on); }
    bool UsedThisEyeline() const { return UsedThis(); }
    void SetUsedThisEyeline(bool on) { SetUsedThis(on); }

    LockableItem* _eyelinerController = nullptr;  // EyelinerController; may be empty

  protected:
    const LockableItem* LockSource() const override { return _eyelinerController; }
};

class EyelinersGlitterNumber : public ColourEntry {
  public:
    bool IsChangingThisEyeline() const { return IsChangingThis(); }
    void SetIsChangingThisEyeline(bool on) { SetIsChangingThis(on); }
    bool UsedThisEyeline() const { return UsedThis(); }
    void SetUsedThisEyeline(bool on) { SetUsedThis(on); }

    LockableItem* _eyelinerGlitterController = nullptr;  // EyelinerGlitterController

  protected:
    const LockableItem* LockSource() const override { return _eyelinerGlitterController; }
};

class FardNumber : public ColourEntry {
  public:
    bool IsChangingThisFard() const { return IsChangingThis(); }
    void SetIsChangingThisFard(bool on) { SetIsChangingThis(on); }
    bool UsedThisFard() const { return UsedThis(); }
    void SetUsedThisFard(bool on) { SetUsedThis(on); }

    LockableItem* _fardController = nullptr;  // FardController; may be empty

  protected:
    const LockableItem* LockSource() const override { return _fardController; }
};

class LipstickNumber : public ColourEntry {
  public:
    bool IsChangingThisLipstick() const { return IsChangingThis(); }
    void SetIsChangingThisLipstick(bool on) { SetIsChangingThis(on); }
    bool UsedThisLipstick() const { return UsedThis(); }
    void SetUsedThisLipstick(bool on) { SetUsedThis(on); }

    LockableItem* _lipstickController = nullptr;  // LipstickingController; may be empty

  protected:
    const LockableItem* LockSource() const override { return _lipstickController; }
};

}  // namespace game
