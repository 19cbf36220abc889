#include "content/StateDump.h"

#include <cxxabi.h>

#include <charconv>
#include <cstdlib>
#include <memory>
#include <nlohmann/json.hpp>
#include <string_view>
#include <typeinfo>

#include "accessories/AccessorySwapper.h"
#include "navigation/FramesChanging.h"
#include "navigation/MenuButtons.h"
#include "navigation/PickListButtonsScroll.h"
#include "navigation/SwipeTableElements.h"
#include "navigation/TableButtonsManager.h"
#include "painting/BrushTool.h"
#include "painting/PaintLayer.h"
#include "platform/audio/AudioMixer.h"
#include "platform/core/AtomicFile.h"
#include "platform/core/Engine.h"
#include "platform/device/Application.h"
#include "platform/ui/Animation.h"
#include "platform/ui/UI.h"
#include "platform/world/SpriteRenderer.h"
#include "platform/world/Texture.h"
#include "salon/ColourEntry.h"
#include "salon/LockableItem.h"
#include "salon/MakeupSalonManager.h"
#include "salon/SkinToneNumber.h"
#include "shell/ExitAndRatePanels.h"

namespace content {

namespace {

using Json = nlohmann::ordered_json;

// ---- The game's properties, by class ---------------------------------------
//
// One row per class whose state a dump shows; every row whose class a
// behaviour is (or derives from) adds its properties, under the names the
// game gives them (for the classes that serve several categories, the names
// their category rows give). A new game class gets a function and a row; a
// new category needs nothing here.

void Salon(const game::MakeupSalonManager& m, Json& j) {
    for (const game::CategoryRow& row : game::kCategories) {
        j[std::string(row.changingFlag)] = m.IsChanging(row.category);
    }
    j["StoneTutorial"] = m.StoneTutorial();
}

// A colour entry's two flags, under its palette's names.
void Entry(const game::ColourEntry& e, Json& j) {
    j[std::string(e.Row().changingThisFlag)] = e.IsChangingThis();
    j[std::string(e.Row().usedThisFlag)] = e.UsedThis();
}

void SkinTone(const game::SkinToneNumber& e, Json& j) {
    j["IsChangingThisSkintone"] = e.IsChangingThisSkintone();
}

// Colour entries, accessory swappers and sparkle items.
void Lockable(const game::LockableItem& item, Json& j) {
    j["VideoLocked"] = item.VideoLocked();
}

// How much of the layer shows: its texels with any alpha (null before the
// layer has started and made its texture).
void PaintTexels(const game::PaintLayer& layer, Json& j) {
    const engine::Texture* texture = layer.CurrentTexture();
    if (texture == nullptr) {
        j["VisibleTexels"] = nullptr;
        return;
    }
    std::size_t visible = 0;
    for (const engine::Color32& texel : texture->pixels32()) {
        visible += texel.a > 0 ? 1 : 0;
    }
    j["VisibleTexels"] = visible;
}

void Tool(const game::BrushTool& tool, Json& j) {
    j["ActivateBrush"] = tool.ActivateBrush();
    j["IsUsingBrush"] = tool.IsUsingBrush();
}

void Table(const game::TableButtonsManager& t, Json& j) {
    for (std::size_t i = 0; i < game::kBrushCount; ++i) {
        j[std::string(game::kBrushes[i].flagName)] = t._brushUp[i];
    }
}

void Menu(const game::MenuButtons& m, Json& j) {
    j["_openMenu"] = m._openMenu;
    j["_clicked"] = m._clicked;
}

void PickListPages(const game::PickListButtonsScroll& p, Json& j) {
    j["PageNumber"] = p.PageNumber();
}

// The page navigator: the page, whether play has begun, and whether a swipe
// may change the page now (its switch arming).
void Navigator(const game::SwipeTableElements& n, Json& j) {
    j["Page"] = n.Page();
    j["GameStarted"] = n.GameStarted();
    j["_switchPage"] = n._switchPage;
    j["Frame"] = n.Frame();
}

void Frames(const game::FramesChanging& f, Json& j) {
    j["_frameNumber"] = f._frameNumber;
    j["ChangeFrames"] = f.ChangeFrames();
}

using Row = void (*)(const engine::Behaviour&, Json&);

template <class T, void (*Write)(const T&, Json&)>
void RowOf(const engine::Behaviour& b, Json& j) {
    if (const auto* t = dynamic_cast<const T*>(&b)) {
        Write(*t, j);
    }
}

constexpr Row kRows[] = {
    RowOf<game::MakeupSalonManager, Salon>,
    RowOf<game::ColourEntry, Entry>,
    RowOf<game::SkinToneNumber, SkinTone>,
    RowOf<game::LockableItem, Lockable>,
    RowOf<game::PaintLayer, PaintTexels>,
    RowOf<game::BrushTool, Tool>,
    RowOf<game::TableButtonsManager, Table>,
    RowOf<game::MenuButtons, Menu>,
    RowOf<game::PickListButtonsScroll, PickListPages>,
    RowOf<game::SwipeTableElements, Navigator>,
    RowOf<game::FramesChanging, Frames>,
};

// ---- The scene -------------------------------------------------------------

// A float as the shortest decimal that reads back as it (0.1f gives 0.1,
// not 0.100000001490116).
double Tidy(float v) {
    char buf[32];
    const auto r = std::to_chars(buf, buf + sizeof buf, v);
    double out = v;
    std::from_chars(buf, r.ptr, out);
    return out;
}

// The class's own name, without namespaces or its bases' template
// arguments ("game::MenuButtons" gives "MenuButtons"); a class that serves
// several categories is named by its row ("BlushNumber").
std::string ClassName(const engine::Behaviour& b) {
    if (const auto* named = dynamic_cast<const game::NamedByRow*>(&b)) {
        return std::string(named->ClassName());
    }
    const char* mangled = typeid(b).name();
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> full(
        abi::__cxa_demangle(mangled, nullptr, nullptr, &status), &std::free);
    const std::string_view name = status == 0 && full ? full.get() : mangled;
    std::size_t start = 0;
    int depth = 0;
    for (std::size_t i = 0; i + 1 < name.size(); ++i) {
        if (name[i] == '<') {
            ++depth;
        } else if (name[i] == '>') {
            --depth;
        } else if (depth == 0 && name[i] == ':' && name[i + 1] == ':') {
            start = i + 2;
        }
    }
    return std::string(name.substr(start));
}

Json SpriteName(const engine::GameObject& obj) {
    const engine::Sprite* sprite = nullptr;
    if (const auto* r = obj.GetComponent<engine::SpriteRenderer>()) {
        sprite = r->sprite().get();
    } else if (const auto* image = obj.GetComponent<engine::Image>()) {
        sprite = image->sprite().get();
    }
    return sprite != nullptr ? Json(sprite->name()) : Json(nullptr);
}

// The exit and rate panels on the salon state's object are that object's
// share of the shell: the dump shows the object as the game's scene knows
// it, one MakeupSalonManager, so they are left out.
bool ShownWithItsObject(const engine::Behaviour& b) {
    return dynamic_cast<const game::ExitAndRatePanels*>(&b) != nullptr;
}

Json Behaviours(const engine::GameObject& obj) {
    Json list = Json::array();
    for (const engine::Behaviour* b : obj.GetComponents<engine::Behaviour>()) {
        if (ShownWithItsObject(*b)) {
            continue;
        }
        Json entry = Json::object();
        entry["class"] = ClassName(*b);
        entry["enabled"] = b->enabled();
        for (const Row row : kRows) {
            row(*b, entry);
        }
        list.push_back(std::move(entry));
    }
    return list;
}

}  // namespace

std::string StateDump::Take() {
    Json root = Json::object();
    engine::Scene* scene = engine_.scene();
    root["scene"] = scene != nullptr ? Json(scene->name()) : Json(nullptr);
    root["frame"] = engine_.time().frameCount();
    root["time"] = engine_.time().time();

    Json objects = Json::array();
    Json clips = Json::array();
    std::unordered_map<const engine::Animation*, std::size_t> seen;
    if (scene != nullptr) {
        for (const auto& owned : scene->objects()) {
            const engine::GameObject& obj = *owned;
            if (obj.destroyed()) {
                continue;
            }
            const engine::Vec3 p = obj.transform().position();
            Json o = Json::object();
            o["path"] = obj.Path();
            o["active"] = obj.activeInHierarchy();
            o["activeSelf"] = obj.activeSelf();
            o["position"] = Json::array({Tidy(p.x), Tidy(p.y), Tidy(p.z)});
            o["sprite"] = SpriteName(obj);
            o["behaviours"] = Behaviours(obj);
            objects.push_back(std::move(o));

            for (const engine::Animation* anim : obj.GetComponents<engine::Animation>()) {
                const std::vector<std::string>& history = anim->history();
                std::size_t from = 0;
                if (const auto it = clipsSeen_.find(anim); it != clipsSeen_.end()) {
                    // A shorter history is another component at a freed
                    // address, or a cleared one: all of it is new.
                    from = it->second <= history.size() ? it->second : 0;
                }
                for (std::size_t i = from; i < history.size(); ++i) {
                    clips.push_back(Json{{"object", obj.Path()}, {"clip", history[i]}});
                }
                seen[anim] = history.size();
            }
        }
    }
    // Components gone since the last dump are forgotten with it.
    clipsSeen_ = std::move(seen);
    root["objects"] = std::move(objects);

    Json sounds = Json::array();
    if (auto* mixer = engine_.services().Get<engine::AudioMixer>()) {
        for (std::string& clip : mixer->TakePlayedClips()) {
            sounds.push_back(std::move(clip));
        }
    }
    root["sounds"] = std::move(sounds);
    root["clips"] = std::move(clips);
    // The grown-ups gate's question while it is shown, so that a scripted run
    // can pick the right choice ("GrownUpsGate/Choice1" to "Choice6").
    if (auto* app = engine_.services().Get<engine::Application>();
        app != nullptr && app->grownUpsGate().shown()) {
        const engine::GateQuestion& q = app->grownUpsGate().question();
        Json choices = Json::array();
        for (std::size_t i = 0; i < q.choices.size(); ++i) {
            choices.push_back(Json{{"object", "GrownUpsGate/Choice" + std::to_string(i + 1)},
                                   {"value", q.choices[i]}});
        }
        root["grownUpsGate"] =
            Json{{"question", q.digits()}, {"words", q.words()}, {"choices", std::move(choices)}};
    }
    // Names are the scene's own; a byte that is not UTF-8 is written as U+FFFD
    // rather than making the whole dump fail.
    return root.dump(2, ' ', false, Json::error_handler_t::replace) + "\n";
}

bool StateDump::WriteFile(const std::filesystem::path& file, std::string_view tempPrefix,
                          std::string& error) {
    const std::string text = Take();
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
    return engine::AtomicFile::Replace(file, {bytes, text.size()}, 0644, tempPrefix, error);
}

}  // namespace content
