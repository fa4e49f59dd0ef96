'use strict';
// What a reader of a page converted for today's browsers is promised, seen
// in headless chromium: every heading and picture is in place at most 2 s
// after it could first be seen (on a page of 1,500 headings, on a page whose
// load never comes, in a frame below the fold, on pages whose parser waits
// for a script that answers late or never, and in pages that grow to the
// left), a page reached by Back or reload is in place at first sight, and
// so is the screen that a page opened at #fragment shows; the layout never
// shifts more than the original's and never grows, print shows every
// heading, the page's own script keeps its changes, an XHTML page served as
// XML parses and plays, and nothing new reaches the console; on real sites,
// the site's own features still work.
//
//   reader-promises.test.js FAMILY
//
// Environment: QUILLORY_CONVERT, the converter; QUILLORY_CHROMIUM,
// optionally, the browser; QUILLORY_READ_CACHE, optionally, where readings
// of the unconverted pages are kept for the other families. Exits with 77
// (skipped) when there is no chromium.

const { describe, test, before, after } = require('node:test');
const assert = require('node:assert');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { Chromium, chromiumOrSkip, endRunAfter, readUntil, waitFor } = require('./chromium');
const { PageServer, closeAll } = require('./page-server');
const { EFFECT_FAMILIES, convertForToday } = require('./effect-families');
const { REAL_SITES } = require('./real-sites');
const { ReadCache } = require('./read-cache');

// The promise, and what sampling every frame adds to it. Time in which the
// page got no frame at all (a busy machine's) does not count against it.
const IN_PLACE_BOUND_MS = 2000;
const SAMPLING_SLACK_MS = 250;
const STALL_MS = 100;
const CLS_SLACK = 0.01;
// What never comes fails after these, however busy the machine.
const SETTLE_BOUND_MS = 90000;
const READ_BOUND_MS = 400000;
const RUN_BOUND_MS = 800000;
const HEADINGS = 1500;
const PARTS = 8;
// What a chapter shows first, before any script in its body: its title, a
// picture and the first part's heading.
const FIRST_SCREEN = 3;
// The windows whose records the tests read: the page's, or its frame's.
const PAGE = 'window';
const FRAME = "document.querySelector('iframe').contentWindow";
// Where the unconverted page's problems name the test's server.
const SERVER = '{server}/';
// How long a real site goes on shifting its own layout after its load.
const SETTLING_MS = 1000;

const familyName = process.argv[2];
const family = EFFECT_FAMILIES[familyName];
if (!family) {
  console.error(`usage: reader-promises.test.js FAMILY\nFAMILY: one of ${Object.keys(EFFECT_FAMILIES).join(', ')}`);
  process.exit(2);
}
const chromium = chromiumOrSkip();

const PICTURE = fs.readFileSync(path.join(__dirname, 'pages', 'pictures', 'kite.svg'));

function longPage() {
  const parts = ['<!DOCTYPE html>\n<html>\n<head><title>Reference</title>\n',
    '<style>body{font-family:"DejaVu Sans",sans-serif;margin:16px} code{background:#eee}</style>\n</head>\n<body>\n'];
  for (let i = 0; i < HEADINGS; ++i) {
    const level = 2 + (i % 3);
    parts.push(`<h${level} id="s${i}">Entry <code>item_${i}</code> of the long reference page</h${level}>\n`);
    parts.push(`<p>Text of entry ${i}, with <a class="reference internal" href="#s${(i + 7) % HEADINGS}">a link</a>.</p>\n`);
    if (i % 100 === 0)
      parts.push('<img src="kite.svg" width="60" height="60" alt="kite">\n');
  }
  parts.push('</body>\n</html>\n');
  return parts.join('');
}

// A chapter of a few screens: a title, parts with headings and text, and
// pictures. The options give the page's own markup: its document type, html
// tag, more of its head, its body tag, a bar at the top of the body, anchors
// named the old way, and a script in the body after the first part.
function chapter(title, { doctype = '<!DOCTYPE html>\n', html = '<html>', head = '', body = '<body>', bar = '',
  anchors = false, script = null } = {}) {
  const parts = [`${doctype}${html}\n<head><title>${title}</title>\n`,
    `<style>body{font-family:"DejaVu Sans",sans-serif;margin:16px}${head}</style>\n</head>\n${body}\n${bar}`,
    `<h1>${title}</h1>\n<img src="kite.svg" width="60" height="60" alt="kite">\n`];
  for (let i = 1; i <= PARTS; ++i) {
    parts.push(anchors ? `<a name="part${i}"></a><h2>Part ${i}</h2>\n` : `<h2 id="part${i}">Part ${i}</h2>\n`);
    parts.push(`<p>${'Words of the chapter that wrap as any text does. '.repeat(30)}</p>\n`);
    if (i % 2 === 0)
      parts.push('<img src="kite.svg" width="60" height="60" alt="kite">\n');
    if (i === 1 && script)
      parts.push(`<script src="${script}"></script>\n`);
  }
  parts.push('</body>\n</html>\n');
  return parts.join('');
}

