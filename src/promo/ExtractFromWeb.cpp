#include "promo/ExtractFromWeb.h"

#include <memory>
#include <utility>

#include "platform/Application.h"
#include "platform/Engine.h"
#include "platform/GameConfig.h"
#include "platform/GameObject.h"
#include "platform/Sprite.h"
#include "platform/Texture.h"
#include "platform/UI.h"
#include "platform/WebRequests.h"

namespace game {

void ExtractFromWeb::OnEnable() {
    if (url2.empty()) {
        if (const auto* config = engine().services().Get<engine::GameConfig>()) {
            url2 = config->promoFeedUrl;
        } else {
            url2 = engine::GameConfig().promoFeedUrl;
        }
    }
    if (url2.empty()) {
        engine().log().Write(
            "More games: no feed address is set (promo.feed_url in the config); nothing is "
            "fetched.");
        return;
    }
    StartRoutine(Feed(url2, ++_feedsAsked));
}

engine::Routine ExtractFromWeb::Feed(std::string address, std::uint64_t feed) {
    engine().log().Write("Loading ...");
    engine::WebRequests* web = engine().services().Get<engine::WebRequests>();
    if (web == nullptr) {
        engine().log().Write("More games: no web requests here; the feed is not fetched.");
        co_return;
    }
    // A failed request hands back an empty body, which is read like any
    // other: no flag, so both lists end up empty.
    const engine::WebResult result = co_await web->Get(address);
    if (feed < _feedShown) {
        co_return;
    }
    _feedShown = feed;
    ReadFeed(result.text);
    LoadImages();
}

void ExtractFromWeb::ReadFeed(std::string_view body) {
    images.clear();
    games.clear();
    isTrue.clear();
    // Split at every "&", keeping empty elements: element 0 is not used,
    // element 1 is the flag, and only an exact "true" lets the rest count.
    std::size_t index = 0;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = body.find('&', start);
        const std::string_view element = body.substr(
            start, end == std::string_view::npos ? std::string_view::npos : end - start);
        if (index == 1) {
            isTrue = element;
        } else if (index > 1 && isTrue == "true" && !element.empty()) {
            (element.ends_with("jpg") ? images : games).emplace_back(element);
        }
        if (end == std::string_view::npos) {
            break;
        }
        start = end + 1;
        ++index;
    }
}

void ExtractFromWeb::LoadImages() {
    // Pictures beyond the last slot are not downloaded at all.
    for (std::size_t k = 0; k < images.size() && k < _imagesMoreGames.size(); ++k) {
        if (_imagesMoreGames[k] != nullptr) {
            StartRoutine(LoadImage(images[k], k, _feedShown));
        }
    }
}

engine::Routine ExtractFromWeb::LoadImage(std::string address, std::size_t slot,
                                          std::uint64_t feed) {
    engine::WebRequests* web = engine().services().Get<engine::WebRequests>();
    if (web == nullptr) {
        co_return;
    }
    const engine::WebImageResult result = co_await web->GetImage(address);
    if (feed != _feedShown) {
        co_return;  // a newer feed has taken the panel meanwhile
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

}  // namespace game
