'use strict';
// The browser check inside the function that the image transitions write:
// what follows it runs only in Internet Explorer 4 and later.

const { test } = require('node:test');
const assert = require('node:assert');
const { Page, IE_VERSIONS, netscape } = require('./page-harness');

for (const { appVersion, ie4 } of IE_VERSIONS) {
  test(`appVersion "${appVersion}" ${ie4 ? 'goes on' : 'returns'} after the check`, () => {
    const page = new Page({ navigator: { appName: 'Microsoft Internet Explorer', appVersion } });
    assert.strictEqual(page.announce(), ie4);
  });
}

test('Netscape Navigator 4 gets the layers at left 10000 moved to 0 and returns', () => {
  const layers = [{ left: 10000 }, { left: 20 }, { left: 10000 }];
  assert.strictEqual(new Page(netscape('4.08', layers)).announce(), false);
  assert.deepStrictEqual(layers.map((layer) => layer.left), [0, 20, 0]);
});

test('a Netscape version that begins with a higher digit also qualifies', () => {
  const layers = [{ left: 10000 }];
  new Page(netscape('5.0', layers)).announce();
  assert.strictEqual(layers[0].left, 0);
});

test('Netscape Navigator 3 returns and leaves the layers alone', () => {
  const layers = [{ left: 10000 }];
  assert.strictEqual(new Page(netscape('3.04', layers)).announce(), false);
  assert.strictEqual(layers[0].left, 10000);
});
