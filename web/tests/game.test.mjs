// The game in headless Chromium: selection, cutting, checking, quitting.
import assert from 'node:assert/strict';
import { after, before, describe, it } from 'node:test';

import {
  cutEdges, edgeColour, inset, kFlashArea, kFlashColour, kGridPoints, kHiddenEdges, kMarkers, kOk,
  kOkBox, kOutermostFill, kQuit, kQuitBox, kTargetArea, netCell, openGame, readAnswers,
  startBrowser,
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
      // The page's own files, and its own timer worker made from a string.
      for (const url of game.requests) {
        assert.ok(url.startsWith(session.origin + '/') || url.startsWith('data:') ||
                  url.startsWith(`blob:${session.origin}/`), `request to ${url}`);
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
      assert.equal(await game.count(kFlashColour, kFlashArea), 0);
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
      assert.equal(await game.count(kFlashColour, kFlashArea), 0);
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

  it('takes no click made during the flash or the hold', async () => {
    const game = await openGame(session);
    try {
      await game.untilSelection();
      await game.click(...netCell(2));
      await game.untilPuzzle();
      let from = (await game.frames()).length;
      await game.click(...kOk);  // no cuts: wrong
      await game.until('the message', () => window.__probe.frames.at(-1).flash > 300);
      // During the flash the program reads no button: clicks on a marker, on
      // a net cell and on the quit button are not taken afterwards.
      for (const point of [kMarkers[6], netCell(5), kQuit]) await game.click(...point);
      assert.ok(await game.page.evaluate(() => window.__probe.frames.at(-1).flash > 300),
                'the clicks were made during the flash');
      await game.until('the message gone', () => window.__probe.frames.at(-1).flash === 0);
      // The message came whole in one present and went in one.
      const flash = (await game.frames()).slice(from).filter((f) => f.flash > 0);
      assert.ok(flash.length >= 1 && flash.every((f) => f.flash === flash[0].flash),
                `the message in parts: ${flash.map((f) => f.flash).join(', ')}`);
      await game.toggleEdge(1, true);  // a click after the flash is taken
      assert.equal(await game.at(...kMarkers[6]), edgeColour(6, false), 'edge 6 joined');
      assert.equal(await game.count(13, inset(kOkBox, 1)) > 300, true, 'still cutting');

      // Net 2's first accepted answer, then a click on net 5's cell a second
      // into the hold: the selection screen comes back and stays.
      for (const edge of cutEdges(answers[2][0])) {
        if (edge !== 1) await game.toggleEdge(edge, true);
      }
      from = (await game.frames()).length;
      await game.click(...kOk);
      await game.untilRings();
      await game.page.waitForTimeout(1000);
      await game.click(...netCell(5));
      await game.click(...netCell(1));
      assert.ok(await game.page.evaluate(() => window.__probe.frames.at(-1).rings > 10000),
                'the clicks were made during the hold');
      await game.untilSelection();
      await game.page.waitForTimeout(300);
      assert.equal(await game.at(...kGridPoints[0]), 9, 'the selection screen stayed');
      assert.ok(await game.count(13, inset(kOkBox, 1)) < 300, 'no puzzle began');
      const rings = (await game.frames()).slice(from).filter((f) => f.rings > 10000);
      assert.ok(rings.every((f) => f.rings === rings[0].rings),
                `the rings in parts: ${rings.map((f) => f.rings).join(', ')}`);
      await game.click(...netCell(3));  // and it still takes a click
      await game.untilPuzzle();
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
