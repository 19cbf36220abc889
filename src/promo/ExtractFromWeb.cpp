#include "promo/ExtractFromWeb.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>

#include "platform/core/Engine.h"
#include "platform/core/Fields.h"
#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/device/Application.h"
#include "platform/net/WebRequests.h"
#include "platform/ui/UI.h"
#include "platform/world/Sprite.h"
#include "platform/world/Texture.h"
#include "salon/GameConfig.h"

namespace game {

namespace {

// A thumbnail is a small picture: a body larger than this is not one.
constexpr std::size_t kThumbnailMaxBytes = std::size_t{2} << 20;

}  // namespace

void ExtractFromWeb::OnEnable() {
    RememberPlaceholders();
    if (offline_) {
        ShowPlaceholders();  // tried again now
    }
    // A new opening gives up on whatever the previous one still waits for.
    _own.transfers.Cancel();
    _own.transfers = engine::WebCancel();
    if (url2.empty()) {
        if (const auto* config = engine().services().Get<GameConfig>()) {
            url2 = config->promoFeedUrl;
        } else {
            url2 = GameConfig().promoFeedUrl;
        }
    }
    if (url2.empty()) {
        engine().log().Write(
            "More games: no feed address is set (promo.feed_url in the config); nothing is "
            "fetched.");
        return;
    }
    StartRoutine(Feed(url2, ++_feedsAsked, _own.transfers));
}

void ExtractFromWeb::OnDisable() {
    // A closed panel needs none of its transfers: their sockets go now.
    _own.transfers.Cancel();
}

void ExtractFromWeb::OnDestroy() {
    _own.transfers.Cancel();
}

void ExtractFromWeb::RememberPlaceholders() {
    if (_placeholders.size() == _imagesMoreGames.size()) {
        return;
    }
    _placeholders.clear();
    for (const engine::Image* slot : _imagesMoreGames) {
        Placeholder p;
        if (slot != nullptr) {
            p.sprite = slot->sprite();
            p.material = slot->material();
        }
        _placeholders.push_back(std::move(p));
    }
    _own.slots.resize(_imagesMoreGames.size());
}

void ExtractFromWeb::ShowOffline() {
    offline_ = true;
    if (_offlinePicture == nullptr) {
        return;
    }
    for (engine::Image* slot : _imagesMoreGames) {
        if (slot != nullptr) {
            slot->SetSprite(_offlinePicture);
            slot->material() = engine::Material();
        }
    }
}

void ExtractFromWeb::ShowPlaceholders() {
    offline_ = false;
    for (std::size_t k = 0; k < _imagesMoreGames.size() && k < _placeholders.size(); ++k) {
        if (engine::Image* slot = _imagesMoreGames[k]) {
            slot->SetSprite(_placeholders[k].sprite);
            slot->material() = _placeholders[k].material;
        }
        _own.slots[k].Release();
    }
}

engine::Routine ExtractFromWeb::Feed(std::string address, std::uint64_t feed,
                                     engine::WebCancel transfers) {
    engine().log().Write("Loading ...");
    engine::WebRequests* web = engine().services().Get<engine::WebRequests>();
    if (web == nullptr) {
        engine().log().Write("More games: no web requests here; the feed is not fetched.");
        co_return;
    }
    engine::WebRequestOptions options;
    options.cancel = transfers;
    options.budget = _own.budget;
    options.homeUrl = address;
    // A failed request hands back an empty body, which is read like any
    // other: no flag, so both lists end up empty.
    const engine::WebResult result = co_await web->Get(address, options);
    if (result.cancelled || transfers.IsCancelled() || feed < _feedShown) {
        co_return;
    }
    _feedShown = feed;
    // Every slot starts again from its own picture, so that no thumbnail of
    // an earlier feed stands beside a link of this one.
    ShowPlaceholders();
    ReadFeed(result.text);
    if (!result.ok()) {
        ShowOffline();  // no connection, or the server failed: the slots say so
    }
    LoadImages(transfers);
}

FeedContent ParseFeed(std::string_view body) {
    FeedContent feed;
    // Split at every "&", keeping empty elements: element 0 is not used,
    // element 1 is the flag, and only an exact "true" lets the rest count.
    std::size_t index = 0;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = body.find('&', start);
        const std::string_view element = body.substr(
            start, end == std::string_view::npos ? std::string_view::npos : end - start);
        if (index == 1) {
            feed.flag = element;
        } else if (index > 1 && feed.flag == "true" && !element.empty()) {
            (element.ends_with("jpg") ? feed.images : feed.games).emplace_back(element);
        }
        if (end == std::string_view::npos) {
            break;
        }
        start = end + 1;
        ++index;
    }
    return feed;
}

