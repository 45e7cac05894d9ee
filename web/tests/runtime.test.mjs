// The runtime in the browser: placement and scaling, pointer mapping,
// waiting without work, and a page that answers while the program pauses.
import assert from 'node:assert/strict';
import { after, before, describe, it } from 'node:test';

import { PNG } from 'pngjs';

import {
  cutEdges, edgeColour, kFlashArea, kMarkers, kOk, kTargetArea, netCell, openGame,
  readAnswers, readPalette, replayPage, startBrowser,
} from './support/game_page.mjs';

const answers = readAnswers();
const palette = readPalette();

// Window sizes and pixel ratios, with where the canvas must sit (CSS
// pixels) and its whole-number scale in device pixels (0: fractional).
const kLayouts = [
  { name: 'scale 2', viewport: [1280, 1000], ratio: 1, rect: [0, 20, 1280, 960], scale: 2 },
  { name: 'scale 1, letterboxed', viewport: [1000, 700], ratio: 1, rect: [180, 110, 640, 480], scale: 1 },
  { name: 'high density, ratio 2', viewport: [800, 600], ratio: 2, rect: [80, 60, 640, 480], scale: 2 },
  // The corner at whole CSS and device pixels next to the centred one.
  { name: 'ratio 1.5', viewport: [1000, 750], ratio: 1.5,
    rect: [74, 54, 1280 / 1.5, 960 / 1.5], scale: 2 },
  { name: 'smaller than the page', viewport: [500, 400], ratio: 1, rect: [0, 12, 500, 375], scale: 0 },
];

function assertRect(actual, expected, what) {
  const [x, y, width, height] = expected;
  const got = [actual.x, actual.y, actual.width, actual.height];
  for (let i = 0; i < 4; ++i) {
    assert.ok(Math.abs(got[i] - [x, y, width, height][i]) < 0.02,
              `${what}: canvas at ${got.join(', ')}, expected ${expected.join(', ')}`);
  }
}

function canvasRect(game) {
  return game.page.evaluate(
    () => document.getElementById('page').getBoundingClientRect().toJSON());
}

// Every device pixel of the screenshot shows exactly the colour of the page
// pixel it belongs to, as a scale × scale block; the bars are black.
async function assertCrisp(game, layout) {
  const indices = await game.page.evaluate(() => {
    const image = document.getElementById('page').getContext('2d')
        .getImageData(0, 0, 640, 480);
    const out = [];
    for (let y = 0; y < 480; ++y) {
      for (let x = 0; x < 640; ++x) out.push(window.__probe.at(x, y));
    }
    return out;
  });
  const shot = PNG.sync.read(await game.page.screenshot());
  const k = layout.scale;
  const left = Math.round(layout.rect[0] * layout.ratio);
  const top = Math.round(layout.rect[1] * layout.ratio);
  let wrong = 0;
  let firstWrong = '';
  for (let y = 0; y < shot.height; ++y) {
    for (let x = 0; x < shot.width; ++x) {
      const px = Math.floor((x - left) / k);
      const py = Math.floor((y - top) / k);
      const onPage = px >= 0 && px < 640 && py >= 0 && py < 480;
      const expected = onPage ? palette[indices[py * 640 + px]] : [0, 0, 0];
      const o = 4 * (y * shot.width + x);
      if (shot.data[o] !== expected[0] || shot.data[o + 1] !== expected[1] ||
          shot.data[o + 2] !== expected[2]) {
        if (wrong++ === 0) firstWrong = `device pixel (${x}, ${y})`;
      }
    }
  }
  assert.equal(wrong, 0, `${layout.name}: ${wrong} pixels differ, first ${firstWrong}`);
}

