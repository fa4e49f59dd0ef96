'use strict';
// Pages converted for today's browsers, shown in headless chromium: the
// effects play and end with every heading and picture where the unconverted
// page has it, and the page is whole at once without scripts or with
// reduced motion.
//
//   converted-pages.test.js FAMILY
//     our fixture pages, converted here with that effect family
//   converted-pages.test.js --built NAME ORIGINALS CONVERTED
//     the pages that the build converted with settings of their own, each
//     next to its source
//
// Environment: QUILLORY_CONVERT, the converter; QUILLORY_SCREENSHOTS, the
// folder for the frames; QUILLORY_CHROMIUM, optionally, the browser.
// Exits with 77 (skipped) when there is no chromium.

const { describe, test, before, after } = require('node:test');
const assert = require('node:assert');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { Chromium, chromiumOrSkip, endRunAfter, waitFor } = require('./chromium');
const { PageServer, closeAll } = require('./page-server');
const { measurePage, differences, inMotion } = require('./page-probe');
const { EFFECT_FAMILIES, convertForToday, readUntilPlayed } = require('./effect-families');

const LOAD_BOUND_MS = 30000;
const EFFECTS_BOUND_MS = 30000;
const HOVER_BOUND_MS = 10000;
const RUN_BOUND_MS = 600000;
const FRAMES_KEPT = 6;

// Pages converted with settings of their own: a hovered link only has to
// change its colour.
const OWN_SETTINGS = { hover: {} };

function whatToShow(args) {
  if (args.length === 4 && args[0] === '--built')
    return { name: args[1], originals: args[2], converted: args[3], family: OWN_SETTINGS };
  if (args.length === 1 && EFFECT_FAMILIES[args[0]])
    return { name: args[0], originals: path.join(__dirname, 'pages'), converted: null, family: EFFECT_FAMILIES[args[0]] };
  console.error('usage: converted-pages.test.js FAMILY | --built NAME ORIGINALS CONVERTED\n'
    + `FAMILY: one of ${Object.keys(EFFECT_FAMILIES).join(', ')}`);
  return process.exit(2);
}

const shown = whatToShow(process.argv.slice(2));
const { family } = shown;
const PAGES = fs.readdirSync(shown.originals).filter((name) => name.endsWith('.htm')).sort();
const chromium = chromiumOrSkip();
const screenshots = process.env.QUILLORY_SCREENSHOTS || path.join(process.cwd(), 'screenshots');

// The site the browser sees: original/ holds the pages as they are,
// converted/ the same pages converted.
function makeSite() {
  const site = fs.mkdtempSync(path.join(os.tmpdir(), `quillory-${shown.name}-`));
  fs.cpSync(shown.originals, path.join(site, 'original'), { recursive: true });
  fs.cpSync(shown.converted || shown.originals, path.join(site, 'converted'), { recursive: true });
  if (!shown.converted) {
    for (const page of PAGES) {
      const converted = convertForToday(fs.readFileSync(path.join(shown.originals, page)), family.options);
      fs.writeFileSync(path.join(site, 'converted', page), converted);
    }
  }
  return site;
}

function frameFile(page, what) {
  return path.join(screenshots, `${shown.name}-${path.basename(page, '.htm')}-${what}.png`);
}

// Frames kept for looking at: at most FRAMES_KEPT, evenly spread.
function keepFrames(page, frames) {
  const step = Math.max(1, frames.length / FRAMES_KEPT);
  for (let i = 0, n = 1; Math.floor(i) < frames.length && n <= FRAMES_KEPT; i += step, ++n)
    fs.writeFileSync(frameFile(page, `frame${n}`), frames[Math.floor(i)]);
}

// The pages play side by side, each in a window of its own: playing mostly
// waits for the effects' own time, not for the processor.
const TABS_AT_ONCE = 4;

