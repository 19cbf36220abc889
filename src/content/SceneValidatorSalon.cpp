// Scene checks of the salon core, the palettes, the sound and the ads.
#include <array>
#include <string>

#include "content/SceneValidatorCheck.h"
#include "navigation/PickListButtonsScroll.h"
#include "palettes/Palettes.h"
#include "platform/BoxCollider2D.h"
#include "platform/UI.h"
#include "salon/ColourEntries.h"
#include "salon/MakeupSalonManager.h"
#include "salon/ProductID.h"
#include "salon/TableButtonsManager.h"
#include "sound/SoundButton.h"
#include "sound/SoundManager.h"

namespace content::check {

namespace {

using Salon = game::MakeupSalonManager;
using Table = game::TableButtonsManager;

void CheckSalonState(Checker& c, const Salon& s) {
    constexpr std::string_view cls = "MakeupSalonManager";
    struct Panel {
        const char* field;
        engine::GameObject* Salon::*member;
        bool playsDefaultClip;  // the table plays the panel's default clip
    };
    static constexpr std::array<Panel, 14> kPanels{{
        {"_skintonesPickButtons", &Salon::_skintonesPickButtons, false},
        {"_eyebrowsPickButtons", &Salon::_eyebrowsPickButtons, true},
        {"_blushPickButtons", &Salon::_blushPickButtons, true},
        {"_irisPickButtons", &Salon::_irisPickButtons, true},
        {"_eyelashesPickButtons", &Salon::_eyelashesPickButtons, true},
        {"_lipstickPickButtons", &Salon::_lipstickPickButtons, true},
        {"_eyelinerPickButtons", &Salon::_eyelinerPickButtons, true},
        {"_fardsPickButtons", &Salon::_fardsPickButtons, true},
        {"_glitterPickButtons", &Salon::_glitterPickButtons, false},
        {"_hairPickButtons", &Salon::_hairPickButtons, true},
        {"_stickersPickButtons", &Salon::_stickersPickButtons, true},
        {"_stonesPickButtons", &Salon::_stonesPickButtons, false},
        {"_earringsPickButtons", &Salon::_earringsPickButtons, true},
        {"_crownsPickButtons", &Salon::_crownsPickButtons, true},
    }};
    for (const Panel& p : kPanels) {
        const engine::GameObject* panel = s.*p.member;
        if (p.playsDefaultClip) {
            if (const engine::Animation* animation = c.AnimationOn(s, cls, p.field, panel)) {
                c.DefaultClip(s, cls, p.field, animation);
            }
        } else {
            c.Ref(s, cls, p.field, panel);
        }
    }
    // The painted regions: tagged with the name their layers look for.
    struct Region {
        const char* field;
        engine::BoxCollider2D* Salon::*member;
        game::ProductID tag;
    };
    static constexpr std::array<Region, 6> kRegions{{
        {"_blushCollider", &Salon::_blushCollider, game::ProductID::Blush},
        {"_eyelashesCollider", &Salon::_eyelashesCollider, game::ProductID::Eyelashes},
        {"_fardsCollider", &Salon::_fardsCollider, game::ProductID::Fard},
        {"_eyelinerCollider", &Salon::_eyelinerCollider, game::ProductID::Eyeliner},
        {"_lipstickCollider", &Salon::_lipstickCollider, game::ProductID::Lipstick},
        {"_glossCollider", &Salon::_glossCollider, game::ProductID::Gloss},
    }};
    for (const Region& r : kRegions) {
        const engine::BoxCollider2D* region = s.*r.member;
        if (c.Ref(s, cls, r.field, region) && region->tag() != game::ProductIDName(r.tag)) {
            c.Fault(region->gameObject(),
                    "the face region " + std::string(r.field) + " is tagged \"" + region->tag() +
                        "\", \"" + std::string(game::ProductIDName(r.tag)) + "\" expected");
        }
    }
    c.AllSet(s, cls, "_shadeObject", s._shadeObject);
    c.AllCarry<game::BlushNumber>(s, cls, "_usedBlushes", s.BlushesNumber(), "BlushNumber");
    c.AllCarry<game::EyelashesNumber>(s, cls, "_usedEyelashes", s.EyelashesNumber(),
                                      "EyelashesNumber");
    c.AllCarry<game::FardNumber>(s, cls, "_usedFards", s.FardsNumber(), "FardNumber");
    c.AllCarry<game::EyelinersNumber>(s, cls, "_usedEyeliners", s.EyelinersNumber(),
                                      "EyelinersNumber");
    c.AllCarry<game::EyelinersGlitterNumber>(s, cls, "_usedGlitter", s.GlitterNumber(),
                                             "EyelinersGlitterNumber");
    c.AllCarry<game::LipstickNumber>(s, cls, "_usedLipstick", s.LipstickNumber(), "LipstickNumber");
}

void CheckTable(Checker& c, const Table& t) {
    constexpr std::string_view cls = "TableButtonsManager";
    c.Ref(t, cls, "_makeupSalonManager", t._makeupSalonManager);
    c.Ref(t, cls, "_soundManager", t._soundManager);
    struct Button {
        const char* field;
        engine::Button* Table::*member;
    };
    static constexpr std::array<Button, 15> kButtons{{
        {"_skintoneButton", &Table::_skintoneButton},
        {"_eyebrowsButton", &Table::_eyebrowsButton},
        {"_blushButton", &Table::_blushButton},
        {"_irisButton", &Table::_irisButton},
        {"_eyelashesButton", &Table::_eyelashesButton},
        {"_lipstickButton", &Table::_lipstickButton},
        {"_eyelinerButton", &Table::_eyelinerButton},
        {"_fardButton", &Table::_fardButton},
        {"_glitterButton", &Table::_glitterButton},
        {"_glossButton", &Table::_glossButton},
        {"_hairButton", &Table::_hairButton},
        {"_stikersButton", &Table::_stikersButton},
        {"_stonesButton", &Table::_stonesButton},
        {"_earringsButton", &Table::_earringsButton},
        {"_crownsButton", &Table::_crownsButton},
    }};
    for (const Button& b : kButtons) {
        const engine::Button* button = t.*b.member;
        if (!c.Ref(t, cls, b.field, button)) {
            continue;
        }
        const engine::Animation* animation = c.AnimationOn(t, cls, b.field, &button->gameObject());
        for (const auto& brush : Table::kBrushClips) {
            if (brush.button == b.field && animation != nullptr) {
                c.Clip(t, cls, b.field, animation, brush.up);
                c.Clip(t, cls, b.field, animation, brush.down);
            }
        }
    }
    c.Ref(t, cls, "_blushContrroller", t._blushContrroller);
    c.Ref(t, cls, "_eyelashesController", t._eyelashesController);
    c.Ref(t, cls, "_fardsController", t._fardsController);
    c.Ref(t, cls, "_eyelinersController", t._eyelinersController);
    c.Ref(t, cls, "_lipstickController", t._lipstickController);
    c.Ref(t, cls, "_glossController", t._glossController);
    c.Ref(t, cls, "_eyelinersGlitterController", t._eyelinersGlitterController);
    c.Ref(t, cls, "_pickListButtonsScroll", t._pickListButtonsScroll);
    c.DefaultClip(t, cls, "_pickUpAnimation", t._pickUpAnimation);
    c.DefaultClip(t, cls, "_pickDownAnimation", t._pickDownAnimation);
}

// What each palette's lists must hold, by its class.
template <class Palette>
struct PaletteLists;
template <>
struct PaletteLists<game::BlushController> {
    using Entry = game::BlushNumber;
    static constexpr const char* kEntryName = "BlushNumber";
    static constexpr const char* kEntries = "_blushes";
    static const auto& Entries(const game::BlushController& p) { return p._blushes; }
};
template <>
struct PaletteLists<game::EyelashesController> {
    using Entry = game::EyelashesNumber;
    static constexpr const char* kEntryName = "EyelashesNumber";
    static constexpr const char* kEntries = "_eyelashes";
    static const auto& Entries(const game::EyelashesController& p) { return p._eyelashes; }
};
template <>
struct PaletteLists<game::EyelinersController> {
    using Entry = game::EyelinersNumber;
    static constexpr const char* kEntryName = "EyelinersNumber";
    static constexpr const char* kEntries = "_eyeliners";
    static const auto& Entries(const game::EyelinersController& p) { return p._eyeliners; }
};
template <>
struct PaletteLists<game::EyelinersGlitterController> {
    using Entry = game::EyelinersGlitterNumber;
    static constexpr const char* kEntryName = "EyelinersGlitterNumber";
    static constexpr const char* kEntries = "_eyeliners";
    static const auto& Entries(const game::EyelinersGlitterController& p) { return p._eyeliners; }
};
template <>
struct PaletteLists<game::FardsController> {
    using Entry = game::FardNumber;
    static constexpr const char* kEntryName = "FardNumber";
    static constexpr const char* kEntries = "_fards";
    static const auto& Entries(const game::FardsController& p) { return p._fards; }
};
template <>
struct PaletteLists<game::LipstickController> {
    using Entry = game::LipstickNumber;
    static constexpr const char* kEntryName = "LipstickNumber";
    static constexpr const char* kEntries = "_lipstick";
    static const auto& Entries(const game::LipstickController& p) { return p._lipstick; }
};

template <class Palette>
bool CheckPalette(Checker& c, const engine::Component& component) {
    const auto* p = dynamic_cast<const Palette*>(&component);
    if (p == nullptr) {
        return false;
    }
    using L = PaletteLists<Palette>;
    const game::PaletteRules& rules = p->Rules();
    const std::string_view cls = rules.className;
    // ButtonFields() hands out the fields for assembly; reading them is all
    // the check does.
    const std::vector<engine::Button**> buttons = const_cast<Palette*>(p)->ButtonFields();
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        c.Ref(*p, cls, "colour button " + std::to_string(i + 1), *buttons[i]);
    }
    const std::size_t n = buttons.size();
    if (c.Ref(*p, cls, "_movingBrush", p->Tool())) {
        if (const engine::Animation* animation =
                c.AnimationOn(*p, cls, "_movingBrush", &p->Tool()->gameObject())) {
            c.Clip(*p, cls, "_movingBrush", animation, rules.selectClip);
        }
    }
    c.Ref(*p, cls, "_soundManager", p->_soundManager);
    if (c.Ref(*p, cls, "_makeupSalonManager", p->_makeupSalonManager)) {
        const auto& used = (p->_makeupSalonManager->*rules.usedEntries)();
        c.Count(*p, cls, "the salon's used-entry list of the category", used.size(), n);
    }
    if (c.Count(*p, cls, L::kEntries, L::Entries(*p).size(), n)) {
        c.template AllCarry<typename L::Entry>(*p, cls, L::kEntries, L::Entries(*p), L::kEntryName);
    }
    if (c.Count(*p, cls, "_usingObjectShade", p->_usingObjectShade.size(), n)) {
        c.AllSet(*p, cls, "_usingObjectShade", p->_usingObjectShade);
    }
    switch (rules.effect) {
        case game::PaletteEffect::EveryFourth:
            if constexpr (requires { p->particleSystem.size(); }) {
                c.Count(*p, cls, "particleSystem", p->particleSystem.size(), 4, true);
            }
            break;
        case game::PaletteEffect::PerButton:
            if constexpr (requires { p->particleSystem.size(); }) {
                if (c.Count(*p, cls, "particleSystem", p->particleSystem.size(), n)) {
                    c.AllSet(*p, cls, "particleSystem", p->particleSystem);
                }
            }
            break;
        default:
            break;
    }
    return true;
}

void CheckEntry(Checker& c, const game::LockableItem& item, std::string_view cls) {
    if (item._type == game::TypeItemUnlocked::Video) {
        c.Ref(item, cls, "_statusItem", item._statusItem);
    }
}

}  // namespace

