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
// at a time) into bitmaps, which wait on the main thread until the renderer
// sends them into their GPU textures, and are let go then. A picture whose
// texels are read (a paint mask) is decoded into them, rows from the bottom,
// instead. A picture asked for again is decoded again from the pack the
// worker keeps.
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
        const started = new Set();  // keys decoded (or being decoded) in order
        const arrived = (p) => pack && p.offset + p.length <= filled;
        const decode = async (p, texels) => {
            const png = new Blob([pack.subarray(p.offset, p.offset + p.length)], {type: "image/png"});
            const bitmap = await createImageBitmap(png, {premultiplyAlpha: "none",
                                                        colorSpaceConversion: "none"});
            if (!texels) {
                postMessage({key: p.key, bitmap: bitmap}, [bitmap]);
                return;
            }
            const canvas = new OffscreenCanvas(p.w, p.h);
            const context = canvas.getContext("2d", {willReadFrequently: true});
            context.translate(0, p.h);
            context.scale(1, -1);
            context.drawImage(bitmap, 0, 0);
            bitmap.close();
            const data = context.getImageData(0, 0, p.w, p.h).data;
            postMessage({key: p.key, texels: data.buffer}, [data.buffer]);
        };
        const pump = () => {
            while (busy < 2) {
                let job = null;
                while (again.length > 0 && !job) {
                    const first = again.shift();
                    job = arrived(first.picture) ? first : null;
                }
                if (!job && next < pictures.length && arrived(pictures[next])) {
                    job = {picture: pictures[next++], texels: false};
                    started.add(job.picture.key);
                }
                if (!job) {
                    return;
                }
                ++busy;
                const p = job.picture;
                decode(p, job.texels)
                    .catch((e) => postMessage({key: p.key, failed: String(e && e.message || e)}))
                    .finally(() => { --busy; pump(); });
            }
        };
        onmessage = async (event) => {
            const m = event.data;
            if (m.again) {
                const p = pictures.find((q) => q.key === m.again);
                // A bitmap still to come in order needs no second decoding.
                if (p && (m.texels || started.has(p.key))) {
                    again.push({picture: p, texels: m.texels});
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
        bitmaps: new Map(),     // key -> decoded bitmap not yet sent
        texels: new Map(),      // key -> decoded texels not yet taken
        waiting: new Map(),     // "bitmap key" or "texels key" -> functions waiting
        failed: null,           // why the pack cannot be had
        broken: new Set(),      // keys of pictures that cannot be decoded
        arrived: 0,
        total: 0,
    };
    all[height] = state;
    const settle = (kind, key, value) => {
        const name = kind + " " + key;
        const waiters = state.waiting.get(name);
        state.waiting.delete(name);
        if (value) {
            state[kind === "bitmap" ? "bitmaps" : "texels"].set(key, value);
        }
        (waiters || []).forEach((w) => w());
    };
    // Waits until the bitmap or the texels of `key` are there (asking the
    // worker for them when nothing is on its way), or cannot come.
    state.wait = (kind, key) => new Promise((resolve) => {
        const name = kind + " " + key;
        const waiters = state.waiting.get(name);
        if (waiters) {
            waiters.push(resolve);
            return;
        }
        state.waiting.set(name, [resolve]);
        state.worker.postMessage({again: key, texels: kind === "texels"});
    });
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
                    [...state.waiting.values()].flat().forEach((w) => w());
                    state.waiting.clear();
                } else if (m.arrived !== undefined) {
                    state.arrived = m.arrived;
                    state.total = m.total;
                } else if (m.failed) {
                    console.log("The prepared picture " + m.key + " cannot be decoded: " + m.failed);
                    state.broken.add(m.key);
                    settle("bitmap", m.key, null);
                    settle("texels", m.key, null);
                } else if (m.texels) {
                    settle("texels", m.key, new Uint8Array(m.texels));
                } else {
                    settle("bitmap", m.key, m.bitmap);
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
// come (salon_pictures_wait waits for them). A picture read is not sent: its
// bitmap, if any, goes.
EM_JS(int, salon_pictures_take, (int height, const char* key, std::uint8_t* out, int bytes), {
    const state = Module.salonPictures[height];
    const name = UTF8ToString(key);
    const texels = state.texels.get(name);
    if (!texels) {
        return state.failed || state.broken.has(name) ? 0 : -1;
    }
    state.texels.delete(name);
    const bitmap = state.bitmaps.get(name);
    if (bitmap) {
        bitmap.close();
        state.bitmaps.delete(name);
    }
    if (texels.length !== bytes) {
        return 0;
    }
    HEAPU8.set(texels, out);
    return 1;
});

// The picture's bitmap into the GPU texture bound now, whole: 1, or 0 when
// it cannot be had, or -1 when it is to come (then it is asked for, and the
// renderer tries again next frame). The bitmap goes once sent.
EM_JS(int, salon_pictures_send, (int height, const char* key, int w, int h), {
    const state = Module.salonPictures[height];
    const name = UTF8ToString(key);
    const bitmap = state.bitmaps.get(name);
    if (!bitmap) {
        if (state.failed || state.broken.has(name)) {
            return 0;
        }
        if (!state.waiting.has("bitmap " + name)) {
            state.wait("bitmap", name);  // asked for, if it is not on its way
        }
        return -1;
    }
    state.bitmaps.delete(name);
    if (bitmap.width !== w || bitmap.height !== h) {
        bitmap.close();
        return 0;
    }
    GLctx.texSubImage2D(GLctx.TEXTURE_2D, 0, 0, 0, GLctx.RGBA, GLctx.UNSIGNED_BYTE, bitmap);
    bitmap.close();
    if (!state.sent) {
        state.sent = true;
        console.log("The prepared pictures go straight from their bitmaps to the GPU");
    }
    return 1;
});

// Lets the browser do what waits (a touch, the worker's messages, its own
// drawing) between two parts of a long scene build.
EM_ASYNC_JS(void, salon_pictures_breathe, (), {
    await new Promise((resolve) => setTimeout(resolve, 0));
});

// Waits for the picture's bitmap (`texels` 0) or texels (1).
EM_ASYNC_JS(void, salon_pictures_wait, (int height, const char* key, int texels), {
    const state = Module.salonPictures[height];
    const name = UTF8ToString(key);
    if (!state.failed && !state.broken.has(name)) {
        await state.wait(texels ? "texels" : "bitmap", name);
    }
});
// clang-format on

namespace engine::web {

namespace {

// A prepared picture's decoded bitmap, sent straight into its GPU texture.
class Bitmap final : public DirectPixels {
  public:
    Bitmap(int height, std::string key) : height_(height), key_(std::move(key)) {}
    Outcome SendToBoundTexture(int width, int height) override {
        switch (salon_pictures_send(height_, key_.c_str(), width, height)) {
            case 1:
                return Outcome::Sent;
            case 0:
                return Outcome::Cannot;
            default:
                return Outcome::NotYet;  // no frame waits: drawn once decoded
        }
    }

  private:
    int height_;
    std::string key_;
};

}  // namespace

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
    // A scene is built in one go; its pictures are where it can pause, so
    // that no task of the page's holds the browser longer than this.
    constexpr double kLongestHold = 40;
    if (const double now = emscripten_get_now(); now - lastBreath_ > kLongestHold) {
        salon_pictures_breathe();
        lastBreath_ = emscripten_get_now();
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
    // Nothing until it is drawn or read: then the decoded bitmap sent to
    // the GPU, or the decoded texels; or, if the pack never came, the
    // document drawn here.
    auto texture =
        Texture::Made(w, h, [height = height_, key, document = std::string(svg), w, h](Texture& t) {
            auto* out = reinterpret_cast<std::uint8_t*>(t.mutablePixels32());
            const int bytes = w * h * 4;
            int taken = salon_pictures_take(height, key.c_str(), out, bytes);
            if (taken < 0) {
                salon_pictures_wait(height, key.c_str(), 1);
                taken = salon_pictures_take(height, key.c_str(), out, bytes);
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
    texture->SetDirectPixels(std::make_shared<Bitmap>(height_, key));
    return texture;
}

}  // namespace engine::web
