'use strict';
// Serves one folder to the tests' own browser, on 127.0.0.1 only, so that
// pages share an origin (cross-document view transitions need one). A
// request below /never/ is never answered, as a stalled server's; one below
// /late/ is answered, empty, after LATE_MS. Pages come with no-store, so that
// no test meets a cache unawares; asked for with ?cacheable, without it.

const fs = require('node:fs');
const http = require('node:http');
const path = require('node:path');

const LATE_MS = 5000;

const TYPES = { '.htm': 'text/html', '.html': 'text/html', '.xhtml': 'application/xhtml+xml', '.svg': 'image/svg+xml', '.png': 'image/png',
  '.gif': 'image/gif', '.css': 'text/css', '.js': 'text/javascript' };

class PageServer {
  // Listens on a free loopback port; stops by itself after lifetimeMs.
  static async start(root, lifetimeMs) {
    const server = new PageServer(root);
    await new Promise((resolve, reject) => {
      server.http.once('error', reject);
      server.http.listen(0, '127.0.0.1', resolve);
    });
    server.lifetime = setTimeout(() => server.stop(), lifetimeMs);
    server.lifetime.unref();
    return server;
  }

  constructor(root) {
    this.root = path.resolve(root);
    this.http = http.createServer((request, response) => this.answer(request, response));
  }

  url(relative) {
    return `http://127.0.0.1:${this.http.address().port}/${relative}`;
  }

  answer(request, response) {
    const asked = new URL(request.url, 'http://127.0.0.1');
    const wanted = decodeURIComponent(asked.pathname);
    if (wanted.startsWith('/never/'))
      return;
    if (wanted.startsWith('/late/')) {
      const timer = setTimeout(() => response.writeHead(200, { 'Content-Type': TYPES[path.extname(wanted)] }).end(), LATE_MS);
      response.once('close', () => clearTimeout(timer));
      return;
    }
    const file = path.join(this.root, wanted);
    const inside = file.startsWith(this.root + path.sep);
    // The browser asks for a site's icon when it gets round to it, early or
    // late; an icon that the site lacks is no page's problem.
    if (path.basename(wanted) === 'favicon.ico' && !fs.existsSync(file)) {
      response.writeHead(204).end();
      return;
    }
    if (request.method !== 'GET' || !inside || !fs.statSync(file, { throwIfNoEntry: false })?.isFile()) {
      response.writeHead(404).end();
      return;
    }
    const type = TYPES[path.extname(file).toLowerCase()] || 'application/octet-stream';
    response.writeHead(200, { 'Content-Type': type, ...(asked.searchParams.has('cacheable') ? {} : { 'Cache-Control': 'no-store' }) });
    fs.createReadStream(file).pipe(response);
  }

  stop() {
    clearTimeout(this.lifetime);
    this.http.closeAllConnections();
    return new Promise((resolve) => this.http.close(() => resolve()));
  }
}

// Closes what a test run opened, any of it not yet there: the browser, the
// server and the folder it served.
async function closeAll(browser, server, folder) {
  await browser?.close();
  await server?.stop();
  if (folder)
    fs.rmSync(folder, { recursive: true, force: true });
}

module.exports = { PageServer, closeAll };
