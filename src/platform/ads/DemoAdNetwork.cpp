/*
 * Runs demo ads on a clock of its own and draws them into the current scene. The On... hooks
 * record what was asked for: a load goes into loads_ with its due time, a shown ad becomes cover_.
 * Animate then advances the clock, delivers the loads that are due, grants the reward, may close
 * the cover, and last lets SyncViews bring the scene objects into line with banners_ and cover_.
 * That state outlives a scene while the views do not: a view lost with its scene is rebuilt at the
 * next sync. Each view shares a flag with a marker component on its object, so the network can
 * tell a destroyed object without following the pointer.
 */
#include "platform/ads/DemoAdNetwork.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/core/Scene.h"
#include "platform/core/Translations.h"
#include "platform/device/Application.h"
#include "platform/ui/AdOverlay.h"
#include "platform/ui/UI.h"
#include "platform/world/PointerCover.h"

namespace engine {

namespace {

// The canvas is a 360 dp wide phone at three pixels per dp.
constexpr float kPixelsPerDp = Screen::kCanvasWidth / 360.0f;
constexpr float kCanvasW = Screen::kCanvasWidth;
constexpr float kCanvasH = Screen::kCanvasHeight;

constexpr Color kBannerColor{0.16f, 0.45f, 0.85f, 1.0f};
constexpr Color kCoverColor{0.08f, 0.08f, 0.12f, 1.0f};
constexpr Color kButtonColor{0.92f, 0.92f, 0.95f, 1.0f};
constexpr Color kLight{1, 1, 1, 1};
constexpr Color kDark{0.1f, 0.1f, 0.1f, 1.0f};

// Marks an object as the network's own: tells the network when the scene
// destroys it (a scene load, or anyone's Destroy).
class DemoAdViewMarker : public Component {
  public:
    explicit DemoAdViewMarker(std::shared_ptr<bool> alive) : alive_(std::move(alive)) {}
    // Not copyable: the end of a copy would clear the shared flag while the marked object still
    // stands.
    DemoAdViewMarker(const DemoAdViewMarker&) = delete;
    // Writes through the shared pointer, so it works even when the network has already dropped its
    // View.
    ~DemoAdViewMarker() override { *alive_ = false; }

