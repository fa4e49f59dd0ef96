'use strict';
// Where the effects go on pages for today's browsers, in headless chromium:
// with --skip=nav every link, heading and picture inside <nav> stays as on
// the original (no hover look, no animation, no reveal, never hidden) while
// those outside play; --only=main is the converse. And the converter takes
// exactly the selector lists that the browser takes.
//
//   effect-scope.test.js
//
// Environment: QUILLORY_CONVERT, the converter; QUILLORY_CHROMIUM,
// optionally, the browser. Exits with 77 (skipped) when there is no chromium.

const {describe, test, before, after} = require('node:test');
const assert = require('node:assert');
const {execFileSync, spawnSync} = require('node:child_process');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const {Chromium, chromiumOrSkip, endRunAfter, waitFor} = require('./chromium');
const {PageServer, closeAll} = require('./page-server');

const LOAD_BOUND_MS = 30000;
const RUN_BOUND_MS = 300000;
const EFFECTS =
    [ '--target=current', '--links=Red', '--animation=flyLeft', '--animate=headings', '--image-transition=3' ];
const PICTURE = fs.readFileSync(path.join(__dirname, 'pages', 'pictures', 'kite.svg'));

const PAGE = '<!DOCTYPE html>\n<html>\n<head><title>Scope</title></head>\n<body>\n' +
    '<nav><h2>Contents</h2><a href="one.htm">One</a> <a href="two.htm">Two</a>' +
    '<img src="kite.svg" width="40" height="40" alt="nav kite"></nav>\n' +
    '<main><h1>Article</h1><p>Read <a href="more.htm">more</a>.</p>' +
    '<img src="kite.svg" width="60" height="60" alt="main kite"><h2>Part</h2></main>\n' +
    '<footer><h2>Footer</h2><a href="about.htm">About</a></footer>\n</body>\n</html>\n';

// Watches from the page's first byte which of its links, headings and
// pictures are ever moved, revealed or held back by the effects.
const WATCH = `(() => {
  const touched = new Set();
  const note = (node) => {
    const element = node && (node.nodeType === 1 ? node : node.parentElement);
    const chosen = element && element.closest('a, h1, h2, h3, h4, h5, h6, img');
    if (chosen) touched.add(chosen);
  };
  new MutationObserver((records) => {
    for (const record of records) {
      if (record.attributeName && record.attributeName.startsWith('data-quillory-')
        && record.target !== document.documentElement) note(record.target);
    }
  }).observe(document, { attributes: true, subtree: true });
  (function poll() {
    for (const running of document.getAnimations()) note(running.effect && running.effect.target);
    requestAnimationFrame(poll);
  })();
  window.quilloryTouched = touched;
})();`;

// Lists a browser may take that no element lies inside (a pseudo-element,
// a namespace, the nesting selector), or only because the text ends there
// (a bracket, parenthesis or string left open), which no longer holds once
// the list stands inside our rules.
const REFUSED_ON_PURPOSE = [ 'p::before', 'svg|a', '& p', '[href', 'div:not(', 'a[title=\'x]' ];

const chromium = chromiumOrSkip();

describe('effects only where the author wants them', () => {
    let site;
    let server;
    let browser;

    before(async () => {
        endRunAfter(RUN_BOUND_MS);
        site = fs.mkdtempSync(path.join(os.tmpdir(), 'quillory-effect-scope-'));
        const source = path.join(site, 'original');
        fs.mkdirSync(source);
        fs.writeFileSync(path.join(source, 'index.htm'), PAGE);
        fs.writeFileSync(path.join(source, 'kite.svg'), PICTURE);
        execFileSync(process.env.QUILLORY_CONVERT, [...EFFECTS, '--skip=nav', source, path.join(site, 'skip') ]);
        execFileSync(process.env.QUILLORY_CONVERT, [...EFFECTS, '--only=main', source, path.join(site, 'only') ]);
        server = await PageServer.start(site, RUN_BOUND_MS);
        browser = await Chromium.launch(chromium);
    });

    after(() => closeAll(browser, server, site));

    // For each link, heading and picture of the page: its region,
    // whether the effects touched it, and whether the hover rule reaches it.
    async function played(folder)
    {
        const tab = await browser.openTab();
        try {
            await tab.send('Page.addScriptToEvaluateOnNewDocument', {source : WATCH});
            await tab.navigate(server.url(`${folder}/index.htm`), LOAD_BOUND_MS);
            await waitFor(() => tab.call(() => document.documentElement.getAttribute('data-quillory-state') === 'done'),
                'the effects to end', LOAD_BOUND_MS);
            const elements = await tab.call(() => {
                const hover = [];
                for (const sheet of document.styleSheets) {
                    for (const rule of sheet.cssRules) {
                        if (rule.selectorText && rule.selectorText.endsWith(':hover'))
                            hover.push(rule.selectorText.slice(0, -':hover'.length));
                    }
                }
                return Array.from(document.querySelectorAll('a, h1, h2, img')).map((element) => ({
                    what : `${element.localName} ${element.textContent || element.alt}`,
                    region : element.closest('nav, main, footer').localName,
                    touched : window.quilloryTouched.has(element),
                    hovers : hover.some((selector) => element.matches(selector)),
                }));
            });
            assert.deepStrictEqual(tab.problems, [], 'the page reported problems');
            return elements;
        } finally {
            await tab.close();
        }
    }

    // Whether the effects reach each element is whether its region is among @p playing.
    function check(elements, playing)
    {
        for (const element of elements) {
            const plays = playing.includes(element.region);
            if (element.what.startsWith('a '))
                assert.strictEqual(element.hovers, plays, `hover look of ${element.what}`);
            else
                assert.strictEqual(element.touched, plays, `effects on ${element.what}`);
        }
    }

    test('--skip=nav leaves everything inside <nav> as on the original and plays the rest', async () => {
        check(await played('skip'), [ 'main', 'footer' ]);
    });

    test('--only=main plays inside <main> alone, leaving <nav> and <footer> as on the original',
        async () => { check(await played('only'), [ 'main' ]); });

    test('the converter refuses every selector list that the browser refuses, and a few more on purpose', async () => {
        const lists = [
            'nav', 'nav, .sidebar', 'main > p a', '[data-x="<&>"]', 'li:nth-child(2n + 1 of .x)', 'section:has(> h2)',
            'a:not(.x, [href^=http])', 'p:lang("de")', 'p:lang(en, de)', '.\\31 0', '*', '', 'nav,', 'main >', '> main',
            '#1a', 'p:bogus', '[href=a b]', 'nav { color: red }', '</style><script>', 'li:nth-child(2n + -1)',
            ...REFUSED_ON_PURPOSE
        ];
        const tab = await browser.openTab();
        try {
            await tab.navigate(server.url('original/index.htm'), LOAD_BOUND_MS);
            for (const list of lists) {
                const browserTakes = await tab.call((selectors) => {
                    try {
                        document.querySelector(selectors);
                        return true;
                    } catch {
                        return false;
                    }
                }, list);
                const run = spawnSync(
                    process.env.QUILLORY_CONVERT, [ '--target=current', `--skip=${list}`, '--stdin' ], {input : PAGE});
                const taken = browserTakes && !REFUSED_ON_PURPOSE.includes(list);
                assert.strictEqual(run.status === 0, taken, `"${list}": ${run.stderr}`);
                if (!taken) {
                    assert.strictEqual(run.status, 2, `"${list}"`);
                    assert.match(run.stderr.toString(), /^quillory-convert: option --skip takes CSS selectors/);
                }
            }
        } finally {
            await tab.close();
        }
    });
});