void CheckSalon(Checker& c, const engine::Scene& /*scene*/, const engine::Component& component) {
    if (const auto* s = dynamic_cast<const Salon*>(&component)) {
        CheckSalonState(c, *s);
    } else if (const auto* t = dynamic_cast<const Table*>(&component)) {
        CheckTable(c, *t);
    } else if (CheckPalette<game::BlushController>(c, component) ||
               CheckPalette<game::EyelashesController>(c, component) ||
               CheckPalette<game::EyelinersController>(c, component) ||
               CheckPalette<game::EyelinersGlitterController>(c, component) ||
               CheckPalette<game::FardsController>(c, component) ||
               CheckPalette<game::LipstickController>(c, component)) {
    } else if (const auto* g = dynamic_cast<const game::GlossController*>(&component)) {
        c.Ref(*g, "GlossController", "_movingBrush", g->_movingBrush);
    } else if (const auto* e = dynamic_cast<const game::ColourEntry*>(&component)) {
        CheckEntry(c, *e, "colour entry");
    } else if (const auto* m = dynamic_cast<const game::SoundManager*>(&component)) {
        c.Ref(*m, "SoundManager", "_buttonsSoundDataBase", m->_buttonsSoundDataBase);
        c.Ref(*m, "SoundManager", "_audio", m->_audio);
        c.Ref(*m, "SoundManager", "_music", m->_music);
    } else if (const auto* b = dynamic_cast<const game::SoundButton*>(&component)) {
        c.Ref(*b, "SoundButton", "_soundManager", b->_soundManager);
        c.Ref(*b, "SoundButton", "_noSoundBar", b->_noSoundBar);
    }
}

}  // namespace content::check
