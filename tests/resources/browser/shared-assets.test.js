'use strict';
// Pages for today's browsers whose Content-Security-Policy allows only
// their own origin, in headless chromium: converted with --shared-assets
// they play their effects from the linked style sheet and script, at the
// root and a folder down, and end whole without a complaint; with the
// texts inline the policy blocks them and the page fails safe, whole at
// once.
//
//   shared-assets.test.js
//
// Environment: QUILLORY_CONVERT, the converter; QUILLORY_CHROMIUM,
// optionally, the browser. Exits with 77 (skipped) when there is no chromium.

const { describe, test, before, after } = require('node:test');
const assert = require('node:assert');
const { execFileSync } = require('node:child_process');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { Chromium, chromiumOrSkip, endRunAfter, waitFor } = require('./chromium');
const { PageServer, closeAll } = require('./page-server');
const { measurePage, differences } = require('./page-probe');

const LOAD_BOUND_MS = 30000;
const RUN_BOUND_MS = 300000;
const EFFECTS = ['--target=current', '--links=Red', '--animation=spiral', '--animate=both', '--enter=12', '--exit=3'];
const PICTURE = fs.readFileSync(path.join(__dirname, 'pages', 'pictures', 'kite.svg'));

function page(up) {
  return '<!DOCTYPE html>\n<html>\n<head>\n'
    + '<meta http-equiv="Content-Security-Policy" content="default-src \'self\'">\n<title>Policy</title>\n</head>\n<body>\n'
    + `<h1>Only its own origin</h1>\n<p>With <a href="${up ? '../index.htm' : 'sub/page.htm'}">a link</a>.</p>\n`
    + `<img src="${up}kite.svg" width="60" height="60" alt="kite">\n<h2 id="more">More</h2>\n</body>\n</html>\n`;
}

const PAGES = { 'index.htm': page(''), 'sub/page.htm': page('../') };

const chromium = chromiumOrSkip();

describe('pages whose policy allows only their own origin', () => {
  let site;
  let server;
  let browser;

  before(async () => {
    endRunAfter(RUN_BOUND_MS);
    site = fs.mkdtempSync(path.join(os.tmpdir(), 'quillory-shared-assets-'));
    const source = path.join(site, 'original');
    for (const [name, bytes] of Object.entries(PAGES)) {
      fs.mkdirSync(path.dirname(path.join(source, name)), { recursive: true });
      fs.writeFileSync(path.join(source, name), bytes);
    }
    fs.writeFileSync(path.join(source, 'kite.svg'), PICTURE);
    execFileSync(process.env.QUILLORY_CONVERT, [...EFFECTS, '--shared-assets', source, path.join(site, 'shared')]);
    execFileSync(process.env.QUILLORY_CONVERT, [...EFFECTS, source, path.join(site, 'inline')]);
    server = await PageServer.start(site, RUN_BOUND_MS);
    browser = await Chromium.launch(chromium);
  });

  after(() => closeAll(browser, server, site));

  // The page folder/name as measured once loaded, after check(tab) has run,
  // and what it reported as going wrong.
  async function measured(folder, name, check = async () => {}) {
    const tab = await browser.openTab();
    try {
      await tab.navigate(server.url(`${folder}/${name}`), LOAD_BOUND_MS);
      const first = await tab.call(measurePage);
      await check(tab);
      return { first, problems: tab.problems };
    } finally {
      await tab.close();
    }
  }

  test('following a link from the root a folder down plays the page transition and ends whole, with no complaint',
    async () => {
      const { first: original } = await measured('original', 'sub/page.htm');
      const tab = await browser.openTab();
      try {
        await tab.navigate(server.url('shared/index.htm'), LOAD_BOUND_MS);
        await waitFor(() => tab.call(() => document.documentElement.getAttribute('data-quillory-state') === 'done'),
          'the effects to end', LOAD_BOUND_MS);
        const link = await tab.call(() => {
          const r = document.querySelector('a').getBoundingClientRect();
          return { x: r.left + r.width / 2, y: r.top + r.height / 2 };
        });
        tab.animationsStarted = 0;
        await tab.click(link.x, link.y);
        const url = server.url('shared/sub/page.htm');
        const end = await waitFor(async () => {
          const now = await tab.call(measurePage);
          return now.url === url && now.state === 'done' && now;
        }, 'the next page to end its effects', LOAD_BOUND_MS);
        assert.ok(tab.animationsStarted > 0, 'nothing played');
        assert.deepStrictEqual(differences(original, end), []);
        assert.deepStrictEqual(tab.problems, [], 'the pages reported problems');
      } finally {
        await tab.close();
      }
    });

  for (const name of Object.keys(PAGES)) {
    test(`${name} with --shared-assets plays the effects and ends whole, with no complaint`, async () => {
      const { first: original } = await measured('original', name);
      let end;
      let played;
      const { problems } = await measured('shared', name, async (tab) => {
        end = await waitFor(async () => {
          const now = await tab.call(measurePage);
          return now.state === 'done' && now;
        }, 'the effects to end', LOAD_BOUND_MS);
        played = tab.animationsStarted;
      });
      assert.ok(played > 0, 'no effect played');
      assert.deepStrictEqual(differences(original, end), []);
      assert.deepStrictEqual(problems, [], 'the page reported problems');
    });

    test(`${name} with the texts inline is blocked by its policy and shows everything at once`, async () => {
      const { first: original } = await measured('original', name);
      const { first, problems } = await measured('inline', name);
      assert.deepStrictEqual(differences(original, first), []);
      assert.strictEqual(first.state, null, 'the effects ran against the policy');
      assert.ok(problems.some((problem) => problem.includes('Content Security Policy')), 'the policy did not speak');
    });
  }
});
