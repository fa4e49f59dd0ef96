'use strict';
// The animation script at work in a simulated Internet Explorer 4 page.

const { describe, test } = require('node:test');
const assert = require('node:assert');
const { Page, IE_VERSIONS, netscape } = require('./page-harness');

// The markings that the animation pass writes into a page.
const MARK_STYLE = 'style="position: relative !important; left: 10000 !important"';

function marked(tag, animation, id, inner = 'Title') {
  return `<${tag} animdyn="${animation}" ${MARK_STYLE}  id=${id}>${inner}</${tag}>`;
}

function wordSpan(animation, text) {
  return `<SPAN animdyn="${animation}" style="position: relative; left: 10000;">${text}</SPAN>`;
}

function pageMarkup(body, head = '') {
  return `<html><head><title>Test</title>${head}</head><body onload="animationDynamic()" >${body}</body></html>`;
}

// The page's list of elements to animate, as an array of this realm.
function animated(page) {
  return Array.from(page.global('animateElements'));
}

function loadedPage(body, options = {}) {
  return new Page({ markup: pageMarkup(body, options.head), ...options }).loadAnimationScript();
}

const BODY = { bodyWidth: 800, bodyHeight: 600, scrollTop: 100 };

describe('browser test', () => {
  for (const { appVersion, ie4 } of IE_VERSIONS) {
    test(`appVersion "${appVersion}" ${ie4 ? 'runs' : 'does not run'} the animation`, () => {
      const navigator = { appName: 'Microsoft Internet Explorer', appVersion };
      // Without Internet Explorer 4 the page has no document.all: touching it would fail.
      const page = ie4 ? loadedPage(marked('h1', 'flyLeft', 't'), { navigator }) : new Page({ navigator }).loadAnimationScript();
      page.onload();
      assert.strictEqual(page.global('ie4'), ie4);
      assert.strictEqual(page.timers.length, ie4 ? 1 : 0);
      assert.strictEqual(page.global('animateElements').length, ie4 ? 1 : 0);
    });
  }

  test('Netscape Navigator 4 moves the layers at left 10000 back to 0 and animates nothing', () => {
    const layers = [{ left: 10000 }, { left: 5 }, { left: 10000 }];
    const page = new Page(netscape('4.7', layers)).loadAnimationScript().onload();
    assert.deepStrictEqual(layers.map((layer) => layer.left), [0, 5, 0]);
    assert.strictEqual(page.timers.length, 0);
  });

  test('Netscape Navigator 3 leaves the layers alone', () => {
    const layers = [{ left: 10000 }];
    new Page(netscape('3.04', layers)).loadAnimationScript().onload();
    assert.strictEqual(layers[0].left, 10000);
  });
});

describe('word splitting', () => {
  const cases = [
    { name: 'three words give three marked stretches, the blank with the word before it',
      inner: 'one two three', words: ['one ', 'two ', 'three'] },
    { name: 'tags stay unmarked between marked words',
      inner: '<B>bold</B> word', split: (w) => `<B>${w('bold')}</B>${w(' word')}` },
    { name: 'leading blanks are marked with the first word',
      inner: '  lead words', words: ['  lead ', 'words'] },
    { name: 'trailing blanks stay with the last word',
      inner: 'end  ', words: ['end  '] },
    { name: 'tabs and line breaks do not separate words',
      inner: 'tab\there\nline', words: ['tab\there\nline'] },
  ];
  for (const animation of ['dropWord', 'flyTopRightWord', 'flyBottomRightWord']) {
    for (const { name, inner, words, split } of cases) {
      test(`${animation}: ${name}`, () => {
        const page = loadedPage(marked('h2', animation, 'c', inner)).onload();
        const w = (text) => wordSpan(animation, text);
        assert.strictEqual(page.document.byId('c').innerHTML, split ? split(w) : words.map(w).join(''));
      });
    }
  }

  test('the split element goes back to its place, loses its mark and is not animated', () => {
    const page = loadedPage(marked('h2', 'dropWord', 'c', 'one two')).onload();
    const container = page.document.byId('c');
    assert.strictEqual(container.style.posLeft, 0);
    assert.strictEqual(container.getAttribute('animdyn', false), null);
    const listed = animated(page);
    assert.deepStrictEqual(listed.map((element) => element.innerHTML), ['one ', 'two']);
    assert.ok(listed.every((element) => element.parentElement === container));
  });

  test('the words follow their element in document.all', () => {
    const page = loadedPage(marked('h2', 'dropWord', 'c', 'one two') + '<p id=after>x</p>').onload();
    const tags = page.document.all.map((element) => element.getAttribute('id') ?? element.innerHTML);
    assert.deepStrictEqual(tags.slice(-4), ['c', 'one ', 'two', 'after']);
  });

  test('two word elements are both split, neither twice', () => {
    const page = loadedPage(marked('h1', 'dropWord', 'a', 'a b') + marked('h2', 'dropWord', 'b', 'c d')).onload();
    assert.strictEqual(page.document.byId('a').innerHTML, wordSpan('dropWord', 'a ') + wordSpan('dropWord', 'b'));
    assert.strictEqual(page.document.byId('b').innerHTML, wordSpan('dropWord', 'c ') + wordSpan('dropWord', 'd'));
    assert.strictEqual(page.global('animateElements').length, 4);
  });

  for (const [name, inner] of [['empty', ''], ['only tags', '<IMG src=a.gif><BR>']]) {
    test(`an element without words (${name}) keeps its markup, goes back to its place and is not animated`, () => {
      const page = loadedPage(marked('h2', 'dropWord', 'c', inner)).onload();
      const container = page.document.byId('c');
      assert.strictEqual(container.innerHTML, inner);
      assert.strictEqual(container.style.posLeft, 0);
      assert.strictEqual(container.getAttribute('animdyn', false), null);
      assert.strictEqual(page.global('animateElements').length, 0);
    });
  }

  test('marked elements before the body are never examined', () => {
    const head = `<meta animdyn="dropWord" ${MARK_STYLE} id=m>`;
    const page = loadedPage(marked('h1', 'flyLeft', 't'), { head }).onload();
    const meta = page.document.byId('m');
    assert.strictEqual(meta.getAttribute('animdyn', false), 'dropWord');
    assert.strictEqual(meta.style.posLeft, 10000);
    assert.deepStrictEqual(animated(page).map((element) => element.getAttribute('id')), ['t']);
  });
});

