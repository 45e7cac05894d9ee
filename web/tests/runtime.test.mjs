// The runtime in the browser: waiting without work, and a page that answers
// while the program pauses. (Placement and the pointer: placement.test.mjs.)
import assert from 'node:assert/strict';
import { after, before, describe, it } from 'node:test';

import {
  cutEdges, kFlashArea, kOk, kTargetArea, netCell, openGame, readAnswers, startBrowser,
} from './support/game_page.mjs';

const answers = readAnswers();

describe('the runtime in the browser', () => {
  let session;
  before(async () => { session = await startBrowser(); });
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
