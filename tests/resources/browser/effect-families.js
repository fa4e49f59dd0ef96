'use strict';
// The effect families that the browser tests convert the fixture pages
// with: the converter's options for each, and when its effect plays.

const { execFileSync } = require('node:child_process');
const { readUntil } = require('./chromium');

const QUIET = ['--links=None', '--animation=off'];

function animation(name, what) {
  return { options: ['--links=None', `--animation=${name}`, `--animate=${what}`], plays: 'on load' };
}

const EFFECT_FAMILIES = {
  'link-hover': {
    options: ['--links=Red', '--link-size=14', '--font-weight=bold', '--font-style=italic', '--animation=off'],
    // The computed style of a hovered link (a size left out stays as it
    // was): 14pt is 18.6667 CSS pixels. Bold is drawn by a shadow, so that
    // the link keeps its width.
    hover: { color: 'rgb(255, 0, 0)', fontSize: '18.6667px', fontWeight: '400', fontStyle: 'italic' },
    shadowed: true,
  },
  // The dialog's own choices: size "normal" leaves the size as it is. Only
  // the hovered look differs from link-hover's, and the reader tests hover
  // nothing: what a reader is promised is tested once, with link-hover.
  'link-hover-normal-size': {
    options: ['--links=Blue', '--animation=off'],
    hover: { color: 'rgb(0, 0, 255)', fontWeight: '400', fontStyle: 'normal' },
    shadowed: true,
    readAs: 'link-hover',
  },
  'page-transitions': {
    options: [...QUIET, '--enter=12', '--enter-duration=2', '--exit=3', '--exit-duration=2'],
    plays: 'on navigation',
  },
  'image-transitions': {
    options: [...QUIET, '--image-transition=23', '--image-duration=2'],
    plays: 'on load',
  },
  'fly-in-straight': animation('flyLeft', 'both'),
  'fly-in-by-word': animation('flyTopRightWord', 'headings'),
  'drop-by-word': animation('dropWord', 'headings'),
  'spiral': animation('spiral', 'both'),
};

// A page's bytes converted for today's browsers with options, by the
// converter that QUILLORY_CONVERT names.
function convertForToday(bytes, options) {
  return execFileSync(process.env.QUILLORY_CONVERT, ['--stdin', '--target=current', ...options], { input: bytes });
}

// A page keeps its bound before its effects: on a busy machine it may show
// an element in place rather than begin an effect too late. read() reads a
// page once; it is read again, at most READS_UNTIL_PLAYED times in all,
// until played(reading) says every effect that it looks for played. Gives
// the last reading.
const READS_UNTIL_PLAYED = 5;

function readUntilPlayed(read, played) {
  return readUntil(read, played, READS_UNTIL_PLAYED);
}

module.exports = { EFFECT_FAMILIES, convertForToday, readUntilPlayed };

// Run on its own, lists the family names for CMake, one test each; with
// the argument "reader", only those whose reader tests are their own.
if (require.main === module) {
  const names = Object.keys(EFFECT_FAMILIES);
  console.log((process.argv[2] === 'reader' ? names.filter((name) => !EFFECT_FAMILIES[name].readAs) : names).join(';'));
}
