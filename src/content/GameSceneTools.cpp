// The drag tools: the makeup brush (its tip changes with the palette that
// arms it) and the lipstick, each at its rest place beside
// the girl. Their parents sit at the world origin, unturned and unscaled,
// because blush and skin-tone layers paint at the tool's local position.
#include "art/ArtUi.h"
#include "content/GameSceneParts.h"
#include "painting/BrushSound.h"
#include "painting/MovingBrush.h"
#include "painting/MovingLipstick.h"
#include "palettes/Palettes.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/Fields.h"
#include "platform/world/ParticleSystem.h"
#include "platform/world/PointerArea.h"
#include "platform/world/SpriteRenderer.h"
#include "sound/SoundManager.h"

namespace content {

namespace {

// The width a finger grabs a tool by (a touch target, 133 canvas pixels,
// and a little more), wider than the tool's picture.
constexpr float kToolGrip = 1.4f;

// World position of a canvas pixel.
engine::Vec3 CanvasToWorld(float x, float y) {
    return {(x - 540) / 100.0f, (y - 960) / 100.0f, 0};
}

// A trail of sparkles that flows while the tool is dragged.
engine::ParticleSystem& Trail(GameSceneBuild& b, std::string name, engine::GameObject& tool,
                              engine::Color colour) {
    return Sparkle(b.scene, std::move(name), &tool, {0, 0, 0}, colour, 6, b.particles.twinkle,
                   sparkle::kToolTrail);
}

// The brush palettes, in the paint rows' order: each shows its own tip.
std::vector<const game::ColourRow*> BrushPalettes() {
    std::vector<const game::ColourRow*> rows;
    for (const game::PaintRow& paint : game::kPaintLayers) {
        const game::ColourRow* colours = game::ColoursOf(paint.category);
        if (colours != nullptr && colours->tool == game::PaletteTool::Brush) {
            rows.push_back(colours);
        }
    }
    return rows;
}

// A select clip: shows one tip, hides the others and gives the tool a wiggle.
std::shared_ptr<engine::AnimationClip> SelectClip(const game::ColourRow& tip) {
    using P = engine::AnimatedProperty;
    std::vector<Track> tracks;
    for (const game::ColourRow* row : BrushPalettes()) {
        const float shown = row == &tip ? 1.0f : 0.0f;
        tracks.push_back({std::string(row->tip), P::Active, Step(shown, shown, 0, 0.4f)});
    }
    tracks.push_back({"", P::Rotation, {{0, 0}, {0.1f, 14}, {0.22f, -9}, {0.32f, 4}, {0.4f, 0}}});
    return MakeClip(std::string(tip.selectClip), 0.4f, std::move(tracks));
}

std::shared_ptr<engine::AnimationClip> Wiggle(std::string_view name) {
    return MakeClip(std::string(name), 0.4f,
                    {{"",
                      engine::AnimatedProperty::Rotation,
                      {{0, 0}, {0.1f, 14}, {0.22f, -9}, {0.32f, 4}, {0.4f, 0}}}});
}

}  // namespace

void BuildTools(GameSceneBuild& b) {
    engine::Scene& scene = b.scene;
    engine::GameObject* section = b.gameSection;
    const float ppu = 100.0f;

    // The brush: its tip is the point that paints.
    engine::GameObject& brush = scene.CreateObject("MovingBrush", section);
    const engine::Vec3 brushRest = CanvasToWorld(78, 1010);
    brush.transform().SetLocalPosition(brushRest);
    WorldSprite(scene, "Handle", &brush, {0, -150 / ppu, 0},
                b.art.Sprite(b.art.File(kBrushHandleFile), 80, 300, "brush handle"), order::kTools);
    const std::vector<const game::ColourRow*> palettes = BrushPalettes();
    for (const game::ColourRow* row : palettes) {
        const std::string name(row->tip);
        engine::GameObject& tip = WorldSprite(
            scene, name, &brush, {0, -45 / ppu, 0},
            b.art.Sprite(b.art.File(BrushTipFile(row->category)), 80, 90, name), order::kTools + 1);
        tip.SetActive(row == palettes.front());
    }
    // The colour picked, on the tip.
    engine::GameObject& dab = WorldSprite(
        scene, "TipColour", &brush, {0, -45 / ppu, 0},
        b.art.Sprite(b.art.File("tools/brush-dab.svg"), 80, 90, "tip colour"), order::kTools + 2);
    dab.SetActive(false);
    auto& brushArea = brush.AddComponent<engine::PointerArea>();
    brushArea.SetOffset({0, -1.4f});
    brushArea.SetSize({kToolGrip, 2.9f});
    // Each brush palette's select clip shows its own tip.
    std::vector<std::shared_ptr<engine::AnimationClip>> brushClips;
    for (const game::ColourRow* row : palettes) {
        brushClips.push_back(SelectClip(*row));
    }
    brushClips.push_back(Wiggle(game::BrushTool::kCannotPaintClip));
    AddAnimation(brush, std::move(brushClips));
    b.brush = &brush.AddComponent<game::MovingBrush>();
    b.brush->_distance = 11;
    b.brush->_originalPosition = brushRest;
    engine::Wire(*b.brush, &game::MovingBrush::_eyes, b.eyes);
    engine::Wire(*b.brush, &game::MovingBrush::_particleSystem,
                 &Trail(b, "ParticleSystem", brush, Rgb(0xffffff)));
    engine::Wire(*b.brush, &game::MovingBrush::_tipColour,
                 dab.GetComponent<engine::SpriteRenderer>());
    engine::Wire(*b.brush, &game::MovingBrush::_soundManager, b.sound);
    engine::Wire(*b.brush, &game::MovingBrush::_makeupSalonManager, b.salon);

    // The lipstick.
    engine::GameObject& stick = scene.CreateObject("MovingLipstick", section);
    const engine::Vec3 stickRest = CanvasToWorld(70, 690);
    stick.transform().SetLocalPosition(stickRest);
    WorldSprite(scene, "Stick", &stick, {0, -120 / ppu, 0},
                b.art.Sprite(b.art.File(kLipstickFile), 80, 240, "lipstick"), order::kTools);
    engine::GameObject& bullet =
        WorldSprite(scene, "TipColour", &stick, {0, -120 / ppu, 0},
                    b.art.Sprite(b.art.File("tools/lipstick-colour.svg"), 80, 240, "tip colour"),
                    order::kTools + 1);
    bullet.SetActive(false);
    auto& stickArea = stick.AddComponent<engine::PointerArea>();
    stickArea.SetOffset({0, -1.2f});
    stickArea.SetSize({kToolGrip, 2.5f});
    std::vector<std::shared_ptr<engine::AnimationClip>> stickClips;
    for (const game::ColourRow& row : game::kColours) {
        if (row.tool == game::PaletteTool::Lipstick) {
            stickClips.push_back(Wiggle(row.selectClip));
        }
    }
    stickClips.push_back(Wiggle(game::BrushTool::kCannotPaintClip));
    AddAnimation(stick, std::move(stickClips));
    b.lipstick = &stick.AddComponent<game::MovingLipstick>();
    b.lipstick->_distance = 11;
    b.lipstick->_originalPosition = stickRest;
    engine::Wire(*b.lipstick, &game::MovingLipstick::_particleSystem,
                 &Trail(b, "ParticleSystem", stick, Rgb(0xffd6e8)));
    engine::Wire(*b.lipstick, &game::MovingLipstick::_tipColour,
                 bullet.GetComponent<engine::SpriteRenderer>());
    engine::Wire(*b.lipstick, &game::MovingLipstick::_soundManager, b.sound);
    engine::Wire(*b.lipstick, &game::MovingLipstick::_makeupSalonManager, b.salon);

    // The swish while either tool paints, on a source of its own beside the
    // sound manager's.
    engine::GameObject& swish = scene.CreateObject("BrushSound", &b.sound->gameObject());
    auto& swishSource = swish.AddComponent<engine::AudioSource>();
    swishSource.SetClip(
        engine::AudioClip::Load(b.assets / "sounds" / "brush.ogg", scene.engine().log()));
    swishSource.SetLoop(true);
    swishSource.SetListed(false);
    auto& brushSound = swish.AddComponent<game::BrushSound>();
    engine::Wire(brushSound, &game::BrushSound::_tools, {b.brush, b.lipstick});
    engine::Wire(brushSound, &game::BrushSound::_source, &swishSource);
    engine::Wire(brushSound, &game::BrushSound::_effects, b.sound->_audio);
    brushSound._volume = 0.35f;

    // The gloss is painted with the same brush, which its controller arms.
    b.gloss = &scene.CreateObject("GlossController", section).AddComponent<game::GlossController>();
    engine::Wire(*b.gloss, &game::GlossController::_movingBrush, b.brush);
}

}  // namespace content
