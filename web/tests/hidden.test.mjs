// The game in a hidden tab: its pauses keep their length and cost next to
// nothing, although the browser then runs the page's own timers once a
// second at most.
import assert from 'node:assert/strict';
import { after, before, describe, it } from 'node:test';

import {
  busiestRendererSeconds, cutEdges, kOk, netCell, openGame, readAnswers,
  startTabbedBrowser,
} from './support/game_page.mjs';

const answers = readAnswers();

// Clicks OK in the hidden tab and waits (without running anything in the
// page) until the pause must be over; returns its length as the page showed
// it, the processor share of the game's renderer from the click on, and the
// timers and messages the page scheduled meanwhile.
async function hiddenPause(game, shows, expected) {
  const before = await game.rendererSeconds();
  const counted = () => game.page.evaluate(
    () => window.__probe.timers + window.__probe.messages);
  const wakeups = await counted();
  const from = (await game.frames()).length;
  const started = performance.now();
  await game.click(...kOk);
  await new Promise((resolve) => setTimeout(resolve, 1000 * expected + 600));
  const after = await game.rendererSeconds();
  const elapsed = (performance.now() - started) / 1000;
  const frames = (await game.frames()).slice(from);
  const first = frames.findIndex(shows);
  const gone = frames.findIndex((f, i) => i > first && !shows(f));
  assert.ok(first >= 0 && gone > first, 'the pause came and went while hidden');
  return {
    seconds: (frames[gone].t - frames[first].t) / 1000,
    share: busiestRendererSeconds(before, after) / elapsed,
    wakeups: (await counted()) - wakeups,
  };
}

describe('the game in a hidden tab', () => {
  let session;
  before(async () => { session = await startTabbedBrowser(); });
  after(async () => { await session.close(); });

  it('keeps the length of the flash and the hold, waiting on a timer', async (t) => {
    // Crisp blocks: the tab's viewport is no whole multiple of the page, and
    // the probe reads the page exactly only in whole blocks.
    const game = await openGame(session, { address: '?scale=crisp' });
    try {
      await game.untilSelection();
      await game.click(...netCell(4));
      await game.untilPuzzle();

      await game.hide();
      const flash = await hiddenPause(game, (f) => f.flash > 300, 0.45);
      await game.show();
      for (const edge of cutEdges(answers[4][0])) await game.toggleEdge(edge, true);
      await game.hide();
      const hold = await hiddenPause(game, (f) => f.rings > 10000, 3);
      await game.show();
      await game.untilSelection();

      const said = (what, p) => `${what}: ${p.seconds.toFixed(3)} s, ` +
          `${(100 * p.share).toFixed(1)} % of a core, ${p.wakeups} timers and messages`;
      t.diagnostic(said('flash', flash));
      t.diagnostic(said('hold', hold));
      assert.ok(flash.seconds >= 0.445 && flash.seconds <= 0.47, said('flash', flash));
      assert.ok(hold.seconds >= 2.97 && hold.seconds <= 3.05, said('hold', hold));
      // A timer every tenth of a second or so, not a yield at every other
      // check-in; the processor share is a guard against spinning, not a
      // measurement (./bench.sh measures it).
      assert.ok(hold.wakeups <= 100, said('hold', hold));
      assert.ok(hold.share < 0.2, said('hold', hold));
      assert.deepEqual(game.errors, []);
    } finally {
      await game.close();
    }
  });
});
