// A first game in the page, played with touches in headless Chromium:
// consent, play, the intro skipped, blush colour 5 brushed onto the left
// cheek, every page swiped through to the finish page, and a photo, which
// arrives as a download. Each screen must agree with the desktop program's
// headless picture of the same moment. Prints what the first visit
// downloaded, how long the page took to draw, and the game's frame timer.
import assert from 'node:assert/strict';
import { readFileSync, readdirSync } from 'node:fs';
import { join } from 'node:path';
import { test } from 'node:test';
import { serve } from './server.mjs';
import * as web from './support.mjs';
import { Picture, agreement, canvasOfUi, canvasOfWorld, scriptPoint } from './support.mjs';

// The first visit may download this much, compressed as served.
const firstVisitBudget = 12 * 1000 * 1000;
// The table's pages after the blush page, up to the finish page.
const pagesToFinish = 7;

// The desktop program's run of the same game: its pictures and dumps, by
// step. A first run up to the stroke finds where the brush and the cheek are.
function reference(dir) {
    const enter = [
        'screenshot first.png',
        ...web.desktopStepsIntoTheSalon,
        'swipe forward',
        'wait 1',
        'screenshot page1.png',
        'dump page1.json',
        'tap BlushButton',
        'wait 1',
        'screenshot blushes.png',
        'dump blushes.json',
        'tap Blush5Button',
        'wait 0.5',
        'screenshot before.png',
        'dump before.json',
    ];
    web.desktopRun(join(dir, 'layout'), enter.join('\n') + '\n');
    const before = web.readDump(join(dir, 'layout', 'before.json'));
    // The stroke: from the brush's handle at its rest place onto the left cheek.
    const brush = web.position(before, 'MovingBrush');
    const blush = web.position(before, 'BlushCollider');
    const stroke = {
        from: canvasOfWorld([brush[0], brush[1] - 1.4]),
        to: canvasOfWorld([blush[0] - 1.1, blush[1]]),
    };
    const rest = [`drag ${scriptPoint(stroke.from)} ${scriptPoint(stroke.to)} 1`, 'wait 1.5', 'screenshot after.png'];
    for (let page = 2; page <= pagesToFinish; ++page) {
        rest.push('swipe forward', 'wait 0.7', `screenshot page${page}.png`);
    }
    rest.push('swipe forward', 'wait 1.5', 'screenshot finish.png', 'dump finish.json', 'tap TakeScreenshotButton', 'wait 2');
    const folder = join(dir, 'game');
    web.desktopRun(folder, [...enter, ...rest].join('\n') + '\n');

    const at = (dump, name) => canvasOfUi(web.position(web.readDump(join(folder, `${dump}.json`)), name));
    const photos = readdirSync(join(folder, 'pictures'));
    assert.equal(photos.length, 1, 'the desktop run took one photo');
    return {
        folder,
        stroke,
        photo: Picture.read(join(folder, 'pictures', photos[0])),
        accept: at('privacy', 'PrivacyAcceptButton'),
        play: at('start', 'StartButton'),
        skip: at('intro', 'SkipButton'),
        blushes: at('page1', 'BlushButton'),
        blush5: at('blushes', 'Blush5Button'),
        camera: at('finish', 'TakeScreenshotButton'),
    };
}

// The PNG signature and the IHDR chunk's width and height.
function pngSize(bytes) {
    const signature = Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]);
    assert.ok(bytes.subarray(0, 8).equals(signature), 'the download starts with the PNG signature');
    assert.equal(bytes.toString('latin1', 12, 16), 'IHDR', 'its first chunk is the header');
    return { width: bytes.readUInt32BE(16), height: bytes.readUInt32BE(20) };
}

web.requirePage();

