// salon-prepare-art: draws the page's art ahead of time. For each canvas
// height given, builds the game's scenes as the program would on a screen of
// that height (9:16), with librsvg, and writes every distinct picture they
// rasterise, once, as PNG files one after another in OUT/<height>.pack, in
// the order the scenes ask for them, with their index in OUT/<height>.json:
//   {"height": H, "scale": S,
//    "pictures": [["key", w, h, offset, length, [shown x, y, w, h]], ...]}
// (the key: PreparedPictures::Key; the shown part: Texture::shownRect).
//
//   salon-prepare-art OUT HEIGHT...
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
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
        const auto png = engine::PngCodec::Encode(picture.ToPixelBuffer(), {}, error, 9);
        if (!png) {
            failed_ = "picture " + key + ": " + error;
            return;
        }
        const engine::RectInt shown = picture.shownRect();
        index_.push_back(
            {key, w, h, bytes_.size(), png->size(), {shown.x, shown.y, shown.w, shown.h}});
        bytes_.insert(bytes_.end(), png->begin(), png->end());
    }

    const std::string& failed() const { return failed_; }

    bool Write(const std::filesystem::path& pack, const std::filesystem::path& index,
               int height) const {
        std::ofstream bytes(pack, std::ios::binary | std::ios::trunc);
        bytes.write(reinterpret_cast<const char*>(bytes_.data()),
                    static_cast<std::streamsize>(bytes_.size()));
        std::ofstream json(index, std::ios::trunc);
        json << nlohmann::json{{"height", height}, {"scale", scale_}, {"pictures", index_}}.dump()
             << "\n";
        return bytes.good() && json.good();
    }
    std::size_t pictures() const { return index_.size(); }
    std::size_t bytes() const { return bytes_.size(); }

  private:
    float scale_;
    std::set<std::string> keys_;
    nlohmann::json index_ = nlohmann::json::array();
    std::vector<std::uint8_t> bytes_;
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
        engine::headless::HeadlessRenderer renderer(engine, options.width, options.height, false);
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
        engine.LoadScene(content::kGameSceneIndex);
        engine.RunFrame(engine::headless::FrameStepper::kStep);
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
    std::printf("%s: %zu pictures, %zu bytes\n", file.c_str(), pack.pictures(), pack.bytes());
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
