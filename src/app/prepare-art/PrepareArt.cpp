// salon-prepare-art: draws the page's art ahead of time. For each canvas
// height given, builds the game's scenes as the program would on a screen of
// that height (9:16), with librsvg, and writes every distinct picture they
// rasterise, once, as PNG files one after another in OUT/<height>.pack, with
// their index in OUT/<height>.json. The page decodes them in that order, so
// the pictures of the screens that show first come first: those of the
// intro's first frame, then those of the game scene's first frame (the start
// screen under the privacy card), then the others as the scenes made them.
// The index:
//   {"height": H, "scale": S,
//    "pictures": [["key", w, h, offset, length, [shown x, y, w, h]], ...]}
// (the key: PreparedPictures::Key; the shown part: Texture::shownRect).
//
//   salon-prepare-art OUT HEIGHT...
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/AppServices.h"
#include "app/Options.h"
#include "content/GameScene.h"
#include "content/IntroScene.h"
#include "platform/core/Engine.h"
#include "platform/headless/FrameStepper.h"
#include "platform/headless/HeadlessRenderer.h"
#include "platform/media/PngCodec.h"
#include "platform/media/PreparedPictures.h"
#include "platform/ui/DrawList.h"

namespace {

// Finds nothing, so that every picture is rasterised, and keeps each one
// the first time it is made.
class PackRecorder final : public engine::PreparedPictures {
  public:
    explicit PackRecorder(float scale) : scale_(scale) {}

    float PictureScale(float) override { return scale_; }
    std::shared_ptr<engine::Texture> Find(std::string_view, int, int, engine::Log&) override {
        return nullptr;
    }
    void Rasterised(std::string_view svg, int w, int h, const engine::Texture& picture) override {
        const std::string key = Key(svg, w, h);
        if (!keys_.insert(key).second) {
            return;
        }
        std::string error;
        auto png = engine::PngCodec::Encode(picture.ToPixelBuffer(), {}, error, 9);
        if (!png) {
            failed_ = "picture " + key + ": " + error;
            return;
        }
        byTexture_[&picture] = pictures_.size();
        pictures_.push_back({key, w, h, picture.shownRect(), std::move(*png)});
    }

    // The pictures a frame drew go before those not drawn yet.
    void Drawn(const engine::DrawList& frame) {
        for (const engine::DrawItem& item : frame.items) {
            const auto it = byTexture_.find(item.texture.get());
            if (it != byTexture_.end() && drawn_.insert(it->second).second) {
                order_.push_back(it->second);
            }
        }
    }

    const std::string& failed() const { return failed_; }

    bool Write(const std::filesystem::path& pack, const std::filesystem::path& index, int height) {
        std::vector<std::size_t> order = order_;
        for (std::size_t i = 0; i < pictures_.size(); ++i) {
            if (!drawn_.contains(i)) {
                order.push_back(i);
            }
        }
        std::ofstream bytes(pack, std::ios::binary | std::ios::trunc);
        nlohmann::json list = nlohmann::json::array();
        std::size_t offset = 0;
        for (const std::size_t i : order) {
            const Picture& p = pictures_[i];
            list.push_back({p.key,
                            p.w,
                            p.h,
                            offset,
                            p.png.size(),
                            {p.shown.x, p.shown.y, p.shown.w, p.shown.h}});
            bytes.write(reinterpret_cast<const char*>(p.png.data()),
                        static_cast<std::streamsize>(p.png.size()));
            offset += p.png.size();
        }
        bytes_ = offset;
        std::ofstream json(index, std::ios::trunc);
        json << nlohmann::json{{"height", height}, {"scale", scale_}, {"pictures", list}}.dump()
             << "\n";
        return bytes.good() && json.good();
    }
    std::size_t pictures() const { return pictures_.size(); }
    std::size_t drawnFirst() const { return order_.size(); }
    std::size_t bytes() const { return bytes_; }