describe(`${shown.name} pages in chromium`, { concurrency: TABS_AT_ONCE }, () => {
  let site;
  let server;
  let browser;
  const originals = new Map();

  before(async () => {
    endRunAfter(RUN_BOUND_MS);
    fs.mkdirSync(screenshots, { recursive: true });
    for (const old of fs.readdirSync(screenshots).filter((name) => name.startsWith(`${shown.name}-`)))
      fs.rmSync(path.join(screenshots, old));
    site = makeSite();
    server = await PageServer.start(site, RUN_BOUND_MS);
    browser = await Chromium.launch(chromium);
    await measureOriginals();
  });

  after(() => closeAll(browser, server, site));

  // Runs check(tab) on a fresh tab and closes it; the page must report no
  // problem. Gives what check() gives.
  async function inTab(options, check) {
    const tab = await browser.openTab(options);
    try {
      const result = await check(tab);
      assert.deepStrictEqual(tab.problems, [], 'the page reported problems');
      return result;
    } finally {
      await tab.close();
    }
  }

  // Measured up front, so that every test finds them.
  async function measureOriginals() {
    for (const page of PAGES) {
      await inTab({}, async (tab) => {
        await tab.navigate(server.url(`original/${page}`), LOAD_BOUND_MS);
        originals.set(page, await tab.call(measurePage));
        fs.writeFileSync(frameFile(page, 'original'), await tab.screenshot());
      });
    }
  }

  function waitUntilDone(tab, url) {
    return waitFor(async () => {
      const now = await tab.call(measurePage);
      return now.url === url && now.state === 'done' && now;
    }, `${url} to say data-quillory-state="done"`, EFFECTS_BOUND_MS);
  }

  // Watches the tab until the converted page at url says its effects are
  // done, capturing frames while they run; returns the last measurement and
  // whether an effect was seen in progress or an animation was started.
  async function playThrough(tab, page, url) {
    const before = originals.get(page);
    const frames = [];
    let seen = false;
    const end = await waitFor(async () => {
      const now = await tab.call(measurePage);
      if (now.url === url && now.state === 'done')
        return now;
      if (now.runningAnimations > 0 || (now.url === url && now.state === 'running' && inMotion(before, now))) {
        seen = true;
        frames.push(await tab.screenshot());
      }
      return null;
    }, `${url} to say data-quillory-state="done"`, EFFECTS_BOUND_MS);
    keepFrames(page, frames);
    fs.writeFileSync(frameFile(page, 'end'), await tab.screenshot());
    return { end, seen: seen || tab.animationsStarted > 0 };
  }

  // After the effects: the page as the unconverted one, nothing moving any
  // more, and the page's own script and load handler run.
  function assertEndsWhole(page, end) {
    assert.deepStrictEqual(differences(originals.get(page), end), []);
    assert.strictEqual(end.runningAnimations, 0, 'animations still run after the page said done');
    assert.strictEqual(end.pageScript, originals.get(page).pageScript, "the page's own script did not run");
    assert.strictEqual(end.pageOnload, originals.get(page).pageOnload, "the page's own onload did not run");
  }

  for (const page of PAGES) {
    test(`${page}: the effects end with every heading and picture shown at its own place, the page's scripts run`, async () => {
      const url = server.url(`converted/${page}`);
      const seen = await readUntilPlayed(() => inTab({}, async (tab) => {
        await tab.navigate(url, LOAD_BOUND_MS);
        const through = await playThrough(tab, page, url);
        assertEndsWhole(page, through.end);
        return through.seen;
      }), (played) => played || family.plays !== 'on load');
      if (family.plays === 'on load')
        assert.ok(seen, 'no effect was seen in progress');
    });

    test(`${page}: with scripts off every heading and picture is shown at its own place at once`, async () => {
      await inTab({ scripts: false }, async (tab) => {
        await tab.navigate(server.url(`converted/${page}`), LOAD_BOUND_MS);
        const now = await tab.call(measurePage);
        assert.deepStrictEqual(differences(originals.get(page), now), []);
        assert.notStrictEqual(now.state, 'running');
      });
    });

    test(`${page}: with reduced motion every heading and picture is shown at its own place at once`, async () => {
      const url = server.url(`converted/${page}`);
      await inTab({ reducedMotion: true }, async (tab) => {
        await tab.navigate(url, LOAD_BOUND_MS);
        const atOnce = await tab.call(measurePage);
        assert.deepStrictEqual(differences(originals.get(page), atOnce), []);
        const end = await waitUntilDone(tab, url);
        assert.deepStrictEqual(differences(originals.get(page), end), []);
        assert.strictEqual(tab.animationsStarted, 0, 'something was animated');
        assert.strictEqual(end.pageScript, originals.get(page).pageScript, "the page's own script did not run");
      });
    });

    if (family.hover) {
      test(`${page}: hovering each link gives it the hover style, leaving takes it away`, async () => {
        await hoverEachLink(page);
      });

      test(`${page}: the keyboard's focus on each link gives it the hover style, moving on takes it away`, async () => {
        await tabToEachLink(page);
      });
    }
  }

  // The link has the family's hover look, but for what it leaves as the
  // link had it at rest.
  function assertHoverLook(link, rest, when) {
    const expected = { fontSize: rest.look.fontSize, ...family.hover };
    const seen = Object.fromEntries(Object.keys(expected).map((property) => [property, link.look[property]]));
    assert.deepStrictEqual(seen, expected, `${rest.name} ${when}`);
    if (family.shadowed)
      assert.notStrictEqual(link.look.textShadow, 'none', `${rest.name} is not drawn bolder`);
    assert.strictEqual(link.look.classes, rest.look.classes, `${rest.name} lost its own classes`);
  }

  async function hoverEachLink(page) {
    const url = server.url(`converted/${page}`);
    await inTab({}, async (tab) => {
      await tab.navigate(url, LOAD_BOUND_MS);
      await waitUntilDone(tab, url);
      const count = (await tab.call(measurePage)).links.length;
      for (let i = 0; i < count; ++i) {
        const rest = (await tab.call(measurePage)).links[i];
        const [left, top, width, height] = rest.box;
        await tab.mouse('mouseMoved', left + width / 2, top + height / 2);
        const hovered = await waitFor(async () => {
          const link = (await tab.call(measurePage)).links[i];
          return link.hovered && link.look.color !== rest.look.color && link;
        }, `${rest.name} to take the hover style`, HOVER_BOUND_MS);
        assertHoverLook(hovered, rest, 'while hovered');
        if (i === 0)
          fs.writeFileSync(frameFile(page, 'hover'), await tab.screenshot());
        await tab.mouse('mouseMoved', 5, 5);
        const afterLeaving = await waitFor(async () => {
          const link = (await tab.call(measurePage)).links[i];
          return !link.hovered && link.look.color === rest.look.color && link;
        }, `${rest.name} to lose the hover style`, HOVER_BOUND_MS);
        assert.deepStrictEqual(afterLeaving.look, rest.look, `${rest.name} after the mouse left`);
      }
    });
  }

  // Tab moves the focus from link to link, as a keyboard user reads.
  async function tabToEachLink(page) {
    const url = server.url(`converted/${page}`);
    await inTab({}, async (tab) => {
      await tab.navigate(url, LOAD_BOUND_MS);
      await waitUntilDone(tab, url);
      const atRest = (await tab.call(measurePage)).links;
      for (let i = 0; i < atRest.length; ++i) {
        await tab.press('Tab', 9);
        const links = await waitFor(async () => {
          const now = (await tab.call(measurePage)).links;
          return now[i].focused && now;
        }, `${atRest[i].name} to take the keyboard's focus`, HOVER_BOUND_MS);
        assertHoverLook(links[i], atRest[i], "with the keyboard's focus");
        if (i > 0)
          assert.deepStrictEqual(links[i - 1].look, atRest[i - 1].look, `${atRest[i - 1].name} after the focus moved on`);
      }
    });
  }

  if (family.plays === 'on navigation') {
    test('following a link plays the transitions and the next page ends whole', async () => {
      const [from, to] = ['garden.htm', 'notes.htm'];
      await inTab({}, async (tab) => {
        const fromUrl = server.url(`converted/${from}`);
        await tab.navigate(fromUrl, LOAD_BOUND_MS);
        await playThrough(tab, from, fromUrl);
        const link = await tab.call((href) => {
          const r = document.querySelector(`a[href="${href}"]`).getBoundingClientRect();
          return { x: r.left + r.width / 2, y: r.top + r.height / 2 };
        }, to);
        tab.animationsStarted = 0;
        await tab.click(link.x, link.y);
        const { end, seen } = await playThrough(tab, to, server.url(`converted/${to}`));
        assertEndsWhole(to, end);
        assert.ok(seen, 'no transition was seen in progress');
      });
    });
  }
});
