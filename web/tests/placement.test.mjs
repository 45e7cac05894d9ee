// The page in the browser: filling the viewport by sharp scaling at device
// pixels (125 % and 200 % too), crisp blocks on request, F10, the pointer
// and touch at every placement, and following a resized window; through
// WebGL and without it.
//
// Screenshots are measured against the start-up page, read once from a
// crisp canvas at scale 1, by support/sharp_check.mjs; they are kept in
// CUBENETS_WEB_SHOTS (a temporary folder when unset).
import assert from 'node:assert/strict';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { after, before, describe, it } from 'node:test';

import { PNG } from 'pngjs';

import {
  edgeColour, kMarkers, netCell, openGame, readPalette, replayPage, shownBy, startBrowser,
} from './support/game_page.mjs';
import { sharpCheck } from './support/sharp_check.mjs';

const palette = readPalette();
const kShots = process.env.CUBENETS_WEB_SHOTS ??
    fs.mkdtempSync(path.join(os.tmpdir(), 'cubenets-web-'));
fs.mkdirSync(kShots, { recursive: true });

// Viewports (CSS pixels) and pixel ratios, with where the page must sit in
// device pixels; `scale` for whole multiples, drawn as exact blocks.
const kLayouts = [
  { name: 'fill 1024x768', viewport: [1024, 768], ratio: 1, placement: [0, 0, 1024, 768] },
  { name: 'fill 1024x768 at 200 %', viewport: [1024, 768], ratio: 2,
    placement: [0, 0, 2048, 1536] },
  { name: 'fill 1536x763 at 125 %', viewport: [1536, 763], ratio: 1.25,
    placement: [324, 0, 1272, 954] },
  { name: 'fill 1280x1000, a whole multiple', viewport: [1280, 1000], ratio: 1,
    placement: [0, 20, 1280, 960], scale: 2 },
  { name: 'fill 500x400, below the page', viewport: [500, 400], ratio: 1,
    placement: [0, 12, 500, 375] },
  { name: 'crisp 1000x700', viewport: [1000, 700], ratio: 1, address: '?scale=crisp',
    placement: [180, 110, 640, 480], scale: 1 },
  { name: 'crisp 1000x750 at 150 %', viewport: [1000, 750], ratio: 1.5,
    address: '?scale=crisp', placement: [110, 82, 1280, 960], scale: 2 },
];

function fileName(name) {
  return `browser-${name.replace(/[^0-9a-z]+/gi, '-')}.png`;
}

// The start-up page's colour indices, as the program draws it without a
// window. (A canvas read while the program might still be drawing would make
// every layout look wrong; that the canvas shows the program's page exactly
// is runtime.test.mjs's concern.)
function startPageIndices() {
  return Uint8Array.from(replayPage([]));
}

async function placementIs(game, placement) {
  await game.page.waitForFunction(
    (want) => document.getElementById('page').dataset.placement === want,
    placement.join(' '), { timeout: 10000 });
}

// Screenshots until the whole viewport measures as the page at the
// placement; returns the last figures.
async function untilSharp(game, page, placement, file) {
  const deadline = Date.now() + 15000;
  for (;;) {
    const data = await game.page.screenshot();
    const shot = PNG.sync.read(data);
    const figures = sharpCheck(shot, page, palette, placement);
    if (figures.maxError <= 3 || Date.now() > deadline) {
      fs.writeFileSync(path.join(kShots, file), data);
      console.log(`${file}: ${placement.join(' ')}: ${JSON.stringify(figures)}`);
      return { figures, shot };
    }
    await game.page.waitForTimeout(100);
  }
}

function assertSharp(figures, layout) {
  const what = layout.name;
  assert.equal(figures.bars, 0, `${what}: bar pixels not black`);
  assert.ok(figures.maxError <= 3, `${what}: a channel is ${figures.maxError} off the page's area average`);
  assert.equal(figures.notExact, 0, `${what}: screen pixels inside one page pixel not its colour`);
  if (layout.scale) assert.equal(figures.maxError, 0, `${what}: not exact blocks`);
  if (layout.placement[2] >= 640) {
    assert.ok(figures.widestBlur >= 0 && figures.widestBlur <= 1,
              `${what}: an edge blurred over ${figures.widestBlur} screen pixels`);
  }
  assert.ok(figures.linePixels > 1000, `${what}: only ${figures.linePixels} line pixels measured`);
  assert.ok(figures.weakestLine >= 0.3,
            `${what}: a one-pixel line keeps ${figures.weakestLine} of its contrast at ${figures.weakestAt}`);
}

// Runs `inspect` with the page at a whole scale, where the probe reads
// page pixels exactly: F10 switches there and back, or, below the page's
// size, a larger window for the while.
async function atWholeScale(game, placement, inspect) {
  const whole = placement[2] % 640 === 0 && placement[3] === placement[2] / 640 * 480;
  if (whole) return inspect();
  if (placement[2] < 640) {
    const viewport = game.page.viewportSize();
    await game.page.setViewportSize({ width: 1280, height: 1000 });
    await placementIs(game, [0, 20, 1280, 960]);
    try {
      return await inspect();
    } finally {
      await game.page.setViewportSize(viewport);
      await placementIs(game, placement);
    }
  }
  await game.page.keyboard.press('F10');
  await game.page.waitForFunction(
    () => Number(document.getElementById('page').dataset.placement.split(' ')[2]) % 640 === 0);
  try {
    return await inspect();
  } finally {
    await game.page.keyboard.press('F10');
    await placementIs(game, placement);
  }
}

