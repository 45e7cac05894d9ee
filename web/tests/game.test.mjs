// The game in headless Chromium: selection, cutting, checking, quitting.
import assert from 'node:assert/strict';
import { after, before, describe, it } from 'node:test';

import {
  cutEdges, edgeColour, inset, kFlashArea, kHiddenEdges, kMarkers, kOk, kOutermostFill,
  kQuit, kQuitBox, kTargetArea, netCell, openGame, readAnswers, startBrowser,
} from './support/game_page.mjs';

const answers = readAnswers();

describe('the game in the browser', () => {
  let session;
  before(async () => { session = await startBrowser(); });
  after(async () => { await session.close(); });

  it('shows the selection screen, from its own server only', async () => {
    const game = await openGame(session);
    try {
      await game.untilSelection();
      assert.equal(await game.page.title(), '立方体の展開図');
      assert.equal(await game.page.evaluate(() => document.documentElement.lang), 'ja');
      // The instruction lines, the quit button and its text, the cube.
      assert.ok(await game.count(7, [0, 0, 639, 47]) > 500);
      assert.equal(await game.at(kQuitBox[0] + 2, kQuitBox[1] + 2), 13);
      assert.ok(await game.count(5, inset(kQuitBox, 1)) > 20);
      assert.equal(await game.at(80, 80), 7);
      assert.ok(game.requests.includes(session.origin + '/app.wasm'));
      for (const url of game.requests) {
        assert.ok(url.startsWith(session.origin + '/') || url.startsWith('data:'),
                  `request to ${url}`);
      }
      assert.deepEqual(game.errors, []);
    } finally {
      await game.close();
    }
  });

  it('cuts an accepted answer, shows the rings and comes back', async () => {
    const game = await openGame(session);
    try {
      const net = 5;
      await game.untilSelection();
      await game.click(...netCell(net));
      await game.untilPuzzle();
      const edges = cutEdges(answers[net][2]);
      for (const edge of edges) await game.toggleEdge(edge, true);
      for (let edge = 1; edge <= 12; ++edge) {
        // Untouched hidden edges keep the cube's own drawing.
        if (kHiddenEdges.has(edge) && !edges.includes(edge)) continue;
        assert.equal(await game.at(...kMarkers[edge]),
                     edgeColour(edge, edges.includes(edge)), `edge ${edge}`);
      }
      await game.click(...kOk);
      await game.untilRings();
      assert.equal(await game.at(kOutermostFill.x, kOutermostFill.y), 13);
      assert.equal(await game.count(5, kFlashArea), 0);
      await game.untilSelection();
      // The cube is drawn again with every edge joined.
      await game.untilColour('edge 1 joined', ...kMarkers[1], 7);
      assert.deepEqual(game.errors, []);
    } finally {
      await game.close();
    }
  });

  it('flashes 違います on a wrong answer and keeps the cuts', async () => {
    const game = await openGame(session);
    try {
      const net = 1;
      const edges = cutEdges(answers[net][0]);
      await game.untilSelection();
      await game.click(...netCell(net));
      await game.untilPuzzle();
      await game.toggleEdge(edges[0], true);
      await game.click(...kOk);
      await game.until('the message to be shown and gone',
                       () => window.__probe.frames.some((f) => f.flash > 300) &&
                           window.__probe.frames.at(-1).flash === 0);
      assert.equal(await game.count(5, kFlashArea), 0);
      assert.equal(await game.count(13, kTargetArea), 0, 'no rings');
      assert.equal(await game.at(...kMarkers[edges[0]]), edgeColour(edges[0], true));
      // The first cut still counts: the rest of the answer is accepted.
      for (const edge of edges.slice(1)) await game.toggleEdge(edge, true);
      await game.click(...kOk);
      await game.untilRings();
      assert.deepEqual(game.errors, []);
    } finally {
      await game.close();
    }
  });

  it('is played by touch, one tap one click', async () => {
    // Crisp blocks (scale 1), where the probe reads the page exactly.
    const game = await openGame(session, { hasTouch: true, isMobile: true,
                                           viewport: { width: 800, height: 600 },
                                           address: '?scale=crisp' });
    try {
      const tap = (x, y) => game.tap(x, y);
      await game.untilSelection();
      await tap(...netCell(11));
      await game.untilPuzzle();
      // Each tap on edge 4 is followed by one on edge 1; once edge 1 shows
      // its new state, every earlier tap has been handled.
      await tap(...kMarkers[4]);
      await game.toggleEdge(1, true, tap);
      assert.equal(await game.at(...kMarkers[4]), 11);
      await tap(...kMarkers[4]);
      await game.toggleEdge(1, false, tap);
      assert.equal(await game.at(...kMarkers[4]), 7);
      // The quit button leaves the puzzle for the selection.
      await tap(...kQuit);
      await game.untilSelection();
      assert.deepEqual(game.errors, []);
    } finally {
      await game.close();
    }
  });

  it('loses no click made while the program does not read the mouse', async () => {
    const game = await openGame(session);
    try {
      await game.untilSelection();
      await game.click(...netCell(2));
      await game.untilPuzzle();
      await game.click(...kOk);  // no cuts: wrong
      await game.until('the message', () => window.__probe.frames.at(-1).flash > 300);
      // During the flash the program counts event checks and reads no
      // button; clicks sent back to back now are all seen afterwards, each
      // toggling its edge once. The click on edge 1 comes last: when it
      // shows, all before it were handled.
      const [x6, y6] = await game.pagePoint(...kMarkers[6]);
      const [x5, y5] = await game.pagePoint(...kMarkers[5]);
      for (let i = 0; i < 3; ++i) await game.page.mouse.click(x6, y6);
      await game.page.mouse.click(x5, y5, { clickCount: 2 });
      assert.ok(await game.page.evaluate(() => window.__probe.frames.at(-1).flash > 300),
                'the clicks were made during the flash');
      await game.toggleEdge(1, true);
      assert.equal(await game.at(...kMarkers[6]), 11, 'three clicks: cut');
      assert.equal(await game.at(...kMarkers[5]), 7, 'two clicks: joined');
      assert.deepEqual(game.errors, []);
    } finally {
      await game.close();
    }
  });

  it('ends on an end screen from the quit button, and starts again', async () => {
    const game = await openGame(session);
    try {
      await game.untilSelection();
      await game.click(...kQuit);
      await game.page.waitForSelector('#end', { state: 'visible' });
      assert.equal(await game.page.isVisible('#page'), false);
      assert.match(await game.page.textContent('#end'), /おわりました/);
      // The program has stopped: it schedules nothing and draws nothing.
      const counts = () => game.page.evaluate(() => {
        const p = window.__probe;
        return { frames: p.frames.length, timers: p.timers, messages: p.messages };
      });
      const stopped = await counts();
      await game.page.mouse.click(300, 300);
      await game.page.waitForTimeout(300);
      assert.deepEqual(await counts(), stopped);
      await game.page.click('#again');
      await game.untilSelection();
      assert.deepEqual(game.errors, []);
    } finally {
      await game.close();
    }
  });
});
