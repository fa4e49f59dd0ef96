'use strict';
// Debian's chromium, headless, driven over its DevTools pipe; one fresh
// profile per run and one tab, in a window of its own, per page load.

const { spawn } = require('node:child_process');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { DevToolsPipe } = require('./devtools-pipe');

const FLAGS = ['--headless', '--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run',
  '--disable-background-networking', '--disable-component-update', '--disable-sync',
  '--hide-scrollbars', '--remote-debugging-pipe'];

// The tab's size: every fixture page fits in it without scrolling.
const VIEWPORT = { width: 1000, height: 1200 };

const POLL_MS = 50;

// The chromium to use: QUILLORY_CHROMIUM as given, else chromium on the
// PATH; null when there is none.
function findChromium() {
  if (process.env.QUILLORY_CHROMIUM)
    return process.env.QUILLORY_CHROMIUM;
  for (const folder of (process.env.PATH || '').split(path.delimiter)) {
    const candidate = path.join(folder, 'chromium');
    try {
      fs.accessSync(candidate, fs.constants.X_OK);
      return candidate;
    } catch {
      // not in this folder
    }
  }
  return null;
}

// The chromium to use; without one, the run ends at once as skipped (77).
function chromiumOrSkip() {
  const chromium = findChromium();
  if (!chromium) {
    console.log('chromium is not installed: the browser tests are skipped');
    process.exit(77);
  }
  return chromium;
}

// Polls condition() until it gives a truthy value, which it returns; throws
// after boundMs. A condition that throws (a page in the middle of
// navigating) counts as not yet.
async function waitFor(condition, what, boundMs) {
  const deadline = Date.now() + boundMs;
  let lastError = null;
  for (;;) {
    try {
      const value = await condition();
      if (value)
        return value;
    } catch (error) {
      lastError = error;
    }
    if (Date.now() > deadline)
      throw new Error(`waited ${boundMs} ms for ${what}${lastError ? ` (last: ${lastError.message})` : ''}`);
    await new Promise((resolve) => setTimeout(resolve, POLL_MS));
  }
}

class Tab {
  constructor(pipe, targetId, sessionId) {
    this.pipe = pipe;
    this.targetId = targetId;
    this.sessionId = sessionId;
    // What the page reported as going wrong: uncaught exceptions, console
    // errors and the browser's own error entries (failed loads among them).
    this.problems = [];
    // How many animations the page started, CSS, Web Animations and view
    // transitions alike; the test may set it back to 0.
    this.animationsStarted = 0;
    this.stopListening = pipe.onEvent((method, params, session) => {
      if (session === this.sessionId)
        this.hear(method, params);
    });
  }

  hear(method, params) {
    if (method === 'Animation.animationStarted') {
      ++this.animationsStarted;
    } else if (method === 'Runtime.exceptionThrown') {
      const details = params.exceptionDetails;
      this.problems.push(`uncaught ${details.exception?.description || details.text} (${details.url || ''}:${details.lineNumber})`);
    } else if (method === 'Runtime.consoleAPICalled' && (params.type === 'error' || params.type === 'assert')) {
      this.problems.push(`console.${params.type}: ${params.args.map((arg) => arg.value ?? arg.description).join(' ')}`);
    } else if (method === 'Log.entryAdded' && params.entry.level === 'error') {
      this.problems.push(`browser log: ${params.entry.text} ${params.entry.url || ''}`.trim());
    }
  }

  // The browser's answer, waited for at most boundMs (the pipe's bound when
  // not given).
  send(method, params, boundMs = undefined) {
    return this.pipe.send(method, params, this.sessionId, boundMs);
  }

  async evaluate(expression, boundMs = undefined) {
    const answer = await this.send('Runtime.evaluate', { expression, returnByValue: true, awaitPromise: true }, boundMs);
    if (answer.exceptionDetails)
      throw new Error(`evaluating in the page failed: ${answer.exceptionDetails.exception?.description || answer.exceptionDetails.text}`);
    return answer.result.value;
  }

  // Runs fn, a function without free variables, in the page and returns its result.
  call(fn, ...args) {
    return this.evaluate(`(${fn.toString()})(...${JSON.stringify(args)})`);
  }

  // As call(fn), for an fn that may take up to boundMs.
  callWithin(boundMs, fn) {
    return this.evaluate(`(${fn.toString()})()`, boundMs);
  }

  async navigate(url, boundMs) {
    const answer = await this.send('Page.navigate', { url });
    if (answer.errorText)
      throw new Error(`loading ${url} failed: ${answer.errorText}`);
    await this.waitUntilLoaded(url, boundMs);
  }

