// The picture comparison on a deliberately wrong picture: what it reports
// and the pictures it writes.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { describe, it } from 'node:test';

import { PNG } from 'pngjs';

import {
  comparePictures, kHalo, kHaloReach, kMismatch,
} from './support/page_pictures.mjs';

const kWidth = 64;
const kHeight = 48;
const kGrey = [80, 80, 80];
const kWhite = [240, 240, 240];
const kBlue = [70, 110, 255];

function picture(colourAt) {
  const data = Buffer.alloc(kWidth * kHeight * 4);
  for (let y = 0; y < kHeight; ++y) {
    for (let x = 0; x < kWidth; ++x) {
      data.set([...colourAt(x, y), 255], 4 * (y * kWidth + x));
    }
  }
  return { width: kWidth, height: kHeight, data };
}

const rgbOf = (png, x, y) => [...png.data.subarray(4 * (y * png.width + x), 4 * (y * png.width + x) + 3)];
const names = new Map([[kGrey, 'grey'], [kWhite, 'white'], [kBlue, 'blue']]
  .map(([rgb, name]) => [rgb.join(), name]));
const describeColour = (rgb) => names.get(rgb.join());

describe('the picture comparison', () => {
  const expected = picture((x, y) => (y === 5 && x >= 10 && x < 20 ? kWhite : kGrey));
  const wrong = [[15, 5], [3, 30], [63, 47]];
  const actual = picture((x, y) => (wrong.some(([wx, wy]) => wx === x && wy === y)
    ? kBlue : (y === 5 && x >= 10 && x < 20 ? kWhite : kGrey)));

  it('reports the count, the first difference with both colours and the pictures', () => {
    const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'cubenets-pictures-'));
    try {
      const message = comparePictures(expected, actual, folder, 'wrong', describeColour);
      assert.match(message, /^3 pixels differ; first at \(15, 5\): expected white, got blue/);
      for (const kind of ['expected', 'actual', 'diff']) {
        assert.ok(message.includes(path.join(folder, `wrong-${kind}.png`)), message);
      }
      const read = (kind) => PNG.sync.read(fs.readFileSync(path.join(folder, `wrong-${kind}.png`)));
      const [want, got, diff] = ['expected', 'actual', 'diff'].map(read);
      for (let y = 0; y < kHeight; ++y) {
        for (let x = 0; x < kWidth; ++x) {
          const i = 4 * (y * kWidth + x);
          assert.deepEqual(rgbOf(want, x, y), [...expected.data.subarray(i, i + 3)]);
          assert.deepEqual(rgbOf(got, x, y), [...actual.data.subarray(i, i + 3)]);
          const differs = wrong.some(([wx, wy]) => wx === x && wy === y);
          assert.equal(rgbOf(diff, x, y).join() === kMismatch.join(), differs, `${x}, ${y}`);
        }
      }
      assert.deepEqual(rgbOf(diff, 3 + kHaloReach, 30), kHalo);
      assert.deepEqual(rgbOf(diff, 40, 20), kGrey.map((c) => Math.floor(c / 3)));
    } finally {
      fs.rmSync(folder, { recursive: true, force: true });
    }
  });

  it('reports nothing and writes nothing for equal pictures', () => {
    const folder = path.join(os.tmpdir(), `cubenets-pictures-none-${process.pid}`);
    assert.equal(comparePictures(expected, expected, folder, 'same'), '');
    assert.equal(fs.existsSync(folder), false);
  });

  it('reports pictures of different sizes', () => {
    const small = { width: 2, height: 2, data: Buffer.alloc(16) };
    assert.match(comparePictures(expected, small, os.tmpdir(), 'size'),
                 /^the picture is 2 x 2, expected 64 x 48$/);
  });
});
