// The worksheets to print, offered by the page: a Japanese link on the end
// screen (so that the bars round the page stay black while it plays) to the
// PDF made at build time, served beside the program.
import assert from 'node:assert/strict';
import { after, before, describe, it } from 'node:test';

import { kQuit, openGame, startBrowser } from './support/game_page.mjs';

describe('the worksheets link', () => {
  let session;
  before(async () => { session = await startBrowser(); });
  after(async () => { await session.close(); });

  it('links the PDF in Japanese, and the PDF is there', async () => {
    const game = await openGame(session);
    try {
      await game.untilSelection();
      await game.click(...kQuit);
      await game.page.waitForSelector('#end', { state: 'visible' });
      const link = game.page.locator('a#worksheets');
      assert.equal(await link.count(), 1);
      assert.match(await link.innerText(), /ワークシート/);
      assert.ok(await link.isVisible());
      const href = await link.evaluate((a) => a.href);
      assert.equal(href, session.origin + '/worksheets.pdf');
      const response = await game.page.request.get(href);
      assert.equal(response.status(), 200);
      const body = await response.body();
      assert.equal(body.subarray(0, 5).toString('latin1'), '%PDF-');
      assert.deepEqual(game.errors, []);
    } finally {
      await game.close();
    }
  });
});
