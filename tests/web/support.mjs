// What the page tests share: the browser, the desktop program's reference
// runs, pictures and their agreement, touches on the canvas, and waiting.
import { spawnSync } from 'node:child_process';
import { existsSync, mkdirSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { setTimeout as sleep } from 'node:timers/promises';
import pngjs from 'pngjs';
import puppeteer from 'puppeteer-core';

const { PNG } = pngjs;

// The built page, the desktop program and the browser, as CMake hands them over.
export const pageFolder = process.env.SALON_WEB_PAGE;
export const desktopBinary = process.env.SALON_BINARY;
const chromium = process.env.SALON_CHROMIUM ?? '/usr/bin/chromium';

// Without a built page there is nothing to test: the test is skipped (77)
// with a word on how to build it; scripts/test.sh always builds it first.
export function requirePage() {
    if (!existsSync(join(pageFolder ?? '', 'index.html'))) {
        console.log(`No page in ${pageFolder}: scripts/web.sh builds it`);
        process.exit(77);
    }
}

// The canvas is 1080 x 1920; the page's viewport is the canvas at 450 x 800,
// and the desktop references are rendered at the same size.
export const width = 450;
export const height = 800;
const canvasWidth = 1080;
const canvasHeight = 1920;
const pixelsPerUnit = 100;
const scale = width / canvasWidth;

// World units about the canvas's middle, and dumped UI positions from its
// bottom-left, as canvas pixels from its top-left (script points).
export const canvasOfWorld = ([x, y]) => [canvasWidth / 2 + x * pixelsPerUnit, canvasHeight / 2 - y * pixelsPerUnit];
export const canvasOfUi = ([x, y]) => [x, canvasHeight - y];
// A canvas point in the page's pixels.
export const pageOf = ([x, y]) => [x * scale, y * scale];
export const scriptPoint = ([x, y]) => `${Math.round(x)} ${Math.round(y)}`;

// A folder that goes away when the test ends.
export function tempFolder(name) {
    const folder = mkdtempSync(join(tmpdir(), `salon-web-${name}-`));
    process.on('exit', () => rmSync(folder, { recursive: true, force: true }));
    return folder;
}

// ---- Pictures ------------------------------------------------------------------

export class Picture {
    constructor(png) {
        this.width = png.width;
        this.height = png.height;
        this.data = png.data;
    }
    static decode(buffer) {
        return new Picture(PNG.sync.read(Buffer.from(buffer)));
    }
    static read(file) {
        return Picture.decode(readFileSync(file));
    }
    at(x, y) {
        const cx = Math.min(this.width - 1, Math.max(0, Math.round(x)));
        const cy = Math.min(this.height - 1, Math.max(0, Math.round(y)));
        const i = (cy * this.width + cx) * 4;
        return [this.data[i], this.data[i + 1], this.data[i + 2]];
    }
}

export const distance = (a, b) => Math.hypot(a[0] - b[0], a[1] - b[1], a[2] - b[2]);

// The grid the pictures are compared on: every 12th pixel, from 4 in.
export function gridPoints(picture, step = 12) {
    const points = [];
    for (let y = 4; y < picture.height; y += step) {
        for (let x = 4; x < picture.width; x += step) {
            points.push([x, y]);
        }
    }
    return points;
}

// The share of the given points (the whole grid if none are given) where two
// pictures of the canvas agree. The blinking eyes, the sparkles and the two
// renderers' edges keep it below 1 for the same scene.
export function agreement(shown, reference, points = gridPoints(reference)) {
    if (!shown || points.length === 0) {
        return 0;
    }
    const agree = points.filter(([x, y]) => distance(shown.at(x, y), reference.at(x, y)) < 40);
    return agree.length / points.length;
}

// The desktop program's pictures of the game's screens (name.png in a
// folder), and whether the page shows one of them now.
export class Screens {
    // `take` takes the page's picture (shot by default).
    constructor(page, folder, take = shot) {
        this.page = page;
        this.take = take;
        this.folder = folder;
        this.pictures = new Map();
        this.shown = null;
        this.last = null;
    }
    picture(name) {
        if (!this.pictures.has(name)) {
            this.pictures.set(name, Picture.read(join(this.folder, `${name}.png`)));
        }
        return this.pictures.get(name);
    }
    // A check for waitFor: the page agrees with the screen's picture on the
    // grid, and where the screen differs from the one before it (on a finer
    // grid: a stroke or a page of the table is a small part of the canvas),
    // it is the new one that shows, on at least half of those points (many
    // are edges, where the browser's and the desktop's rasterisers differ by
    // a pixel) and on more than the old one does.
    showing(name, previous) {
        const now = this.picture(name);
        const then = this.picture(previous);
        const changed = gridPoints(now, 4).filter(([x, y]) => distance(now.at(x, y), then.at(x, y)) >= 40);
        return async () => {
            this.shown = await this.take(this.page);
            const old = agreement(this.shown, then, changed);
            this.last = { name, previous, whole: agreement(this.shown, now), changed: agreement(this.shown, now, changed) };
            return this.last.whole >= 0.9 && this.last.changed >= 0.5 && this.last.changed > old;
        };
    }
    // For a failure's message: how the last check came out.
    score(name) {
        const last = this.last?.name === name ? this.last : { whole: agreement(this.shown, this.picture(name)) };
        const changed = last.previous ? ` and on ${last.changed.toFixed(3)} of the points where it differs from ${last.previous}` : '';
        return `the page agrees with the desktop's ${name} on ${last.whole.toFixed(3)} of the grid${changed}`;
    }
}

// ---- The desktop program -----------------------------------------------------------

// The desktop program's script steps from the privacy card into the salon, with
// a picture and a dump of each screen on the way (privacy, start, intro,
// salon), as the page's tests compare them.
export const desktopStepsIntoTheSalon = [
    'wait 6',
    'screenshot privacy.png',
    'dump privacy.json',
    'tap PrivacyAcceptButton',
    'wait 1.6',
    'screenshot start.png',
    'dump start.json',
    'tap StartButton',
    'wait 0.5',
    'dump intro.json',
    'tap SkipButton',
    'wait 2',
    'screenshot salon.png',
];

// Plays a script on the desktop program, headless at the page's size, in a
// new folder with fresh settings; the pictures and dumps it writes are there
// afterwards.
// It speaks English unless `language` names another (the page's tabs do the
// same), whatever the machine's own language is.
// `size` is the window's, in pixels (the page's viewport by default).
export function desktopRun(folder, script, language = 'en', size = [width, height]) {
    mkdirSync(folder);
    writeFileSync(join(folder, 'run.script'), script);
    const run = spawnSync(
        desktopBinary,
        ['--headless', '--size', `${size[0]}x${size[1]}`, '--lang', language, '--data-dir', 'data', '--pictures-dir', 'pictures', '--script', 'run.script'],
        { cwd: folder, encoding: 'utf8', env: { ...process.env, SDL_AUDIODRIVER: 'dummy' } },
    );
    if (run.status !== 0) {
        throw new Error(`the desktop run failed (${run.status ?? run.signal}):\n${run.stdout}${run.stderr}`);
    }
}

export const readDump = (file) => JSON.parse(readFileSync(file, 'utf8'));

// An object's dumped position, found by its name or the end of its path.
export function position(dump, name) {
    const found = dump.objects.filter((o) => o.path === name || o.path.endsWith(`/${name}`));
    if (found.length !== 1) {
        throw new Error(`${found.length} objects match ${name} in the dump of frame ${dump.frame}`);
    }
    return found[0].position;
}

// ---- The browser ---------------------------------------------------------------------

// Headless Chromium with a profile of its own (so a reload keeps what the
// page stored), drawing with its software GPU.
export async function launch(profile) {
    return puppeteer.launch({
        executablePath: chromium,
        headless: true,
        userDataDir: profile,
        args: ['--no-sandbox', '--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--mute-audio'],
    });
}

// A tab at the page's size that takes touches, its console lines collected.
// The browser's languages are `languages` (the page speaks the first one it
// knows), whatever the machine's own are.
export async function openTab(browser, consoleLines, languages = ['en-US', 'en']) {
    const page = await browser.newPage();
    await page.setViewport({ width, height, hasTouch: true });
    await page.evaluateOnNewDocument((list) => {
        Object.defineProperty(navigator, 'languages', { get: () => list });
        Object.defineProperty(navigator, 'language', { get: () => list[0] });
    }, languages);
    page.on('console', (message) => consoleLines.push(message.text()));
    page.on('pageerror', (error) => consoleLines.push(`page error: ${error.message}`));
    return page;
}

// What the page shows now, as a picture of the viewport.
export async function shot(page) {
    try {
        return Picture.decode(await page.screenshot({ type: 'png' }));
    } catch {
        return null;  // the page is between two documents
    }
}

// ---- Touches, at canvas points --------------------------------------------------------

export async function tap(page, canvasPoint) {
    const [x, y] = pageOf(canvasPoint);
    await page.touchscreen.touchStart(x, y);
    await sleep(50);
    await page.touchscreen.touchEnd();
}

// A finger pressed at from, moved to to in steps a frame or two apart over
// about the given seconds, and lifted.
export async function drag(page, from, to, seconds) {
    const [x0, y0] = pageOf(from);
    const [x1, y1] = pageOf(to);
    const steps = Math.max(2, Math.round(seconds * 30));
    await page.touchscreen.touchStart(x0, y0);
    for (let i = 1; i <= steps; ++i) {
        await sleep((seconds * 1000) / steps);
        await page.touchscreen.touchMove(x0 + ((x1 - x0) * i) / steps, y0 + ((y1 - y0) * i) / steps);
    }
    await sleep(50);
    await page.touchscreen.touchEnd();
}

// The script's "swipe forward": a quarter-second drag to the left along the
// middle of the table's swipe strip (the canvas's bottom 15 %), 30 % of the
// canvas's height long.
export async function swipeForward(page) {
    const y = canvasHeight * (1 - 0.15 / 2);
    const half = (canvasHeight * 0.3) / 2;
    await drag(page, [canvasWidth / 2 + half, y], [canvasWidth / 2 - half, y], 0.25);
}

// ---- Waiting --------------------------------------------------------------------------

// Generous, for a loaded machine: one step of the game, and how long a step
// waits for its effect before it acts again.
export const stepSeconds = 60;
const retrySeconds = 4;

// Polls done until it holds or the seconds pass.
export async function waitFor(done, seconds = stepSeconds) {
    const deadline = Date.now() + seconds * 1000;
    do {
        if (await done()) {
            return true;
        }
        await sleep(100);
    } while (Date.now() < deadline);
    return false;
}

// Acts, then waits for the effect; acts again when it has not come after a
// while (the game was still busy and the touch fell on nothing).
export async function until(act, done) {
    const deadline = Date.now() + stepSeconds * 1000;
    while (Date.now() < deadline) {
        await act();
        if (await waitFor(done, retrySeconds)) {
            return true;
        }
    }
    return false;
}

// ---- The page's sound and visibility ------------------------------------------------

// Before the page loads: every audio callback of the page's sound (SDL's
// script processor) is recorded, after it filled its buffer, as the moment
// and the loudest sample it wrote (window.salonAudio).
export async function listenToAudio(page) {
    await page.evaluateOnNewDocument(() => {
        window.salonAudio = [];
        const setter = Object.getOwnPropertyDescriptor(ScriptProcessorNode.prototype, 'onaudioprocess').set;
        const create = AudioContext.prototype.createScriptProcessor;
        AudioContext.prototype.createScriptProcessor = function (...args) {
            const node = create.apply(this, args);
            Object.defineProperty(node, 'onaudioprocess', {
                set(handler) {
                    setter.call(node, (event) => {
                        handler(event);
                        let peak = 0;
                        for (let c = 0; c < event.outputBuffer.numberOfChannels; ++c) {
                            for (const v of event.outputBuffer.getChannelData(c)) {
                                peak = Math.max(peak, Math.abs(v));
                            }
                        }
                        window.salonAudio.push([performance.now(), peak]);
                    });
                },
            });
            return node;
        };
    });
}

// The loudest sample of the audio callbacks from `from` (the page's clock)
// on, and how many there were.
export async function loudness(page, from) {
    return page.evaluate((t) => {
        const after = window.salonAudio.filter(([at]) => at >= t);
        return { callbacks: after.length, peak: Math.max(0, ...after.map(([, peak]) => peak)) };
    }, from);
}

// Sends the page to the background (hidden) or brings it back, as a phone
// does when another app comes up: the document's visibility and its event.
export async function setHidden(page, hidden) {
    return page.evaluate((h) => {
        Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => (h ? 'hidden' : 'visible') });
        Object.defineProperty(document, 'hidden', { configurable: true, get: () => h });
        document.dispatchEvent(new Event('visibilitychange'));
        return performance.now();
    }, hidden);
}
