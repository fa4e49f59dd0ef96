'use strict';
// What a reader of a page sees, measured in the page, and how two such
// measurements differ.

// Boxes may differ by this many CSS pixels (subpixel rounding of transforms).
const TOLERANCE_PX = 1;

// Runs in the page: the headings, pictures and preformatted blocks with
// their boxes in page coordinates, whether each is fully shown, and the
// looks that the page's own markup gives them; the links likewise.
function measurePage() {
  const hits = (el, x, y) => {
    const hit = document.elementFromPoint(x, y);
    return hit !== null && (hit === el || el.contains(hit));
  };
  const opacity = (el) => {
    let product = 1;
    for (let e = el; e; e = e.parentElement)
      product *= Number(getComputedStyle(e).opacity);
    return product;
  };
  const describe = (el, index) => {
    const r = el.getBoundingClientRect();
    const s = getComputedStyle(el);
    const inset = Math.min(3, r.width / 4, r.height / 4);
    const points = [[r.left + r.width / 2, r.top + r.height / 2], [r.left + inset, r.top + inset],
      [r.right - inset, r.top + inset], [r.left + inset, r.bottom - inset], [r.right - inset, r.bottom - inset]];
    const label = (el.alt || el.textContent || '').trim().replace(/\s+/g, ' ').slice(0, 28);
    return {
      name: `${el.tagName.toLowerCase()} #${index + 1} "${label}"`,
      hovered: el.matches(':hover'),
      focused: el.matches(':focus-visible'),
      box: [r.left + scrollX, r.top + scrollY, r.width, r.height],
      shown: s.display !== 'none' && s.visibility === 'visible' && opacity(el) > 0.99 && r.width > 0 && r.height > 0
        && points.every(([x, y]) => x >= 0 && y >= 0 && x < innerWidth && y < innerHeight && hits(el, x, y)),
      look: {
        color: s.color, fontSize: s.fontSize, fontWeight: s.fontWeight, fontStyle: s.fontStyle, textShadow: s.textShadow,
        border: `${s.borderTopWidth} ${s.borderTopStyle} ${s.borderTopColor}`, whiteSpace: s.whiteSpace,
        id: el.id, classes: [...el.classList].filter((name) => !name.startsWith('quillory-')).join(' '),
      },
    };
  };
  const root = document.documentElement;
  return {
    url: location.href,
    // A page whose effects need no script (hover alone) is done at once.
    state: root.getAttribute('data-quillory-state')
      || (document.querySelector('style[data-quillory]') && !document.querySelector('script[data-quillory]') ? 'done' : null),
    pageScript: root.getAttribute('data-page-script'),
    pageOnload: root.getAttribute('data-page-onload'),
    text: document.body.innerText,
    elements: [...document.querySelectorAll('h1, h2, h3, h4, h5, h6, img, pre')].map(describe),
    links: [...document.querySelectorAll('a')].map(describe),
    runningAnimations: document.getAnimations().filter((animation) => animation.playState === 'running').length,
  };
}

function sameBox(a, b) {
  return a.every((value, i) => Math.abs(value - b[i]) <= TOLERANCE_PX);
}

// Every way in which the converted page's measurement differs from the
// original's, as readable lines; none when the reader sees the same page.
function differences(original, converted) {
  const found = [];
  if (converted.text !== original.text)
    found.push(`the text differs: ${JSON.stringify(converted.text)} instead of ${JSON.stringify(original.text)}`);
  for (const kind of ['elements', 'links']) {
    if (converted[kind].length !== original[kind].length) {
      found.push(`${converted[kind].length} ${kind} instead of ${original[kind].length}`);
      continue;
    }
    original[kind].forEach((was, i) => {
      const now = converted[kind][i];
      if (kind === 'elements' && !now.shown)
        found.push(`${now.name} is not fully shown`);
      if (!sameBox(now.box, was.box))
        found.push(`${now.name} is at ${now.box.map(Math.round)} instead of ${was.box.map(Math.round)}`);
      for (const [property, value] of Object.entries(was.look)) {
        if (now.look[property] !== value)
          found.push(`${now.name} has ${property} ${now.look[property]} instead of ${value}`);
      }
    });
  }
  return found;
}

// Whether an effect shows on the converted page: something animates, is
// away from its place or not yet fully shown.
function inMotion(original, converted) {
  return converted.runningAnimations > 0
    || converted.elements.some((now, i) => !now.shown || !original.elements[i] || !sameBox(now.box, original.elements[i].box));
}

module.exports = { measurePage, differences, inMotion };
