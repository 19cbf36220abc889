// The browser's services (web requests, stored settings and photos, opened
// addresses, SVG art, video): the GoogleTest program tests_platform_web,
// which scripts/web.sh builds beside the page (build/web-tests/), run in
// headless Chromium. This server hands out the program's page, the intro
// video from the built page and the answers its web requests ask for; the
// program's output is printed and its exit status is the test's.
import { createServer } from 'node:http';
import { existsSync, readFileSync } from 'node:fs';
import { extname, join } from 'node:path';
import puppeteer from 'puppeteer-core';

const page = process.env.SALON_WEB_PAGE ?? '';
const folder = `${page}-tests`;
const program = 'tests_platform_web.html';
const video = join(page, 'video', 'intro.webm');
if (!existsSync(join(folder, program))) {
    console.log(`No ${program} in ${folder}: scripts/web.sh builds it`);
    process.exit(77);
}

const types = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm' };
// An 8 x 4 PNG, and a file that starts like a JPEG.
const png = Buffer.from(
    'iVBORw0KGgoAAAANSUhEUgAAAAgAAAAECAYAAACzzX7wAAAAEklEQVR4nGM4ceLEf3yYgfYKAIWJauFnz8rBAAAAAElFTkSuQmCC',
    'base64');
const jpeg = Buffer.from([0xff, 0xd8, 0xff, 0xe0, 0, 16, 0x4a, 0x46, 0x49, 0x46, 0]);
let held = 0;

const send = (response, status, body, headers = {}) => {
    response.writeHead(status, { 'Content-Length': body.length, ...headers });
    response.end(body);
};
const server = createServer((request, response) => {
    const path = new URL(request.url, 'http://x').pathname;
    switch (path) {
        case '/text':
            return send(response, 200, Buffer.from('hello feed'));
        case '/big':
            return send(response, 200, Buffer.alloc(2 << 20, 'x'));
        case '/chunked': {
            // No length said: 40 pieces of 64 KiB, one every 10 ms.
            response.writeHead(200);
            let sent = 0;
            const timer = setInterval(() => {
                if (sent++ === 40 || response.destroyed) {
                    clearInterval(timer);
                    response.end();
                } else {
                    response.write(Buffer.alloc(64 << 10, 'y'));
                }
            }, 10);
            return undefined;
        }
        case '/slow':
            return setTimeout(() => response.destroyed || send(response, 200, Buffer.from('late')), 1000);
        case '/hold':
            // Held open until the page lets go of it (or 10 s pass).
            ++held;
            response.on('close', () => --held);
            return setTimeout(() => response.destroyed || send(response, 200, Buffer.from('held')), 10000);
        case '/held':
            return send(response, 200, Buffer.from(String(held)));
        case '/picture.png':
            return send(response, 200, png, { 'Content-Type': 'image/png' });
        case '/picture.jpg':
            return send(response, 200, jpeg, { 'Content-Type': 'image/jpeg' });
        case '/video/intro.webm':
            return send(response, 200, readFileSync(video), { 'Content-Type': 'video/webm' });
        default: {
            const file = join(folder, path.replace(/^\/+/, ''));
            if (path.includes('..') || !existsSync(file) || !types[extname(file)]) {
                return send(response, 404, Buffer.from('not found'));
            }
            return send(response, 200, readFileSync(file), { 'Content-Type': types[extname(file)] });
        }
    }
});
await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
const origin = `http://127.0.0.1:${server.address().port}`;

const browser = await puppeteer.launch({
    executablePath: process.env.SALON_CHROMIUM ?? '/usr/bin/chromium',
    headless: true,
    args: ['--no-sandbox', '--use-gl=swiftshader', '--autoplay-policy=no-user-gesture-required'],
});
let status = 1;
try {
    const page = await browser.newPage();
    const session = await page.createCDPSession();
    // The photos' downloads are let through (and go nowhere).
    await session.send('Browser.setDownloadBehavior', { behavior: 'deny' });
    const exited = new Promise((resolve) => {
        page.on('console', (message) => {
            const text = message.text();
            const exit = /^Test program ended with status (\d+)$/.exec(text);
            if (exit) {
                resolve(Number(exit[1]));
            } else {
                console.log(text);
            }
        });
        page.on('pageerror', (error) => {
            console.log(`The page failed: ${error.message}`);
            resolve(1);
        });
    });
    await page.goto(`${origin}/${program}`);
    status = await Promise.race([
        exited,
        new Promise((resolve) => setTimeout(() => {
            console.log('The program did not end within 120 s');
            resolve(1);
        }, 120000)),
    ]);
} finally {
    await browser.close();
    server.close();
}
process.exit(status);
