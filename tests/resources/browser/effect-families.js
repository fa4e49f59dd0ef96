'use strict';
// The effect families that the browser tests convert the fixture pages
// with: the converter's options for each, and when its effect plays.

const QUIET = ['--links=None', '--animation=off'];

const EFFECT_FAMILIES = {
  'link-hover': {
    options: ['--links=Red', '--link-size=14', '--font-weight=bold', '--font-style=italic', '--animation=off'],
    // The computed style of a hovered link: 14pt is 18.6667 CSS pixels.
    hover: { color: 'rgb(255, 0, 0)', fontSize: '18.6667px', fontWeight: '700', fontStyle: 'italic' },
  },
  'page-transitions': {
    options: [...QUIET, '--enter=12', '--enter-duration=2', '--exit=3', '--exit-duration=2'],
    plays: 'on navigation',
  },
  'image-transitions': {
    options: [...QUIET, '--image-transition=23', '--image-duration=2'],
    plays: 'on load',
  },
  'fly-in-straight': {
    options: ['--links=None', '--animation=flyLeft', '--animate=both'],
    plays: 'on load',
  },
  'fly-in-by-word': {
    options: ['--links=None', '--animation=flyTopRightWord', '--animate=headings'],
    plays: 'on load',
  },
  'drop-by-word': {
    options: ['--links=None', '--animation=dropWord', '--animate=headings'],
    plays: 'on load',
  },
  'spiral': {
    options: ['--links=None', '--animation=spiral', '--animate=both'],
    plays: 'on load',
  },
};

module.exports = { EFFECT_FAMILIES };

// Run on its own, lists the family names for CMake, one test each.
if (require.main === module)
  console.log(Object.keys(EFFECT_FAMILIES).join(';'));
