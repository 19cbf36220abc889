// A small static server for the built page, on 127.0.0.1 at a free port.
// It answers as a real host would: the types browsers insist on (the
// WebAssembly module, the manifest, the service worker's script), the text
// and binary files gzipped when the browser accepts it, and "not modified"
// for a file the browser asks about again, so the bytes it counts are the
// bytes a player's phone downloads.
import { createServer } from 'node:http';
import { readFile, stat } from 'node:fs/promises';
import { extname, join, normalize, sep } from 'node:path';
import { gzipSync } from 'node:zlib';

const types = {
    '.html': 'text/html; charset=utf-8',
    '.js': 'text/javascript; charset=utf-8',
    '.mjs': 'text/javascript; charset=utf-8',
    '.wasm': 'application/wasm',
    '.data': 'application/octet-stream',
    '.json': 'application/json',
    '.webmanifest': 'application/manifest+json',
    '.css': 'text/css; charset=utf-8',
    '.svg': 'image/svg+xml',
    '.png': 'image/png',
    '.ico': 'image/x-icon',
    '.ogg': 'audio/ogg',
    '.webm': 'video/webm',
    '.mp4': 'video/mp4',
    '.ttf': 'font/ttf',
    // As common hosts send text: no charset (the page's texts say theirs).
    '.txt': 'text/plain',
};
// Already compressed: sent as they are.
const packed = new Set(['.png', '.ogg', '.webm', '.mp4']);

// Serves the files under root. bytesSent counts the bodies sent since the
// last resetCount(); close() drops every open connection, as a lost network would.
export async function serve(root) {
    const zipped = new Map();
    const counter = { bytesSent: 0, requests: [] };
    const server = createServer(async (request, response) => {
        const path = decodeURIComponent(new URL(request.url, 'http://x').pathname);
        const file = normalize(join(root, path.endsWith('/') ? path + 'index.html' : path));
        let body;
        let info;
        try {
            if (!file.startsWith(normalize(root + sep))) {
                throw new Error('outside the page');
            }
            info = await stat(file);
            body = await readFile(file);
        } catch {
            response.writeHead(404, { 'Content-Type': 'text/plain' });
            response.end('not found');
            return;
        }
        const ext = extname(file);
        const headers = {
            'Content-Type': types[ext] ?? 'application/octet-stream',
            'Cache-Control': 'no-cache',
            ETag: `"${info.size}-${Math.trunc(info.mtimeMs)}"`,
            Vary: 'Accept-Encoding',
        };
        // A file the browser has already: no body, as a real host answers.
        if (request.headers['if-none-match'] === headers.ETag) {
            counter.requests.push(`${path} (not modified)`);
            response.writeHead(304, headers);
            response.end();
            return;
        }
        if (!packed.has(ext) && /\bgzip\b/.test(request.headers['accept-encoding'] ?? '')) {
            const key = `${file}:${info.mtimeMs}`;
            if (!zipped.has(key)) {
                zipped.set(key, gzipSync(body, { level: 9 }));
            }
            body = zipped.get(key);
            headers['Content-Encoding'] = 'gzip';
        }
        headers['Content-Length'] = body.length;
        if (request.method !== 'HEAD') {
            counter.bytesSent += body.length;
            counter.requests.push(path);
        }
        response.writeHead(200, headers);
        response.end(request.method === 'HEAD' ? undefined : body);
    });
    await new Promise((resolve, reject) => {
        server.once('error', reject);
        server.listen(0, '127.0.0.1', resolve);
    });
    return {
        origin: `http://127.0.0.1:${server.address().port}`,
        counter,
        resetCount() {
            counter.bytesSent = 0;
            counter.requests = [];
        },
        close() {
            server.closeAllConnections();
            return new Promise((resolve) => server.close(resolve));
        },
    };
}
