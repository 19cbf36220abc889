// The page remembers and installs: the consent given on the first visit is
// still there after a reload (the privacy panel does not ask again, play
// works at once), and once the service worker has the files the game starts
// with the server gone and the browser offline.
import assert from 'node:assert/strict';
import { join } from 'node:path';
import { test } from 'node:test';
import { serve } from './server.mjs';
import * as web from './support.mjs';
import { canvasOfUi } from './support.mjs';

web.requirePage();

test('the consent survives a reload and the game starts offline', async () => {
    const folder = join(web.tempFolder('reference'), 'run');
    const script = ['wait 6', 'screenshot privacy.png', 'dump privacy.json', 'tap PrivacyAcceptButton'];
    script.push('wait 1.6', 'screenshot start.png', 'dump start.json');
    web.desktopRun(folder, script.join('\n') + '\n');
    const at = (dump, name) => canvasOfUi(web.position(web.readDump(join(folder, `${dump}.json`)), name));
    const accept = at('privacy', 'PrivacyAcceptButton');
    const play = at('start', 'StartButton');

    const server = await serve(web.pageFolder);
    const browser = await web.launch(web.tempFolder('profile'));
    const lines = [];
    try {
        const page = await web.openTab(browser, lines);
        const screens = new web.Screens(page, folder);
        const startScreen = screens.showing('start', 'privacy');
        const log = () => lines.join('\n');
        const score = (name) => `${screens.score(name)}\n${log()}`;
        const tap = (point) => () => web.tap(page, point);

        await page.goto(`${server.origin}/`);
        assert.ok(await web.waitFor(screens.showing('privacy', 'start')), `the privacy panel did not come: ${score('privacy')}`);
        assert.ok(await web.until(tap(accept), startScreen), `the consent did not close the panel: ${score('start')}`);
        const worker = await page.evaluate(() => {
            const late = new Promise((done) => setTimeout(() => done('not ready'), 60000));
            return Promise.race([navigator.serviceWorker.ready.then((r) => r.active?.state), late]);
        });
        assert.ok(['activating', 'activated'].includes(worker), `the service worker after the first visit: ${worker}`);

        // The reload: the start screen without the panel, and play takes the touch.
        await page.reload();
        assert.ok(await web.waitFor(startScreen), `the consent was lost on reload: ${score('start')}`);
        assert.ok(await web.until(tap(play), async () => !(await startScreen())), 'play did not start after the reload');

        // Offline: no server, no network; the service worker has every file.
        await server.close();
        await page.setOfflineMode(true);
        lines.length = 0;
        await page.reload().catch((error) => assert.fail(`the page did not load offline: ${error.message}`));
        assert.ok(await web.waitFor(startScreen), `the game did not start offline: ${score('start')}`);
        // Its pictures too: the ones of this screen's height were kept.
        const drawnHere = lines.filter((l) => / drawn here|cannot be had|have no index/.test(l));
        assert.deepEqual(drawnHere, [], 'pictures offline');
    } finally {
        await browser.close();
        await server.close();
    }
});