void ExtractFromWeb::ReadFeed(std::string_view body) {
    FeedContent feed = ParseFeed(body);
    isTrue = std::move(feed.flag);
    images = std::move(feed.images);
    games = std::move(feed.games);
}

void ExtractFromWeb::LoadImages(const engine::WebCancel& transfers) {
    // Pictures beyond the last slot are not downloaded at all.
    for (std::size_t k = 0; k < images.size() && k < _imagesMoreGames.size(); ++k) {
        if (_imagesMoreGames[k] != nullptr) {
            StartRoutine(LoadImage(images[k], k, _feedShown, transfers));
        }
    }
}

engine::Routine ExtractFromWeb::LoadImage(std::string address, std::size_t slot, std::uint64_t feed,
                                          engine::WebCancel transfers) {
    engine::WebRequests* web = engine().services().Get<engine::WebRequests>();
    if (web == nullptr) {
        co_return;
    }
    engine::WebRequestOptions options;
    options.cancel = transfers;
    options.maxBytes = kThumbnailMaxBytes;
    options.budget = _own.budget;
    // The feed's own host is the only local one its pictures may come from.
    options.homeUrl = url2;
    // Decoded no larger than the slot shows it on this screen.
    if (const auto* rect = _imagesMoreGames[slot]->gameObject().GetComponent<engine::UIRect>()) {
        const engine::Screen& screen = engine().screen();
        const float scale =
            screen.canvas.width > 0 ? screen.canvas.width / engine::Screen::kCanvasWidth : 1.0f;
        options.fitWidth = std::max(1, static_cast<int>(std::ceil(rect->size().x * scale)));
        options.fitHeight = std::max(1, static_cast<int>(std::ceil(rect->size().y * scale)));
    }
    engine::WebImageResult result = co_await web->GetImage(address, options);
    if (result.cancelled || feed != _feedShown) {
        co_return;  // a newer opening or feed has taken the panel meanwhile
    }
    if (!result.ok() || result.image.empty()) {
        co_return;  // the request's failure is in the log; the slot keeps its picture
    }
    std::shared_ptr<engine::Texture> texture = engine::Texture::FromPixels(result.image);
    texture->Apply();
    engine::Image& image = *_imagesMoreGames[slot];
    if (_needTexture) {
        image.material().color = engine::Color::White();
        image.material().mainTexture = texture;
    }
    const engine::Rect whole{0, 0, static_cast<float>(texture->width()),
                             static_cast<float>(texture->height())};
    image.SetSprite(engine::Sprite::Create(std::move(texture), whole, {1.0f, 1.0f}, 100.0f));
    // The picture's share of the panel's memory stays while the slot shows it.
    _own.slots[slot] = std::move(result.memory);
}

void ExtractFromWeb::LoadGameData(std::int32_t contor) {
    if (contor < 0 || static_cast<std::size_t>(contor) >= games.size()) {
        return;
    }
    engine::Application* app = engine().services().Get<engine::Application>();
    if (app == nullptr) {
        engine().log().Write("More games: no application here to open \"" +
                             engine::Application::Printable(games[contor]) + "\".");
        return;
    }
    app->OpenURL(games[contor]);
}

void ExtractFromWeb::CloseMoreGames() {
    gameObject().SetActive(false);
}

const engine::FieldTable* ExtractFromWeb::fields() const {
    using T = ExtractFromWeb;
    static const engine::Fields<T> kFields =
        engine::Fields<T>("ExtractFromWeb").List("_imagesMoreGames", &T::_imagesMoreGames);
    return &kFields;
}

}  // namespace game