  waitUntilLoaded(url, boundMs) {
    return waitFor(() => this.evaluate(`location.href === ${JSON.stringify(url)} && document.readyState === 'complete'`),
      `${url} to load`, boundMs);
  }

  async screenshot() {
    const { data } = await this.send('Page.captureScreenshot', { format: 'png', optimizeForSpeed: true });
    return Buffer.from(data, 'base64');
  }

  mouse(type, x, y) {
    return this.send('Input.dispatchMouseEvent', { type, x, y, button: type === 'mouseMoved' ? 'none' : 'left', clickCount: 1 });
  }

  // Presses and lets go of a key that types nothing, such as Tab (9).
  async press(key, keyCode) {
    for (const type of ['rawKeyDown', 'keyUp'])
      await this.send('Input.dispatchKeyEvent', { type, key, code: key, windowsVirtualKeyCode: keyCode });
  }

  async click(x, y) {
    await this.mouse('mouseMoved', x, y);
    await this.mouse('mousePressed', x, y);
    await this.mouse('mouseReleased', x, y);
  }

  async close() {
    this.stopListening();
    await this.pipe.send('Target.closeTarget', { targetId: this.targetId });
  }
}

class Chromium {
  static async launch(executable) {
    const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'quillory-chromium-'));
    const child = spawn(executable, [...FLAGS, `--user-data-dir=${profile}`, 'about:blank'],
      { stdio: ['ignore', 'ignore', 'pipe', 'pipe', 'pipe'] });
    const browser = new Chromium(child, profile);
    try {
      browser.version = (await browser.pipe.send('Browser.getVersion')).product;
    } catch (error) {
      await browser.close();
      throw new Error(`${executable} did not start: ${error.message}\n${browser.log}`);
    }
    return browser;
  }

  constructor(child, profile) {
    this.child = child;
    this.profile = profile;
    this.log = '';
    child.stderr.setEncoding('utf8');
    child.stderr.on('data', (text) => { this.log = (this.log + text).slice(-4000); });
    this.exited = new Promise((resolve) => child.once('exit', resolve));
    // A test run that ends early must not leave its browser behind.
    const killOnExit = () => child.kill('SIGKILL');
    process.once('exit', killOnExit);
    this.exited.then(() => process.off('exit', killOnExit));
    this.pipe = new DevToolsPipe(child.stdio[3], child.stdio[4]);
  }

  // A new tab at about:blank with the fixed viewport (options.width wide,
  // when given); options.scripts false turns the page's scripts off,
  // options.reducedMotion asks for prefers-reduced-motion: reduce.
  async openTab({ scripts = true, reducedMotion = false, width = VIEWPORT.width } = {}) {
    // A window of its own: a tab beside another in one window would be
    // hidden, and its frames stopped, so that tabs could not play side by side.
    const { targetId } = await this.pipe.send('Target.createTarget', { url: 'about:blank', newWindow: true });
    const { sessionId } = await this.pipe.send('Target.attachToTarget', { targetId, flatten: true });
    const tab = new Tab(this.pipe, targetId, sessionId);
    await Promise.all(['Page', 'Runtime', 'Log', 'Animation'].map((domain) => tab.send(`${domain}.enable`)));
    await tab.send('Emulation.setDeviceMetricsOverride', { ...VIEWPORT, width, deviceScaleFactor: 1, mobile: false });
    if (!scripts)
      await tab.send('Emulation.setScriptExecutionDisabled', { value: true });
    if (reducedMotion)
      await tab.send('Emulation.setEmulatedMedia', { features: [{ name: 'prefers-reduced-motion', value: 'reduce' }] });
    return tab;
  }

  async close() {
    try {
      await this.pipe.send('Browser.close', {}, undefined, 5000);
    } catch {
      // killed below
    }
    let timer;
    const gone = await Promise.race([this.exited.then(() => true),
      new Promise((resolve) => { timer = setTimeout(resolve, 5000, false); })]);
    clearTimeout(timer);
    if (!gone) {
      this.child.kill('SIGKILL');
      await this.exited;
    }
    fs.rmSync(this.profile, { recursive: true, force: true });
  }
}

// Calls read() until enough(what it gave) says so, at most times calls in
// all; gives what the last call gave.
async function readUntil(read, enough, times) {
  let result;
  for (let k = 0; k < times; ++k) {
    result = await read();
    if (enough(result))
      break;
  }
  return result;
}

// Ends the test run as failed when it takes longer than boundMs, whatever
// it waits for.
function endRunAfter(boundMs) {
  const watchdog = setTimeout(() => {
    console.error(`the run took longer than ${boundMs} ms`);
    process.exit(1);
  }, boundMs);
  watchdog.unref();
}

module.exports = { Chromium, chromiumOrSkip, endRunAfter, readUntil, waitFor };
