// Writes the eighteen step-number frames: stepD-0.svg is the plain digit D,
// stepD-1.svg to stepD-5.svg add a short red arc that moves clockwise round it.
// Run with node from this folder after changing the drawing; the output is kept
// in the repository.
import { writeFileSync } from 'node:fs';

const digits = {
  1: 'M12.5,11 L16,8 L16,24 M12.5,24 L19.5,24',
  2: 'M11.5,12 C11.5,9.4 13.4,8 16,8 C18.6,8 20.5,9.6 20.5,12 C20.5,15.2 16.8,17.6 11.5,24 L20.5,24',
  3: 'M11.6,9.6 C12.6,8.5 14.1,8 16,8 C18.7,8 20.3,9.5 20.3,11.7 C20.3,14 18.4,15.5 15.4,15.5 '
   + 'C18.8,15.5 20.7,17.1 20.7,19.6 C20.7,22.4 18.6,24 15.8,24 C13.8,24 12.3,23.4 11.2,22.2',
};

const centre = 16, radius = 13.2, arcDegrees = 54, frames = 5;

function point(degrees) {
  const r = (degrees * Math.PI) / 180;
  return `${(centre + radius * Math.cos(r)).toFixed(2)},${(centre + radius * Math.sin(r)).toFixed(2)}`;
}

// Frame 1 starts at the top; each later frame is a fifth of a turn further clockwise
// (angles grow clockwise because the y axis points down).
function arc(frame) {
  const start = -90 - arcDegrees / 2 + (frame - 1) * (360 / frames);
  return `  <path d="M${point(start)} A${radius},${radius} 0 0 1 ${point(start + arcDegrees)}" `
       + 'fill="none" stroke="#d01010" stroke-width="3" stroke-linecap="round"/>\n';
}

for (const [digit, path] of Object.entries(digits)) {
  for (let frame = 0; frame <= frames; ++frame) {
    const svg = '<svg xmlns="http://www.w3.org/2000/svg" width="32" height="32" viewBox="0 0 32 32">\n'
      + `  <path d="${path}" fill="none" stroke="#000000" stroke-width="3" stroke-linecap="round" stroke-linejoin="round"/>\n`
      + (frame > 0 ? arc(frame) : '')
      + '</svg>\n';
    writeFileSync(new URL(`step${digit}-${frame}.svg`, import.meta.url), svg);
  }
}
