'use strict';
// How the effects of pages for today's browsers move, in headless chromium:
// a heading that flies in from the right travels across the screen even
// when its box already reaches the page's edge, and on a first screen of
// headings and pictures each kind plays for its own length, the pictures'
// reveals one after another.
//
//   motion.test.js
//
// Environment: QUILLORY_CONVERT, the converter; QUILLORY_CHROMIUM,
// optionally, the browser. Exits with 77 (skipped) when there is no chromium.

const { describe, test, before, after } = require('node:test');
const assert = require('node:assert');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { Chromium, chromiumOrSkip, endRunAfter, waitFor } = require('./chromium');
const { PageServer, closeAll } = require('./page-server');
const { convertForToday, readUntilPlayed } = require('./effect-families');

const LOAD_BOUND_MS = 30000;
const RUN_BOUND_MS = 300000;
// The length of a heading's flight: 12 steps of 25 ms.
const FLIGHT_MS = 300;
const PICTURE = fs.readFileSync(path.join(__dirname, 'pages', 'pictures', 'kite.svg'));

const PAGE = '<!DOCTYPE html>\n<html>\n<head><title>Teas</title>\n'
  + '<style>body{font-family:"DejaVu Sans",sans-serif;margin:16px}</style>\n</head>\n<body>\n<h1>Teas</h1>\n'
  + '<img src="kite.svg" width="60" height="60" alt="one">\n<h2>Green</h2>\n'
  + '<img src="kite.svg" width="60" height="60" alt="two">\n<h2>Black</h2>\n'
  + '<img src="kite.svg" width="60" height="60" alt="three">\n</body>\n</html>\n';

const CONVERSIONS = {
  'from-the-right.htm': ['--links=None', '--animation=flyRight', '--animate=headings'],
  'revealed.htm': ['--links=None', '--image-transition=5', '--image-duration=2', '--animation=flyLeft',
    '--animate=headings'],
};

// Runs in the page before anything of it: every animation frame notes
// where the first heading's text is drawn, and each animation of the
// headings and pictures as it is first found.
function recordMotion() {
  const record = { textLefts: [], animations: [] };
  window.__motion = record;
  const known = new Map();
  const frame = () => {
    const heading = document.querySelector('h1');
    if (heading && document.readyState !== 'loading') {
      const text = document.createRange();
      text.selectNodeContents(heading);
      record.textLefts.push(text.getBoundingClientRect().left);
      for (const animation of document.getAnimations()) {
        const target = animation.effect.target.closest('h1, h2, img');
        if (!known.has(animation) && target && !animation.animationName) {
          known.set(animation, { element: [...document.querySelectorAll('h1, h2, img')].indexOf(target),
            kind: target.localName === 'img' ? 'picture' : 'heading', start: null,
            duration: animation.effect.getTiming().duration });
        }
      }
      // A start time is known once the animation runs, and gone once it is cancelled.
      for (const [animation, found] of known) {
        if (found.start === null && animation.startTime !== null)
          found.start = animation.startTime + animation.effect.getTiming().delay;
      }
      record.animations = [...known.values()];
    }
    requestAnimationFrame(frame);
  };
  requestAnimationFrame(frame);
}

const chromium = chromiumOrSkip();

describe('how the effects move', () => {
  let site;
  let server;
  let browser;

  before(async () => {
    endRunAfter(RUN_BOUND_MS);
    site = fs.mkdtempSync(path.join(os.tmpdir(), 'quillory-motion-'));
    fs.writeFileSync(path.join(site, 'kite.svg'), PICTURE);
    for (const [name, options] of Object.entries(CONVERSIONS))
      fs.writeFileSync(path.join(site, name), convertForToday(PAGE, options));
    server = await PageServer.start(site, RUN_BOUND_MS);
    browser = await Chromium.launch(chromium);
  });

  after(() => closeAll(browser, server, site));

  // The page's record once its effects have ended; it must report no problem.
  async function played(name) {
    const tab = await browser.openTab();
    try {
      await tab.send('Page.addScriptToEvaluateOnNewDocument', { source: `(${recordMotion.toString()})()` });
      await tab.navigate(server.url(name), LOAD_BOUND_MS);
      await waitFor(() => tab.call(() => document.documentElement.getAttribute('data-quillory-state') === 'done'),
        'the effects to end', LOAD_BOUND_MS);
      assert.deepStrictEqual(tab.problems, [], 'the page reported problems');
      return await tab.call(() => window.__motion);
    } finally {
      await tab.close();
    }
  }

  test('a heading whose box reaches the right edge flies in from the right across the screen', async () => {
    const { textLefts } = await played('from-the-right.htm');
    const farthest = Math.max(...textLefts) - textLefts.at(-1);
    assert.ok(farthest > 500, `the heading's text came from ${Math.round(farthest)} px right of its place`);
  });

  // A busy machine may shorten an effect to keep its bound, never lengthen it.
  test('headings fly for their own length and the pictures are revealed one after another', async () => {
    const { animations } = await readUntilPlayed(() => played('revealed.htm'),
      (record) => record.animations.filter((each) => each.start !== null).length === 6);
    const flights = animations.filter((each) => each.kind === 'heading');
    const reveals = animations.filter((each) => each.kind === 'picture').sort((a, b) => a.element - b.element);
    assert.strictEqual(flights.length, 3, 'not every heading flew');
    assert.ok(flights.every((each) => each.duration <= FLIGHT_MS),
      `the headings flew ${flights.map((each) => each.duration)} ms`);
    assert.strictEqual(reveals.length, 3, 'not every picture was revealed');
    for (let i = 1; i < reveals.length; ++i) {
      assert.ok(reveals[i].start > reveals[i - 1].start,
        `picture ${i + 1} was revealed with picture ${i}: ${JSON.stringify(reveals)}`);
    }
  });
});