test('a first game in the page, played with touches, agrees with the desktop program', async () => {
    const ref = reference(web.tempFolder('reference'));
    const server = await serve(web.pageFolder);
    const downloads = web.tempFolder('downloads');
    const browser = await web.launch(web.tempFolder('profile'));
    const lines = [];
    try {
        const page = await web.openTab(browser, lines);
        const cdp = await browser.target().createCDPSession();
        await cdp.send('Browser.setDownloadBehavior', { behavior: 'allow', downloadPath: downloads });
        const screens = new web.Screens(page, ref.folder);
        const showing = (name, previous) => screens.showing(name, previous);
        const score = (name) => screens.score(name);
        // One step of the game: acts until the screen called name shows
        // (after the one called previous).
        const step = async (act, name, previous, failure) => {
            assert.ok(await web.until(act, showing(name, previous)), `${failure}: ${score(name)}`);
        };
        const tap = (point) => () => web.tap(page, point);
        const swipe = () => web.swipeForward(page);

        // The page's first frame: the loading screen as the desktop draws its
        // first frame (or already the privacy panel, on a quick load).
        const loadStart = Date.now();
        await page.goto(`${server.origin}/`);
        const drawn = await web.waitFor(async () => {
            const shown = await web.shot(page);
            return ['first', 'privacy'].some((name) => agreement(shown, screens.picture(name)) >= 0.9);
        });
        const firstFrame = Date.now() - loadStart;
        assert.ok(drawn, `the page drew no frame of the game\n${lines.join('\n')}`);

        assert.ok(await web.waitFor(showing('privacy', 'start')), `the privacy panel did not come: ${score('privacy')}`);
        await step(tap(ref.accept), 'start', 'privacy', 'the consent did not close the panel');
        const started = showing('start', 'privacy');
        assert.ok(await web.until(tap(ref.play), async () => !(await started())), 'play did not start the intro');
        await step(tap(ref.skip), 'salon', 'start', 'the intro was not skipped');
        await step(swipe, 'page1', 'salon', 'no blush page');
        await step(tap(ref.blushes), 'blushes', 'page1', 'no blush colours');
        await step(tap(ref.blush5), 'before', 'blushes', 'blush 5 not picked');

        // The stroke paints: the page agrees with the desktop's picture after
        // it, on the canvas and on the cheek it painted.
        await web.drag(page, ref.stroke.from, ref.stroke.to, 1);
        assert.ok(await web.waitFor(showing('after', 'before')), `the stroke did not paint as on the desktop: ${score('after')}`);
        console.log(`after the stroke ${score('after')}`);

        let from = 'after';
        for (let n = 2; n <= pagesToFinish; ++n) {
            await step(swipe, `page${n}`, from, `no page ${n}`);
            from = `page${n}`;
        }
        await step(swipe, 'finish', from, 'no finish page');

        // The photo, offered as a download.
        const photos = () => readdirSync(downloads).filter((f) => f.endsWith('.png'));
        assert.ok(await web.until(tap(ref.camera), () => photos().length > 0), `no photo was downloaded: ${readdirSync(downloads)}`);
        assert.equal(photos().length, 1, `one photo: ${photos()}`);
        const bytes = readFileSync(join(downloads, photos()[0]));
        const size = { width: ref.photo.width, height: ref.photo.height };
        assert.deepEqual(pngSize(bytes), size, "the photo is as large as the desktop program's");
        const alike = agreement(Picture.decode(bytes), ref.photo);
        assert.ok(alike >= 0.9, `the photo agrees with the desktop's on ${alike.toFixed(3)} of the grid`);

        // Measured, not asserted: only the size has a limit that is not a time.
        const downloaded = server.counter.bytesSent;
        const requests = server.counter.requests.length;
        console.log(`first visit: ${downloaded} bytes downloaded (gzip as served) in ${requests} requests`);
        console.log(`page load to the game's first picture in a screenshot: ${firstFrame} ms (0.1 s apart)`);
        lines.filter((l) => l.startsWith('First frame drawn')).forEach((line) => console.log(`page: ${line}`));
        // The game's own frame timer, a line a second.
        const seconds = lines.filter((l) => l.startsWith('Frame work in the last second:'));
        seconds.forEach((line) => console.log(`page: ${line}`));
        const ms = (what) =>
            seconds.map((l) => Number(l.match(new RegExp(`${what} ([0-9.]+) ms`))?.[1])).filter((v) => !Number.isNaN(v));
        const medians = ms('median').sort((a, b) => a - b);
        console.log(
            `frame work over ${seconds.length} seconds: the seconds' medians ${medians[0]} to ${medians.at(-1)} ms ` +
                `(middle ${medians[medians.length >> 1]} ms), slowest frame ${Math.max(...ms('slowest'))} ms`,
        );
        assert.ok(downloaded <= firstVisitBudget, `the first visit downloaded ${downloaded} bytes`);
        // Every picture of the game came drawn by the build, none by the browser.
        const prepared = lines.filter((l) => l.startsWith('The pictures come drawn for a canvas'));
        const straight = lines.filter((l) => l.includes('straight from'));
        [...prepared, ...straight].forEach((line) => console.log(`page: ${line}`));
        assert.ok(prepared.length > 0, 'the page took no prepared pictures');
        assert.ok(straight.some((l) => l.startsWith('The prepared pictures go straight')), 'no picture went straight to the GPU');
        const drawnHere = lines.filter((l) => / drawn here|could not be drawn/.test(l));
        assert.deepEqual(drawnHere, [], 'pictures the page had to draw itself');
    } finally {
        await browser.close();
        await server.close();
    }
});
