// The page's life on a phone: a tab sent to the background goes quiet and
// its game time waits, and both go on when it comes back; the phone's Back
// in the salon opens the exit panel and the page stays; Leave shows the
// goodbye screen, quiet, and a touch on it plays again.
import assert from 'node:assert/strict';
import { join } from 'node:path';
import { test } from 'node:test';
import { setTimeout as sleep } from 'node:timers/promises';
import { serve } from './server.mjs';
import * as web from './support.mjs';
import { canvasOfUi } from './support.mjs';

web.requirePage();

// The desktop's run of the same steps: the screens and where the buttons are.
function reference(dir) {
    const folder = join(dir, 'run');
    const script = [
        ...web.desktopStepsIntoTheSalon,
        'key back',
        'wait 1',
        'screenshot exit.png',
        'dump exit.json',
    ];
    web.desktopRun(folder, script.join('\n') + '\n');
    const at = (dump, name) => canvasOfUi(web.position(web.readDump(join(folder, `${dump}.json`)), name));
    return {
        folder,
        accept: at('privacy', 'PrivacyAcceptButton'),
        play: at('start', 'StartButton'),
        skip: at('intro', 'SkipButton'),
        leave: at('exit', 'YesButton'),
    };
}

// A log line's game time ("... game time 12.345 s").
const gameTime = (line) => Number(line.match(/game time ([0-9.]+) s/)[1]);

test('a hidden tab is quiet and waits; Back opens the exit panel; Leave says goodbye and a touch plays again', async () => {
    const ref = reference(web.tempFolder('reference'));
    const server = await serve(web.pageFolder);
    const browser = await web.launch(web.tempFolder('profile'));
    const lines = [];
    try {
        const page = await web.openTab(browser, lines);
        await web.listenToAudio(page);
        const screens = new web.Screens(page, ref.folder);
        const log = () => lines.join('\n');
        const score = (name) => `${screens.score(name)}\n${log()}`;
        const tap = (point) => () => web.tap(page, point);
        const step = async (act, name, previous, failure) => {
            assert.ok(await web.until(act, screens.showing(name, previous)), `${failure}: ${score(name)}`);
        };
        const line = (start) => lines.find((l) => l.startsWith(start));

        await page.goto(`${server.origin}/`);
        const address = page.url();
        assert.ok(await web.waitFor(screens.showing('privacy', 'start')), `the privacy panel did not come: ${score('privacy')}`);
        await step(tap(ref.accept), 'start', 'privacy', 'the consent did not close the panel');
        // The start screen's music, once the touch let the page sound.
        const sounding = async () => (await web.loudness(page, 0)).peak > 0.01;
        assert.ok(await web.waitFor(sounding), 'the start screen is silent');

        // Hidden: the callbacks that come are silent (those already under
        // way as it hid may still carry the last sound), and no game time passes.
        const hiddenAt = await web.setHidden(page, true);
        await sleep(3000);
        const hidden = await web.loudness(page, hiddenAt + 250);
        // The sound keeps running underneath (the browser still asks for it): it must be silent.
        assert.ok(hidden.callbacks > 0, 'no audio callbacks while hidden: nothing was heard either way');
        assert.equal(hidden.peak, 0, `a hidden tab sounds (${hidden.callbacks} callbacks)`);
        const shownAt = await web.setHidden(page, false);
        assert.ok(await web.waitFor(async () => line('The page shows again') !== undefined, 10), log());
        const [away, back] = [line('The page is hidden'), line('The page shows again')];
        assert.ok(away, `the page did not notice it was hidden:\n${log()}`);
        assert.equal(gameTime(back), gameTime(away), `game time went on while hidden:\n${away}\n${back}`);
        assert.ok(
            await web.waitFor(async () => (await web.loudness(page, shownAt + 250)).peak > 0.01, 10),
            'the sound did not come back with the page',
        );

        // The salon, and the phone's Back there: the exit panel, in the same page.
        const started = screens.showing('start', 'privacy');
        assert.ok(await web.until(tap(ref.play), async () => !(await started())), 'play did not start the intro');
        await step(tap(ref.skip), 'salon', 'start', 'the intro was not skipped');
        await page.goBack();
        assert.ok(await web.waitFor(screens.showing('exit', 'salon')), `Back did not open the exit panel: ${score('exit')}`);
        assert.equal(page.url(), address, 'Back left the page');

        // Leave: the goodbye screen over the game, quiet.
        const goodbye = () => page.evaluate(() => document.getElementById('goodbye') !== null);
        assert.ok(await web.until(tap(ref.leave), goodbye), `Leave did not say goodbye:\n${log()}`);
        const leftAt = await page.evaluate(() => performance.now());
        await sleep(2000);
        const afterLeaving = await web.loudness(page, leftAt + 250);
        assert.ok(afterLeaving.callbacks > 0, 'no audio callbacks on the goodbye screen');
        assert.equal(afterLeaving.peak, 0, `the goodbye screen sounds (${afterLeaving.callbacks} callbacks)`);
        console.log(`quiet: ${hidden.callbacks} silent callbacks while hidden, ${afterLeaving.callbacks} on the goodbye screen`);
        console.log(`${away}\n${back}`);
        const still = await web.shot(page);
        await sleep(500);
        assert.ok(web.agreement(await web.shot(page), still) > 0.99, 'the goodbye screen is not still');

        // A touch on it plays again: the start screen (the consent is kept), with its music.
        await web.tap(page, [540, 960]);
        assert.ok(await web.waitFor(async () => !(await goodbye()), 10), 'the goodbye screen stayed after a touch');
        assert.ok(await web.waitFor(screens.showing('start', 'privacy')), `no game after the goodbye: ${score('start')}`);
        const againAt = await page.evaluate(() => performance.now());
        assert.ok(await web.waitFor(async () => (await web.loudness(page, againAt)).peak > 0.01), 'the game plays again silent');
    } finally {
        await browser.close();
        await server.close();
    }
});
