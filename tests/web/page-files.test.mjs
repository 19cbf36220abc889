// The page's files as a browser keeps them: made again from the same
// sources, the page is the same, byte for byte, so its offline cache keeps
// its name and a returning player downloads nothing; no file names the
// folders it was built in; the manifest names the app and has a maskable icon;
// the licences read right in the browser's tab.
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import { existsSync, readFileSync, readdirSync } from 'node:fs';
import { join } from 'node:path';
import { test } from 'node:test';
import pngjs from 'pngjs';
import { serve } from './server.mjs';
import * as web from './support.mjs';

web.requirePage();

const cacheName = (folder) => readFileSync(join(folder, 'service-worker.js'), 'utf8').match(/const CACHE = "([^"]+)"/)[1];

test('the same sources make the same page, under the same cache name', (t) => {
    const again = join(process.env.SALON_WEB_BUILD ?? '', 'src', 'page-again.cmake');
    if (!existsSync(again)) {
        t.skip(`no ${again}: scripts/web.sh makes it`);
        return;
    }
    const folder = join(web.tempFolder('again'), 'page');
    const run = spawnSync('cmake', [`-DOUT=${folder}`, '-P', again], { encoding: 'utf8' });
    assert.equal(run.status, 0, `making the page again failed:\n${run.stdout}${run.stderr}`);
    for (const file of ['makeup-salon.js', 'makeup-salon.wasm', 'makeup-salon.data']) {
        assert.ok(readFileSync(join(folder, file)).equals(readFileSync(join(web.pageFolder, file))), `${file} differs`);
    }
    assert.equal(cacheName(folder), cacheName(web.pageFolder));
});

test('no page file names the folders it was built in', () => {
    const folders = [process.env.SALON_SOURCE_DIR, process.env.SALON_WEB_BUILD].filter(Boolean);
    for (const file of ['makeup-salon.js', 'service-worker.js', 'index.html']) {
        const text = readFileSync(join(web.pageFolder, file), 'latin1');
        for (const folder of folders) {
            assert.ok(!text.includes(folder), `${file} names ${folder}`);
        }
    }
});

test('the manifest has an id and a maskable icon that fills its square', () => {
    const manifest = JSON.parse(readFileSync(join(web.pageFolder, 'manifest.webmanifest'), 'utf8'));
    assert.equal(typeof manifest.id, 'string');
    const maskable = manifest.icons.filter((icon) => icon.purpose.split(' ').includes('maskable'));
    assert.equal(maskable.length, 1, 'one maskable icon');
    const png = pngjs.PNG.sync.read(readFileSync(join(web.pageFolder, maskable[0].src)));
    assert.equal(`${png.width}x${png.height}`, maskable[0].sizes);
    // A launcher's mask may cut anything outside the middle 80 %: the corners
    // are the page's colour, opaque, and the picture is inside the safe circle.
    const at = (x, y) => Array.from(png.data.subarray((y * png.width + x) * 4, (y * png.width + x) * 4 + 4));
    for (const [x, y] of [[2, 2], [png.width - 3, png.height - 3], [png.width / 2, 4]]) {
        assert.deepEqual(at(x, y), [0xf0, 0x62, 0x92, 255], `the icon at ${x},${y}`);
    }
    assert.ok(readdirSync(join(web.pageFolder, 'icons')).length >= 3);
});

// The grown-ups' info opens licenses.txt beside the page in a tab of its own;
// sent as text/plain without a charset, as hosts send it, the authors' names
// must still read as written.
test('the licences show in a tab as text, every name as written', async () => {
    const file = readFileSync(join(web.pageFolder, 'licenses.txt'), 'utf8').replace(/^\uFEFF/, '');
    const written = file.split('\n').filter((line) => /[^\x00-\x7f]/.test(line));
    assert.ok(written.length > 0, 'no name with a letter beyond ASCII to check');
    const server = await serve(web.pageFolder);
    const browser = await web.launch(web.tempFolder('profile'));
    try {
        const tab = await browser.newPage();
        const answer = await tab.goto(`${server.origin}/licenses.txt`);
        assert.equal(answer.status(), 200);
        const shown = await tab.evaluate(() => document.body.innerText);
        assert.ok(shown.startsWith('Makeup Salon in the browser: the licences'), shown.slice(0, 200));
        for (const line of written) {
            assert.ok(shown.includes(line.trim()), `"${line.trim()}" does not show as written`);
        }
    } finally {
        await browser.close();
        await server.close();
    }
});
