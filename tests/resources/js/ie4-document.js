'use strict';
// A small stand-in for the document model of Internet Explorer 4: only what
// the page scripts touch. Markup is parsed into elements that keep their tags
// as written, so innerHTML reads back exactly what was put in.

const VOID_TAGS = new Set(['IMG', 'BR', 'HR', 'META', 'LINK', 'INPUT', 'BASE']);
const TOKEN = /<!--[\s\S]*?-->|<![^>]*>|<\/?[A-Za-z][^>]*>|[^<]+|</g;
const ATTRIBUTE = /([^\s=/>]+)(?:\s*=\s*(?:"([^"]*)"|'([^']*)'|([^\s>]+)))?/g;

function parseAttributes(startTag) {
  const attributes = new Map();
  const inner = startTag.replace(/^<[A-Za-z0-9]+/, '').replace(/\/?>$/, '');
  for (const match of inner.matchAll(ATTRIBUTE)) {
    const value = match[2] ?? match[3] ?? match[4] ?? '';
    attributes.set(match[1].toLowerCase(), value);
  }
  return attributes;
}

// The inline style of the markup: relative positioning and a left/top offset.
function parseStyle(text) {
  const number = (name) => {
    const match = new RegExp(`(?:^|;)\\s*${name}\\s*:\\s*(-?\\d+)`, 'i').exec(text);
    return match ? Number(match[1]) : 0;
  };
  return {
    positioned: /position\s*:\s*relative/i.test(text),
    left: number('left'),
    top: number('top'),
  };
}

// style.posLeft and style.posTop, with a log of every write in order.
class Ie4Style {
  constructor(owner, left, top) {
    this._owner = owner;
    this._left = left;
    this._top = top;
  }
  get posLeft() { return this._left; }
  set posLeft(value) { this._owner.document.styleWrites.push({ element: this._owner, property: 'posLeft', value }); this._left = value; }
  get posTop() { return this._top; }
  set posTop(value) { this._owner.document.styleWrites.push({ element: this._owner, property: 'posTop', value }); this._top = value; }
}

class Ie4Element {
  constructor(document, startTag) {
    this.document = document;
    this.tagName = /^<([A-Za-z0-9]+)/.exec(startTag)[1].toUpperCase();
    this.startTag = startTag;
    this.endTag = '';
    this.children = [];
    this.parentElement = null;
    this._attributes = parseAttributes(startTag);
    const style = parseStyle(this._attributes.get('style') ?? '');
    this.positioned = style.positioned;
    this.style = new Ie4Style(this, style.left, style.top);
  }

  getAttribute(name, flags) {
    assertFlags(flags);
    const value = this._attributes.get(String(name).toLowerCase());
    return value === undefined ? null : value;
  }

  setAttribute(name, value, flags) {
    assertFlags(flags);
    this._attributes.set(String(name).toLowerCase(), value);
  }

  get innerHTML() {
    return this.children.map(serialize).join('');
  }

  set innerHTML(markup) {
    this.children = this.document.parse(String(markup), this);
    this.document.refresh();
  }

  get textLength() {
    return this.children.reduce((sum, child) => sum + (child instanceof Ie4Element ? child.textLength : child.text.length), 0);
  }

  get sourceIndex() {
    return this.document.all.indexOf(this);
  }

  get box() {
    return this.document.boxOf(this);
  }

  // Relatively positioned elements and the body anchor their descendants.
  get offsetParent() {
    if (this === this.document.body) return null;
    for (let up = this.parentElement; up; up = up.parentElement) {
      if (up.positioned || up === this.document.body) return up;
    }
    return null;
  }

  get offsetLeft() { return this.box.x + (this.positioned ? this.style.posLeft : 0); }
  get offsetTop() { return this.box.y + (this.positioned ? this.style.posTop : 0); }
  get offsetWidth() { return this.box.w; }
  get offsetHeight() { return this.box.h; }
}

function assertFlags(flags) {
  if (flags !== undefined && flags !== false && flags !== 0 && flags !== 1 && flags !== true) {
    throw new TypeError(`attribute flags must be 0 or 1, not ${flags}`);
  }
}

function serialize(node) {
  return node instanceof Ie4Element ? node.startTag + node.innerHTML + node.endTag : node.text;
}

class Ie4Document {
  // options.boxes: layout boxes {x, y, w, h} by element id; others get a box
  // at their parent's origin as wide as 8 pixels a character.
  constructor(markup, { bodyWidth = 800, bodyHeight = 600, scrollTop = 0, boxes = {} } = {}) {
    this.styleWrites = [];
    this._boxes = boxes;
    this._bodySize = { w: bodyWidth, h: bodyHeight };
    this._top = this.parse(markup, null);
    this.refresh();
    this.body = this.all.find((element) => element.tagName === 'BODY');
    if (!this.body) throw new Error('the page has no body');
    this.body.scrollTop = scrollTop;
  }

  boxOf(element) {
    if (element === this.body) return { x: 0, y: 0, ...this._bodySize };
    const id = element.getAttribute('id');
    if (id !== null && this._boxes[id]) return this._boxes[id];
    return { x: 0, y: 0, w: 8 * element.textLength, h: 16 };
  }

  // The nodes of markup, as the children of parent (null for the page).
  parse(markup, parent) {
    const top = [];
    const open = [];
    const append = (node) => {
      const container = open.length ? open[open.length - 1] : parent;
      (open.length ? container.children : top).push(node);
      if (node instanceof Ie4Element) node.parentElement = container;
    };
    for (const [token] of markup.matchAll(TOKEN)) {
      if (/^<[A-Za-z]/.test(token)) {
        const element = new Ie4Element(this, token);
        append(element);
        if (!VOID_TAGS.has(element.tagName)) open.push(element);
      } else if (token.startsWith('</')) {
        const name = token.slice(2).replace(/[\s>][\s\S]*$/, '').toUpperCase();
        const at = open.findLastIndex((element) => element.tagName === name);
        if (at < 0) {
          append({ text: token });
        } else {
          open[at].endTag = token;
          open.length = at;
        }
      } else {
        append({ text: token });
      }
    }
    return top;
  }

  // document.all: every element in document order.
  refresh() {
    const all = [];
    const walk = (nodes) => {
      for (const node of nodes) {
        if (node instanceof Ie4Element) {
          all.push(node);
          walk(node.children);
        }
      }
    };
    walk(this._top);
    this.all = all;
  }

  byId(id) {
    return this.all.find((element) => element.getAttribute('id') === id);
  }
}

module.exports = { Ie4Document };