describe('start positions', () => {
  // The element's place: 30 from the page's left, 50 from its top, 120 by 40.
  const layout = { ...BODY, boxes: { t: { x: 30, y: 50, w: 120, h: 40 } } };
  const LEFT = -150; // 10000 - (30 + 10000) - 120
  const RIGHT = 770; // 10000 - (30 + 10000) + 800
  const ABOVE = 10; // 100 - 50 - 40
  const BELOW = 650; // 100 - 50 + 600
  const positions = [
    ['flyLeft', LEFT, 0],
    ['flyRight', RIGHT, 0],
    ['flyTop', 0, ABOVE],
    ['flyBottom', 0, BELOW],
    ['flyTopLeft', LEFT, ABOVE],
    ['flyTopRight', RIGHT, ABOVE],
    ['flyBottomLeft', LEFT, BELOW],
    ['flyBottomRight', RIGHT, BELOW],
    ['spiral', LEFT, ABOVE],
    ['zoomIn', LEFT, 0],
  ];
  for (const [animation, left, top] of positions) {
    test(`${animation} starts at ${left}, ${top}, left assigned before top`, () => {
      const page = loadedPage(marked('h1', animation, 't'), { layout }).onload();
      const element = page.document.byId('t');
      assert.deepStrictEqual([element.style.posLeft, element.style.posTop], [left, top]);
      assert.deepStrictEqual([element.initLeft, element.initTop], [left, top]);
      const writes = page.document.styleWrites.filter((write) => write.element === element);
      assert.deepStrictEqual(writes.map((write) => write.property), ['posLeft', 'posTop']);
    });
  }

  // Each word sits at its element's origin: 8 pixels a character, 16 high.
  const wordPositions = [
    ['dropWord', 0, 100 - 50 - 16],
    ['flyTopRightWord', RIGHT, 100 - 50 - 16],
    ['flyBottomRightWord', RIGHT, BELOW],
  ];
  for (const [animation, left, top] of wordPositions) {
    test(`the words of ${animation} start at ${left}, ${top}`, () => {
      const page = loadedPage(marked('h1', animation, 't', 'Hi'), { layout }).onload();
      const [word] = page.global('animateElements');
      assert.deepStrictEqual([word.style.posLeft, word.style.posTop], [left, top]);
      assert.deepStrictEqual([word.initLeft, word.initTop], [left, top]);
    });
  }

  test('the offsets add up along the chain of offset parents', () => {
    const nested = { ...BODY, boxes: { frame: { x: 100, y: 200, w: 400, h: 300 }, t: { x: 30, y: 50, w: 120, h: 40 } } };
    const body = `<div id=frame style="position: relative">${marked('h1', 'flyTopLeft', 't')}</div>`;
    const page = loadedPage(body, { layout: nested }).onload();
    const element = page.document.byId('t');
    assert.deepStrictEqual([element.style.posLeft, element.style.posTop], [-250, -190]);
  });
});

