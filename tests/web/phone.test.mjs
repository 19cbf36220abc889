// The first game as a family meets it on a mid-range phone: a 390 x 844
// screen at 3 device pixels a pixel, touch, the processor slowed 4 times.
// Consent, play, the intro (a second of it, then skipped), the salon, and its
// blush colours opened, each screen recognised by the desktop program's
// picture at the same size. Prints the times to the first screen a child can
// touch (the privacy card) and to the salon, the slowest game frame (the
// game's own frame timer) and the longest task of the page's main thread
// over all of it, with the load average: measured, never judged.
// SALON_PHONE_RUNS=5 plays it five times and prints the medians.
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import { test } from 'node:test';
import { setTimeout as sleep } from 'node:timers/promises';
import { serve } from './server.mjs';
import * as web from './support.mjs';
import { Picture, canvasOfUi } from './support.mjs';

web.requirePage();

const phone = { width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true };
const throttling = 4;
const runs = Number(process.env.SALON_PHONE_RUNS ?? 1);

// The canvas's 9:16 picture letterboxed in the phone's screen, as the
// window does: canvas pixels to the page's.
const scale = Math.min(phone.width / 1080, phone.height / 1920);
const left = (phone.width - 1080 * scale) / 2;
const top = (phone.height - 1920 * scale) / 2;
const pageOf = ([x, y]) => [left + x * scale, top + y * scale];

// The game's picture in the page, at its CSS size (not its 3x device
// pixels), as the desktop program writes it.
const take = async (page) => {
    const clip = { x: left, y: top, width: 1080 * scale, height: 1920 * scale, scale: 1 / phone.deviceScaleFactor };
    try {
        const png = await page.screenshot({ type: 'png', clip });
        return Picture.decode(png);
    } catch {
        return null;
    }
};

async function tap(page, point) {
    const [x, y] = pageOf(point);
    await page.touchscreen.touchStart(x, y);
    await sleep(50);
    await page.touchscreen.touchEnd();
}

// The script's "swipe forward" (tests/web/support.mjs), at the phone's size.
async function swipeForward(page) {
    const y = 1920 * (1 - 0.15 / 2);
    const half = (1920 * 0.3) / 2;
    const [x0, y0] = pageOf([540 + half, y]);
    const [x1] = pageOf([540 - half, y]);
    await page.touchscreen.touchStart(x0, y0);
    for (let i = 1; i <= 8; ++i) {
        await sleep(250 / 8);
        await page.touchscreen.touchMove(x0 + ((x1 - x0) * i) / 8, y0);
    }
    await sleep(50);
    await page.touchscreen.touchEnd();
}

function reference(dir) {
    const folder = join(dir, 'run');
    const script = ['wait 6', 'screenshot privacy.png', 'dump privacy.json', 'tap PrivacyAcceptButton', 'wait 1.6'];
    script.push('screenshot start.png', 'dump start.json', 'tap StartButton', 'wait 0.5', 'dump intro.json');
    script.push('tap SkipButton', 'wait 2', 'screenshot salon.png');
    script.push('swipe forward', 'wait 1', 'screenshot page1.png', 'dump page1.json');
    script.push('tap BlushButton', 'wait 1', 'screenshot blushes.png');
    web.desktopRun(folder, script.join('\n') + '\n', 'en', [phone.width, phone.height]);
    const at = (dump, name) => canvasOfUi(web.position(web.readDump(join(folder, `${dump}.json`)), name));
    return {
        folder,
        accept: at('privacy', 'PrivacyAcceptButton'),
        play: at('start', 'StartButton'),
        skip: at('intro', 'SkipButton'),
        blushes: at('page1', 'BlushButton'),
    };
}

// One first visit, in a fresh profile; its times in milliseconds.
async function play(ref, origin) {
    const browser = await web.launch(web.tempFolder('profile'));
    const lines = [];
    try {
        const page = await browser.newPage();
        page.on('console', (message) => lines.push(message.text()));
        await page.setViewport(phone);
        await page.evaluateOnNewDocument(() => {
            window.salonLongTasks = [];
            new PerformanceObserver((list) => list.getEntries().forEach((e) => window.salonLongTasks.push(e.duration))).observe({
                type: 'longtask',
                buffered: true,
            });
        });
        const cdp = await page.createCDPSession();
        await cdp.send('Emulation.setCPUThrottlingRate', { rate: throttling });
        const screens = new web.Screens(page, ref.folder, take);
        const score = (name) => `${screens.score(name)}\n${lines.join('\n')}`;
        const since = () => page.evaluate(() => performance.now());
        const step = async (point, name, previous, failure) => {
            assert.ok(await web.until(() => tap(page, point), screens.showing(name, previous)), `${failure}: ${score(name)}`);
        };

        await page.goto(`${origin}/`);
        assert.ok(await web.waitFor(screens.showing('privacy', 'start'), 180), `the privacy card did not come: ${score('privacy')}`);
        const touchable = await since();
        await step(ref.accept, 'start', 'privacy', 'the consent did not close the card');
        const started = screens.showing('start', 'privacy');
        assert.ok(await web.until(() => tap(page, ref.play), async () => !(await started())), 'play did not start the intro');
        await sleep(1000);  // the intro video's first second counts too
        await step(ref.skip, 'salon', 'start', 'the intro was not skipped');
        const salon = await since();
        await sleep(2000);  // the salon's first seconds count too
        assert.ok(await web.until(() => swipeForward(page), screens.showing('page1', 'salon')), `no blush page: ${score('page1')}`);
        await step(ref.blushes, 'blushes', 'page1', 'the blush colours did not open');
        await sleep(1000);

        const slowest = lines
            .map((l) => Number(l.match(/^Frame work in the last second: .* slowest ([0-9.]+) ms/)?.[1]))
            .filter((v) => !Number.isNaN(v));
        const tasks = await page.evaluate(() => window.salonLongTasks);
        return { touchable, salon, frame: Math.max(0, ...slowest), task: Math.max(0, ...tasks) };
    } finally {
        await browser.close();
    }
}

const median = (values) => {
    const sorted = [...values].sort((a, b) => a - b);
    const n = sorted.length;
    return n % 2 ? sorted[n >> 1] : (sorted[n / 2 - 1] + sorted[n / 2]) / 2;
};

test(`the first game on a phone (${phone.width}x${phone.height} at ${phone.deviceScaleFactor}, ${throttling}x slower)`, async () => {
    const ref = reference(web.tempFolder('reference'));
    const server = await serve(web.pageFolder);
    try {
        const results = [];
        for (let run = 1; run <= runs; ++run) {
            const r = await play(ref, server.origin);
            results.push(r);
            console.log(
                `run ${run}: touchable after ${r.touchable.toFixed(0)} ms, salon after ${r.salon.toFixed(0)} ms, ` +
                    `slowest game frame ${r.frame} ms, longest task ${r.task.toFixed(0)} ms`,
            );
        }
        const load = readFileSync('/proc/loadavg', 'utf8').trim();
        const m = (key) => median(results.map((r) => r[key])).toFixed(0);
        console.log(
            `phone, medians of ${runs}: touchable ${m('touchable')} ms, salon ${m('salon')} ms, ` +
                `slowest game frame ${m('frame')} ms, longest task ${m('task')} ms (load average ${load})`,
        );
    } finally {
        await server.close();
    }
});