const PAGES = {
  'long.htm': longPage(),
  'chapter.htm': chapter('A chapter'),
  'sticky.htm': chapter('A chapter under a sticky bar', { head: 'html{scroll-padding-top:100px}',
    bar: '<div style="position:sticky;top:0;background:#fff"><h2>Contents</h2><a href="#part6">Part 6</a></div>\n' }),
  'anchors.htm': chapter('An old chapter', { doctype: '', anchors: true }),
  // Its unload handler keeps the browser from keeping it in its back/forward cache.
  'stalled.htm': chapter('A page whose parser stalls', { body: '<body onunload="void 0">', script: '/never/counter.js' }),
  'late.htm': chapter('A page whose parser waits 5 s', { script: '/late/counter.js' }),
  'rtl.htm': chapter('A chapter right to left', { html: '<html dir="rtl">' }),
  'vertical.htm': chapter('A chapter in vertical lines', { html: '<html style="writing-mode:vertical-rl">' }),
  'framed.htm': '<!DOCTYPE html>\n<html>\n<head><title>Framed</title></head>\n<body>\n'
    + '<div style="height:2400px">A page with a chapter in a frame below.</div>\n'
    + '<iframe src="chapter.htm" width="900" height="1000" title="A chapter"></iframe>\n</body>\n</html>\n',
  'hanging.htm': '<html>\r\n<head><title>Hanging</title></head>\r\n<body>\r\n<h1>A page whose load never comes</h1>\r\n'
    + '<img src="/never/photo.png" width="80" height="80" alt="never">\r\n<h2>Still readable</h2>\r\n'
    + '<img src="kite.svg" width="60" height="60" alt="kite">\r\n<p>Text.</p>\r\n</body>\r\n</html>\r\n',
  'rewrite.htm': '<html>\n<head><title>Search</title></head>\n<body>\n<h1 id="result">Loading results for you</h1>\n'
    + '<h2>Other heading</h2>\n<script>\ndocument.addEventListener("DOMContentLoaded", function () {\n'
    + '  setTimeout(function () {\n    document.getElementById("result").textContent = "Found 12 results";\n'
    + '    document.documentElement.setAttribute("data-page-rewrote", "yes");\n  }, 60);\n'
    + '});\n</script>\n</body>\n</html>\n',
  'page.xhtml': '<?xml version="1.0" encoding="utf-8"?>\n<!DOCTYPE html>\n'
    + '<html xmlns="http://www.w3.org/1999/xhtml">\n<head><title>XHTML</title></head>\n<body>\n'
    + '<h1>An XHTML page</h1>\n<p>With <a href="#x">a link</a> &amp; text.</p>\n'
    + '<img src="kite.svg" width="60" height="60" alt="kite"/>\n<h2 id="x">Served as XML</h2>\n</body>\n</html>\n',
};

