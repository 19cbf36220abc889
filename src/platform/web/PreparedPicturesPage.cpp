#include "platform/web/PreparedPicturesPage.h"

#include <emscripten/emscripten.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

#include "platform/core/Input.h"
#include "platform/media/SvgRaster.h"

// The page's side (kept on the module, made once per height): the index
// fetched on the main thread, the pack fetched and decoded by a worker. The
// worker decodes the pictures in the pack's order as their bytes arrive (two
// at a time), each flipped to rows from the bottom, and posts its texels;
// they wait on the main thread until the program takes them, and are let go
// then. A picture asked for again is decoded again from the pack the worker
// keeps.
// clang-format off
EM_JS(void, salon_pictures_open, (int height), {
    const all = Module.salonPictures || (Module.salonPictures = {});
    if (all[height]) {
        return;
    }
    const worker = () => {
        let pack = null;
        let filled = 0;
        let next = 0;
        let busy = 0;
        let pictures = [];
        const again = [];
        const arrived = (p) => pack && p.offset + p.length <= filled;
        const decode = async (p) => {
            const png = new Blob([pack.subarray(p.offset, p.offset + p.length)], {type: "image/png"});
            const bitmap = await createImageBitmap(png, {premultiplyAlpha: "none",
                                                        colorSpaceConversion: "none"});
            const canvas = new OffscreenCanvas(p.w, p.h);
            const context = canvas.getContext("2d", {willReadFrequently: true});
            context.translate(0, p.h);
            context.scale(1, -1);
            context.drawImage(bitmap, 0, 0);
            bitmap.close();
            const texels = context.getImageData(0, 0, p.w, p.h).data;
            postMessage({key: p.key, texels: texels.buffer}, [texels.buffer]);
        };
        const pump = () => {
            while (busy < 2) {
                let p = null;
                while (again.length > 0 && !p) {
                    const first = again.shift();
                    p = arrived(first) ? first : null;
                }
                if (!p && next < pictures.length && arrived(pictures[next])) {
                    p = pictures[next++];
                }
                if (!p) {
                    return;
                }
                ++busy;
                decode(p)
                    .catch((e) => postMessage({key: p.key, failed: String(e && e.message || e)}))
                    .finally(() => { --busy; pump(); });
            }
        };
        onmessage = async (event) => {
            const m = event.data;
            if (m.again) {
                const p = pictures.find((q) => q.key === m.again);
                if (p) {
                    again.push(p);
                    pump();
                }
                return;
            }
            pictures = m.pictures;
            const total = pictures.reduce((end, p) => Math.max(end, p.offset + p.length), 0);
            try {
                const response = await fetch(m.url);
                if (!response.ok) {
                    throw new Error("HTTP " + response.status);
                }
                pack = new Uint8Array(total);
                const reader = response.body.getReader();
                for (;;) {
                    const {done, value} = await reader.read();
                    if (done) {
                        break;
                    }
                    pack.set(value.subarray(0, Math.max(0, total - filled)), filled);
                    filled += value.length;
                    postMessage({arrived: Math.min(filled, total), total: total});
                    pump();
                }
                if (filled < total) {
                    throw new Error("the pack ends early");
                }
            } catch (e) {
                postMessage({packFailed: String(e && e.message || e)});
            }
        };
    };
    const state = {
        index: null,            // the index (key -> picture), to come
        known: null,            // the same once it is here
        texels: new Map(),      // key -> decoded texels not yet taken
        waiting: new Map(),     // key -> functions waiting for them
        failed: null,           // why the pack cannot be had
        arrived: 0,
        total: 0,
    };
    all[height] = state;
    const settle = (key, texels) => {
        const waiters = state.waiting.get(key);
        state.waiting.delete(key);
        if (waiters) {
            waiters.forEach((w) => w(texels));
        } else if (texels) {
            state.texels.set(key, texels);
        }
    };
    state.index = fetch("pictures/" + height + ".json")
        .then((r) => r.ok ? r.json() : Promise.reject(new Error("HTTP " + r.status)))
        .then((json) => {
            const pictures = json.pictures.map((p) => ({key: p[0], w: p[1], h: p[2], offset: p[3],
                                                        length: p[4], shown: p[5]}));
            const code = "(" + worker.toString() + ")()";
            state.worker = new Worker(URL.createObjectURL(new Blob([code], {type: "text/javascript"})));
            state.worker.onmessage = (event) => {
                const m = event.data;
                if (m.packFailed) {
                    state.failed = m.packFailed;
                    console.log("The prepared pictures (" + height + ") cannot be had: " + m.packFailed +
                                "; they are drawn here");
                    [...state.waiting.keys()].forEach((key) => settle(key, null));
                } else if (m.arrived !== undefined) {
                    state.arrived = m.arrived;
                    state.total = m.total;
                } else {
                    settle(m.key, m.texels ? new Uint8Array(m.texels) : null);
                }
            };
            state.worker.postMessage({url: new URL("pictures/" + height + ".pack", location.href).href,
                                      pictures: pictures});
            // Kept for playing offline, with the page's other files.
            if (navigator.serviceWorker) {
                navigator.serviceWorker.ready.then((registration) => registration.active &&
                    registration.active.postMessage({keep: ["pictures/" + height + ".json",
                                                            "pictures/" + height + ".pack"]}));
            }
            return new Map(pictures.map((p) => [p.key, p]));
        })
        .catch((e) => {
            console.log("The prepared pictures (" + height + ") have no index: " + e + "; they are drawn here");
            return new Map();
        })
        .then((index) => (state.known = index));
});

