// The start screen and the shell around the salon: the stage with the play,
// more-games, rate, exit and grown-ups' info buttons, the intro video with
// its skip button, the loading bar, the privacy, rate, exit, more-games and
// grown-ups' info panels, the banner strip, and the objects that run them
// (StartGame, GrownUpsInfo, RestartGame), then the wiring of the page
// navigator and the table's photo, replay and back buttons.
#include <string>

#include "accessories/RemoveMakeup.h"
#include "art/ArtUi.h"
#include "content/GameSceneParts.h"
#include "navigation/BackButton.h"
#include "navigation/FotoButton.h"
#include "navigation/FramesChanging.h"
#include "navigation/MenuButtons.h"
#include "navigation/ReplayButton.h"
#include "navigation/RestartGame.h"
#include "navigation/SwipeTableElements.h"
#include "platform/core/Engine.h"
#include "platform/core/Fields.h"
#include "platform/media/VideoPlayer.h"
#include "platform/ui/UI.h"
#include "platform/world/ParticleSystem.h"
#include "platform/world/PointerCover.h"
#include "promo/ExtractFromWeb.h"
#include "promo/MoreGamesButton.h"
#include "salon/Edition.h"
#if SALON_ADS
#include "ads/RewardCard.h"
#endif
#include "salon/MakeupSalonManager.h"
#include "shell/BlinkParticleSystem.h"
#include "shell/ExitAndRatePanels.h"
#include "shell/GrownUpsInfo.h"
#include "shell/LoadingPanel.h"
#include "shell/RateButton.h"
#include "shell/RateGame.h"
#include "shell/RotateFlareHolder.h"
#include "shell/StartGame.h"
#include "sound/SoundManager.h"

