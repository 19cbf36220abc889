#pragma once

#include <utility>
#include <vector>

#include "platform/Behaviour.h"

namespace engine {
class Application;
class BoxCollider2D;
class Button;
class GameObject;
}  // namespace engine

namespace game {

class SoundManager;

// The salon's shared state: which category the player is changing, the pick
// list of each category, the face regions that are painted, the colour
// entries of the six palettes, the selection shades of the accessory items
// and whether the sparkle tutorial has been shown. The category table writes
// it; the paint layers, palettes, accessories and pick-list paging read it.
//
// How a scene sets it: the is-changing flags, the used-entry lists and
// StoneTutorial through their setters; every other field directly (they are
// the values a scene editor would hold). Nothing here is stored between runs.
class MakeupSalonManager : public engine::Behaviour {
  public:
    // The exit and rate panels belong to this object too. Start() makes a
    // click of `_yesButton` quit the game, of `_noButton` hide `_exitPanel`
    // and of `_rateButton` run RateApp().
    void Start() override;
    // On Android only: when the back key went down this frame, "Menu" sounds
    // and `_exitPanel` shows (again on every press; it stays shown).
    void Update() override;
    // Plays "Menu" and shows `_rateGamePanel`.
    void RateApp();

    // Hides every selection shade of `_shadeObject`, from index 0 on. The
    // accessory items call it before they show their own shade.
    void NoElementsSelected();

    // The category being changed: the category table keeps at most one of the
    // fifteen true, none while no category is picked.
    bool IsChangingSkintone() const { return _isChangingSkintone; }
    void SetIsChangingSkintone(bool on) { _isChangingSkintone = on; }
    bool IsChangingEyebrows() const { return _isChangingEyebrows; }
    void SetIsChangingEyebrows(bool on) { _isChangingEyebrows = on; }
    bool IsChangingBlush() const { return _isChangingBlush; }
    void SetIsChangingBlush(bool on) { _isChangingBlush = on; }
    bool IsChangingIris() const { return _isChangingIris; }
    void SetIsChangingIris(bool on) { _isChangingIris = on; }
    bool IsChangingEyelashes() const { return _isChangingEyelashes; }
    void SetIsChangingEyelashes(bool on) { _isChangingEyelashes = on; }
    bool IsChangingLipstick() const { return _isChangingLipstick; }
    void SetIsChangingLipstick(bool on) { _isChangingLipstick = on; }
    bool IsChangingEyeliner() const { return _isChangingEyeliner; }
    void SetIsChangingEyeliner(bool on) { _isChangingEyeliner = on; }
    bool IsChangingFard() const { return _isChangingFard; }
    void SetIsChangingFard(bool on) { _isChangingFard = on; }
    bool IsChangingGlitter() const { return _isChangingGlitter; }
    void SetIsChangingGlitter(bool on) { _isChangingGlitter = on; }
    bool IsChangingGloss() const { return _isChangingGloss; }
    void SetIsChangingGloss(bool on) { _isChangingGloss = on; }
    bool IsChangingHair() const { return _isChangingHair; }
    void SetIsChangingHair(bool on) { _isChangingHair = on; }
    bool IsChangingStickers() const { return _isChangingStickers; }
    void SetIsChangingStickers(bool on) { _isChangingStickers = on; }
    bool IsChangingStones() const { return _isChangingStones; }
    void SetIsChangingStones(bool on) { _isChangingStones = on; }
    bool IsChangingEarrings() const { return _isChangingEarrings; }
    void SetIsChangingEarrings(bool on) { _isChangingEarrings = on; }
    bool IsChangingCrown() const { return _isChangingCrown; }
    void SetIsChangingCrown(bool on) { _isChangingCrown = on; }

