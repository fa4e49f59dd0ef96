'use strict';
// Real sites that Debian packages install (scripts/setup does), with their
// own style sheets and scripts: where each lies, what its pages share, the
// pages that the browser tests read, and the site's own features that a
// converted page must keep. A feature's check runs on a tab that shows the
// page (in a view width wide, when it says so), fails when the feature does
// not work and returns what the reader got, which must be the same on the
// unconverted and the converted page.

const { waitFor } = require('./chromium');

// A feature that never answers fails after this; a busy machine with pages
// beside it may take a minute to load and search the site's 3.6 MB index.
const FEATURE_BOUND_MS = 120000;

// The search page lists what it found for "print", from the site's index.
async function searchFindsResults(tab) {
  const status = await waitFor(() => tab.call(() => {
    const summary = document.querySelector('#search-results p.search-summary');
    return summary && /^Search finished/.test(summary.textContent) && summary.textContent;
  }), 'the search to finish', FEATURE_BOUND_MS);
  const first = await tab.call(() => document.querySelector('#search-results ul.search li a')?.getAttribute('href'));
  return { status, first };
}

// The middle of the part of the element that the view shows.
function pointOf(tab, selector) {
  return tab.call((wanted) => {
    const r = document.querySelector(wanted).getBoundingClientRect();
    const [top, bottom] = [Math.max(r.top, 0), Math.min(r.bottom, innerHeight)];
    return { x: r.left + r.width / 2, y: (top + bottom) / 2 };
  }, selector);
}

// Brings the element into view and waits, as a reader would, until it
// stands still and what holds it is fully shown (the element itself may be
// a transparent control over a drawing), so that a click lands on it.
async function reach(tab, selector) {
  await tab.call((wanted) => document.querySelector(wanted).scrollIntoView({ block: 'center' }), selector);
  await waitFor(() => tab.call((wanted) => {
    const el = document.querySelector(wanted);
    for (let e = el; e; e = e.parentElement) {
      if ((e !== el && Number(getComputedStyle(e).opacity) < 1) || e.getAnimations().some((a) => a.playState === 'running'))
        return false;
    }
    return true;
  }, selector), `${selector} to be in place`, FEATURE_BOUND_MS);
  return pointOf(tab, selector);
}

// Clicks the control twice: what shown(tab) reports turns over with each
// click, and back.
async function toggleTwice(tab, control, shown) {
  const first = await shown(tab);
  for (const want of [!first, first]) {
    const { x, y } = await reach(tab, control);
    await tab.click(x, y);
    await waitFor(async () => (await shown(tab)) === want, `${control} to turn ${want}`, FEATURE_BOUND_MS);
  }
  return { first };
}

// The sidebar's button (its arrow, fixed at the middle of the view's
// height) collapses it and expands it again.
function sidebarCollapsesAndExpands(tab) {
  return toggleTwice(tab, '#sidebarbutton > span',
    () => tab.call(() => document.querySelector('.sphinxsidebarwrapper').checkVisibility()));
}

// On a narrow screen the menu button slides the menu in and out.
function menuButtonOpensAndCloses(tab) {
  return toggleTwice(tab, '#menuToggler',
    () => tab.call(() => document.querySelector('.menu-wrapper').getBoundingClientRect().left === 0));
}

// The ">>>" button of an example hides its prompts and output, and a second
// click shows them again.
function copyButtonHidesPrompts(tab) {
  return toggleTwice(tab, '.copybutton',
    () => tab.call(() => document.querySelector('.copybutton').parentElement.querySelector('.gp').checkVisibility()));
}

// Pointing at a section heading shows its pilcrow link, and a click on it
// takes the address to the section and the section to the top of the view.
async function headerLinkGoesToSection(tab) {
  const selector = 'section > h2 > a.headerlink';
  await reach(tab, selector);
  const heading = await pointOf(tab, 'section > h2');
  await tab.mouse('mouseMoved', heading.x, heading.y);
  await waitFor(() => tab.call((wanted) => getComputedStyle(document.querySelector(wanted)).visibility === 'visible',
    selector), 'the pilcrow to show', FEATURE_BOUND_MS);
  const { x, y } = await pointOf(tab, selector);
  await tab.click(x, y);
  return waitFor(() => tab.call((wanted) => {
    const link = document.querySelector(wanted);
    return location.hash === link.hash && { hash: location.hash,
      top: Math.round(document.getElementById(link.hash.slice(1)).getBoundingClientRect().top) };
  }, selector), 'the address to name the section', FEATURE_BOUND_MS);
}

const REAL_SITES = [
  {
    name: 'the C++ reference',
    folder: 'cppreference',
    root: '/usr/share/cppreference/doc/html',
    shared: ['common'],
    pages: ['en/cpp/container/vector.html', 'en/cpp/algorithm.html', 'en/cpp/string/basic_string.html'],
    features: [],
  },
  {
    // Python 3.11's pages have no theme selector. The sidebar shows on
    // screens 1,024 pixels wide or more, the menu button on narrower ones.
    name: 'the Python manual',
    folder: 'python',
    root: '/usr/share/doc/python3/html',
    shared: ['_static', '_images', '_sources', 'searchindex.js'],
    pages: ['library/index.html', 'library/functions.html', 'tutorial/controlflow.html', 'search.html'],
    features: [
      { what: 'the search lists results', page: 'search.html?q=print', check: searchFindsResults },
      { what: 'the sidebar collapses and expands', page: 'library/functions.html', check: sidebarCollapsesAndExpands,
        width: 1280 },
      { what: 'the menu button opens and closes the menu', page: 'library/functions.html', check: menuButtonOpensAndCloses },
      { what: "a heading's pilcrow link goes to its section", page: 'tutorial/controlflow.html', check: headerLinkGoesToSection },
      { what: 'the >>> button hides and shows the prompts', page: 'tutorial/controlflow.html', check: copyButtonHidesPrompts },
    ],
  },
];

module.exports = { REAL_SITES };
