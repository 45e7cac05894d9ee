// The folding quiz (?quiz=1) in the browser, played through with the mouse
// and with the keyboard: the canvas shows the headless program's page after
// each answer, and the live regions say the question and the answer.
//
// The points are the golden replay cases' (tests/replay/golden/fold_quiz and
// fold_quiz_keyboard), whose pages show them right and wrong. Input during a
// fold is dropped, as in every pause, and a wrong answer's fold ends on the
// page it began from: each answer's folded cube is waited for before the
// page after it: the canvas has taken a picture since the answer.
import assert from 'node:assert/strict';
import { after, before, describe, it } from 'node:test';

import {
  liveRegionsSaid, netCell, openGameIn, recordLiveRegions, replayPage, startBrowser,
} from './support/game_page.mjs';

async function openQuiz(session, address) {
  const context = await session.browser.newContext({ viewport: { width: 1280, height: 1000 } });
  await context.addInitScript(recordLiveRegions);
  return openGameIn(context, await context.newPage(), session.origin + '/' + address, session);
}

// Waits until the canvas shows `expected` exactly.
async function untilPage(game, expected, what, timeout = 15000) {
  const end = Date.now() + timeout;
  let differing = -1;
  for (;;) {
    const shown = await game.canvasIndices();
    differing = shown.findIndex((index, i) => index !== expected[i]);
    if (differing < 0) return;
    if (Date.now() > end) break;
    await new Promise((resolve) => { setTimeout(resolve, 100); });
  }
  assert.fail(`${what}: the canvas differs from the headless page, first at ` +
              `(${differing % 640}, ${Math.floor(differing / 640)})`);
}

// What the live regions said, without their urgency.
const said = async (game) => (await liveRegionsSaid(game)).map(([, text]) => text);
const framesPut = (game) => game.page.evaluate(() => window.__probe.frames.length);

// Answers by `press`, then waits for the fold to be drawn and for `next`.
async function answer(game, press, next, what) {
  const before = await framesPut(game);
  await press();
  await game.until(`${what}: the fold`, ([n]) => window.__probe.frames.length > n, [before]);
  await untilPage(game, next, what);
}

describe('the folding quiz in the browser', () => {
  let session;
  before(async () => { session = await startBrowser(); });
  after(async () => { await session.close(); });

  it('plays net 7 with the mouse, page for page as the headless program', async () => {
    const game = await openQuiz(session, '?quiz=1');
    try {
      await game.untilSelection();
      const [x, y] = netCell(7);
      const lines = [`click ${x} ${y}`];
      await game.click(x, y);
      const question = replayPage(lines, ['--fold-quiz']);
      assert.notDeepEqual(question, replayPage(lines), 'the quiz draws its own page');
      await untilPage(game, question, 'net 7 labelled');
      const steps = [[600, 175, 'a wrong corner'], [400, 75, 'the corner meeting ア'],
                     [250, 75, 'the edge meeting イウ'], [550, 225, 'the opposite face']];
      for (const [px, py, what] of steps) {
        lines.push(`click ${px} ${py}`);
        await answer(game, () => game.click(px, py), replayPage(lines, ['--fold-quiz']), what);
      }
      const heard = await said(game);
      for (const text of ['組み立てたとき、点アと重なる点は どれ？', '辺イウと重なる辺は どれ？',
                          '色のついた面と向かい合う面は どれ？', '正解です 点ア と重なるのは 点ス']) {
        assert.ok(heard.includes(text), `the live regions said ${JSON.stringify(text)}: ` +
                                        JSON.stringify(heard));
      }
      assert.deepEqual(game.errors, []);
    } finally {
      await game.close();
    }
  });

  it('plays net 1 with the keyboard and reduced motion', async () => {
    const game = await openQuiz(session, '?quiz=1&reduced-motion=1');
    try {
      await game.untilSelection();
      const options = ['--fold-quiz', '--reduced-motion'];
      const lines = [];
      const steps = [[['Tab', 'Enter'], 'net 1 labelled'],
                     [['Tab', 'Enter'], 'a wrong corner'],
                     [['Shift+Tab', 'Enter'], 'the corner meeting ア'],
                     [['Shift+Tab', 'Shift+Tab', 'Shift+Tab', 'Enter'], 'the edge meeting イウ'],
                     [['Tab', 'Tab', 'Tab', 'Enter'], 'the opposite face']];
      const names = { Tab: 'tab', 'Shift+Tab': 'backtab', Enter: 'enter' };
      for (const [index, [keys, what]] of steps.entries()) {
        // The keys that move the ring, each page seen, then Enter.
        for (const key of keys.slice(0, -1)) {
          lines.push(`key ${names[key]}`);
          const moved = replayPage(lines, options);
          await game.page.keyboard.press(key);
          await untilPage(game, moved, `${what}: the ring moved`);
        }
        lines.push('key enter');
        const next = replayPage(lines, options);
        const enter = () => game.page.keyboard.press('Enter');
        // The first Enter picks the net; the others answer and fold.
        if (index === 0) {
          await enter();
          await untilPage(game, next, what);
        } else {
          await answer(game, enter, next, what);
        }
      }
      assert.deepEqual(game.errors, []);
    } finally {
      await game.close();
    }
  });
});