for (const webgl of [true, false]) describe(`the page in the browser ${webgl ? 'through WebGL' : 'without WebGL'}`, () => {
  let session;
  let startPage;
  before(async () => {
    session = await startBrowser(undefined, { webgl });
    startPage = startPageIndices();
  });
  after(async () => { await session.close(); });

  for (const layout of kLayouts) {
    it(`places the page sharply and maps the pointer: ${layout.name}`, async () => {
      const game = await openGame(session, {
        viewport: { width: layout.viewport[0], height: layout.viewport[1] },
        deviceScaleFactor: layout.ratio,
        address: layout.address ?? '',
      });
      try {
        await placementIs(game, layout.placement);
        assert.equal(await game.page.evaluate(
          () => document.getElementById('page').dataset.shownBy), shownBy(webgl));
        const { width, height } = await game.layout();
        const device = layout.viewport.map((v) => Math.round(v * layout.ratio));
        assert.deepEqual([width, height], device, 'the canvas has a pixel per device pixel');
        const { figures, shot } = await untilSharp(game, startPage, layout.placement,
                                                   fileName(`${layout.name} ${shownBy(webgl)}`));
        assert.deepEqual([shot.width, shot.height], device);
        assertSharp(figures, layout);

        // Marker 1's hit box is 25 < x < 35, 185 < y < 195: clicks on its
        // bounds do nothing, clicks just inside them cut and join.
        await game.click(...netCell(7));
        await atWholeScale(game, layout.placement, () => game.untilPuzzle());
        for (const [x, y] of [[25, 190], [35, 190], [30, 185], [30, 195]]) {
          await game.click(x, y);
        }
        await game.click(26, 186);
        await atWholeScale(game, layout.placement, () => game.untilColour(
          'edge 1 cut', ...kMarkers[1], edgeColour(1, true)));
        await game.click(34, 194);
        await atWholeScale(game, layout.placement, () => game.untilColour(
          'edge 1 joined', ...kMarkers[1], edgeColour(1, false)));
        assert.deepEqual(game.errors, []);
      } finally {
        await game.close();
      }
    });
  }

  it('counts a tap or a click near a marker on the nearest one', async () => {
    const layout = kLayouts[0];  // 1.6: fractional, the probe reads at crisp
    const game = await openGame(session, {
      viewport: { width: 1024, height: 768 }, hasTouch: true,
    });
    try {
      await placementIs(game, layout.placement);
      await game.tap(...netCell(1));
      await atWholeScale(game, layout.placement, () => game.untilPuzzle());
      // 11 pixels right of marker 1; between markers 3 and 7, nearer 7;
      // beside marker 10, off the OK button.
      for (const [point, edge] of [[[41, 190], 1], [[87, 133], 7], [[150, 215], 10]]) {
        await game.tap(...point);
        await atWholeScale(game, layout.placement, () => game.untilColour(
          `edge ${edge} cut by a tap at ${point}`, ...kMarkers[edge], edgeColour(edge, true)));
      }
      // In the browser the mouse snaps as a finger does: 11 pixels left of
      // marker 2 is on it, and a click off every reach cuts nothing.
      await game.click(119, 190);
      await game.click(300, 450);
      await atWholeScale(game, layout.placement, async () => {
        await game.untilColour('edge 2 cut by a click beside it', ...kMarkers[2], edgeColour(2, true));
        for (const edge of [3, 4, 5, 6, 8, 9, 11, 12]) {
          assert.notEqual(await game.at(...kMarkers[edge]), edgeColour(edge, true),
                          `edge ${edge} was cut`);
        }
      });
      // A tap on OK within reach of marker 10 is still OK: the answer is
      // checked (wrong: its message shows).
      await game.tap(161, 211);
      await game.until('the wrong-answer message',
                       () => window.__probe.frames.some((f) => f.flash > 300));
      assert.deepEqual(game.errors, []);
    } finally {
      await game.close();
    }
  });

  it('follows the window when it is resized, and F10 holds', async () => {
    const game = await openGame(session, { viewport: { width: 1280, height: 1000 } });
    try {
      await placementIs(game, [0, 20, 1280, 960]);
      await game.page.setViewportSize({ width: 1000, height: 700 });
      await placementIs(game, [33, 0, 933, 700]);
      await game.page.keyboard.press('F10');
      await placementIs(game, [180, 110, 640, 480]);
      await game.page.setViewportSize({ width: 2000, height: 1500 });
      await placementIs(game, [40, 30, 1920, 1440]);
      await game.page.keyboard.press('F10');
      await placementIs(game, [0, 0, 2000, 1500]);
      const { figures } = await untilSharp(game, startPage, [0, 0, 2000, 1500],
                                           fileName(`resized 2000x1500 ${shownBy(webgl)}`));
      assertSharp(figures, { name: 'resized to 2000x1500', placement: [0, 0, 2000, 1500] });
    } finally {
      await game.close();
    }
  });
});