namespace content {

namespace {

using P = engine::AnimatedProperty;
// Text colour for a card's title and body and for the version label, dark against the cards' pale
// 0xfff4fa fill. The word buttons don't use it; their labels are white.
const engine::Color kInk = Rgb(0x7a2c6e);
// The word buttons' fills: deep enough for their white words to read at
// 4.5 : 1 or more.
const engine::Color kStayFill = Rgb(0xb0124f);   // stay, play: deep pink
// The loading screen's title plate repeats this value as a literal, so a change here leaves the
// plate as it was.
const engine::Color kLeaveFill = Rgb(0x5e2bb0);  // leave, later: deep violet
const engine::Color kRateFill = Rgb(0x8f3a00);   // rate: deep orange
const engine::Color kLearnFill = Rgb(0x0a5f5f);  // learn more: deep teal

// Panels over the salon, in drawing order.
namespace layer {
// A higher number draws over a lower one. The banner strip at 12 lies over the side column (5) but
// under the start screen (30). Panels cover both, the intro video covers the panels, and the
// loading screen covers everything. A new layer has to be placed by what it must hide and what may
// hide it.
constexpr int kAds = 12, kStart = 30, kPanels = 40, kVideo = 45, kLoading = 50;
}

// A pill-shaped button with a picture and a word on it: the picture (one of
// ui/word-*.svg) says it to a child who cannot read yet.
struct WordButtonDef {
    // Taken already translated; the button shows it as it comes.
    std::string word = {};
    engine::Color fill = kStayFill;
    // Every caller has to give one: it goes into the path "ui/word-<picture>.svg" without a check
    // for an empty name, so "stay" loads ui/word-stay.svg.
    std::string_view picture = {};  // the file's name part
};
// Lays the picture and the label out from the button's height, so one routine serves every size.
// Positions inside the button count from its centre, with x growing to the right and y upwards.
engine::Button& WordButton(GameSceneBuild& b, std::string name, engine::GameObject* parent,
                           UiBox box, WordButtonDef def) {
    const engine::Color fill = def.fill;
    const std::string_view picture = def.picture;
    // The definition comes in by value, so its string can be moved on into the label instead of
    // being copied.
    std::string word = std::move(def.word);
    // The tile is drawn at whole-pixel size, so a fractional box would lose its fraction here
    // while the button itself kept it. The last argument of the tile, half the height, rounds the
    // ends into a pill.
    const int w = static_cast<int>(box.w), h = static_cast<int>(box.h);
    engine::Button& button =
        UiButton(b.scene, std::move(name), parent, box,
                 b.art.Sprite(TileSvg(w, h, fill, Rgb(0xffffff), h / 2), w, h, "word button"));
    // For a 320 by 130 button the picture is 65 on a side and its centre lies at -160 + 58.5 =
    // -101.5, which leaves 26 px between the pill's left end and the picture.
    const float side = box.h * 0.5f;
    const float pictureX = -box.w / 2 + box.h * 0.45f;
    // With its raycast target off, the picture lets a tap through to the button beneath it.
    UiImage(b.scene, "Picture", &button.gameObject(), {pictureX, 2, side, side},
            b.art.Sprite(b.art.File(std::string("ui/word-") + std::string(picture) + ".svg"),
                         static_cast<int>(side), static_cast<int>(side), picture))
        .SetRaycastTarget(false);
    // The label fills what the picture leaves: 6 px after the picture to 16 px before the right
    // end. On the 320 by 130 button that is -63 to 144, so a box 207 wide centred at 40.5, with a
    // font size of 46 (46.8 cut to a whole number). A longer word has to fit this width, not the
    // button's.
    const float labelLeft = pictureX + side / 2 + 6, labelRight = box.w / 2 - 16;
    UiLabel(b.scene, "Label", &button.gameObject(),
            {(labelLeft + labelRight) / 2, 4, labelRight - labelLeft, box.h - 10},
            {.text = std::move(word),
             .fontSize = static_cast<int>(box.h * 0.36f),
             .color = Rgb(0xffffff)});
    return button;
}

// A modal panel: the screen dimmed (and its touches held) under a card.
// With `textHeight` the text stands in a box that high right under the
// title; without, it fills the card's middle. The back key clicks the
// panel's back button (BackCloses); a panel without one keeps the key.
struct ModalDef {
    // Centre and size of the card in screen units, on a screen 1080 wide and 1920 high with its
    // origin at the bottom left.
    UiBox card;
    std::string title = {};
    std::string text = {};
    float textHeight = 0;
    int sorting = layer::kPanels;
};
// Gives back a hidden panel holding only the dimming, the card and any text; the caller adds the
// buttons and wires what shows it. The panel's own box is zero, so its children are placed in
// screen coordinates rather than relative to the card. That holds under the start panel too, since
// its box is also zero.
engine::GameObject& Modal(GameSceneBuild& b, std::string name, engine::GameObject* parent,
                          const ModalDef& def) {
    const UiBox card = def.card;
    const std::string &title = def.title, &text = def.text;
    const float textHeight = def.textHeight;
    engine::GameObject& panel = UiElement(b.scene, std::move(name), parent, {0, 0, 0, 0});
    // The panel sets its own order even as a child of the start screen; this lifts it from layer
    // 30 to 40, over the start screen's buttons.
    panel.GetComponent<engine::UIRect>()->SetSortingOrder(def.sorting);
    // BackCloses looks this component up on the panel, so it has to be in place before a back
    // button is named.
    panel.AddComponent<engine::PointerCover>();
    // No sprite, only a tinted fill over the whole screen. It takes the touches that miss the
    // card, so nothing under the panel can be pressed while it shows.
    UiImage(b.scene, "Dim", &panel, {540, 960, 1080, 1920}, nullptr, Rgb(0x2a1040, 0.55f))
        .SetRaycastTarget(true);
    const int w = static_cast<int>(card.w), h = static_cast<int>(card.h);
    UiImage(b.scene, "Card", &panel, card,
            b.art.Sprite(TileSvg(w, h, Rgb(0xfff4fa), Rgb(0xff8fc8), 60), w, h, "card"));
    // The title's centre sits 110 below the card's top edge: a card centred at 1000 and 640 high
    // has its top at 1320 and its title at 1210.
    const float titleY = card.y + card.h / 2 - 110;
    if (!title.empty()) {
        UiLabel(b.scene, "Title", &panel, {card.x, titleY, card.w - 80, 110},
                {.text = title, .fontSize = 64, .color = kInk});
    }
    if (!text.empty()) {
        // The 65 is half the title's height plus a 10 px gap. The privacy card has its title at
        // 1260, so its 250 px text spans 945 to 1195, just above the accept button's top at 940.
        // Without a height, the rate card (centre 1000, height 760) gets a box from 840 to 1240,
        // clear of its buttons, which reach up to 825. Moving buttons or changing a card's height
        // means working these numbers out again.
        const UiBox box =
            textHeight > 0 ? UiBox{card.x, titleY - 65 - textHeight / 2, card.w - 120, textHeight}
                           : UiBox{card.x, card.y + 40, card.w - 120, card.h - 360};
        UiLabel(b.scene, "Text", &panel, box,
                {.text = text, .fontSize = 42, .color = kInk, .bold = false});
    }
    // Hidden until a listener or one of the wired components shows it.
    panel.SetActive(false);
    return panel;
}

// The button the back key clicks while `panel` is the topmost cover.
void BackCloses(engine::GameObject& panel, engine::Button& button) {
    // Works only on a panel built by Modal, since the cover is used without checking that it is
    // there.
    panel.GetComponent<engine::PointerCover>()->SetBackButton(&button);
}

// Builds the scenery from back to front: curtains, valance and stage, then the flare, then the
// title over it. It needs b.startPanel to be set already, because the sparkles are hung on that
// field and not on the `start` parameter.
void BuildStage(GameSceneBuild& b, engine::GameObject& start) {
    engine::Scene& scene = b.scene;
    // The stage covers the salon's controls whenever the start screen shows.
    UiImage(scene, "LeftCurtain", &start, {130, 1200, 260, 1440},
            b.art.Sprite(b.art.File("start/curtain-left.svg"), 260, 1440, "curtain"));
    // Mirrors the left curtain: it covers x 820 to 1080, and both hang from the screen's top at
    // 1920 down to 480, where the stage picture's upper edge lies.
    UiImage(scene, "RightCurtain", &start, {950, 1200, 260, 1440},
            b.art.Sprite(b.art.File("start/curtain-right.svg"), 260, 1440, "curtain"));
    UiImage(scene, "Valance", &start, {540, 1865, 1080, 110},
            b.art.Sprite(b.art.File("start/valance.svg"), 1080, 160, "valance"));
    UiImage(scene, "Stage", &start, {540, 240, 1080, 480},
            b.art.Sprite(b.art.File("start/stage.svg"), 1080, 480, "stage"));

    // The title with a slowly tumbling flare behind it; now and then it
    // sparkles (an event of its shine clip calls the sparkles).
    engine::Image& flare = UiImage(scene, "Flare", &start, {540, 1660, 560, 560},
                                   b.art.Sprite(b.art.File("start/flare.svg"), 320, 320, "flare"));
    flare.gameObject().AddComponent<game::RotateFlareHolder>();
    // An unseen holder for the two title words, whose positions count from its centre: "Makeup"
    // ends up at 1655 + 62 = 1717 and "Salon" at 1587. Scaling the holder scales both words
    // together.
    engine::GameObject& logo = UiElement(scene, "Logo", &start, {540, 1655, 900, 300});
    UiLabel(scene, "Makeup", &logo, {0, 62, 900, 150},
            // TRANSLATORS: the game's name on two lines, the first ("Makeup") small
            // and the second ("Salon") large.
            {.text = b.tr.Translate("title", "Makeup"), .fontSize = 122, .color = Rgb(0xffffff)});
    UiLabel(scene, "Salon", &logo, {0, -68, 900, 170},
            {.text = b.tr.Translate("title", "Salon"), .fontSize = 140, .color = Rgb(0xfff3b0)});
    // Has to sit on the logo itself, because the shine clip's event looks it up on the object
    // being animated.
    auto& blink = logo.AddComponent<game::BlinkParticleSystem>();
    // In world units, not screen ones. The camera's size of 9.6 is half its height, so one unit is
    // 100 screen pixels and y 6.9 is 960 + 690 = 1650, about the logo's centre. Moving the logo
    // means moving this point as well.
    const engine::Vec3 title{0, 6.9f, 0};
    const engine::Color colours[3] = {Rgb(0xffe066), Rgb(0xff8fc8), Rgb(0xffffff)};
    // Offsets along the title, at about x 220, 560 and 880 on the screen; the middle one is also
    // raised by 1.6 units, to about y 1810.
    const float xs[3] = {-3.2f, 0.2f, 3.4f};
    for (int i = 0; i < 3; ++i) {
        engine::ParticleSystem& twinkle =
            Sparkle(scene, "Blink" + std::to_string(i + 1), b.startPanel,
                    title + engine::Vec3{xs[i], i == 1 ? 1.6f : 0, 0}, colours[i], 18,
                    b.particles.twinkle, sparkle::kRestingPop);
        engine::WireAdd(blink, &game::BlinkParticleSystem::_blinkParticleSystem, &twinkle);
    }
    // Both scales swell to 1.05 halfway and end at the 1 they began with, so the loop restarts
    // without a jump.
    auto shine = MakeClip("LogoShine", 2.5f,
                          {{"", P::ScaleX, {{0, 1}, {1.25f, 1.05f}, {2.5f, 1}}},
                           {"", P::ScaleY, {{0, 1}, {1.25f, 1.05f}, {2.5f, 1}}}},
                          true);
    // Fires 0.6 s into each run of the clip, so the title sparkles once every 2.5 s. The handler
    // captures nothing and works on the object it is handed.
    shine->events.push_back(
        {0.6f, [](engine::GameObject& o) {
             o.GetComponent<game::BlinkParticleSystem>()->BlinkParticleSystemEffect();
         }});
    AddAnimation(logo, {shine}, "LogoShine", true).SetDecorative(true);
}

// The grown-ups' info: a small, pale button in the stage's top-left corner,
// across from the exit button, and the panel it opens behind the gate.
void BuildGrownUpsInfo(GameSceneBuild& b, engine::GameObject& start) {
    // The component has an object of its own, apart from the panel, so hiding the panel doesn't
    // take the component with it.
    auto& info = b.scene.CreateObject("GrownUpsInfo").AddComponent<game::GrownUpsInfo>();
    using G = game::GrownUpsInfo;
    // At x 90 it lies 450 left of the screen's middle, as the exit button at 990 lies 450 right of
    // it.
    engine::Wire(
        info, &G::_grownUpsInfoButton,
        &IconButton(b, "GrownUpsInfoButton", &start, {90, 1700, 100, 100}, Icon::GrownUps));
    // The card spans y 660 to 1420. It is given no text, which leaves the space under the title
    // for the label and the two buttons placed below by hand.
    const UiBox card{540, 1040, 860, 760};
    engine::GameObject& panel =
        Modal(b, "GrownUpsInfoPanel", &start,
              // TRANSLATORS: the title of the panel for parents behind the
              // grown-ups' question: the game's version, privacy and licences.
              {.card = card, .title = b.tr.Translate("For grown-ups")});
    engine::Wire(info, &G::_grownUpsInfoPanel, &panel);
    std::string about = b.tr.Translate("Makeup Salon");
    // An empty version leaves the game's name alone, with neither a line break nor a bare
    // "Version".
    if (!b.version.empty()) {
        // TRANSLATORS: under the game's name in the panel for parents;
        // {version} is the game's version number, such as 1.4.0.
        about += "\n" + engine::Translations::Fill(b.tr.Translate("Version {version}"),
                                                   {{"version", b.version}});
    }
    UiLabel(b.scene, "About", &panel, {card.x, 1185, card.w - 120, 150},
            {.text = about, .fontSize = 44, .color = kInk});
    engine::Wire(info, &G::_privacyPolicyButton,
                 &WordButton(b, "PrivacyPolicyButton", &panel, {540, 985, 740, 130},
                             {.word = b.tr.Translate("Privacy policy"),
                              .fill = kLearnFill,
                              .picture = "learn-more"}));
    // TRANSLATORS: the button that shows the licences of the game and of the
    // libraries and fonts it is made with.
    engine::Wire(
        info, &G::_licencesButton,
        &WordButton(
            b, "LicencesButton", &panel, {540, 810, 740, 130},
            {.word = b.tr.Translate("Licences"), .fill = kLearnFill, .picture = "licences"}));
    // Must come before BackCloses, which reads the close button back out of this field.
    engine::Wire(
        info, &G::_grownUpsInfoCloseButton,
        &IconButton(b, "GrownUpsInfoCloseButton", &panel, {880, 1360, 120, 120}, Icon::Close));
    BackCloses(panel, *info._grownUpsInfoCloseButton);
}

}  // namespace

// Runs late in the build: it dereferences the salon, the girl, the home button and the menu
// animation, and passes on the navigator, the side column and the table pages, so those must all
// exist. In turn it fills b.adsPanel and b.startPanel, which WireNavigation reads.
void BuildStartScreen(GameSceneBuild& b) {
    engine::Scene& scene = b.scene;
    const std::filesystem::path video = b.assets / "video" / "intro.webm";

    // The strip the banner shows on while the player is in the salon.
    engine::GameObject& ads = UiElement(scene, "AdsPanel", nullptr, {540, 1845, 1080, 150});
    ads.GetComponent<engine::UIRect>()->SetSortingOrder(layer::kAds);
    ads.AddComponent<engine::Image>().SetColor(Rgb(0xffffff, 0.35f));
    // The strip only backs the banner, so it must not catch touches meant for what lies under it.
    ads.GetComponent<engine::Image>()->SetRaycastTarget(false);
    // Starts hidden; StartGame here and RestartGame in WireNavigation are both handed this panel.
    ads.SetActive(false);
    b.adsPanel = &ads;

    // A zero box at the origin, so everything hung on it is placed in screen coordinates.
    engine::GameObject& start = UiElement(scene, "StartPanel", nullptr, {0, 0, 0, 0});
    start.GetComponent<engine::UIRect>()->SetSortingOrder(layer::kStart);
    // Set before BuildStage, which attaches its sparkles through this field.
    b.startPanel = &start;
    BuildStage(b, start);
    // The middle of a row at y 300, with more-games and rate 340 to either side (x 200 and 880).
    engine::Button& play = IconButton(b, "StartButton", &start, {540, 300, 280, 280}, Icon::Play);
    engine::Button& moreGames =
        IconButton(b, "MoreGamesOpenButton", &start, {200, 300, 170, 170}, Icon::MoreGames);
    engine::Button& rate = IconButton(b, "RateButton", &start, {880, 300, 170, 170}, Icon::Rate);
    engine::Button& exit = IconButton(b, "ExitButton", &start, {990, 1700, 120, 120}, Icon::Exit);
    engine::GameObject& startExit =
        Modal(b, "ExitPanel", &start,
              {.card = {540, 1000, 860, 640}, .title = b.tr.Translate("Leave the salon?")});
    // Two 320 px buttons centred 210 to either side of the card's middle cover 170 to 490 and 590
    // to 910, inside the card's 110 to 970. The salon's exit panel uses the same places.
    engine::Button& exitGame =
        WordButton(b, "ExitGameButton", &startExit, {330, 820, 320, 130},
                   {.word = b.tr.Translate("Leave"), .fill = kLeaveFill, .picture = "leave"});
    engine::Button& closeExit =
        WordButton(b, "CloseExitPanelButton", &startExit, {750, 820, 320, 130},
                   {.word = b.tr.Translate("Stay"), .picture = "stay"});
    // The listener outlives this function, so it copies the sound pointer instead of holding on to
    // `b`, and refers to the panel object itself, not to a local.
    exit.AddListener([&startExit, sound = b.sound] {
        sound->PlayButtonsSound("Menu", true);
        startExit.SetActive(true);
    });
    // The back key thus means "Stay"; leaving takes a tap on the other button.
    BackCloses(startExit, closeExit);
    BuildGrownUpsInfo(b, start);

    // The salon's exit panel, which the device's back key opens anywhere.
    engine::GameObject& salonExit =
        Modal(b, "ExitPanel", nullptr,
              {.card = {540, 1000, 860, 640}, .title = b.tr.Translate("Leave the salon?")});
    // These two get no listeners here, unlike the start screen's pair, which calls StartGame; they
    // are handed to ExitAndRatePanels below. Both panels are named "ExitPanel", so tell them apart
    // by pointer and not by name.
    engine::Button& yes =
        WordButton(b, "YesButton", &salonExit, {330, 820, 320, 130},
                   {.word = b.tr.Translate("Leave"), .fill = kLeaveFill, .picture = "leave"});
    engine::Button& no = WordButton(b, "NoButton", &salonExit, {750, 820, 320, 130},
                                    {.word = b.tr.Translate("Stay"), .picture = "stay"});
    BackCloses(salonExit, no);

    // Has no parent, so it doesn't depend on the start screen being shown: both the start screen's
    // rate button and the one in the salon's menu are wired to it below.
    engine::GameObject& ratePanel =
        Modal(b, "RateGamePanel", nullptr,
              {.card = {540, 1000, 860, 760},
               .title = b.tr.Translate("Do you like it?"),
               .text = b.tr.Translate("Give the salon five stars in the store!")});
    auto& rateGame = ratePanel.AddComponent<game::RateGame>();
    engine::Wire(
        rateGame, &game::RateGame::_confirmRateGame,
        &WordButton(b, "ConfirmRateGame", &ratePanel, {330, 760, 320, 130},
                    {.word = b.tr.Translate("Rate"), .fill = kRateFill, .picture = "rate"}));
    engine::Wire(
        rateGame, &game::RateGame::_cancelRateGame,
        &WordButton(b, "CancelRateGame", &ratePanel, {750, 760, 320, 130},
                    {.word = b.tr.Translate("Later"), .fill = kLeaveFill, .picture = "later"}));
    engine::Wire(rateGame, &game::RateGame::_soundManager, b.sound);
    // Reads the field wired just above, so it has to follow that wiring. The back key counts as
    // "Later".
    BackCloses(ratePanel, *rateGame._cancelRateGame);

#if SALON_ADS
    // The card that asks before a rewarded video, without a word: a video
    // leading to the item, a large play button and a close button.
    engine::GameObject& rewardPanel =
        Modal(b, "RewardCard", nullptr, {.card = {540, 1000, 860, 760}});
    UiImage(scene, "Video", &rewardPanel, {400, 1150, 400, 240},
            b.art.Sprite(b.art.File("ui/reward-video.svg"), 400, 240, "reward video"));
    // Has no picture yet; RewardCard receives the image so that it can show the item being asked
    // about.
    engine::Image& rewardItem =
        UiImage(scene, "Item", &rewardPanel, {790, 1150, 200, 200}, nullptr);
    engine::Button& rewardPlay =
        IconButton(b, "RewardCardPlayButton", &rewardPanel, {540, 830, 280, 280}, Icon::Play);
    engine::Button& rewardClose =
        IconButton(b, "RewardCardCloseButton", &rewardPanel, {880, 1300, 120, 120}, Icon::Close);
    BackCloses(rewardPanel, rewardClose);
    // On an object of its own, since the card it runs is hidden from the start.
    auto& rewardCard = scene.CreateObject("RewardCardAsk").AddComponent<game::RewardCard>();
    engine::Wire(rewardCard, &game::RewardCard::_card, &rewardPanel);
    engine::Wire(rewardCard, &game::RewardCard::_playButton, &rewardPlay);
    engine::Wire(rewardCard, &game::RewardCard::_closeButton, &rewardClose);
    engine::Wire(rewardCard, &game::RewardCard::_itemPicture, &rewardItem);
    engine::Wire(rewardCard, &game::RewardCard::_soundManager, b.sound);
#endif

    // Two whole sentences joined by a space. The second is chosen by edition, and each version is
    // a complete string of its own, so a translator never has to work with fragments.
    const std::string privacyText =
        // TRANSLATORS: the privacy card, read by a parent.
        b.tr.Translate("Before you play, a grown-up should read how we keep your privacy safe.") +
        " " +
        (game::kWithAds
             // TRANSLATORS: the privacy card's second sentence, in the game with ads: a tap
             // on an ad or a link asks the grown-ups' question first.
             ? b.tr.Translate("The game shows ads, and no ad or link opens without a grown-up's "
                              "check.")
             // TRANSLATORS: the privacy card's second sentence, in the edition without ads.
             : b.tr.Translate("The game shows no ads, and no link opens without a grown-up's "
                              "check."));
    engine::GameObject& privacy = Modal(b, "PrivacyPolicyPanel", nullptr,
                                        {.card = {540, 990, 900, 760},
                                         .title = b.tr.Translate("Hello!"),
                                         .text = privacyText,
                                         .textHeight = 250});
    // Without a fill given, it takes the deep pink default, the same as "Stay". This panel gets no
    // BackCloses, so the back key can't dismiss it and the player has to answer with a button.
    engine::Button& accept =
        WordButton(b, "PrivacyAcceptButton", &privacy, {540, 870, 640, 140},
                   {.word = b.tr.Translate("OK, let's play"), .picture = "accept"});
    engine::Button& learnMore = WordButton(
        b, "PrivacyLearnMoreButton", &privacy, {540, 715, 640, 110},
        {.word = b.tr.Translate("Learn more"), .fill = kLearnFill, .picture = "learn-more"});

    // One sprite shared by all four thumbnails as their first picture.
    const auto gameTile = b.art.Sprite(b.art.File(kGameTileFile), 340, 340, "game tile");
    engine::GameObject& more =
        Modal(b, "MoreGamesPanel", nullptr,
              {.card = {540, 1000, 900, 1100}, .title = b.tr.Translate("More games")});
    // Sits on the panel itself and gets the four thumbnails' images in the loop below.
    auto& feed = more.AddComponent<game::ExtractFromWeb>();
    feed._offlinePicture =
        b.art.Sprite(b.art.File(kGameTileOfflineFile), 340, 340, "game tile offline");
    for (int k = 0; k < 4; ++k) {
        // Two by two, left to right and then down: k = 0 is at (330, 1170), 1 at (750, 1170), 2 at
        // (330, 780) and 3 at (750, 780). Tiles of 340 leave 80 px between columns and 50 px
        // between rows.
        const UiBox slot{k % 2 == 0 ? 330.0f : 750.0f, k < 2 ? 1170.0f : 780.0f, 340, 340};
        engine::Button& thumb =
            UiButton(scene, "MoreGames" + std::to_string(k + 1) + "Button", &more, slot, gameTile);
        // Images are appended in the same pass that numbers the buttons, so the image at place k
        // belongs to button number k. Keep the two in step; only the object names count from 1.
        engine::WireAdd(feed, &game::ExtractFromWeb::_imagesMoreGames,
                        thumb.gameObject().GetComponent<engine::Image>());
        auto& link = thumb.gameObject().AddComponent<game::MoreGamesButton>();
        link._numberButton = k;
        engine::Wire(link, &game::MoreGamesButton::_extractWebData, &feed);
    }
    engine::Button& closeMore =
        IconButton(b, "MoreGamesCloseButton", &more, {900, 1480, 120, 120}, Icon::Close);
    BackCloses(more, closeMore);

    // The intro video, full screen, with its skip button.
    engine::GameObject& videoObject =
        UiElement(scene, "VideoPlayer", nullptr, {540, 960, 1080, 1920});
    videoObject.GetComponent<engine::UIRect>()->SetSortingOrder(layer::kVideo);
    // Until the first picture (and headless, where videos run without
    // pictures) the stage shows.
    videoObject.AddComponent<engine::Image>().SetSprite(b.art.FileSprite("start-background.svg"));
    auto& player = videoObject.AddComponent<engine::VideoPlayer>();
    player.SetClip(video.string());
    // Placed from the video's centre, not the screen's corner: (540 + 420, 960 - 810) puts it at
    // (960, 150), at the lower right.
    engine::Button& skip =
        IconButton(b, "SkipButton", &videoObject, {420, -810, 150, 150}, Icon::Skip);
    videoObject.SetActive(false);

    // The loading bar over everything at the start.
    engine::GameObject& loading = UiElement(scene, "LoadingPanel", nullptr, {540, 960, 1080, 1920});
    // Never hidden in this function, unlike the panels and the video, so it is what shows first.
    loading.GetComponent<engine::UIRect>()->SetSortingOrder(layer::kLoading);
    loading.AddComponent<engine::Image>().SetSprite(b.art.FileSprite("start-background.svg"));
    // The title on a deep plate of its own, to read over the light backdrop.
    UiImage(scene, "TitlePlate", &loading, {0, 420, 860, 400},
            b.art.Sprite(TileSvg(860, 400, Rgb(0x5e2bb0), Rgb(0xffffff), 90), 860, 400, "plate"),
            {1, 1, 1, 0.9f});
    // Uses the same two translations as the logo, so the name reads alike on both screens.
    UiLabel(scene, "Title", &loading, {0, 420, 1000, 360},
            {.text = b.tr.Translate("title", "Makeup") + "\n" + b.tr.Translate("title", "Salon"),
             .fontSize = 150,
             .color = Rgb(0xffffff)});
    UiLabel(scene, "Loading", &loading, {0, -560, 900, 90},
            {.text = b.tr.Translate("Loading..."), .fontSize = 56, .color = Rgb(0xffffff)});
    engine::GameObject& bar = UiElement(scene, "LoadingScreen", &loading, {0, -680, 760, 70});
    bar.AddComponent<engine::Image>().SetSprite(
        b.art.Sprite(TileSvg(760, 70, Rgb(0x5a2080), Rgb(0xffffff), 35), 760, 70, "bar"));
    // Smaller than the bar by 16 px at each end and 13 px above and below, so the bar's edge stays
    // visible around it.
    engine::Image& fill =
        UiImage(scene, "Fill", &bar, {0, 0, 728, 44},
                b.art.Sprite(TileSvg(728, 44, Rgb(0xff4f9a), Rgb(0xffe066), 22), 728, 44, "fill"));
    auto& slider = bar.AddComponent<engine::Slider>();
    // With a range of 0 to 1 the value is simply the share of the bar that is filled, and it
    // starts empty.
    slider.SetMinValue(0);
    slider.SetMaxValue(1);
    slider.SetFillImage(&fill);
    slider.SetValue(0);
    auto& loader = loading.AddComponent<game::LoadingPanel>();
    engine::Wire(loader, &game::LoadingPanel::_loadingScreen, &slider);
    loader._speedBoostLoading = 0.75f;  // full in 1.33 s

    // The start screen's behaviour, and the home button's way back to it.
    auto& game = scene.CreateObject("StartGame").AddComponent<game::StartGame>();
    // The variable `game` doesn't hide the namespace here: a name before :: is looked up among
    // namespaces and types only.
    engine::Wire(game, &game::StartGame::_startButton, &play);
    engine::Wire(game, &game::StartGame::_menuButton, b.menuButton);
    engine::Wire(game, &game::StartGame::_skipButton, &skip);
    engine::Wire(game, &game::StartGame::_gameSection, b.gameSection);
    engine::Wire(game, &game::StartGame::_startPanel, &start);
    // Only the first page goes to StartGame, so the list must already hold at least one; the
    // photo, replay and restart objects get the whole list.
    engine::Wire(game, &game::StartGame::_tablebuttonPage1, b.tablePages[0]);
    engine::Wire(game, &game::StartGame::_sideCategoryButtons, b.sideCategoryButtons);
    engine::Wire(game, &game::StartGame::_menuAnimation, b.menuAnimation);
    // StartGame takes the home button's object, while RestartGame takes the button itself.
    engine::Wire(game, &game::StartGame::_homeButton, &b.homeButton->gameObject());
    engine::Wire(game, &game::StartGame::_startBackground, b.startBackground);
    engine::Wire(game, &game::StartGame::_girlStartPosition,
                 b.girl->GetComponent<engine::Animation>());
    engine::Wire(game, &game::StartGame::_activateSwipe, b.navigator);
    engine::Wire(game, &game::StartGame::_starSpinning, b.starSpinning);
    engine::Wire(game, &game::StartGame::_soundManager, b.sound);
    engine::Wire(game, &game::StartGame::_blinkAnimation, b.eyes);
    // The object that carries the player, not the player component, as it also holds the backdrop
    // and the skip button.
    engine::Wire(game, &game::StartGame::_videoPlayer, &videoObject);
    // Set by hand and not read from the clip, so an intro of another length needs a new number
    // here.
    game.wait_time = 10.0f;  // the intro video's length
    engine::Wire(game, &game::StartGame::_moreGamesPanel, &more);
    engine::Wire(game, &game::StartGame::_privacyPolicyPanel, &privacy);
    engine::Wire(game, &game::StartGame::_adsPanel, &ads);
    engine::Wire(game, &game::StartGame::_exitPanel, &startExit);
    // These listeners run long after this function has returned; the reference they capture names
    // the component in the scene, not the local variable.
    moreGames.AddListener([&game] { game.OpenMoreGames(); });
    closeMore.AddListener([&game] { game.CloseMoreGames(); });
    exitGame.AddListener([&game] { game.ExitGame(); });
    closeExit.AddListener([&game] { game.CloseExitPanel(); });
    accept.AddListener([&game] { game.ClosePolicyPanel(); });
    learnMore.AddListener([&game] { game.LearnMore(); });

    // BuildServices put this component on the salon's object, so it has to have run first.
    game::ExitAndRatePanels& panels =
        *b.salon->gameObject().GetComponent<game::ExitAndRatePanels>();
    engine::Wire(panels, &game::ExitAndRatePanels::_exitPanel, &salonExit);
    engine::Wire(panels, &game::ExitAndRatePanels::_yesButton, &yes);
    engine::Wire(panels, &game::ExitAndRatePanels::_noButton, &no);
    engine::Wire(panels, &game::ExitAndRatePanels::_rateButton, &rate);
    engine::Wire(panels, &game::ExitAndRatePanels::_rateGamePanel, &ratePanel);
    // The path must lead to an object already built under the menu, as the result of Find is used
    // directly. Only the RateButton component on it may be absent, and then the wiring is skipped.
    if (auto* rateButton = b.menuAnimation->Find("OpenMenuAnimation/MenuBar/RateButton")
                               ->GetComponent<game::RateButton>()) {
        engine::Wire(*rateButton, &game::RateButton::_rateGamePanel, &ratePanel);
    }
}

// Links objects that other build steps made, so it comes after them, BuildStartScreen included,
// whose start and ads panels it passes on. It adds only the photo, replay and restart components;
// the navigator and the back button are already there.
void WireNavigation(GameSceneBuild& b) {
    game::SwipeTableElements& nav = *b.navigator;
    engine::Wire(nav, &game::SwipeTableElements::_swipeAnimator, b.swipeAnimator);
    engine::Wire(nav, &game::SwipeTableElements::_finishAnimator, b.finishAnimator);
    engine::Wire(nav, &game::SwipeTableElements::_backMenuButtonsAnimation, b.backMenuButtons);
    engine::Wire(nav, &game::SwipeTableElements::_tableButtonsManager, b.table);
    engine::Wire(nav, &game::SwipeTableElements::_sideCategoryButtons, b.sideCategoryButtons);
    engine::Wire(nav, &game::SwipeTableElements::_menuButtonsAnimation, b.menuButtons);
    engine::Wire(nav, &game::SwipeTableElements::_framesChanging, b.framesChanging);
    engine::Wire(nav, &game::SwipeTableElements::_soundManager, b.sound);
    engine::Wire(nav, &game::SwipeTableElements::_congratsStars, b.congratsStars);
    engine::Wire(nav, &game::SwipeTableElements::_girlPosition,
                 b.girl->GetComponent<engine::Animation>());
    // The navigator gets b.frameList, while the back button below gets b.frames; the two are
    // separate fields and not interchangeable.
    engine::Wire(nav, &game::SwipeTableElements::_frames, b.frameList);

    auto& foto = b.fotoButton->gameObject().AddComponent<game::FotoButton>();
    engine::Wire(foto, &game::FotoButton::_fotoButton, b.fotoButton);
    engine::Wire(foto, &game::FotoButton::_tableButtonsManager, b.table);
    engine::Wire(foto, &game::FotoButton::_tablePages, b.tablePages);
    // The page number comes from the navigator, and _swipeTableElements below points at that same
    // object, so both fields must change together.
    engine::Wire(foto, &game::FotoButton::_pageNumber, b.navigator);
    // Despite the field's name this is the swipe animator that the navigator uses too;
    // b.finishAnimator goes to the navigator and the back button.
    engine::Wire(foto, &game::FotoButton::_finishPagesAnimator, b.swipeAnimator);
    engine::Wire(foto, &game::FotoButton::_swipeTableElements, b.navigator);

    auto& replay = b.replayButton->gameObject().AddComponent<game::ReplayButton>();
    engine::Wire(replay, &game::ReplayButton::_replayButton, b.replayButton);
    // The same remover is given to RestartGame below, so replaying and going home work on one
    // object.
    engine::Wire(replay, &game::ReplayButton::_removeMakeup, b.remove);
    engine::Wire(replay, &game::ReplayButton::_tableButtonsManager, b.table);
    engine::Wire(replay, &game::ReplayButton::_tablePages, b.tablePages);
    engine::Wire(replay, &game::ReplayButton::_pageNumber, b.navigator);
    engine::Wire(replay, &game::ReplayButton::_replayPagesAnimator, b.swipeAnimator);
    engine::Wire(replay, &game::ReplayButton::_soundManager, b.sound);

    game::BackButton& back = *b.backButton;
    engine::Wire(back, &game::BackButton::_swipeAnimator, b.swipeAnimator);
    engine::Wire(back, &game::BackButton::_finishAnimator, b.finishAnimator);
    engine::Wire(back, &game::BackButton::_backMenuButtonsAnimation, b.backMenuButtons);
    engine::Wire(back, &game::BackButton::_sideCategoryButtons, b.sideCategoryButtons);
    engine::Wire(back, &game::BackButton::_frames, b.frames);
    engine::Wire(back, &game::BackButton::_girlPosition, b.girl->GetComponent<engine::Animation>());
    engine::Wire(back, &game::BackButton::_soundManager, b.sound);

    auto& restart = b.scene.CreateObject("RestartGame").AddComponent<game::RestartGame>();
    engine::Wire(restart, &game::RestartGame::_homeButton, b.homeButton);
    engine::Wire(restart, &game::RestartGame::_startPanel, b.startPanel);
    engine::Wire(restart, &game::RestartGame::_menuButton, b.menuButton);
    engine::Wire(restart, &game::RestartGame::_tablePages, b.tablePages);
    // Takes the object that carries the swipe animator, where the others take the animator itself.
    engine::Wire(restart, &game::RestartGame::_pagesAnimation, &b.swipeAnimator->gameObject());
    engine::Wire(restart, &game::RestartGame::_sideCategoryButtons, b.sideCategoryButtons);
    engine::Wire(restart, &game::RestartGame::_menuAnimation, b.menuAnimation);
    // The same backdrop, menu, star and eye objects that StartGame was given, so leaving for the
    // start screen and entering the salon act on one set. A change to one wiring usually needs its
    // match in the other.
    engine::Wire(restart, &game::RestartGame::_startBackground, b.startBackground);
    engine::Wire(restart, &game::RestartGame::_girlPosition,
                 b.girl->GetComponent<engine::Animation>());
    engine::Wire(restart, &game::RestartGame::_pageNumber, b.navigator);
    engine::Wire(restart, &game::RestartGame::_removeMakeup, b.remove);
    engine::Wire(restart, &game::RestartGame::_tableButtonsManager, b.table);
    engine::Wire(restart, &game::RestartGame::_menuButtons, b.menuButtons);
    engine::Wire(restart, &game::RestartGame::_starSpinning, b.starSpinning);
    engine::Wire(restart, &game::RestartGame::_soundManager, b.sound);
    engine::Wire(restart, &game::RestartGame::_blinkAnimation, b.eyes);
    // Filled in by BuildStartScreen; calling this function before it would pass on a panel that is
    // not there yet.
    engine::Wire(restart, &game::RestartGame::_adsPanel, b.adsPanel);
}

}  // namespace content
