'use strict';
// Runs the stored script texts the way a page of the Internet Explorer 4
// generation does: in one global scope with navigator, document and a window
// whose timers the test fires one by one.

const assert = require('node:assert');
const fs = require('node:fs');
const path = require('node:path');
const vm = require('node:vm');
const { Ie4Document } = require('./ie4-document');

const SCRIPT_DIR = process.env.QUILLORY_SCRIPT_TEXTS_DIR ?? path.join(__dirname, '..', '..', '..', 'resources', 'scripts');

/** The lines of a stored script text, numbered from 1 at index 0. */
function storedLines(name) {
  const bytes = fs.readFileSync(path.join(SCRIPT_DIR, name), 'latin1');
  const lines = bytes.split('\n');
  if (lines[lines.length - 1] === '') lines.pop();
  return lines;
}

const IE4 = { appName: 'Microsoft Internet Explorer', appVersion: '4.0 (compatible; MSIE 4.01; Windows 98)' };

/** Values of navigator.appVersion and whether they are Internet Explorer 4 or later. */
const IE_VERSIONS = [
  { appVersion: IE4.appVersion, ie4: true },
  { appVersion: '4.0 (compatible; MSIE 5.0; Windows NT)', ie4: true },
  { appVersion: '2.0 (compatible; MSIE 3.02; Windows 95)', ie4: false },
  { appVersion: '5.0 (compatible; MSIE 10.0; Windows NT 6.1)', ie4: false },
  { appVersion: 'MSIE 5.0 (compatible; Windows NT)', ie4: false },
  { appVersion: '4.0 (compatible; Windows 98)', ie4: false },
];

/** Netscape Navigator 4 and 3 with the layers of a converted page. */
function netscape(version, layers) {
  return { navigator: { appName: 'Netscape', appVersion: `${version} [en] (WinNT; I)` }, layers };
}

class Page {
  /**
   * markup: the page, or null for a browser without document.all.
   * layers: document.layers of Netscape Navigator 4, when given.
   */
  constructor({ markup = null, navigator = IE4, layers, layout } = {}) {
    this.document = markup === null ? {} : new Ie4Document(markup, layout);
    if (layers) this.document.layers = layers;
    this.timers = [];
    const window = {
      navigator: { ...navigator },
      document: this.document,
      setTimeout: (code, delay) => { this.timers.push({ code, delay }); return this.timers.length; },
    };
    window.window = window;
    this.context = vm.createContext(window);
  }

  /** Runs script text in the page's global scope. */
  run(source, filename = 'page') {
    return vm.runInContext(source, this.context, { filename });
  }

  /** Loads the animation script as the browser reads the script element. */
  loadAnimationScript() {
    const lines = storedLines('animation-script.js.txt');
    // Lines 2 to 222: everything between the script element's tags.
    this.run(lines.slice(1, 222).join('\n'), 'animation-script.js.txt');
    return this;
  }

  /**
   * Runs the browser check inside an Announce function, as the image
   * transitions write it; returns whether the statements after it ran.
   */
  announce() {
    const source = [' function Announce(){', ...storedLines('browser-check.js.txt'), 'reached = true} Announce();'];
    this.context.reached = false;
    this.run(source.join('\n'), 'browser-check.js.txt');
    return this.context.reached;
  }

  /** The body's load event. */
  onload() {
    this.run('animationDynamic()');
    return this;
  }

  /** Fires the one pending timer, which must be an animation step. */
  fireStep() {
    assert.strictEqual(this.timers.length, 1, 'exactly one step is scheduled');
    const { code, delay } = this.timers.shift();
    assert.strictEqual(code, 'animate();');
    assert.strictEqual(delay, 0);
    this.run(code);
  }

  global(name) {
    return this.context[name];
  }
}

module.exports = { Page, IE_VERSIONS, netscape };