    // The used-entry lists: element k carries the colour entry of palette
    // button k + 1 (BlushNumber on the objects of BlushesNumber, and so on).
    using EntryList = std::vector<engine::GameObject*>;
    const EntryList& BlushesNumber() const { return _usedBlushes; }
    void SetBlushesNumber(EntryList list) { _usedBlushes = std::move(list); }
    const EntryList& EyelashesNumber() const { return _usedEyelashes; }
    void SetEyelashesNumber(EntryList list) { _usedEyelashes = std::move(list); }
    const EntryList& FardsNumber() const { return _usedFards; }
    void SetFardsNumber(EntryList list) { _usedFards = std::move(list); }
    const EntryList& EyelinersNumber() const { return _usedEyeliners; }
    void SetEyelinersNumber(EntryList list) { _usedEyeliners = std::move(list); }
    const EntryList& GlitterNumber() const { return _usedGlitter; }
    void SetGlitterNumber(EntryList list) { _usedGlitter = std::move(list); }
    const EntryList& LipstickNumber() const { return _usedLipstick; }
    void SetLipstickNumber(EntryList list) { _usedLipstick = std::move(list); }

    // True once the sparkle tutorial has been shown in this run.
    bool StoneTutorial() const { return _stoneTutorial; }
    void SetStoneTutorial(bool shown) { _stoneTutorial = shown; }

    // The pick-list panel of each category that has one (gloss has none: the
    // table arms its brush directly).
    engine::GameObject* _skintonesPickButtons = nullptr;
    engine::GameObject* _eyebrowsPickButtons = nullptr;
    engine::GameObject* _blushPickButtons = nullptr;
    engine::GameObject* _irisPickButtons = nullptr;
    engine::GameObject* _eyelashesPickButtons = nullptr;
    engine::GameObject* _lipstickPickButtons = nullptr;
    engine::GameObject* _eyelinerPickButtons = nullptr;
    engine::GameObject* _fardsPickButtons = nullptr;
    engine::GameObject* _glitterPickButtons = nullptr;
    engine::GameObject* _hairPickButtons = nullptr;
    engine::GameObject* _stickersPickButtons = nullptr;
    engine::GameObject* _stonesPickButtons = nullptr;
    engine::GameObject* _earringsPickButtons = nullptr;
    engine::GameObject* _crownsPickButtons = nullptr;

    // The face regions of the painted categories; each is tagged with its
    // region tag and bounds the area its paint layers are drawn over. The
    // eyeliner region serves eyeliner and glitter eyeliner.
    engine::BoxCollider2D* _blushCollider = nullptr;
    engine::BoxCollider2D* _eyelashesCollider = nullptr;
    engine::BoxCollider2D* _fardsCollider = nullptr;
    engine::BoxCollider2D* _eyelinerCollider = nullptr;
    engine::BoxCollider2D* _lipstickCollider = nullptr;
    engine::BoxCollider2D* _glossCollider = nullptr;

    // The selection shades of the accessory items.
    std::vector<engine::GameObject*> _shadeObject;

    // The exit and rate panels (see Start()).
    engine::GameObject* _exitPanel = nullptr;
    engine::Button* _yesButton = nullptr;
    engine::Button* _noButton = nullptr;
    engine::Button* _rateButton = nullptr;
    engine::GameObject* _rateGamePanel = nullptr;
    SoundManager* _soundManager = nullptr;

  private:
    bool _isChangingSkintone = false;
    bool _isChangingEyebrows = false;
    bool _isChangingBlush = false;
    bool _isChangingIris = false;
    bool _isChangingEyelashes = false;
    bool _isChangingLipstick = false;
    bool _isChangingEyeliner = false;
    bool _isChangingFard = false;
    bool _isChangingGlitter = false;
    bool _isChangingGloss = false;
    bool _isChangingHair = false;
    bool _isChangingStickers = false;
    bool _isChangingStones = false;
    bool _isChangingEarrings = false;
    bool _isChangingCrown = false;

    EntryList _usedBlushes;
    EntryList _usedEyelashes;
    EntryList _usedFards;
    EntryList _usedEyeliners;
    EntryList _usedGlitter;
    EntryList _usedLipstick;

    bool _stoneTutorial = false;

    // The application service, looked up once at the start (null where the
    // backend has none: then the back key is not watched).
    engine::Application* _application = nullptr;
};

}  // namespace game