// Runs in every document of the tab (frames too), as early as the browser
// lets it: every animation frame notes when each heading and picture could
// first be seen (its place is on the screen, that of the top window
// included) and when it was first shown in place, the page's scroll size
// and its layout shifts. A page restored from the back/forward cache starts
// a new record of what is seen and shown.
function recordReader() {
  const arrival = performance.getEntriesByType('navigation')[0];
  const record = { seen: {}, shown: {}, sizes: [], frames: [], shifts: [], parsedAt: null, loadedAt: null,
    arrival: arrival ? arrival.type : null, restoredAt: null };
  window.__reader = record;
  new PerformanceObserver((list) => {
    for (const entry of list.getEntries()) {
      if (!entry.hadRecentInput)
        record.shifts.push([entry.startTime, entry.value]);
    }
  }).observe({ type: 'layout-shift', buffered: true });
  document.addEventListener('DOMContentLoaded', () => { record.parsedAt = performance.now(); });
  window.addEventListener('load', () => { record.loadedAt = performance.now(); });
  // In a frame it may run only once the frame is parsed, or loaded.
  if (document.readyState !== 'loading')
    record.parsedAt = performance.now();
  if (document.readyState === 'complete')
    record.loadedAt = performance.now();
  window.addEventListener('pageshow', (event) => {
    if (event.persisted)
      Object.assign(record, { seen: {}, shown: {}, restoredAt: performance.now() });
  });
  const isShown = (el) => {
    for (let e = el; e; e = e.parentElement) {
      if (Number(getComputedStyle(e).opacity) < 1)
        return false;
    }
    return !el.getAnimations({ subtree: true }).some((a) => a.playState === 'running' || a.pending);
  };
  // Where on the screen the page's top left corner lies, from which offsets
  // from the body are counted: off the screen's left where the page grows to
  // the left (right to left, or vertical-rl), off its top where it grows
  // upwards.
  const origin = () => {
    const style = getComputedStyle(document.body || document.documentElement);
    const vertical = style.writingMode !== 'horizontal-tb';
    const scroller = document.scrollingElement || document.documentElement;
    const leftward = vertical ? style.writingMode.endsWith('rl') : style.direction === 'rtl';
    const upward = vertical && style.direction === 'rtl';
    return { x: (leftward ? scroller.clientWidth - scroller.scrollWidth : 0) - scrollX,
      y: (upward ? scroller.clientHeight - scroller.scrollHeight : 0) - scrollY };
  };
  // The elements that an animation moves now, and everything inside them.
  const GEOMETRY = ['translate', 'transform', 'rotate', 'scale', 'offsetPath', 'offsetDistance'];
  const moves = new WeakMap();
  const isMoving = (running) => {
    if (!moves.has(running)) {
      moves.set(running, running.effect.getKeyframes().some((frame) => GEOMETRY.some((name) => name in frame)));
    }
    return moves.get(running);
  };
  const movedNow = () => {
    const moved = new Set();
    for (const running of document.getAnimations()) {
      const target = running.effect && running.effect.target;
      if (target && !moved.has(target) && isMoving(running)) {
        moved.add(target);
        target.querySelectorAll('*').forEach((inside) => moved.add(inside));
      }
    }
    return moved;
  };
  // Where the element's layout puts it on the screen, whatever moves it. Its
  // box is that place unless an animation moves it; then the offsets from
  // the page's corner tell, at ten times the cost.
  const placeOf = (el, moved, corner) => {
    if (!moved.has(el))
      return el.getBoundingClientRect();
    let { x: left, y: top } = corner;
    for (let e = el; e; e = e.offsetParent) {
      left += e.offsetLeft;
      top += e.offsetTop;
    }
    return { left, top, right: left + el.offsetWidth, bottom: top + el.offsetHeight };
  };
  const meets = (r, width, height) => r.bottom > 0 && r.top < height && r.right > 0 && r.left < width;
  // On this window's screen and, in a frame, on each screen around it.
  const onScreen = (r) => {
    let [x, y] = [0, 0];
    for (let w = window; w !== w.parent; w = w.parent) {
      const frame = w.frameElement.getBoundingClientRect();
      [x, y] = [x + frame.left + w.frameElement.clientLeft, y + frame.top + w.frameElement.clientTop];
      const moved = { left: r.left + x, top: r.top + y, right: r.right + x, bottom: r.bottom + y };
      if (!meets(moved, w.parent.innerWidth, w.parent.innerHeight))
        return false;
    }
    return meets(r, innerWidth, innerHeight);
  };
  const frame = () => {
    const now = performance.now();
    const root = document.documentElement;
    record.frames.push(now);
    record.sizes.push([root.scrollWidth, root.scrollHeight]);
    const moved = movedNow();
    const corner = moved.size > 0 ? origin() : null;
    // An element not yet seen matters only when it is near the screen.
    document.querySelectorAll('h1, h2, h3, h4, h5, h6, img').forEach((el, i) => {
      if (i in record.shown && i in record.seen)
        return;
      const r = placeOf(el, moved, corner);
      if (!(i in record.seen) && (r.bottom < -innerHeight || r.top > 2 * innerHeight || r.right < -innerWidth
        || r.left > 2 * innerWidth))
        return;
      if (!(i in record.seen) && onScreen(r))
        record.seen[i] = now;
      if (!(i in record.shown) && isShown(el))
        record.shown[i] = now;
    });
    requestAnimationFrame(frame);
  };
  requestAnimationFrame(frame);
}

function boxes() {
  return [...document.querySelectorAll('h1, h2, h3, h4, h5, h6, img')].map((el) => {
    const r = el.getBoundingClientRect();
    return [Math.round(r.left + scrollX), Math.round(r.top + scrollY), Math.round(r.width), Math.round(r.height)];
  });
}

// The pages are read side by side, each in a window of its own: reading
// mostly waits for the effects' own time, not for the processor.
const TABS_AT_ONCE = 4;

