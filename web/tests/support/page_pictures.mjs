// When a picture differs from the one expected: both pictures and a diff as
// PNG, and a line with the number of differing pixels and the first of them.
//
// Pictures are { width, height, data } with four bytes (RGBA) a pixel, as
// pngjs and canvas image data hold them; alpha is not compared. The diff
// shows the expected picture at a third of its brightness, each differing
// pixel in red and a dark red halo around it, so that a lone pixel is seen
// at a glance.
import fs from 'node:fs';
import path from 'node:path';

import { PNG } from 'pngjs';

export const kMismatch = [255, 0, 0];
export const kHalo = [110, 0, 0];
export const kHaloReach = 4;

const rgbAt = (picture, i) => [...picture.data.subarray(4 * i, 4 * i + 3)];
const sameAt = (a, b, i) =>
  a.data[4 * i] === b.data[4 * i] && a.data[4 * i + 1] === b.data[4 * i + 1] &&
  a.data[4 * i + 2] === b.data[4 * i + 2];

function writePng(picture, file) {
  const png = new PNG({ width: picture.width, height: picture.height });
  png.data.set(picture.data);
  for (let i = 3; i < png.data.length; i += 4) png.data[i] = 255;
  fs.writeFileSync(file, PNG.sync.write(png));
}

// The diff of two pictures of one size, and the indices of differing pixels.
export function diffPicture(expected, actual) {
  const { width, height } = expected;
  const data = Buffer.alloc(width * height * 4);
  for (let i = 0; i < width * height; ++i) {
    for (let k = 0; k < 3; ++k) data[4 * i + k] = Math.floor(expected.data[4 * i + k] / 3);
    data[4 * i + 3] = 255;
  }
  const differing = [];
  for (let i = 0; i < width * height; ++i) if (!sameAt(expected, actual, i)) differing.push(i);
  const paint = (i, rgb) => data.set(rgb, 4 * i);
  const marked = new Set(differing);
  for (const i of differing) {
    const x = i % width;
    const y = Math.floor(i / width);
    for (let hy = Math.max(0, y - kHaloReach); hy <= Math.min(height - 1, y + kHaloReach); ++hy) {
      for (let hx = Math.max(0, x - kHaloReach); hx <= Math.min(width - 1, x + kHaloReach); ++hx) {
        if (!marked.has(hy * width + hx)) paint(hy * width + hx, kHalo);
      }
    }
  }
  for (const i of differing) paint(i, kMismatch);
  return { picture: { width, height, data }, differing };
}

// '' when the pictures are equal. Otherwise writes folder/NAME-expected.png,
// -actual.png and -diff.png and returns the count, the first differing pixel
// with both colours (describe([r, g, b]) names a colour) and the paths.
export function comparePictures(expected, actual, folder, name, describe = String) {
  if (expected.width !== actual.width || expected.height !== actual.height) {
    return `the picture is ${actual.width} x ${actual.height}, ` +
        `expected ${expected.width} x ${expected.height}`;
  }
  const { picture, differing } = diffPicture(expected, actual);
  if (differing.length === 0) return '';
  fs.mkdirSync(folder, { recursive: true });
  const files = {};
  for (const [kind, shown] of [['expected', expected], ['actual', actual], ['diff', picture]]) {
    files[kind] = path.join(folder, `${name}-${kind}.png`);
    writePng(shown, files[kind]);
  }
  const first = differing[0];
  const x = first % expected.width;
  const y = Math.floor(first / expected.width);
  return `${differing.length} pixels differ; first at (${x}, ${y}): expected ` +
      `${describe(rgbAt(expected, first))}, got ${describe(rgbAt(actual, first))}; ` +
      `expected ${files.expected}, actual ${files.actual}, diff ${files.diff} ` +
      '(differing pixels in red)';
}

// Where the tests write pictures of failures: CUBENETS_TEST_OUT, or a
// folder in the system's temporary folder.
export function failureFolder() {
  return process.env.CUBENETS_TEST_OUT ?? path.join(
    process.env.TMPDIR ?? '/tmp', 'cubenets-web-failures');
}
