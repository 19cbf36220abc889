#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/MemoryBudget.h"
#include "platform/core/Routine.h"
#include "platform/net/WebRequests.h"
#include "platform/ui/UI.h"

namespace game {

// What a feed's text says: its flag element and, when the flag is exactly
// "true", its picture addresses and its link addresses, each kind in feed
// order (see ExtractFromWeb).
struct FeedContent {
    std::string flag;
    std::vector<std::string> images;
    std::vector<std::string> games;
};
FeedContent ParseFeed(std::string_view body);

// The more-games panel's feed. Each time its object is enabled (the start
// screen shows the panel) it asks the promotion server for a short text feed,
// "<anything>&true&<address>&<address>...": addresses ending in "jpg" are
// thumbnails, which fill the panel's slots in order; the others are the links
// the thumbnail buttons open (MoreGamesButton), by their own order.
//
// The feed and its pictures come from outside the game: they are only read
// through the engine's bounded web requests, a link is only ever opened
// through the application's safe opener (http, https and store addresses,
// behind the grown-ups gate), and a thumbnail that fails to arrive or to
// decode leaves its slot's own picture. However hostile the server, the
// panel's pictures (bodies on the way, decoding, the thumbnails shown) cost
// at most kPictureBudgetBytes: a thumbnail is decoded no larger than its
// slot shows it, and one that does not fit what is left is refused. Closing
// or reopening the panel cancels every transfer of the opening before.
//
// How a scene sets it: every public field directly.
class ExtractFromWeb : public engine::Behaviour {
  public:
    // Its scene fields, what each must hold, and what a dump shows.
    const engine::FieldTable* fields() const override;
    // Starts one feed request; the lists are rebuilt when its answer comes.
    void OnEnable() override;
    // Cancel the transfers of this opening.
    void OnDisable() override;
    void OnDestroy() override;

    // Opens link number `contor` of the last feed; nothing if there is none.
    void LoadGameData(std::int32_t contor);
    // Hides the feed's own object (a control of the panel).
    void CloseMoreGames();

    // The feed's address. Empty (the default) takes the config's
    // promo.feed_url when the object is first enabled; a scene may set its
    // own. Still empty: a log line, and nothing is fetched.
    std::string url2;
    // The thumbnail slots, in slot order 0, 1, 2...
    std::vector<engine::Image*> _imagesMoreGames;
    // When true a thumbnail also becomes its slot's material texture.
    bool _needTexture = false;
    // Shown in every slot while the feed cannot be reached (no connection,
    // the server down), so the tiles do not look like games to tap; the
    // next opening puts the slots' own pictures back and asks again.
    std::shared_ptr<engine::Sprite> _offlinePicture;
    bool offline() const { return offline_; }

    // What the last feed said: its flag element, its picture addresses and
    // its link addresses, each kind in feed order.
    std::string isTrue;
    std::vector<std::string> images;
    std::vector<std::string> games;

    // What the panel's pictures may cost at most, together.
    static constexpr std::size_t kPictureBudgetBytes = std::size_t{32} << 20;
    const engine::MemoryBudget& pictureBudget() const { return _own.budget; }

  private:
    // A slot's own picture, from the scene, shown until a thumbnail of the
    // current feed replaces it.
    struct Placeholder {
        std::shared_ptr<engine::Sprite> sprite;
        engine::Material material;
    };

    engine::Routine Feed(std::string address, std::uint64_t feed, engine::WebCancel transfers);
    void ReadFeed(std::string_view body);
    void LoadImages(const engine::WebCancel& transfers);
    engine::Routine LoadImage(std::string address, std::size_t slot, std::uint64_t feed,
                              engine::WebCancel transfers);
    void RememberPlaceholders();
    void ShowPlaceholders();
    void ShowOffline();

    // Feeds are numbered as they are asked for. Reopening the panel while a
    // feed or its thumbnails are still on the way must not mix two feeds: an
    // answer older than the feed already shown is dropped, and a thumbnail
    // is only put in when its feed is still the one shown, so that every
    // thumbnail sits beside its own feed's link.
    std::uint64_t _feedsAsked = 0;
    std::uint64_t _feedShown = 0;

    // What belongs to this feed object alone: the switch that cancels the
    // transfers of its current opening, its picture budget and what each
    // slot's thumbnail holds of it. A copy of the object starts with its
    // own, nothing on the way and the budget all free.
    struct OwnState {
        engine::WebCancel transfers;
        engine::MemoryBudget budget{kPictureBudgetBytes};
        std::vector<engine::MemoryShare> slots;

        OwnState() = default;
        OwnState(const OwnState&) {}
        OwnState& operator=(const OwnState&) {
            *this = OwnState();
            return *this;
        }
        OwnState(OwnState&&) = default;
        OwnState& operator=(OwnState&&) = default;
    };

    std::vector<Placeholder> _placeholders;
    OwnState _own;
    bool offline_ = false;
};

}  // namespace game
