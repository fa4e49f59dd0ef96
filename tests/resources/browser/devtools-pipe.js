'use strict';
// A DevTools protocol client over Chromium's --remote-debugging-pipe: the
// browser reads commands from its fd 3 and writes answers and events to its
// fd 4, each message one JSON text ended by a NUL byte.

class DevToolsPipe {
  constructor(toBrowser, fromBrowser) {
    this.toBrowser = toBrowser;
    this.nextId = 1;
    this.pending = new Map();
    this.listeners = new Set();
    this.closedReason = null;
    let unread = '';
    fromBrowser.setEncoding('utf8');
    fromBrowser.on('data', (chunk) => {
      unread += chunk;
      for (let end = unread.indexOf('\0'); end >= 0; end = unread.indexOf('\0')) {
        this.dispatch(JSON.parse(unread.slice(0, end)));
        unread = unread.slice(end + 1);
      }
    });
    fromBrowser.on('close', () => this.close(new Error('the browser closed its DevTools pipe')));
  }

  // Sends one command, to the browser or to the tab of sessionId; resolves
  // with its result, rejects with the browser's error or after boundMs.
  send(method, params = {}, sessionId = undefined, boundMs = 30000) {
    if (this.closedReason)
      return Promise.reject(this.closedReason);
    const id = this.nextId++;
    const message = { id, method, params };
    if (sessionId)
      message.sessionId = sessionId;
    return new Promise((resolve, reject) => {
      const timer = setTimeout(() => {
        this.pending.delete(id);
        reject(new Error(`${method} had no answer within ${boundMs} ms`));
      }, boundMs);
      this.pending.set(id, { method, resolve, reject, timer });
      this.toBrowser.write(JSON.stringify(message) + '\0');
    });
  }

  // listener(method, params, sessionId) hears every event; returns its removal.
  onEvent(listener) {
    this.listeners.add(listener);
    return () => this.listeners.delete(listener);
  }

  dispatch(message) {
    if (message.id === undefined) {
      for (const listener of this.listeners)
        listener(message.method, message.params, message.sessionId);
      return;
    }
    const call = this.pending.get(message.id);
    if (!call)
      return;
    this.pending.delete(message.id);
    clearTimeout(call.timer);
    if (message.error)
      call.reject(new Error(`${call.method}: ${message.error.message}`));
    else
      call.resolve(message.result);
  }

  close(reason) {
    if (this.closedReason)
      return;
    this.closedReason = reason;
    for (const call of this.pending.values()) {
      clearTimeout(call.timer);
      call.reject(reason);
    }
    this.pending.clear();
  }
}

module.exports = { DevToolsPipe };
