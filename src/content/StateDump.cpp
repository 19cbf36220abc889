#include "content/StateDump.h"

#include <charconv>
#include <nlohmann/json.hpp>
#include <string_view>
#include <typeinfo>
#include <variant>

#include "platform/audio/AudioMixer.h"
#include "platform/core/AtomicFile.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Engine.h"
#include "platform/core/Fields.h"
#include "platform/device/Application.h"
#include "platform/ui/Animation.h"
#include "platform/ui/UI.h"
#include "platform/world/SpriteRenderer.h"
#include "shell/ExitAndRatePanels.h"

namespace content {

namespace {

using Json = nlohmann::ordered_json;

// The values a behaviour's declaration shows (its fields(), beside its
// class), in their order, under the names the game gives them.
class ShownJson final : public engine::FieldShow {
  public:
    explicit ShownJson(Json& entry) : entry_(entry) {}
    void Put(std::string_view key, engine::ShownValue value) override {
        std::visit([&](auto v) { entry_[std::string(key)] = Json(v); }, value);
    }

  private:
    Json& entry_;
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
        // A class that serves several categories is named by its row
        // ("BlushNumber"); one that declares nothing by its own type.
        const engine::FieldTable* fields = b->fields();
        Json entry = Json::object();
        entry["class"] =
            fields != nullptr ? fields->ClassName(*b) : engine::ShortTypeName(typeid(*b));
        entry["enabled"] = b->enabled();
        if (fields != nullptr) {
            ShownJson shown(entry);
            fields->Show(*b, shown);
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
