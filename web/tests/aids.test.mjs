// Keyboard play and the page's options (?aids=1, ?kana=1) in the browser.
import assert from 'node:assert/strict';
import { after, before, describe, it } from 'node:test';

import {
  edgeColour, kMarkers, kOk, netCell, openGame, startBrowser,
} from './support/game_page.mjs';

const kFocusColour = 12;
// The net cells of the grid, corners included.
const cellArea = (net) => {
  const [x, y] = netCell(net);
  return [x - 70, y - 40, x + 70, y + 40];
};

describe('keyboard play and options in the browser', () => {
  let session;
  before(async () => { session = await startBrowser(); });
  after(async () => { await session.close(); });

  it('moves a focus ring with the keys and clicks with it', async () => {
    const game = await openGame(session);
    try {
      await game.untilSelection();
      assert.equal(await game.count(kFocusColour, [0, 0, 639, 479]), 0,
                   'no ring before a key');
      const keys = game.page.keyboard;
      await keys.press('Tab');
      await game.until('the ring on net 1', ([c, a]) => window.__probe.count(c, a) > 300,
                       [kFocusColour, cellArea(1)]);
      await keys.press('ArrowRight');
      await game.until('the ring on net 2', ([c, a]) => window.__probe.count(c, a) > 300,
                       [kFocusColour, cellArea(2)]);
      assert.equal(await game.count(kFocusColour, cellArea(1)), 0, 'the first ring is gone');
      await keys.press('Enter');
      await game.untilPuzzle();
      assert.equal(await game.page.evaluate(() => window.scrollY), 0);
      await keys.press('Space');  // the focus is on marker 1
      await game.untilColour('edge 1 cut', ...kMarkers[1], edgeColour(1, true));
      await keys.press('Escape');
      await game.untilSelection();
      assert.deepEqual(game.errors, []);
    } finally {
      await game.close();
    }
  });

  it('shows the aids in kana with ?aids=1&kana=1', async () => {
    const plain = await openGame(session);
    const aided = await openGame(session, {}, session.origin + '/?aids=1&kana=1');
    try {
      for (const game of [plain, aided]) await game.untilSelection();
      // The count of solved nets in the prompt cell, in the marks' colour.
      const countArea = [481, 356, 619, 379];
      assert.equal(await plain.count(13, countArea), 0);
      assert.ok(await aided.count(13, countArea) > 50);
      // The instruction lines in kana differ from the plain ones.
      const row0 = [0, 0, 639, 15];
      assert.notEqual(await plain.count(7, row0), await aided.count(7, row0));
      // A wrong answer: after the flash the reason stays below the cube.
      await aided.click(...netCell(1));
      await aided.untilPuzzle();
      await aided.click(...kOk);
      await aided.until('the reason', ([a]) => window.__probe.count(7, a) > 100,
                        [[0, 356, 179, 410]]);
      assert.deepEqual(aided.errors, []);
    } finally {
      await plain.close();
      await aided.close();
    }
  });
});