  private:
    struct Picture {
        std::string key;
        int w, h;
        engine::RectInt shown;
        std::vector<std::uint8_t> png;
    };
    float scale_;
    std::set<std::string> keys_;
    std::vector<Picture> pictures_;
    std::map<const engine::Texture*, std::size_t> byTexture_;
    std::vector<std::size_t> order_;  // the pictures drawn, as first drawn
    std::set<std::size_t> drawn_;
    std::size_t bytes_ = 0;
    std::string failed_;
};

// The scenes the page builds, at one canvas height; false (said) on failure.
bool Prepare(const std::filesystem::path& out, int height) {
    app::Options options;
    options.headless = true;
    options.height = height;
    options.width = (height * engine::Screen::kCanvasWidth + engine::Screen::kCanvasHeight / 2) /
                    engine::Screen::kCanvasHeight;
    // Nothing of a player's is read or kept: the settings of a fresh game.
    const std::filesystem::path scratch = out / (".scratch-" + std::to_string(height));
    std::filesystem::remove_all(scratch);
    options.dataDir = (scratch / "data").string();
    options.picturesDir = (scratch / "pictures").string();
    options.language = "en";

    PackRecorder pack(height / static_cast<float>(engine::Screen::kCanvasHeight));
    {
        engine::Engine engine;
        engine.log().SetEchoes(std::vector<engine::Log::Echo>{{stderr, engine::LogLevel::Warning}});
        app::AppServices services(engine, options, 1);
        engine.services().Provide<engine::PreparedPictures>(&pack);
        engine::headless::HeadlessRenderer renderer(engine, options.width, options.height, true);
        const std::filesystem::path assets = content::DefaultAssetsFolder();
        engine.RegisterScene(content::kIntroSceneIndex, "Intro", [&assets](engine::Scene& scene) {
            content::BuildIntroScene(scene, assets);
        });
        content::GameSceneOptions game;
        game.assets = assets;
        engine.RegisterScene(content::kGameSceneIndex, "Game",
                             content::GameSceneBuilder(std::move(game), nullptr));
        engine.LoadScene(content::kIntroSceneIndex);
        engine.RunFrame(engine::headless::FrameStepper::kStep);
        pack.Drawn(renderer.lastDrawList());
        engine.LoadScene(content::kGameSceneIndex);
        engine.RunFrame(engine::headless::FrameStepper::kStep);
        pack.Drawn(renderer.lastDrawList());
        engine.UnloadScene();
    }
    std::filesystem::remove_all(scratch);
    if (!pack.failed().empty()) {
        std::fprintf(stderr, "salon-prepare-art: %s\n", pack.failed().c_str());
        return false;
    }
    const std::filesystem::path file = out / (std::to_string(height) + ".pack");
    if (!pack.Write(file, out / (std::to_string(height) + ".json"), height)) {
        std::fprintf(stderr, "salon-prepare-art: cannot write %s\n", file.c_str());
        return false;
    }
    std::printf("%s: %zu pictures (%zu drawn first), %zu bytes\n", file.c_str(), pack.pictures(),
                pack.drawnFirst(), pack.bytes());
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: salon-prepare-art OUT HEIGHT...\n");
        return 2;
    }
    const std::filesystem::path out = argv[1];
    std::error_code ec;
    std::filesystem::create_directories(out, ec);
    for (int i = 2; i < argc; ++i) {
        const int height = std::atoi(argv[i]);
        if (height < engine::Screen::kCanvasHeight / 2 ||
            height > engine::Screen::kCanvasHeight * 2) {
            std::fprintf(stderr, "salon-prepare-art: height %s is not between %d and %d\n", argv[i],
                         engine::Screen::kCanvasHeight / 2, engine::Screen::kCanvasHeight * 2);
            return 2;
        }
        if (!Prepare(out, height)) {
            return 1;
        }
    }
    return 0;
}
