// The canvas as shown, at device pixel ratios 1, 1.5, 2 and 3 and windows up
// to 3840 × 2160 device pixels, against the page as the window's painter
// scales it (tests/web/scaled_page): within 1 of every channel, through
// WebGL (the software renderer) and without it (the 2D canvas); the
// start-up page, drawn whole, and the puzzle after a click, drawn over it
// rectangle by rectangle. A screenshot that differs is kept in
// CUBENETS_WEB_SHOTS.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { after, before, describe, it } from 'node:test';

import { PNG } from 'pngjs';

import { netCell, openGame, replayPage, shownBy, startBrowser } from './support/game_page.mjs';
import { compareShown, scaledPage } from './support/scaled_page.mjs';

const kShots = process.env.CUBENETS_WEB_SHOTS ??
    fs.mkdtempSync(path.join(os.tmpdir(), 'cubenets-web-'));
fs.mkdirSync(kShots, { recursive: true });

// Viewports in CSS pixels, their pixel ratio and the placement asked for.
const kCases = [
  { viewport: [800, 600], ratio: 1, scaling: 'fill' },
  { viewport: [1366, 768], ratio: 1, scaling: 'fill' },
  { viewport: [1920, 1080], ratio: 1, scaling: 'fill' },
  { viewport: [3840, 2160], ratio: 1, scaling: 'fill' },
  { viewport: [800, 600], ratio: 1.5, scaling: 'fill' },
  { viewport: [1366, 768], ratio: 1.5, scaling: 'fill' },
  { viewport: [1366, 768], ratio: 2, scaling: 'fill' },
  { viewport: [1920, 1080], ratio: 2, scaling: 'fill' },
  { viewport: [800, 600], ratio: 3, scaling: 'fill' },
  { viewport: [1280, 720], ratio: 3, scaling: 'fill' },
  { viewport: [500, 400], ratio: 1, scaling: 'fill' },  // below the page's size
  { viewport: [1366, 768], ratio: 1, scaling: 'crisp' },
  { viewport: [1920, 1080], ratio: 1.5, scaling: 'crisp' },
  { viewport: [1920, 1080], ratio: 2, scaling: 'crisp' },
];

const nameOf = ({ viewport: [w, h], ratio, scaling }) => `${scaling} ${w}x${h} at ${ratio * 100} %`;

for (const webgl of [true, false]) {
  describe(`the canvas as shown ${webgl ? 'through WebGL' : 'without WebGL'}`, () => {
    let session;
    let startPage;
    before(async () => {
      session = await startBrowser(undefined, { webgl });
      startPage = replayPage([]);
    });
    after(async () => { await session.close(); });

    for (const layout of kCases) {
      it(`is the window's sharp scaling: ${nameOf(layout)}`, async () => {
        const [width, height] = layout.viewport.map((v) => Math.round(v * layout.ratio));
        const want = scaledPage(startPage, width, height, layout.scaling);
        const game = await openGame(session, {
          viewport: { width: layout.viewport[0], height: layout.viewport[1] },
          deviceScaleFactor: layout.ratio,
          address: layout.scaling === 'crisp' ? '?scale=crisp' : '',
        });
        try {
          await game.page.waitForFunction(
            (placement) => document.getElementById('page').dataset.placement === placement,
            want.placement.join(' '), { timeout: 20000 });
          assert.equal(await game.page.evaluate(
            () => document.getElementById('page').dataset.shownBy), shownBy(webgl));
          // The page may still be drawing: the last of the screenshots
          // taken until one matches or time is up counts.
          const untilShown = async (expected, what) => {
            const deadline = Date.now() + 20000;
            for (;;) {
              const data = await game.page.screenshot();
              const shot = PNG.sync.read(data);
              assert.deepEqual([shot.width, shot.height], [width, height]);
              const figures = compareShown(shot, expected.data);
              if (figures.largest <= 1 || Date.now() > deadline) {
                if (figures.largest > 1) {
                  fs.writeFileSync(path.join(kShots, `shown-${webgl ? 'webgl' : '2d'}-${what}-` +
                                   `${nameOf(layout).replace(/[^0-9a-z]+/gi, '-')}.png`), data);
                }
                assert.equal(figures.differing, 0,
                             `${what}: ${figures.differing} pixels differ by up to ` +
                             `${figures.largest}; the first ${JSON.stringify(figures.first)}`);
                return;
              }
              await game.page.waitForTimeout(200);
            }
          };
          await untilShown(want, 'start-up');
          const [x, y] = netCell(4);
          await game.click(x, y);
          await untilShown(scaledPage(replayPage([`click ${x} ${y}`]), width, height,
                                      layout.scaling), 'puzzle');
          assert.deepEqual(game.errors, []);
        } finally {
          await game.close();
        }
      });
    }
  });
}
