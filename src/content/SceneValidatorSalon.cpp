// Scene checks of the salon core, the palettes, the sound and the ads.
#include <array>
#include <string>

#include "content/SceneValidatorCheck.h"
#include "navigation/PickListButtonsScroll.h"
#include "navigation/TableButtonsManager.h"
#include "palettes/Palettes.h"
#include "platform/ui/UI.h"
#include "platform/world/BoxCollider2D.h"
#include "salon/ColourEntry.h"
#include "salon/MakeupSalonManager.h"
#include "sound/SoundButton.h"
#include "sound/SoundManager.h"

namespace content::check {

namespace {

using Salon = game::MakeupSalonManager;
using Table = game::TableButtonsManager;

// Driven by the category table: an empty field name in a row means the category has no such panel,
// region or list, and the row is skipped. The row's category is also the index into the manager's
// arrays, so table and arrays must agree.
void CheckSalonState(Checker& c, const Salon& s) {
    constexpr std::string_view cls = "MakeupSalonManager";
    for (const game::CategoryRow& row : game::kCategories) {
        if (row.panelField.empty()) {
            continue;
        }
        const std::string field(row.panelField);
        const engine::GameObject* panel = s._pickButtons[row.category];
        // A panel that plays a clip needs an animation component with a default clip; AnimationOn
        // gives null when there is none, and the clip check is then left out. Other panels only
        // have to be set.
        if (row.playsPanelClip) {
            if (const engine::Animation* animation = c.AnimationOn(s, cls, field, panel)) {
                c.DefaultClip(s, cls, field, animation);
            }
        } else {
            c.Ref(s, cls, field, panel);
        }
    }
    // The painted regions: tagged with the name their layers look for.
    for (const game::CategoryRow& row : game::kCategories) {
        if (row.regionField.empty()) {
            continue;
        }
        const std::string field(row.regionField);
        const engine::BoxCollider2D* region = s._regionColliders[row.category];
        // Ref must come first: the && stops at an unset region before its tag is read. A wrong tag
        // is reported on the region's own object, where it has to be changed, not on the manager.
        if (c.Ref(s, cls, field, region) && region->tag() != row.regionTag) {
            c.Fault(region->gameObject(), "the face region " + field + " is tagged \"" +
                                              region->tag() + "\", \"" +
                                              std::string(row.regionTag) + "\" expected");
        }
    }
    c.AllSet(s, cls, "_shadeObject", s._shadeObject);
    for (const game::CategoryRow& row : game::kCategories) {
        // Looks at what each element carries, not at how many there are; the length is compared in
        // CheckPalette, where the number of buttons is known.
        if (!row.usedField.empty()) {
            c.AllCarry<game::ColourEntry>(s, cls, std::string(row.usedField),
                                          s.UsedEntries(row.category), "colour entry");
        }
    }
}

// Checks the button table in two passes over the categories. Every category must have a button,
// while a palette is demanded only where the row names a palette field.
void CheckTable(Checker& c, const Table& t) {
    constexpr std::string_view cls = "TableButtonsManager";
    c.Ref(t, cls, "_makeupSalonManager", t._makeupSalonManager);
    c.Ref(t, cls, "_soundManager", t._soundManager);
    for (const game::CategoryRow& row : game::kCategories) {
        const std::string field(row.buttonField);
        const engine::Button* button = t._categoryButtons[row.category];
        // An unset button is already reported by Ref; going on would dereference it to reach its
        // object.
        if (!c.Ref(t, cls, field, button)) {
            continue;
        }
        const engine::Animation* animation = c.AnimationOn(t, cls, field, &button->gameObject());
        // Brush rows are matched by the button they belong to, so a button with no brush row needs
        // no up or down clip, and one with several rows needs the clips of each.
        for (const game::BrushRow& brush : game::kBrushes) {
            if (brush.button == row.category && animation != nullptr) {
                c.Clip(t, cls, field, animation, brush.upClip);
                c.Clip(t, cls, field, animation, brush.downClip);
            }
        }
    }
    for (const game::CategoryRow& row : game::kCategories) {
        if (!row.paletteField.empty()) {
            c.Ref(t, cls, std::string(row.paletteField), t._palettes[row.category]);
        }
    }
    c.Ref(t, cls, "_glossController", t._glossController);
    c.Ref(t, cls, "_pickListButtonsScroll", t._pickListButtonsScroll);
    c.DefaultClip(t, cls, "_pickUpAnimation", t._pickUpAnimation);
    c.DefaultClip(t, cls, "_pickDownAnimation", t._pickDownAnimation);
}

// Measures a palette's parallel lists against its number of colour buttons, since one index is
// meant to serve them all. With 12 buttons, the salon's used-entry list, the entries and the
// shades must each hold 12 elements.
void CheckPalette(Checker& c, const game::ColourPalette& p) {
    const game::ColourRow& row = p.Row();
    const std::string_view cls = row.paletteClass;
    // Buttons are numbered from 1 in the messages, while list elements below are numbered from 0.
    for (std::size_t i = 0; i < p._colourButtons.size(); ++i) {
        c.Ref(p, cls, "colour button " + std::to_string(i + 1), p._colourButtons[i]);
    }
    const std::size_t n = p._colourButtons.size();
    // The select clip is sought on the tool's own object, so each tool must hold the clips of
    // every palette that uses it.
    if (c.Ref(p, cls, "_movingBrush", p.Tool())) {
        if (const engine::Animation* animation =
                c.AnimationOn(p, cls, "_movingBrush", &p.Tool()->gameObject())) {
            c.Clip(p, cls, "_movingBrush", animation, row.selectClip);
        }
    }
    c.Ref(p, cls, "_soundManager", p._soundManager);
    // The used-entry list is reached through the manager, so it can be read only once the manager
    // is known to be set.
    if (c.Ref(p, cls, "_makeupSalonManager", p._makeupSalonManager)) {
        const auto& used = p._makeupSalonManager->UsedEntries(p.category());
        c.Count(p, cls, "the salon's used-entry list of the category", used.size(), n);
    }
    // Elements are examined only when the length is right, so a list of the wrong size gives one
    // fault about its length and none about its elements.
    if (c.Count(p, cls, std::string(row.entriesField), p._entries.size(), n)) {
        for (std::size_t i = 0; i < p._entries.size(); ++i) {
            const engine::GameObject* object = p._entries[i];
            const game::ColourEntry* entry =
                object != nullptr ? object->GetComponent<game::ColourEntry>() : nullptr;
            // The unset object has to be tested first: it also leaves `entry` null, and the next
            // branch calls Path() on the object. That branch treats an entry of another category
            // like a missing one, so a blush entry in a lipstick list would be reported.
            if (object == nullptr) {
                c.Fault(p, cls,
                        std::string(row.entriesField) + " element " + std::to_string(i) +
                            " is not set");
            } else if (entry == nullptr || entry->category() != p.category()) {
                c.Fault(p, cls,
                        std::string(row.entriesField) + " element " + std::to_string(i) + " (" +
                            object->Path() + ") carries no " + std::string(row.entryClass));
            }
        }
    }
    if (c.Count(p, cls, "_usingObjectShade", p._usingObjectShade.size(), n)) {
        c.AllSet(p, cls, "_usingObjectShade", p._usingObjectShade);
    }
    // The effect decides how many particle systems are needed. With 12 buttons, PerButton wants
    // exactly 12, Single exactly 1, and EveryFourth accepts 4 or more and looks at the length
    // alone. None leaves the list unread.
    switch (row.effect) {
        case game::PaletteEffect::EveryFourth:
            c.Count(p, cls, "particleSystem", p.particleSystem.size(), 4, true);
            break;
        case game::PaletteEffect::Single:
            if (c.Count(p, cls, "particleSystem", p.particleSystem.size(), 1)) {
                c.AllSet(p, cls, "particleSystem", p.particleSystem);
            }
            break;
        case game::PaletteEffect::PerButton:
            if (c.Count(p, cls, "particleSystem", p.particleSystem.size(), n)) {
                c.AllSet(p, cls, "particleSystem", p.particleSystem);
            }
            break;
        case game::PaletteEffect::None:
            break;
    }
}

// Only an item of type Video must have its status item; the other types pass without one. The
// class name is handed in because the parameter is the general item type, while the fault should
// name the actual entry class.
void CheckEntry(Checker& c, const game::LockableItem& item, std::string_view cls) {
    if (item._type == game::TypeItemUnlocked::Video) {
        c.Ref(item, cls, "_statusItem", item._statusItem);
    }
}

}  // namespace

// Sorts one component to its checks by type; a type not named here passes without a fault. The
// larger behaviours have functions of their own, and those that only need references set are
// checked in place.
void CheckSalon(Checker& c, const engine::Scene& /*scene*/, const engine::Component& component) {
    if (const auto* s = dynamic_cast<const Salon*>(&component)) {
        CheckSalonState(c, *s);
    } else if (const auto* t = dynamic_cast<const Table*>(&component)) {
        CheckTable(c, *t);
    } else if (const auto* p = dynamic_cast<const game::ColourPalette*>(&component)) {
        CheckPalette(c, *p);
    } else if (const auto* g = dynamic_cast<const game::GlossController*>(&component)) {
        c.Ref(*g, "GlossController", "_movingBrush", g->_movingBrush);
    } else if (const auto* e = dynamic_cast<const game::ColourEntry*>(&component)) {
        CheckEntry(c, *e, e->ClassName());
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