// Whether the index of `height` has the picture `key` at w x h; if so its
// shown part (x, y, w, h) goes into `shown`. -1 while the index is on its
// way (salon_pictures_index_wait waits for it).
EM_JS(int, salon_pictures_find, (int height, const char* key, int w, int h, int* shown), {
    const index = Module.salonPictures[height].known;
    if (!index) {
        return -1;
    }
    const p = index.get(UTF8ToString(key));
    if (!p || p.w !== w || p.h !== h) {
        return 0;
    }
    HEAP32.set(p.shown, shown >> 2);
    return 1;
});

EM_ASYNC_JS(void, salon_pictures_index_wait, (int height), {
    await Module.salonPictures[height].index;
});

// The picture's texels into `out` (w x h RGBA, rows from the bottom) when
// they are decoded: 1, or 0 when they cannot be had, or -1 when they are to
// come (salon_pictures_texels_wait waits for them).
EM_JS(int, salon_pictures_take, (int height, const char* key, std::uint8_t* out, int bytes), {
    const state = Module.salonPictures[height];
    const name = UTF8ToString(key);
    const texels = state.texels.get(name);
    if (!texels) {
        return state.failed ? 0 : -1;
    }
    state.texels.delete(name);
    if (texels.length !== bytes) {
        return 0;
    }
    HEAPU8.set(texels, out);
    return 1;
});

EM_ASYNC_JS(int, salon_pictures_texels_wait, (int height, const char* key, std::uint8_t* out, int bytes), {
    const state = Module.salonPictures[height];
    const name = UTF8ToString(key);
    const texels = state.failed ? null : await new Promise((resolve) => {
        const waiters = state.waiting.get(name);
        if (waiters) {
            waiters.push(resolve);
            return;
        }
        state.waiting.set(name, [resolve]);
        // Not decoded yet, or taken before: the worker decodes it (again).
        state.worker.postMessage({again: name});
    });
    if (!texels || texels.length !== bytes) {
        return 0;
    }
    HEAPU8.set(texels, out);
    return 1;
});
// clang-format on

namespace engine::web {

PreparedPicturesPage::PreparedPicturesPage(std::vector<int> heights, Log& log)
    : heights_(std::move(heights)), log_(log) {}

float PreparedPicturesPage::PictureScale(float canvasScale) {
    const int canvasHeight = static_cast<int>(std::lround(canvasScale * Screen::kCanvasHeight));
    const int height = HeightFor(heights_, canvasHeight);
    if (height == 0) {
        return canvasScale;
    }
    if (height != height_) {
        log_.Write("The pictures come drawn for a canvas " + std::to_string(height) +
                   " pixels high (this one: " + std::to_string(canvasHeight) + ")");
        height_ = height;
        salon_pictures_open(height);
    }
    return static_cast<float>(height) / Screen::kCanvasHeight;
}

std::shared_ptr<Texture> PreparedPicturesPage::Find(std::string_view svg, int w, int h, Log& log) {
    if (height_ == 0) {
        return nullptr;
    }
    const std::string key = Key(svg, w, h);
    std::array<int, 4> shown{};
    int found = salon_pictures_find(height_, key.c_str(), w, h, shown.data());
    if (found < 0) {
        salon_pictures_index_wait(height_);
        found = salon_pictures_find(height_, key.c_str(), w, h, shown.data());
    }
    if (found != 1) {
        log.Write("Picture " + key + " (" + std::to_string(w) + " x " + std::to_string(h) +
                  ") is not among the prepared ones: it is drawn here");
        return nullptr;
    }
    // No texels until it is drawn or read: then the decoded ones, or, if the
    // pack never came, the document drawn here.
    auto texture =
        Texture::Made(w, h, [height = height_, key, document = std::string(svg), w, h](Texture& t) {
            auto* out = reinterpret_cast<std::uint8_t*>(t.mutablePixels32());
            const int bytes = w * h * 4;
            int taken = salon_pictures_take(height, key.c_str(), out, bytes);
            if (taken < 0) {
                taken = salon_pictures_texels_wait(height, key.c_str(), out, bytes);
            }
            if (taken == 1) {
                return;
            }
            Log quiet;
            const auto drawn = SvgRaster::Rasterize(document, w, h, quiet);
            if (drawn != nullptr) {
                std::copy(drawn->pixels32().begin(), drawn->pixels32().end(), t.mutablePixels32());
            }
        });
    texture->SetShownRect({shown[0], shown[1], shown[2], shown[3]});
    return texture;
}

}  // namespace engine::web
