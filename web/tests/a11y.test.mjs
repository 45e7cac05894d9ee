// The game through its accessibility tree: whole rounds played by finding
// nodes by role and name (the debugging protocol's Accessibility domain),
// focusing them and pressing Enter, with what the live regions say checked
// in order against the plays shared with the window's speech; and axe-core
// finding no violation on every screen.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import { createRequire } from 'node:module';
import path from 'node:path';
import { after, before, describe, it } from 'node:test';

import {
  kFlashArea, kFlashColour, kOk, kSourceDir, liveRegionsSaid, netCell, openGame, openGameIn,
  readAnswers, recordLiveRegions, startBrowser,
} from './support/game_page.mjs';

const kPlays = JSON.parse(fs.readFileSync(
  path.join(kSourceDir, 'tests/support/said_in_plays.json'), 'utf8')).plays;
const kAxe = fs.readFileSync(
  createRequire(import.meta.url).resolve('axe-core/axe.min.js'), 'utf8');

// The page's accessibility tree through the debugging protocol.
class Tree {
  constructor(game, client) {
    this.game = game;
    this.client = client;
  }

  static async of(game) {
    const client = await game.cdp();
    await client.send('Accessibility.enable');
    await client.send('DOM.enable');
    return new Tree(game, client);
  }

  // The nodes of `role` named `name` (Chromium's roles: a toggle button is
  // a button with a pressed state).
  async find(role, name) {
    const { root } = await this.client.send('DOM.getDocument', { depth: 0 });
    const { nodes } = await this.client.send('Accessibility.queryAXTree', {
      backendNodeId: root.backendNodeId, accessibleName: name,
      role: { toggle: 'button', img: 'image' }[role] ?? role,
    });
    return nodes.filter((node) => !node.ignored);
  }

  async until(what, role, name, test = () => true, timeout = 15000) {
    const end = Date.now() + timeout;
    for (;;) {
      const nodes = (await this.find(role, name)).filter(test);
      if (nodes.length > 0) return nodes[0];
      if (Date.now() > end) throw new Error(`timed out waiting for ${what}`);
      await new Promise((resolve) => setTimeout(resolve, 20));
    }
  }

  static property(node, name) {
    return node.properties?.find((p) => p.name === name)?.value?.value;
  }

  // Focuses the node and presses Enter on it, as a keyboard user does.
  async press(node) {
    await this.client.send('DOM.focus', { backendNodeId: node.backendDOMNodeId });
    await this.game.page.keyboard.press('Enter');
  }
}

const kFocusColour = 12;
// A net's cell in the selection grid, corners included.
const cellArea = (net) => {
  const [x, y] = netCell(net);
  return [x - 70, y - 40, x + 70, y + 40];
};

const said = liveRegionsSaid;

// The flash, in kana smaller, then its end.
async function untilFlashOver(game) {
  await game.until('the wrong-answer flash', ([c, a]) => window.__probe.count(c, a) > 100,
                   [kFlashColour, kFlashArea]);
  await game.until('the end of the flash', ([c, a]) => window.__probe.count(c, a) === 0,
                   [kFlashColour, kFlashArea]);
}

// Plays `play` through the tree; returns what the live regions said.
async function playThroughTree(game, play, screens) {
  const tree = await Tree.of(game);
  for (const step of play.steps) {
    const screenName = step.screen === 'selection' ? screens.selection : screens.puzzle;
    await tree.until(`the screen ${screenName}`, 'img', screenName);
    const node = await tree.until(`${step.role} ${step.name}`, step.role, step.name);
    const pressed = Tree.property(node, 'pressed');
    if (step.role === 'toggle') {
      assert.ok(pressed === 'false' || pressed === 'true',
                `${step.name} is a toggle button (pressed: ${pressed})`);
    }
    await tree.press(node);
    if (step.role === 'toggle') {
      const flipped = pressed === 'true' ? 'false' : 'true';
      await tree.until(`${step.name} pressed ${flipped}`, 'button', step.name,
                       (n) => Tree.property(n, 'pressed') === flipped);
    }
    if (step.then === 'puzzle') await tree.until('the puzzle', 'img', screens.puzzle);
    if (step.then === 'selection') await tree.until('the selection', 'img', screens.selection);
    if (step.then === 'flash') {
      await untilFlashOver(game);
      // Back to cutting; the double-click guard of the quit button passes.
      await new Promise((resolve) => setTimeout(resolve, 100));
    }
    if (step.then === 'left') await new Promise((resolve) => setTimeout(resolve, 700));
    if (step.then === 'end') {
      const again = await tree.until('the end screen', 'button', 'もういちど');
      assert.equal(Tree.property(again, 'focused'), true, 'もういちど has the focus');
    }
  }
  return said(game);
}

async function openRecorded(session, address = '') {
  const context = await session.browser.newContext({ viewport: { width: 1280, height: 1000 } });
  await context.addInitScript(recordLiveRegions);
  return openGameIn(context, await context.newPage(), session.origin + '/' + address, session);
}

