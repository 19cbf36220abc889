// The page speaks the browser's language: with German first among the
// browser's languages the privacy card is the desktop's German one; with a
// language the game does not speak it is the English one, and the page says
// why in its log.
import assert from 'node:assert/strict';
import { copyFileSync } from 'node:fs';
import { join } from 'node:path';
import { test } from 'node:test';
import { serve } from './server.mjs';
import * as web from './support.mjs';

web.requirePage();

test("the page speaks the browser's first language, English when the game does not speak it", async () => {
    const script = 'wait 6\nscreenshot privacy.png\n';
    const folder = join(web.tempFolder('reference'), 'de');
    web.desktopRun(folder, script, 'de');
    copyFileSync(join(folder, 'privacy.png'), join(folder, 'privacy-de.png'));
    const english = join(web.tempFolder('reference'), 'en');
    web.desktopRun(english, script, 'en');
    copyFileSync(join(english, 'privacy.png'), join(folder, 'privacy-en.png'));

    const server = await serve(web.pageFolder);
    const browser = await web.launch(web.tempFolder('profile'));
    try {
        const cases = [
            { languages: ['de-DE', 'de'], shows: 'privacy-de', not: 'privacy-en', line: null },
            { languages: ['ja-JP'], shows: 'privacy-en', not: 'privacy-de', line: 'Language "ja_JP.UTF-8" (from LANG) is not one the game speaks; speaking English' },
        ];
        for (const { languages, shows, not, line } of cases) {
            const lines = [];
            const page = await web.openTab(browser, lines, languages);
            const screens = new web.Screens(page, folder);
            await page.goto(`${server.origin}/`);
            assert.ok(await web.waitFor(screens.showing(shows, not)),
                `${languages[0]}: ${screens.score(shows)}\n${lines.join('\n')}`);
            assert.ok(!lines.some((l) => l.includes('are missing')), `${languages[0]}: ${lines.join('\n')}`);
            if (line) {
                assert.ok(lines.includes(line), `${languages[0]}: no line "${line}" in\n${lines.join('\n')}`);
            }
            await page.close();
        }
    } finally {
        await browser.close();
        await server.close();
    }
});