  private:
    std::shared_ptr<bool> alive_;
};

// `centre` is in canvas coordinates even when there is a parent; callers never pass an offset from
// the parent.
GameObject& UiObject(Scene& scene, std::string name, GameObject* parent, Vec2 centre, Vec2 size,
                     int order) {
    GameObject& obj = scene.CreateObject(std::move(name), parent);
    obj.transform().SetPosition({centre.x, centre.y, 0});
    auto& rect = obj.AddComponent<UIRect>();
    rect.SetSize(size);
    rect.SetSortingOrder(order);
    return obj;
}

// The label takes its parent's centre and size, so the parent must already be in place and have a
// UIRect, which is read unchecked. UiObject gives it one.
void AddLabel(Scene& scene, GameObject& parent, std::string text, int fontSize, Color color,
              int order) {
    const auto* rect = parent.GetComponent<UIRect>();
    const Vec3 p = parent.transform().position();
    GameObject& label = UiObject(scene, "Label", &parent, {p.x, p.y}, rect->size(), order);
    auto& t = label.AddComponent<Text>();
    t.SetText(std::move(text));
    t.SetFontSize(fontSize);
    t.SetColor(color);
    t.SetBold(true);
}

// Rounds up, so the count reaches 0 only at the end: 4.2 gives "5". The tiny subtraction absorbs
// rounding noise: 3.0000000001 gives "3", not "4". A negative rest gives "0".
std::string SecondsLeft(double seconds) {
    return std::to_string(static_cast<long>(std::ceil(std::max(0.0, seconds) - 1e-9)));
}

}  // namespace

DemoAdNetwork::DemoAdNetwork(Engine& engine, DemoAdSettings settings)
    : engine_(engine), settings_(std::move(settings)) {}

DemoAdNetwork::~DemoAdNetwork() {
    // Take our objects (whose buttons point at us) out of a scene that is
    // still there. The engine may be gone already (it should be: the network
    // outlives it); only a live view proves that it is not, and only then is
    // the game given back its time and sound.
    if (cover_ && cover_->view.valid()) {
        RemoveView(cover_->view);
        EndCover();
    }
    // For a banner whose scene is gone this only resets the view, as RemoveView checks the flag
    // before it follows the pointer.
    for (auto& [id, view] : bannerViews_) {
        RemoveView(view);
    }
}

AdInitStatus DemoAdNetwork::OnInitialize(const std::string& applicationId) {
    if (!settings_.initSucceeds) {
        return {false, "The demo network was set to fail to start"};
    }
    return AdNetwork::OnInitialize(applicationId);
}

// Only banners are kept here, because SyncViews has to poll their status each frame. A full-screen
// ad is reached through cover_ while it shows.
void DemoAdNetwork::OnCreated(const std::shared_ptr<detail::AdSlot>& ad) {
    if (ad->kind == AdKind::Banner) {
        banners_[ad->id] = ad;
    }
}

// Whether the load fills is settled now and stored with it, so changing the fill settings during
// the delay affects later loads only. The no-fill message is read at delivery.
void DemoAdNetwork::OnLoad(const std::shared_ptr<detail::AdSlot>& ad, const AdRequest&) {
    bool fills = settings_.rewardedFills;
    if (ad->kind == AdKind::Banner) {
        fills = settings_.bannerFills;
    } else if (ad->kind == AdKind::Interstitial) {
        fills = settings_.interstitialFills;
    }
    // With the clock at 10.0, a frame delta of 0.02 not yet counted and a delay of 1, the load is
    // due at 11.02. Even a delay of zero waits for the next Animate, the one place where loads are
    // delivered.
    loads_.push_back({ad, Now() + std::max(0.0, settings_.loadDelay), fills});
}

void DemoAdNetwork::OnShow(const std::shared_ptr<detail::AdSlot>& ad) {
    // Leaves before cover_ is set, so a failed show neither draws anything nor pauses the game.
    if (ad->kind == AdKind::Rewarded && settings_.rewardedShowFails) {
        ShowFailed(ad, {AdError::kInternal, settings_.showFailMessage});
        return;
    }
    Cover cover;
    cover.ad = ad;
    cover.duration = std::max(0.0, ad->kind == AdKind::Rewarded ? settings_.rewardedSeconds
                                                                : settings_.interstitialSeconds);
    // Never later than the end, so the ad can always be closed once it has run: closableAfter 5
    // stays 5 for a 15 second video but becomes 3 for a 3 second interstitial.
    cover.closableAt = std::clamp(settings_.closableAfter, 0.0, cover.duration);
    cover.startedAt = Now();
    // In place before Opened, so that code reached from there which asks for coverElapsed or
    // CloseCover finds this ad.
    cover_ = std::move(cover);
    Opened(ad);  // covers the game
    // Draws the cover at once instead of at the next Animate. Without a scene the view waits for
    // the first sync that has one.
    if (Scene* scene = engine_.scene()) {
        SyncViews(*scene);
    }
}

void DemoAdNetwork::OnDestroyed(const std::shared_ptr<detail::AdSlot>& ad) {
    std::erase_if(loads_, [&](const PendingLoad& l) { return l.ad == ad; });
    banners_.erase(ad->id);
    if (auto it = bannerViews_.find(ad->id); it != bannerViews_.end()) {
        RemoveView(it->second);
        bannerViews_.erase(it);
    }
    if (cover_ && cover_->ad == ad) {
        // Dropped while on screen: it goes without a closed event (it is
        // silenced), and the game is no longer covered.
        RemoveView(cover_->view);
        cover_.reset();
    }
}

void DemoAdNetwork::OnBannerHiddenChanged(const std::shared_ptr<detail::AdSlot>& ad) {
    // At once, not at the next sync: a cover that came up in this frame's
    // input step has the banner's touches from the next press on.
    if (auto it = bannerViews_.find(ad->id); it != bannerViews_.end() && it->second.valid()) {
        it->second.object->SetActive(!ad->hidden);
    }
}

bool DemoAdNetwork::CloseCover() {
    // The slack makes up for rounding in summed frame times: ten steps of 0.1 add up to slightly
    // less than 1, yet must count as 1.
    if (!cover_ || Elapsed() + 1e-9 < cover_->closableAt) {
        return false;
    }
    // Keeps the ad alive past the reset below. cover_ is emptied before Closed is called, so a
    // handler that shows another ad at once does not have its new cover wiped.
    std::shared_ptr<detail::AdSlot> ad = cover_->ad;
    RemoveView(cover_->view);
    cover_.reset();
    Closed(ad);  // uncovers the game
    return true;
}

std::optional<double> DemoAdNetwork::coverElapsed() const {
    if (!cover_) {
        return std::nullopt;
    }
    return Elapsed();
}

double DemoAdNetwork::Now() const {
    const GameTime& t = engine_.time();
    // Before Animate has run in this frame, clock_ still lacks the frame's delta, so it is added
    // here: 10.0 with a delta of 0.02 reads 10.02. Once Animate has run, clockFrame_ matches and
    // the delta is not counted twice.
    if (engine_.inFrame() && clockFrame_ != t.frameCount()) {
        return clock_ + std::max(0.0, t.unscaledDeltaTime());
    }
    return clock_;
}

double DemoAdNetwork::Elapsed() const {
    // startedAt comes from Now() and may lie one delta ahead of clock_ until the next Animate; the
    // clamp shows that as 0 rather than a negative time.
    return cover_ ? std::max(0.0, clock_ - cover_->startedAt) : 0.0;
}

void DemoAdNetwork::OnCoverChanged(bool covering) {
    // From the next frame on the game's clock stands still, as a phone
    // pauses the app under a full-screen ad.
    if (covering) {
        // Remembers a pause the game had set itself, so that uncovering does not lift it. The
        // calls must alternate: a second covering call in a row would save our own pause as the
        // game's.
        pausedBeforeCover_ = engine_.time().paused();
        engine_.time().SetPaused(true);
    } else {
        engine_.time().SetPaused(pausedBeforeCover_);
    }
}

void DemoAdNetwork::Animate(Scene& scene, float /*deltaTime*/) {
    // Game time may be paused (by us): the network lives on real time.
    clock_ += std::max(0.0, engine_.time().unscaledDeltaTime());
    clockFrame_ = engine_.time().frameCount();

    // Due loads are moved out before any result is reported. A handler that asks for another load
    // appends to loads_, which would invalidate the iterator of a loop still running over it.
    std::vector<PendingLoad> due;
    for (auto it = loads_.begin(); it != loads_.end();) {
        if (it->due <= clock_ + 1e-9) {
            due.push_back(std::move(*it));
            it = loads_.erase(it);
        } else {
            ++it;
        }
    }
    for (const PendingLoad& l : due) {
        if (l.fills) {
            LoadSucceeded(l.ad);
        } else {
            LoadFailed(l.ad, {AdError::kNoFill, settings_.noFillMessage});
        }
    }

    if (cover_) {
        // Taken before the reward and the closing, which both depend on it: the reward comes
        // first, so an ad that closes itself has already paid out.
        const bool ended = Elapsed() + 1e-9 >= cover_->duration;
        if (ended && !cover_->rewardGiven && cover_->ad->kind == AdKind::Rewarded) {
            // Set before the call because `ended` stays true in every later frame the ad is left
            // open; the reward must come once.
            cover_->rewardGiven = true;
            EarnedReward(cover_->ad, settings_.reward);
        }
        if (ended && settings_.closeAtEnd) {
            CloseCover();
        }
    }
    // Last, so that the scene shows this frame's loads and closings without a frame's lag.
    SyncViews(scene);
}

void DemoAdNetwork::SceneUnloading(Scene&) {
    // The scene takes our objects with it; the next scene gets new ones.
    bannerViews_.clear();
    if (cover_) {
        cover_->view = {};
        cover_->countdown = cover_->closeButton = nullptr;
    }
}

void DemoAdNetwork::RemoveView(View& view) {
    if (view.valid()) {
        // Listeners go first: the object lives until the end of the frame, and until then a tap
        // could still call into a network that has dropped the view or is being destroyed.
        if (auto* button = view.object->GetComponent<Button>()) {
            button->RemoveAllListeners();
        }
        // One level is enough, as the views built here have their buttons on the root or on its
        // direct children.
        for (GameObject* child : view.object->children()) {
            if (auto* button = child->GetComponent<Button>()) {
                button->RemoveAllListeners();
            }
        }
        view.object->scene().Destroy(*view.object);
        // Destruction takes effect at the end of the frame; from now on it is
        // no longer ours.
        *view.alive = false;
    }
    view = {};
}

void DemoAdNetwork::SyncViews(Scene& scene) {
    // Banners: on screen exactly while loaded.
    for (auto it = bannerViews_.begin(); it != bannerViews_.end();) {
        auto banner = banners_.find(it->first);
        // A view that someone else destroyed fails the first test, is erased, and is made anew by
        // the next loop in the same pass. A hidden banner keeps its view, merely inactive.
        const bool keep = it->second.valid() && banner != banners_.end() &&
                          banner->second->status == AdStatus::Loaded;
        if (!keep) {
            RemoveView(it->second);
            it = bannerViews_.erase(it);
        } else {
            ++it;
        }
    }
    for (const auto& [id, ad] : banners_) {
        if (ad->status == AdStatus::Loaded && !bannerViews_.contains(id)) {
            bannerViews_[id] = MakeBannerView(scene, ad);
        }
    }

    if (cover_) {
        if (!cover_->view.valid()) {
            MakeCoverView(scene);
        }
        UpdateCoverView();
    }
}

DemoAdNetwork::View DemoAdNetwork::MakeBannerView(Scene& scene,
                                                  const std::shared_ptr<detail::AdSlot>& ad) {
    // 1920 canvas pixels at 3 per dp make 640 dp. The size works in dp, so its results are scaled
    // back: a 320 dp banner is 960 pixels wide, while 400 dp would be 1200 and is cut to 1080.
    const int screenDp = static_cast<int>(kCanvasH / kPixelsPerDp);
    const float h = ad->size.HeightOn(screenDp) * kPixelsPerDp;
    const float w =
        ad->size.fullWidth ? kCanvasW : std::min(kCanvasW, ad->size.width * kPixelsPerDp);
    float x = kCanvasW * 0.5f, y = kCanvasH * 0.5f;
    // y grows upwards and positions are centres: a banner 150 high sits at 1845 for the top edge
    // and at 75 for the bottom.
    switch (ad->position) {
        case AdPosition::Top:
        case AdPosition::TopLeft:
        case AdPosition::TopRight:
            y = kCanvasH - h * 0.5f;
            break;
        case AdPosition::Bottom:
        case AdPosition::BottomLeft:
        case AdPosition::BottomRight:
            y = h * 0.5f;
            break;
        case AdPosition::Center:
            break;
    }
    if (ad->position == AdPosition::TopLeft || ad->position == AdPosition::BottomLeft) {
        x = w * 0.5f;
    } else if (ad->position == AdPosition::TopRight || ad->position == AdPosition::BottomRight) {
        x = kCanvasW - w * 0.5f;
    }

    const int order = settings_.bannerSortingOrder;
    GameObject& root = UiObject(scene, "DemoBanner", nullptr, {x, y}, {w, h}, order);
    View view{&root, std::make_shared<bool>(true)};
    root.AddComponent<DemoAdViewMarker>(view.alive);
    root.AddComponent<AdOverlay>();
    root.AddComponent<Image>().SetColor(kBannerColor);
    // Weak, so that a button left in the scene does not keep a dropped ad alive.
    std::weak_ptr<detail::AdSlot> weak = ad;
    root.AddComponent<Button>().AddListener([this, weak] { ClickThrough(weak); });
    const Translations& tr = Translations::Of(engine_.services());
    AddLabel(scene, root, tr.Translate("Demo banner"), static_cast<int>(h * 0.4f), kLight,
             order + 1);
    root.SetActive(!ad->hidden);
    return view;
}

// Needs cover_ to be set. Sorting orders stack upwards from the root: texts at +1, buttons at +2,
// their labels at +3.
void DemoAdNetwork::MakeCoverView(Scene& scene) {
    Cover& c = *cover_;
    const bool rewarded = c.ad->kind == AdKind::Rewarded;
    const int order = settings_.coverSortingOrder;
    GameObject& root = UiObject(scene, "DemoAd", nullptr, {kCanvasW * 0.5f, kCanvasH * 0.5f},
                                {kCanvasW, kCanvasH}, order);
    c.view = View{&root, std::make_shared<bool>(true)};
    root.AddComponent<DemoAdViewMarker>(c.view.alive);
    root.AddComponent<AdOverlay>();
    // A raycast target over everything: the game below takes no taps, nor
    // reads the pointer.
    root.AddComponent<Image>().SetColor(kCoverColor);
    root.AddComponent<PointerCover>();

    GameObject& title = UiObject(scene, "Title", &root, {kCanvasW * 0.5f, kCanvasH * 0.62f},
                                 {kCanvasW, 160}, order + 1);
    auto& titleText = title.AddComponent<Text>();
    const Translations& tr = Translations::Of(engine_.services());
    titleText.SetText(rewarded ? tr.Translate("Demo rewarded video")
                               : tr.Translate("Demo interstitial"));
    titleText.SetFontSize(80);
    titleText.SetColor(kLight);
    titleText.SetBold(true);

    GameObject& countdown = UiObject(scene, "Countdown", &root, {kCanvasW * 0.5f, kCanvasH * 0.5f},
                                     {kCanvasW, 140}, order + 1);
    auto& countdownText = countdown.AddComponent<Text>();
    countdownText.SetFontSize(64);
    countdownText.SetColor(kLight);
    // Left without text here; SyncViews calls UpdateCoverView straight after, which fills it in
    // and hides the close button until its time.
    c.countdown = &countdown;

    GameObject& close = UiObject(scene, "CloseButton", &root, {kCanvasW - 100, kCanvasH - 100},
                                 {140, 140}, order + 2);
    close.AddComponent<Image>().SetColor(kButtonColor);
    close.AddComponent<Button>().AddListener([this] { CloseCover(); });
    AddLabel(scene, close, "X", 72, kDark, order + 3);
    c.closeButton = &close;

    if (!rewarded) {
        GameObject& more = UiObject(scene, "LearnMoreButton", &root,
                                    {kCanvasW * 0.5f, kCanvasH * 0.25f}, {520, 150}, order + 2);
        more.AddComponent<Image>().SetColor(kButtonColor);
        std::weak_ptr<detail::AdSlot> weak = c.ad;
        more.AddComponent<Button>().AddListener([this, weak] { ClickThrough(weak); });
        AddLabel(scene, more, tr.Translate("Learn more"), 56, kDark, order + 3);
    }
}

void DemoAdNetwork::ClickThrough(const std::weak_ptr<detail::AdSlot>& ad) {
    Application* app = engine_.services().Get<Application>();
    if (app == nullptr) {
        engine_.log().Write("The demo ad's page cannot be opened: the game has no application");
        return;
    }
    // The answer may come after the network is gone. This weak copy expires with it, and is tested
    // before `this` is used.
    std::weak_ptr<bool> alive = alive_;
    app->OpenURL(settings_.clickAddress, [this, alive, ad] {
        // An ad taken away while the gate was up no longer reports a click.
        if (auto slot = ad.lock(); slot && !alive.expired()) {
            Clicked(slot);
        }
    });
}

void DemoAdNetwork::UpdateCoverView() {
    Cover& c = *cover_;
    if (!c.view.valid()) {
        return;
    }
    const double left = c.duration - Elapsed();
    // The same slack as in Animate, so "Reward earned" appears in the frame that grants the
    // reward.
    const bool ended = left <= 1e-9;
    const Translations& tr = Translations::Of(engine_.services());
    std::string text;
    // TRANSLATORS: {seconds} is a whole number of seconds.
    if (c.ad->kind == AdKind::Rewarded) {
        text = ended ? tr.Translate("Reward earned")
                     : Translations::Fill(tr.Translate("Reward in {seconds} s"),
                                          {{"seconds", SecondsLeft(left)}});
    } else {
        text = ended ? tr.Translate("Ad finished")
                     : Translations::Fill(tr.Translate("Ad ends in {seconds} s"),
                                          {{"seconds", SecondsLeft(left)}});
    }
    c.countdown->GetComponent<Text>()->SetText(std::move(text));
    // The same test as in CloseCover, so the button shows just when a tap on it would be accepted.
    c.closeButton->SetActive(Elapsed() + 1e-9 >= c.closableAt);
}

}  // namespace engine