describe('the game through its accessibility tree', () => {
  let session;
  before(async () => { session = await startBrowser(); });
  after(async () => { await session.close(); });

  it('moves the ring with the focus, and the focus with the ring', async () => {
    const game = await openGame(session);
    try {
      await game.untilSelection();
      const tree = await Tree.of(game);
      const ringOn = (net) => game.until(
        `the ring on net ${net}`, ([c, a]) => window.__probe.count(c, a) > 300,
        [kFocusColour, cellArea(net)]);
      const net5 = await tree.until('No.5', 'button', 'No.5');
      await tree.client.send('DOM.focus', { backendNodeId: net5.backendDOMNodeId });
      await ringOn(5);
      await game.page.keyboard.press('ArrowRight');
      await ringOn(6);
      assert.equal(await game.count(kFocusColour, cellArea(5)), 0, 'the ring left net 5');
      await tree.until('the focus on No.6', 'button', 'No.6',
                       (n) => Tree.property(n, 'focused') === true);
      // A toggle's state follows its edge.
      await game.page.keyboard.press('Enter');
      await tree.until('the puzzle of net 6', 'img', 'No.6 の問題');
      const edge1 = await tree.until('edge 1, joined', 'toggle', '辺 1 前と左',
                                     (n) => Tree.property(n, 'pressed') === 'false');
      await game.toggleEdge(1, true);  // with the mouse
      await tree.until('edge 1, cut', 'toggle', '辺 1 前と左',
                       (n) => Tree.property(n, 'pressed') === 'true');
      assert.ok(edge1);
      assert.deepEqual(game.errors, []);
    } finally {
      await game.close();
    }
  });

  for (const play of kPlays) {
    it(`plays ${play.name} and says it in order`, async () => {
      const address = play.options.length
        ? '?' + play.options.map((o) => o.replace(/^--/, '') + '=1').join('&') : '';
      const game = await openRecorded(session, address);
      try {
        await game.untilSelection();
        const heard = await playThroughTree(game, play, play.screens);
        assert.deepEqual(heard, play.said);
        assert.deepEqual(game.errors, []);
      } finally {
        await game.close();
      }
    });
  }
});

// Every violation axe-core finds on the page as it stands, one line each.
async function axeViolations(game) {
  await game.page.addScriptTag({ content: kAxe });
  const found = await game.page.evaluate(async () => {
    const result = await window.axe.run(document);
    return result.violations.map((v) =>
      `${v.id} (${v.impact}): ${v.help}: ${v.nodes.map((n) => n.target.join(' ')).join(', ')}`);
  });
  return found;
}

describe('axe-core on every screen', () => {
  let session;
  const report = [];
  before(async () => { session = await startBrowser(); });
  after(async () => {
    await session.close();
    const out = process.env.CUBENETS_WEB_SCREENSHOTS;
    if (out) {
      fs.mkdirSync(out, { recursive: true });
      fs.writeFileSync(path.join(out, 'axe.txt'), report.join('\n') + '\n');
    }
  });

  const check = async (game, what) => {
    const violations = await axeViolations(game);
    report.push(`${what}: ${violations.length} violations${violations.map((v) => '\n  ' + v).join('')}`);
    assert.deepEqual(violations, [], `axe on ${what}`);
  };

  it('finds nothing on the selection, a puzzle, the flash, a right answer and the end', async () => {
    const game = await openGame(session);
    try {
      await game.untilSelection();
      await check(game, 'the selection');
      await game.click(...netCell(1));
      await game.untilPuzzle();
      await check(game, 'a puzzle');
      await game.click(...kOk);
      await game.until('the wrong-answer flash', ([c, a]) => window.__probe.count(c, a) > 1000,
                       [kFlashColour, kFlashArea]);
      await check(game, 'the flash');
      await game.until('the end of the flash', ([c, a]) => window.__probe.count(c, a) === 0,
                       [kFlashColour, kFlashArea]);
      const [answer] = readAnswers()[1];
      for (let edge = 1; edge <= 12; ++edge) {
        if (answer[edge - 1] === '1') await game.toggleEdge(edge, true);
      }
      await game.click(...kOk);
      await game.untilRings();
      await check(game, 'a right answer');
      await game.untilSelection();
      await game.click(...netCell(1));  // the cell, not the quit button
      await game.untilPuzzle();
      await game.page.keyboard.press('Escape');
      await game.untilSelection();
      await new Promise((resolve) => setTimeout(resolve, 700));
      await game.page.keyboard.press('Escape');
      await game.page.waitForSelector('#end:not([hidden])');
      await check(game, 'the end screen');
      assert.equal(await game.page.evaluate(() => document.activeElement.id), 'again');
      assert.deepEqual(game.errors, []);
    } finally {
      await game.close();
    }
  });

  it('finds nothing on a reason of the aids', async () => {
    const game = await openGame(session, {}, session.origin + '/?aids=1');
    try {
      await game.untilSelection();
      await game.click(...netCell(1));
      await game.untilPuzzle();
      await game.toggleEdge(1, true);
      await game.click(...kOk);
      await game.until('the reason', ([a]) => window.__probe.count(7, a) > 100,
                       [[0, 356, 179, 410]]);
      await check(game, 'an aids reason');
    } finally {
      await game.close();
    }
  });

  it('finds nothing on the error notice', async () => {
    const context = await session.browser.newContext();
    try {
      await context.route('**/app.wasm', (route) => route.fulfill({ status: 404, body: '' }));
      const page = await context.newPage();
      await page.goto(session.origin + '/');
      await page.waitForSelector('#fault:not([hidden])', { timeout: 10000 });
      await check({ page }, 'the error notice');
    } finally {
      await context.close();
    }
  });
});
