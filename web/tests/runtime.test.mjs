// The runtime in the browser: waiting without work, the canvas showing
// exactly the program's page, and a page that answers while the program
// pauses; through WebGL and without it. (Placement and the pointer:
// placement.test.mjs.)
import assert from 'node:assert/strict';
import { after, before, describe, it } from 'node:test';

import {
  cutEdges, kFlashArea, kFlashColour, kMarkers, kOk, kTargetArea, netCell, openGame, readAnswers,
  replayPage, shownBy, startBrowser,
} from './support/game_page.mjs';

const answers = readAnswers();

for (const webgl of [true, false]) describe(`the runtime in the browser ${webgl ? 'through WebGL' : 'without WebGL'}`, () => {
  let session;
  before(async () => { session = await startBrowser(undefined, { webgl }); });
  after(async () => { await session.close(); });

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
    // Crisp blocks, where the probe reads every page pixel exactly.
    const game = await openGame(session, { address: '?scale=crisp' });
    try {
      await game.untilSelection();
      assert.equal(await game.page.evaluate(
        () => document.getElementById('page').dataset.shownBy), shownBy(webgl));
      const startUp = (await game.frames()).length;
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
      const { placement: [, , width, height] } = await game.layout();
      assert.ok(frames.slice(startUp).every((f) => f.rect[2] * f.rect[3] < width * height),
                'every present after the start-up page put only what changed: ' +
                JSON.stringify(frames.slice(startUp).map((f) => f.rect)));
      const clicks = [netCell(4), kMarkers[1], kMarkers[2], kOk, kMarkers[6], kMarkers[6],
                      kMarkers[3]];
      const expected = replayPage(clicks.map(([x, y]) => `click ${x} ${y}`));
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
      await game.page.evaluate(([flashArea, flashColour, targetArea]) => {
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
            flash: window.__probe.count(flashColour, flashArea) > 300,
            rings: window.__probe.count(13, targetArea) > 10000,
          });
        });
        document.body.append(button);
      }, [kFlashArea, kFlashColour, kTargetArea]);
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