describe('the runtime in the browser', () => {
  let session;
  before(async () => { session = await startBrowser(); });
  after(async () => { await session.close(); });

  for (const layout of kLayouts) {
    it(`places the page crisply and reads the pointer exactly: ${layout.name}`, async () => {
      const game = await openGame(session, {
        viewport: { width: layout.viewport[0], height: layout.viewport[1] },
        deviceScaleFactor: layout.ratio,
      });
      try {
        await game.untilSelection();
        assertRect(await canvasRect(game), layout.rect, layout.name);
        assert.equal(await game.page.evaluate(
          () => getComputedStyle(document.getElementById('page')).imageRendering),
                     'pixelated');
        if (layout.scale === 0) return;  // blocks differ by a pixel there
        await assertCrisp(game, layout);

        // Marker 1's hit box is 25 < x < 35, 185 < y < 195: clicks on its
        // bounds do nothing, clicks just inside them cut and join.
        await game.click(...netCell(7));
        await game.untilPuzzle();
        for (const [x, y] of [[25, 190], [35, 190], [30, 185], [30, 195]]) {
          await game.click(x, y);
        }
        await game.toggleEdge(2, true);  // every click before it is handled
        assert.equal(await game.at(...kMarkers[1]), edgeColour(1, false));
        await game.click(26, 186);
        await game.untilColour('edge 1 cut', ...kMarkers[1], edgeColour(1, true));
        await game.click(34, 194);
        await game.untilColour('edge 1 joined', ...kMarkers[1], edgeColour(1, false));
        assert.deepEqual(game.errors, []);
      } finally {
        await game.close();
      }
    });
  }

  it('follows the window when it is resized', async () => {
    const game = await openGame(session, { viewport: { width: 1280, height: 1000 } });
    try {
      await game.untilSelection();
      assertRect(await canvasRect(game), kLayouts[0].rect, 'before');
      await game.page.setViewportSize({ width: 1000, height: 700 });
      await game.page.waitForFunction(
        () => document.getElementById('page').getBoundingClientRect().width === 640);
      assertRect(await canvasRect(game), kLayouts[1].rect, 'after');
      await game.page.setViewportSize({ width: 2000, height: 1500 });
      await game.page.waitForFunction(
        () => document.getElementById('page').getBoundingClientRect().width === 1920);
      assertRect(await canvasRect(game), [40, 30, 1920, 1440], 'larger');
    } finally {
      await game.close();
    }
  });

  it('does nothing at all while it waits for a click', async () => {
    const game = await openGame(session);
    try {
      await game.untilSelection();
      await game.page.waitForTimeout(400);
      const counts = () => game.page.evaluate(() => {
        const p = window.__probe;
        return { frames: p.frames.length, timers: p.timers, messages: p.messages };
      });
      const before = await counts();
      await game.page.waitForTimeout(1500);
      assert.deepEqual(await counts(), before, 'no frame, timer or message while idle');
      // And it wakes for the next click.
      await game.click(...netCell(3));
      await game.untilPuzzle();
    } finally {
      await game.close();
    }
  });

  it('shows on the canvas exactly the page the program drew, rectangle by rectangle', async () => {
    const game = await openGame(session);
    try {
      await game.untilSelection();
      await game.click(...netCell(4));
      await game.untilPuzzle();
      await game.toggleEdge(1, true);
      await game.toggleEdge(2, true);
      await game.click(...kOk);  // wrong
      await game.until('the message', () => window.__probe.frames.at(-1).flash > 300);
      await game.until('the message gone', () => window.__probe.frames.at(-1).flash === 0);
      await game.toggleEdge(6, true);
      await game.toggleEdge(6, false);
      await game.toggleEdge(3, true);
      const frames = await game.frames();
      assert.ok(frames.slice(1).every((f) => f.rect[2] * f.rect[3] < 640 * 480),
                'every present after the first put only what changed');
      const expected = replayPage(['click 270 180', 'click 30 190', 'click 130 190',
                                   'click 175 220', 'click 155 105', 'click 155 105',
                                   'click 80 140']);
      const shown = await game.canvasIndices();
      const wrong = shown.findIndex((index, i) => index !== expected[i]);
      assert.equal(wrong, -1, wrong < 0 ? '' : `page pixel (${wrong % 640}, ` +
                   `${Math.floor(wrong / 640)}) shows ${shown[wrong]}, the program drew ` +
                   `${expected[wrong]}`);
      assert.deepEqual(game.errors, []);
    } finally {
      await game.close();
    }
  });

  it('answers the page while the program pauses', async () => {
    const game = await openGame(session);
    try {
      // A button of the page itself, outside the program's reach: its
      // handler notes what the canvas shows at the moment it runs.
      await game.page.evaluate(([flashArea, targetArea]) => {
        const button = document.createElement('button');
        button.id = 'probe-button';
        button.textContent = 'probe';
        button.style.cssText = 'position:fixed;left:0;top:0;z-index:10';
        for (const type of ['pointerdown', 'pointerup']) {
          button.addEventListener(type, (event) => event.stopPropagation());
        }
        window.__seen = [];
        button.addEventListener('click', () => {
          window.__seen.push({
            flash: window.__probe.count(5, flashArea) > 300,
            rings: window.__probe.count(13, targetArea) > 10000,
          });
        });
        document.body.append(button);
      }, [kFlashArea, kTargetArea]);
      const seen = () => game.page.evaluate(() => window.__seen);

      await game.untilSelection();
      await game.click(...netCell(4));
      await game.untilPuzzle();
      await game.click(...kOk);  // no cuts: wrong
      await game.until('the message', () => window.__probe.frames.at(-1).flash > 300);
      await game.page.click('#probe-button');
      assert.equal((await seen()).at(-1).flash, true,
                   'the click was handled while the message showed');

      await game.until('the message gone', () => window.__probe.frames.at(-1).flash === 0);
      // Net 4's first accepted answer, then the hold with the rings.
      for (const edge of cutEdges(answers[4][0])) await game.toggleEdge(edge, true);
      await game.click(...kOk);
      await game.untilRings();
      await game.page.click('#probe-button');
      assert.equal((await seen()).at(-1).rings, true,
                   'the click was handled while the rings showed');
      await game.untilSelection();
      assert.deepEqual(game.errors, []);
    } finally {
      await game.close();
    }
  });
});