describe('movement', () => {
  const layout = { ...BODY, boxes: { t: { x: 30, y: 50, w: 120, h: 40 }, u: { x: 0, y: 300, w: 200, h: 20 } } };

  function track(page, element, steps) {
    const path = [];
    for (let k = 0; k < steps; k++) {
      page.fireStep();
      path.push([element.style.posLeft, element.style.posTop]);
    }
    return path;
  }

  function assertNear(actual, expected, message) {
    assert.ok(Math.abs(actual - expected) < 1e-9, `${message}: ${actual} is not ${expected}`);
  }

  test('a straight flight takes 12 equal steps and ends exactly at its place', () => {
    const page = loadedPage(marked('h1', 'flyBottomRight', 't'), { layout }).onload();
    const path = track(page, page.document.byId('t'), 12);
    path.forEach(([left, top], k) => {
      assertNear(left, 770 * (11 - k) / 12, `left after step ${k + 1}`);
      assertNear(top, 650 * (11 - k) / 12, `top after step ${k + 1}`);
    });
    assert.deepStrictEqual(path[11], [0, 0]);
    assert.strictEqual(page.timers.length, 0, 'nothing is scheduled after the last step');
  });

  test('a word flies in 8 steps', () => {
    const page = loadedPage(marked('h1', 'dropWord', 't', 'Hi'), { layout }).onload();
    const [word] = page.global('animateElements');
    const path = track(page, word, 8);
    path.forEach(([left, top], k) => {
      assert.strictEqual(left, 0);
      assertNear(top, 34 * (7 - k) / 8, `top after step ${k + 1}`);
    });
    assert.deepStrictEqual(path[7], [0, 0]);
    assert.strictEqual(page.timers.length, 0);
  });

  function spiralPoint(k, rx, ry) {
    const v = k / 16;
    const t = v * 2 * Math.PI;
    return [Math.ceil(-(1 - v) * Math.cos(t) * rx), Math.ceil(-(1 - v) * Math.sin(t) * ry)];
  }

  test('the spiral turns once in 16 steps on radii of at least 200 and ends at its place', () => {
    // Starts at -150, 10: both offsets are below 200.
    const page = loadedPage(marked('h1', 'spiral', 't'), { layout }).onload();
    const path = track(page, page.document.byId('t'), 16);
    for (let k = 1; k < 16; k++) {
      const [left, top] = spiralPoint(k, 200, 200);
      assert.ok(path[k - 1][0] == left && path[k - 1][1] == top, `step ${k}: ${path[k - 1]} is not ${left},${top}`);
    }
    assert.ok(path[0][0] < 0, 'left of its place after the first step');
    assert.ok(path[3][1] < 0, 'above it after a quarter turn');
    assert.ok(path[7][0] > 0, 'right of it after half a turn');
    assert.ok(path[11][1] > 0, 'below it after three quarters');
    assert.deepStrictEqual(path[15], [0, 0]);
    assert.strictEqual(page.timers.length, 0);
  });

  test('a spiral from further away turns on its start offsets', () => {
    const far = { ...BODY, scrollTop: 700, boxes: { t: { x: 430, y: 50, w: 120, h: 40 } } };
    // Starts at -550, 610.
    const page = loadedPage(marked('h1', 'spiral', 't'), { layout: far }).onload();
    const path = track(page, page.document.byId('t'), 16);
    assert.ok(path[7][0] === 275 && path[7][1] == 0, `half a turn: ${path[7]}`);
    const [left, top] = spiralPoint(4, 550, 610);
    assert.ok(path[3][0] == left && path[3][1] == top, `a quarter turn: ${path[3]}`);
  });

  test('elements move one at a time in document order', () => {
    const body = marked('h1', 'flyLeft', 't') + '<p>text</p>' + marked('h2', 'flyTop', 'u');
    const page = loadedPage(body, { layout }).onload();
    const first = page.document.byId('t');
    const second = page.document.byId('u');
    assert.deepStrictEqual(animated(page), [first, second]);
    const secondStart = [second.style.posLeft, second.style.posTop];
    assert.deepStrictEqual(secondStart, [0, 100 - 300 - 20]);
    track(page, first, 12);
    assert.deepStrictEqual([first.style.posLeft, first.style.posTop], [0, 0]);
    assert.deepStrictEqual([second.style.posLeft, second.style.posTop], secondStart, 'the second waits at its start');
    page.fireStep();
    assertNear(second.style.posTop, secondStart[1] * 11 / 12, 'the second makes its first step');
    track(page, second, 11);
    assert.deepStrictEqual([second.style.posLeft, second.style.posTop], [0, 0]);
    assert.strictEqual(page.timers.length, 0);
  });
});

describe('a page whose markings list no element', () => {
  const pages = [
    ['a word element without words', marked('h1', 'dropWord', 'c', '<BR>')],
    ['a marking inside a comment', `<!-- <h1 animdyn="flyLeft" ${MARK_STYLE} >x</h1> -->`],
  ];
  for (const [name, body] of pages) {
    test(`${name}: the scheduled step ends quietly`, () => {
      const page = loadedPage(body).onload();
      assert.strictEqual(page.global('animateElements').length, 0);
      page.fireStep();
      assert.strictEqual(page.timers.length, 0);
      assert.strictEqual(page.global('currentElement'), 0);
    });
  }
});