describe(`${familyName}: what a reader is promised`, { concurrency: TABS_AT_ONCE }, () => {
  let site;
  let server;
  let browser;
  let originals;

  before(async () => {
    endRunAfter(RUN_BOUND_MS);
    site = fs.mkdtempSync(path.join(os.tmpdir(), `quillory-reader-${familyName}-`));
    for (const folder of ['original', 'converted']) {
      fs.mkdirSync(path.join(site, folder));
      fs.writeFileSync(path.join(site, folder, 'kite.svg'), PICTURE);
    }
    for (const [name, bytes] of Object.entries(PAGES)) {
      fs.writeFileSync(path.join(site, 'original', name), bytes);
      fs.writeFileSync(path.join(site, 'converted', name), convertForToday(bytes, family.options));
    }
    for (const real of REAL_SITES.filter((each) => fs.existsSync(each.root))) {
      for (const folder of ['original', 'converted']) {
        fs.mkdirSync(path.join(site, folder, real.folder));
        for (const shared of real.shared)
          fs.symlinkSync(path.join(real.root, shared), path.join(site, folder, real.folder, shared));
      }
      for (const page of real.pages) {
        const bytes = fs.readFileSync(path.join(real.root, page));
        for (const [folder, content] of [['original', bytes], ['converted', convertForToday(bytes, family.options)]]) {
          const file = path.join(site, folder, real.folder, page);
          fs.mkdirSync(path.dirname(file), { recursive: true });
          fs.writeFileSync(file, content);
        }
      }
    }
    server = await PageServer.start(site, RUN_BOUND_MS);
    browser = await Chromium.launch(chromium);
    // A reading depends on this file, the real sites and their installed
    // state (a package's update changes its folder), and the browser.
    originals = new ReadCache(process.env.QUILLORY_READ_CACHE, [
      ...[__filename, require.resolve('./real-sites')].map((file) => fs.readFileSync(file, 'utf8')),
      ...REAL_SITES.map((real) => (fs.existsSync(real.root) ? fs.statSync(real.root).mtimeMs : 'none')),
      browser.version].join('\0'));
  });

  after(() => closeAll(browser, server, site));

  // Opens url in a fresh tab (with the options of openTab) that records the
  // reader's view, waits until it is drawn and (unless parsed is false, for a
  // page whose parser stalls) parsed, but not loaded: some loads never end;
  // runs check(tab) and closes the tab. The page must report no problem.
  async function reading(url, check, { problemsAllowed = [], tabOptions = {}, parsed = true } = {}) {
    const tab = await browser.openTab(tabOptions);
    try {
      await tab.send('Page.addScriptToEvaluateOnNewDocument', { source: `(${recordReader.toString()})()` });
      await tab.send('Page.navigate', { url });
      await waitFor(() => tab.call((whole) => window.__reader && window.__reader.frames.length > 0
        && (!whole || window.__reader.parsedAt !== null), parsed), `${url} to be drawn`, SETTLE_BOUND_MS);
      await check(tab);
      const problems = tab.problems.filter((p) => !problemsAllowed.some((allowed) => p.includes(allowed)) && !isLeftOut(p));
      assert.deepStrictEqual(problems, [], 'the page reported problems');
    } finally {
      await tab.close();
    }
  }

  // Whether the problem is a request for a file of a real site that the
  // test's copy leaves out: either page meets it whenever the site's own
  // script gets that far, which is not the converted page's fault.
  function isLeftOut(problem) {
    const url = /404 \(Not Found\) (\S+)$/.exec(problem)?.[1];
    const [, folder, file] = (url && /^\/(?:original|converted)\/([^/]+)\/(.+)$/.exec(new URL(url).pathname)) || [];
    const real = REAL_SITES.find((each) => each.folder === folder);
    return real !== undefined && fs.existsSync(path.join(real.root, decodeURIComponent(file)));
  }

  // The record of the page, or of the frame in it, that where names.
  function recordOf(tab, where = PAGE) {
    return tab.evaluate(`${where}.__reader`);
  }

  // Waits until the record shows at least count frames; returns it.
  function framesDrawn(tab, count, where = PAGE) {
    return waitFor(async () => {
      const record = await recordOf(tab, where);
      return record && record.frames.length >= count && record;
    }, `${count} frames to be drawn`, SETTLE_BOUND_MS);
  }

  // Waits until every element seen has been shown or has waited longer than
  // the promise allows; returns the record.
  function decided(tab, where = PAGE) {
    return waitFor(async () => {
      const record = await recordOf(tab, where);
      return Object.keys(record.seen).every((i) => i in record.shown || isLate(record, i)) && record;
    }, 'every element seen to be shown', SETTLE_BOUND_MS);
  }

  // Once the page has loaded (and, when settlingMs is given, settled, so that
  // its own late shifts happen where they happen unconverted), scrolls to the
  // end a screen at a time, each screen drawn (the first one too: it may not
  // have been since the page was parsed), then waits until every element
  // seen is shown; returns the record. The page itself waits for each
  // screen's frames, so that a screen costs two frames, not a round trip.
  async function readToTheEnd(tab, settlingMs = 0) {
    await waitFor(() => tab.call(() => document.readyState === 'complete'), 'the page to load', SETTLE_BOUND_MS);
    await new Promise((resolve) => setTimeout(resolve, settlingMs));
    await tab.callWithin(READ_BOUND_MS, async () => {
      const drawn = async () => {
        const frames = window.__reader.frames.length;
        while (window.__reader.frames.length < frames + 2)
          await new Promise(requestAnimationFrame);
      };
      await drawn();
      // Towards the end of the page: down, or sideways where lines stand upright.
      const mode = getComputedStyle(document.body).writingMode;
      for (let moved = true; moved;) {
        const [x, y] = [scrollX, scrollY];
        if (mode === 'horizontal-tb')
          scrollBy(0, innerHeight);
        else
          scrollBy(mode.endsWith('rl') ? -innerWidth : innerWidth, 0);
        moved = scrollX !== x || scrollY !== y;
        await drawn();
      }
    });
    return decided(tab);
  }

  // Waits until the page says its effects have ended, at once for a page
  // whose effects need no script; returns the state it says.
  function effectsEnd(tab) {
    return waitFor(() => tab.call(() => {
      const state = document.documentElement.getAttribute('data-quillory-state');
      return state === 'done' || (state === null && document.querySelector('script[data-quillory]') === null)
        ? state || 'without script' : null;
    }), 'the effects to end', SETTLE_BOUND_MS);
  }

  // How long the page got no frame between from and to, beyond STALL_MS a gap.
  function stalled(record, from, to) {
    let stall = 0;
    for (let k = 1; k < record.frames.length; ++k) {
      if (record.frames[k] > from && record.frames[k - 1] < to)
        stall += Math.max(0, record.frames[k] - record.frames[k - 1] - STALL_MS);
    }
    return stall;
  }

  // How long element i took from being seen to being shown, or has waited
  // so far, leaving out the time in which the page got no frame.
  function takenBy(record, i) {
    const until = i in record.shown ? record.shown[i] : record.frames.at(-1);
    return until - record.seen[i] - stalled(record, record.seen[i], until);
  }

  function isLate(record, i) {
    return takenBy(record, i) > IN_PLACE_BOUND_MS + SAMPLING_SLACK_MS;
  }

  function assertShownInTime(record, what) {
    const late = Object.keys(record.seen).filter((i) => isLate(record, i)).map((i) => `${what} element #${i} `
      + `${i in record.shown ? 'shown' : 'not yet shown'} ${Math.round(takenBy(record, i))} ms (not counting stalls) after it was seen`);
    assert.deepStrictEqual(late, []);
  }

  // Each element of indexes (every element seen, when not given) was in
  // place when it was first seen.
  function assertInPlaceAtFirstSight(record, what, indexes = Object.keys(record.seen)) {
    const waited = indexes.filter((i) => !(i in record.shown) || record.shown[i] > record.seen[i])
      .map((i) => `${what} element #${i} was seen at ${i in record.seen ? `${Math.round(record.seen[i])} ms` : 'no time'}`
        + ` and shown ${i in record.shown ? `at ${Math.round(record.shown[i])} ms` : 'never'}`);
    assert.deepStrictEqual(waited, []);
  }

  // What look(tab) finds on the unconverted page, and what the page
  // reported as going wrong itself; what says what look() reads, for the
  // other families' runs.
  function original(name, what, look, tabOptions = {}) {
    const bytes = fs.readFileSync(path.join(site, 'original', name.replace(/[?#].*/s, '')));
    return originals.reading(`${name}\0${what}\0${JSON.stringify(tabOptions)}`, bytes, async () => {
      let result;
      // Whatever the original reports is its own: '' is part of every report.
      // Its addresses are kept without this run's server.
      await reading(server.url(`original/${name}`), async (tab) => {
        result = { ...await look(tab), problems: tab.problems.map((problem) => problem.replaceAll(server.url(''), SERVER)) };
      }, { problemsAllowed: [''], tabOptions });
      return result;
    });
  }

  // Reads the converted page as reading() does, allowing only the problems
  // that the original reported.
  function readingConverted(name, before, check, tabOptions = {}) {
    return reading(server.url(`converted/${name}`), check, { problemsAllowed: before.problems.map((problem) =>
      problem.replaceAll(`${SERVER}original/`, server.url('converted/')).replaceAll(SERVER, server.url(''))), tabOptions });
  }

  // The layout shift of the record; when fromLoad, only once the page has
  // settled after its load.
  function shiftOf(record, fromLoad) {
    return record.shifts.filter(([at]) => !fromLoad || at > record.loadedAt + SETTLING_MS)
      .reduce((sum, [, value]) => sum + value, 0);
  }

  // Read to its end, the converted page puts every element in place in
  // time, never grows, shifts no more than the original and ends with every
  // element where the original has it; it reports nothing new. A real
  // site's own shifts around its load come and go from run to run: there,
  // fromLoad counts only the shifts once it has settled, while it is
  // scrolled and its elements below the first screen play.
  async function assertReadAsPromised(name, { fromLoad = false } = {}) {
    const settlingMs = fromLoad ? SETTLING_MS : 0;
    const before = await original(name, `read, settling ${settlingMs} ms`,
      async (tab) => ({ record: await readToTheEnd(tab, settlingMs), boxes: await tab.call(boxes) }));
    await readingConverted(name, before, async (tab) => {
      const record = await readToTheEnd(tab, settlingMs);
      assertShownInTime(record, name);
      // Elements that the page's own script hides soon after the start may
      // go unseen; the others must be seen.
      const unseen = Object.keys(before.record.seen)
        .filter((i) => !(i in record.seen) && before.boxes[i][2] > 0 && before.boxes[i][3] > 0);
      assert.deepStrictEqual(unseen, [], 'elements seen on the original were never seen');
      const [width, height] = before.record.sizes.at(-1);
      const grown = record.sizes.filter(([w, h]) => w > width || h > height);
      assert.deepStrictEqual(grown.slice(0, 3), [], `the page's scroll size left ${width}x${height}`);
      const [cls, clsBefore] = [shiftOf(record, fromLoad), shiftOf(before.record, fromLoad)];
      assert.ok(cls <= clsBefore + CLS_SLACK, `CLS ${cls} against ${clsBefore} unconverted`);
      assert.deepStrictEqual(await tab.call(boxes), before.boxes);
    });
  }

  // The page's own feature gives the reader on the converted page what it
  // gives on the original, with nothing new in the console.
  async function assertKeeps(name, check, tabOptions) {
    const before = await original(name, check.toString(), async (tab) => ({ got: await check(tab) }), tabOptions);
    await readingConverted(name, before, async (tab) => {
      assert.deepStrictEqual(await check(tab), before.got);
    }, tabOptions);
  }

  test('long.htm: every element is in place within 2 s of being seen, nothing shifts or grows', async () => {
    await assertReadAsPromised('long.htm');
  });

  for (const real of REAL_SITES) {
    const skip = !fs.existsSync(real.root) && `${real.root} is not installed`;
    for (const page of real.pages) {
      test(`${page} of ${real.name}: every element in place in time, nothing shifts, grows or breaks`, { skip }, async () => {
        await assertReadAsPromised(`${real.folder}/${page}`, { fromLoad: true });
      });
    }
    for (const feature of real.features) {
      test(`${feature.page} of ${real.name}: ${feature.what} as on the unconverted page`, { skip }, async () => {
        await assertKeeps(`${real.folder}/${feature.page}`, feature.check, { width: feature.width });
      });
    }
  }

  test('long.htm#s700: the element the address names is shown in place at once', async () => {
    await reading(server.url('converted/long.htm#s700'), async (tab) => {
      const index = await tab.call(() => [...document.querySelectorAll('h1, h2, h3, h4, h5, h6, img')]
        .indexOf(document.getElementById('s700')));
      const record = await waitFor(async () => {
        const now = await recordOf(tab);
        return index in now.seen && now;
      }, 's700 to be seen', SETTLE_BOUND_MS);
      assertInPlaceAtFirstSight(record, 'long.htm#s700', [String(index)]);
    });
  });

  // Opened at an address whose fragment names part 6: the screen that it
  // opens, sticky bar included, is in place at first sight.
  for (const name of ['sticky.htm', 'anchors.htm']) {
    test(`${name}#part6: the part, its screen and what stays on the screen are in place at first sight`, async () => {
      await reading(server.url(`converted/${name}#part6`), async (tab) => {
        await waitFor(() => tab.call(() => scrollY > 0), `${name} to open at part 6`, SETTLE_BOUND_MS);
        const drawn = await recordOf(tab);
        await framesDrawn(tab, drawn.frames.length + 2);
        const onTheScreen = await tab.call(() => [...document.querySelectorAll('h1, h2, h3, h4, h5, h6, img')]
          .map((el, i) => [el.getBoundingClientRect(), String(i)])
          .filter(([r]) => r.height > 0 && r.bottom > 0 && r.top < innerHeight).map(([, i]) => i));
        assert.ok(onTheScreen.length > 2, `only ${onTheScreen} on the screen`);
        assertInPlaceAtFirstSight(await decided(tab), `${name}#part6`, onTheScreen);
      });
    });
  }

  // A fragment that names nothing, and that no percent-decoding reads,
  // leaves the effects as they are without it.
  test('chapter.htm#100%: an address with any fragment plays the effects as without it', async () => {
    await reading(server.url('converted/chapter.htm#100%'), async (tab) => {
      const record = await readToTheEnd(tab);
      assertShownInTime(record, 'chapter.htm#100%');
      if (family.plays === 'on load') {
        assert.ok(Object.keys(record.seen).some((i) => record.shown[i] > record.seen[i]),
          'every element was in place at first sight: no effect played');
      }
    });
  });

  // A script in the body that never answers keeps the page parsing for ever:
  // what it shows is in place within 2 s all the same.
  test('stalled.htm: a script in the body that never answers holds the first screen back at most 2 s', async () => {
    await reading(server.url('converted/stalled.htm'), async (tab) => {
      const record = await waitFor(async () => {
        const now = await decided(tab);
        return Object.keys(now.seen).length >= FIRST_SCREEN && now;
      }, 'the first screen to be seen', SETTLE_BOUND_MS);
      assertShownInTime(record, 'stalled.htm');
      assert.strictEqual(await tab.call(() => document.readyState), 'loading', 'the parser went on after all');
    }, { problemsAllowed: ['/never/'], parsed: false });
  });

  test('late.htm: a script in the body that answers after 5 s holds nothing back longer than 2 s', async () => {
    await assertReadAsPromised('late.htm');
  });

  // Back and reload show the page as it was left: whole, at first paint.
  test('chapter.htm left and restored from the back/forward cache is in place at first sight', async () => {
    await reading(server.url('converted/chapter.htm?cacheable'), async (tab) => {
      await leaveAndComeBack(tab);
      const record = await waitFor(async () => {
        const now = await recordOf(tab);
        return now.restoredAt !== null && now;
      }, 'chapter.htm to be restored from the back/forward cache', SETTLE_BOUND_MS);
      await framesDrawn(tab, record.frames.length + 2);
      assertInPlaceAtFirstSight(await readToTheEnd(tab), 'chapter.htm restored');
    });
  });

  test('stalled.htm reached by Back without the cache, and reloaded, is in place at first sight', async () => {
    await reading(server.url('converted/stalled.htm'), async (tab) => {
      await waitFor(async () => Object.keys((await recordOf(tab)).seen).length >= FIRST_SCREEN, 'the first screen',
        SETTLE_BOUND_MS);
      await leaveAndComeBack(tab);
      for (const arrival of ['back_forward', 'reload']) {
        if (arrival === 'reload')
          await tab.send('Page.reload');
        const record = await waitFor(async () => {
          const now = await recordOf(tab);
          return now.arrival === arrival && Object.keys(now.seen).length >= FIRST_SCREEN && now;
        }, `stalled.htm to be shown by ${arrival}`, SETTLE_BOUND_MS);
        assert.strictEqual(record.restoredAt, null, 'the page came from the back/forward cache');
        assertInPlaceAtFirstSight(await decided(tab), `stalled.htm by ${arrival}`);
      }
    }, { problemsAllowed: ['/never/'], parsed: false });
  });

  // Goes to another page, waits for it and goes back, as the browser's
  // buttons do.
  async function leaveAndComeBack(tab) {
    const { href, frames } = await tab.call(() => ({ href: location.href, frames: window.__reader.frames.length }));
    await framesDrawn(tab, frames + 2);
    const away = server.url('converted/rewrite.htm');
    await tab.send('Page.navigate', { url: away });
    await waitFor(() => tab.call((url) => location.href === url && document.readyState === 'complete', away),
      'the other page to load', SETTLE_BOUND_MS);
    const { currentIndex, entries } = await tab.send('Page.getNavigationHistory');
    await tab.send('Page.navigateToHistoryEntry', { entryId: entries[currentIndex - 1].id });
    await waitFor(() => tab.call((url) => location.href === url && window.__reader.frames.length > 0, href),
      'the way back', SETTLE_BOUND_MS);
  }

  // Nothing that can overflow a page that grows to the left, or sideways as
  // its lines stand upright, widens it.
  for (const name of ['rtl.htm', 'vertical.htm']) {
    test(`${name}: every element in place in time, the page never grows sideways`, async () => {
      await assertReadAsPromised(name);
    });
  }

  // The frame's first screen lies below the page's fold: its effects wait
  // until the reader scrolls to it. The browser may draw no frame of it
  // until then, so the page's own frames tell how much time has passed.
  // Chromium, busy, now and then never draws an offscreen frame again once
  // it is scrolled to, the unconverted page's as well: then the frame's
  // record stays empty while the page draws on, and the page is read again
  // in a new tab, at most FRAMED_READS times.
  const FRAMED_READS = 3;
  const FRAME_DRAWN_WITHIN = 120;
  test('framed.htm: a converted page in a frame below the fold plays when the reader reaches it', async () => {
    const record = await readUntil(readFramed, (found) => found !== null, FRAMED_READS);
    assert.ok(record, `in ${FRAMED_READS} tabs the browser never drew the frame once the reader reached it`);
    assertShownInTime(record, 'the frame of framed.htm');
    if (family.plays === 'on load') {
      assert.ok(Object.keys(record.seen).some((i) => record.shown[i] > record.seen[i]),
        "the frame's first screen had played where the reader could not see it");
    }
  });

  // The frame's record once its first screen is seen and decided, or null
  // when the browser drew no frame of it while the page drew
  // FRAME_DRAWN_WITHIN after the scroll.
  async function readFramed() {
    let record = null;
    await reading(server.url('converted/framed.htm'), async (tab) => {
      await waitFor(() => tab.evaluate(`${FRAME}.document.readyState !== 'loading'`), 'the frame to be parsed',
        SETTLE_BOUND_MS);
      const from = (await recordOf(tab)).frames.at(-1);
      await waitFor(async () => {
        const now = await recordOf(tab);
        return now.frames.at(-1) - from - stalled(now, from, now.frames.at(-1)) > IN_PLACE_BOUND_MS + SAMPLING_SLACK_MS;
      }, 'the time in which the frame could have played', SETTLE_BOUND_MS);
      const before = await tab.call(() => {
        const frame = document.querySelector('iframe');
        frame.scrollIntoView();
        return { page: window.__reader.frames.length, frame: frame.contentWindow.__reader.frames.length };
      });
      const drawn = await waitFor(async () => {
        const [page, framed] = [await recordOf(tab), await recordOf(tab, FRAME)];
        return framed.frames.length > before.frame ? 'drawn'
          : page.frames.length > before.page + FRAME_DRAWN_WITHIN && 'never';
      }, 'the frame or the page to be drawn', SETTLE_BOUND_MS);
      if (drawn === 'never')
        return;
      record = await waitFor(async () => {
        const now = await decided(tab, FRAME);
        return Object.keys(now.seen).length >= FIRST_SCREEN && now;
      }, "the frame's first screen to be seen", SETTLE_BOUND_MS);
    });
    return record;
  }

  test('hanging.htm: a load that never comes holds nothing back', async () => {
    await reading(server.url('converted/hanging.htm'), async (tab) => {
      const record = await waitFor(async () => {
        const now = await decided(tab);
        return Object.keys(now.seen).length > 0 && now;
      }, 'the page to be seen', SETTLE_BOUND_MS);
      assertShownInTime(record, 'hanging.htm');
      assert.strictEqual(await tab.call(() => document.readyState), 'interactive', 'the load came after all');
    }, { problemsAllowed: ['/never/'] });
  });

  test('long.htm printed while the effects play shows every heading', async () => {
    await reading(server.url('converted/long.htm'), async (tab) => {
      await tab.send('Emulation.setEmulatedMedia', { media: 'print' });
      const hidden = await tab.call(() => [...document.querySelectorAll('h1, h2, h3, h4, h5, h6, img, [data-quillory-word]')]
        .filter((el) => getComputedStyle(el).opacity !== '1' || getComputedStyle(el).translate !== 'none').length);
      assert.strictEqual(hidden, 0, 'elements hidden or moved in print');
    });
  });

  test("rewrite.htm: the page's own change of a heading during its effect stays", async () => {
    await reading(server.url('converted/rewrite.htm'), async (tab) => {
      await waitFor(() => tab.call(() => document.documentElement.hasAttribute('data-page-rewrote')),
        'the page to rewrite its heading', SETTLE_BOUND_MS);
      await effectsEnd(tab);
      assert.strictEqual(await tab.call(() => document.getElementById('result').textContent), 'Found 12 results');
    });
  });

  test('page.xhtml served as application/xhtml+xml parses and plays', async () => {
    await reading(server.url('converted/page.xhtml'), async (tab) => {
      assert.strictEqual(await tab.call(() => document.querySelector('parsererror') === null
        && document.contentType === 'application/xhtml+xml'), true, 'the page did not parse as XML');
      const done = await effectsEnd(tab);
      if (family.plays === 'on load')
        assert.ok(tab.animationsStarted > 0 && done === 'done', 'no effect played');
    });
  });
});
