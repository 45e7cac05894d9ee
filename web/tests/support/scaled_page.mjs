// The headless page as the window's painter scales it (the native
// scaled_page, named by CUBENETS_SCALED_PAGE), and how far a screenshot of
// the canvas is from it.
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';

const kScaledPage = process.env.CUBENETS_SCALED_PAGE
  ? path.resolve(process.env.CUBENETS_SCALED_PAGE) : '';

// `page` (640 × 480 colour indices) on a width × height screen, 'crisp' or
// 'fill': { placement: [x, y, w, h], data } with data RGBA bytes.
export function scaledPage(page, width, height, scaling) {
  if (!kScaledPage) throw new Error('CUBENETS_SCALED_PAGE names no scaled_page');
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'cubenets-scaled-'));
  try {
    const pgm = path.join(folder, 'page.pgm');
    fs.writeFileSync(pgm, Buffer.concat([Buffer.from('P5\n640 480\n15\n'), Buffer.from(page)]));
    const out = path.join(folder, 'screen.rgba');
    const placement = execFileSync(kScaledPage, [pgm, String(width), String(height), scaling, out],
                                   { encoding: 'utf8', timeout: 60000 })
      .trim().split(' ').map(Number);
    return { placement, data: fs.readFileSync(out) };
  } finally {
    fs.rmSync(folder, { recursive: true, force: true });
  }
}

// The largest difference of a channel between a screenshot { width,
// height, data } and the same-sized RGBA `want`, how many pixels differ
// by more than `tolerance`, and the first of them.
export function compareShown(shot, want, tolerance = 1) {
  let largest = 0;
  let differing = 0;
  let first = null;
  const { data } = shot;
  for (let i = 0; i < shot.width * shot.height; ++i) {
    let worst = 0;
    for (let k = 0; k < 3; ++k) worst = Math.max(worst, Math.abs(data[4 * i + k] - want[4 * i + k]));
    if (worst > largest) largest = worst;
    if (worst > tolerance) {
      if (!first) {
        first = { x: i % shot.width, y: Math.floor(i / shot.width),
                  shown: [...data.subarray(4 * i, 4 * i + 3)],
                  want: [...want.subarray(4 * i, 4 * i + 3)] };
      }
      ++differing;
    }
  }
  return { largest, differing, first };
}
