// Reaching the game without fine motion: every target's size with its snap
// area at a Chromebook window and a tablet, the cube opening with
// prefers-reduced-motion, and one-switch scanning played with Space alone
// (the page's focus following the ring).
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { after, before, describe, it } from 'node:test';

import {
  cutEdges, edgeColour, kDist, kFigures, kMarkers, kOk, netCell, openGame,
  readAnswers, startBrowser,
} from './support/game_page.mjs';

const kAnswers = readAnswers();
const kNet = 7;
const kMinimum = 24;  // CSS pixels, WCAG 2.5.8
const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, Math.max(0, ms)));

// Where a pointer at page pixel (x, y) lands in the browser: the snap
// table of app/touch_targets.h as figures.json exports it.
const snap = kFigures.pointer_snap;
const strictly = (a, x, y) =>
  (a.left ?? -Infinity) < x && x < (a.right ?? Infinity) &&
  (a.top ?? -Infinity) < y && y < (a.bottom ?? Infinity);
function landing(x, y) {
  if (snap.exact.some((a) => strictly(a, x, y))) return [x, y];
  const grown = snap.enlarged.find((a) => strictly(a.bounds, x, y));
  if (grown) return [grown.centre.x, grown.centre.y];
  let best = null;
  let bestSquared = 0;
  for (const c of snap.centres) {
    const squared = (x - c.x) ** 2 + (y - c.y) ** 2;
    if (squared > snap.reach ** 2) continue;
    if (best === null || squared < bestSquared) {
      best = c;
      bestSquared = squared;
    }
  }
  return best ? [best.x, best.y] : [x, y];
}

// What a click at the landing point hits on each screen, as the program
// tests it (every test strict: bounds excluded), or null.
const kScreens = {
  selection(x, y) {
    for (const rule of kFigures.pick_rules) {
      const inside = strictly(rule.bounds, x, y);
      if (rule.where === 'strictly_inside' ? !inside : inside) continue;
      if (rule.effect === 'pick') return `net ${rule.net}`;
      if (rule.effect === 'end_program') return 'quit';
      return null;
    }
    return null;
  },
  cutting(x, y) {
    for (const m of kFigures.markers.rows) {
      if (strictly(m.hit_box, x, y)) return `marker ${m.edge}`;
    }
    if (strictly(snap.ok_hit_box, x, y)) return 'OK';
    if (strictly(snap.quit_hit_box, x, y)) return 'quit';
    return null;
  },
};

// The page pixel of a canvas pixel (screen/page_fit.cpp's page_point).
const pageOf = (pixel, offset, extent, page) =>
  Math.floor((pixel + 0.5 - offset) * page / extent);

// Each target of a screen in CSS pixels: the largest square its area (the
// canvas pixels whose pointer lands on it) holds, its bounding box, and
// whether it passes 2.5.8 by its size or by the spacing exception.
function measure(screen, layout) {
  const { placement: [px, py, pw, ph], width, height, rect } = layout;
  const cssX = rect.width / width;
  const cssY = rect.height / height;
  const hitOf = kScreens[screen];
  const ids = new Map();
  const names = [];
  const grid = new Int16Array(width * height).fill(-1);
  for (let cy = 0; cy < height; ++cy) {
    const y = pageOf(cy, py, ph, 480);
    for (let cx = 0; cx < width; ++cx) {
      const x = pageOf(cx, px, pw, 640);
      if (x < 0 || x >= 640 || y < 0 || y >= 480) continue;
      const hit = hitOf(...landing(x, y));
      if (hit === null) continue;
      if (!ids.has(hit)) {
        ids.set(hit, names.length);
        names.push(hit);
      }
      grid[cy * width + cx] = ids.get(hit);
    }
  }
  const targets = names.map((name) => ({
    name, square: 0, left: Infinity, top: Infinity, right: -Infinity, bottom: -Infinity,
  }));
  // Largest square of canvas pixels of one target ending at each pixel.
  let previous = new Int32Array(width);
  let current = new Int32Array(width);
  for (let cy = 0; cy < height; ++cy) {
    for (let cx = 0; cx < width; ++cx) {
      const id = grid[cy * width + cx];
      if (id < 0) {
        current[cx] = 0;
        continue;
      }
      const t = targets[id];
      t.left = Math.min(t.left, cx);
      t.right = Math.max(t.right, cx + 1);
      t.top = Math.min(t.top, cy);
      t.bottom = Math.max(t.bottom, cy + 1);
      const same = (dx, dy) =>
        cx + dx >= 0 && cy + dy >= 0 && grid[(cy + dy) * width + cx + dx] === id;
      current[cx] = 1 + Math.min(same(-1, 0) ? current[cx - 1] : 0,
                                 same(0, -1) ? previous[cx] : 0,
                                 same(-1, -1) ? previous[cx - 1] : 0);
      t.square = Math.max(t.square, current[cx]);
    }
    [previous, current] = [current, previous];
  }
  for (const t of targets) {
    t.css = {
      square: t.square * Math.min(cssX, cssY),
      width: (t.right - t.left) * cssX,
      height: (t.bottom - t.top) * cssY,
    };
    t.undersized = t.css.square < kMinimum;
  }
  // The spacing exception: a 24 CSS pixel circle on the centre of an
  // undersized target's bounding box meets no other target and no other
  // undersized target's circle.
  for (const t of targets) {
    if (!t.undersized) continue;
    const cx = (t.left + t.right) / 2;
    const cy = (t.top + t.bottom) / 2;
    t.circleCentre = [cx * cssX, cy * cssY];
    t.meets = [];
    const r = kMinimum / 2;
    for (let y = Math.floor(cy - r / cssY) - 1; y <= Math.ceil(cy + r / cssY) + 1; ++y) {
      for (let x = Math.floor(cx - r / cssX) - 1; x <= Math.ceil(cx + r / cssX) + 1; ++x) {
        if (x < 0 || y < 0 || x >= width || y >= height) continue;
        const id = grid[y * width + x];
        if (id < 0 || names[id] === t.name) continue;
        // The pixel's nearest point to the circle's centre.
        const nx = Math.max(x, Math.min(cx, x + 1));
        const ny = Math.max(y, Math.min(cy, y + 1));
        if (Math.hypot((nx - cx) * cssX, (ny - cy) * cssY) < r &&
            !t.meets.includes(names[id])) t.meets.push(names[id]);
      }
    }
  }
  for (const t of targets) {
    if (!t.undersized) continue;
    for (const o of targets) {
      if (o === t || !o.undersized) continue;
      const d = Math.hypot(t.circleCentre[0] - o.circleCentre[0],
                           t.circleCentre[1] - o.circleCentre[1]);
      if (d < kMinimum && !t.meets.includes(`${o.name}'s circle`)) {
        t.meets.push(`${o.name}'s circle`);
      }
    }
    t.spaced = t.meets.length === 0;
  }
  return targets;
}

const round = (v) => Math.round(v * 10) / 10;

describe('targets, motion and one switch in the browser', () => {
  let session;
  before(async () => { session = await startBrowser(); });
  after(async () => { await session.close(); });

  // The sizes at a 1366 × 657 Chromebook window and a 768 × 1024 tablet in
  // portrait: every target holds a 24 CSS pixel square with its snap area,
  // or is spaced as 2.5.8 allows. The figures go to the test's output (and
  // to target_sizes.json beside the screenshots).
  it('makes every target at least 24 CSS pixels, or spaced, with its snap area', async () => {
    const report = {};
    for (const viewport of [{ width: 1366, height: 657 }, { width: 768, height: 1024 }]) {
      const game = await openGame(session, { viewport });
      try {
        // The page placed (the probe reads colours only at whole scales).
        await game.page.waitForFunction(
          () => document.getElementById('page').dataset.placement !== undefined,
          null, { timeout: 10000 });
        const layout = await game.layout();
        const key = `${viewport.width}x${viewport.height}`;
        report[key] = { placement: layout.placement, screens: {} };
        for (const screen of Object.keys(kScreens)) {
          const targets = measure(screen, layout);
          const expected = screen === 'selection' ? 12 : 14;
          assert.equal(targets.length, expected, `${key} ${screen}: ${targets.map((t) => t.name)}`);
          report[key].screens[screen] = targets.map((t) => ({
            name: t.name,
            square: round(t.css.square),
            box: [round(t.css.width), round(t.css.height)],
            ...(t.undersized ? { spaced: t.spaced, meets: t.meets } : {}),
          }));
          for (const t of targets) {
            assert.ok(!t.undersized || t.spaced,
                      `${key} ${screen}: ${t.name} holds a square of only ` +
                      `${round(t.css.square)} CSS px and its circle meets ${t.meets}`);
          }
        }
      } finally {
        await game.close();
      }
    }
    for (const [key, { placement, screens }] of Object.entries(report)) {
      console.log(`target sizes at ${key} (page placed at ${placement}):`);
      for (const [screen, targets] of Object.entries(screens)) {
        const smallest = [...targets].sort((a, b) => a.square - b.square).slice(0, 3);
        console.log(`  ${screen}: smallest squares ` +
                    smallest.map((t) => `${t.name} ${t.square}` +
                                 (t.spaced === undefined ? '' : ' (spaced)')).join(', '));
      }
    }
    const folder = process.env.CUBENETS_WEB_SCREENSHOTS;
    if (folder) {
      fs.mkdirSync(folder, { recursive: true });
      fs.writeFileSync(path.join(folder, 'target_sizes.json'), JSON.stringify(report, null, 1));
    }
  });

  // The program lands pointers as the table says: a mouse click on the
  // point of each marker's area farthest from it cuts that edge, one on the
  // far corner of OK's area checks the answer (at a whole scale, where the
  // canvas reads back exactly).
  it('lands a click where the snap table says', async () => {
    const game = await openGame(session);
    try {
      await game.untilSelection();
      await game.click(...netCell(1));
      await game.untilPuzzle();
      for (const m of kFigures.markers.rows) {
        let far = null;
        let farthest = -1;
        for (let y = m.y - snap.reach; y <= m.y + snap.reach; ++y) {
          for (let x = m.x - snap.reach; x <= m.x + snap.reach; ++x) {
            if (kScreens.cutting(...landing(x, y)) !== `marker ${m.edge}`) continue;
            const d = (x - m.x) ** 2 + (y - m.y) ** 2;
            if (d > farthest) [far, farthest] = [[x, y], d];
          }
        }
        assert.ok(Math.sqrt(farthest) > 12, `marker ${m.edge} reaches only ${Math.sqrt(farthest)}`);
        await game.click(...far);
        await game.untilColour(`edge ${m.edge} cut by a click at ${far}`, m.x, m.y,
                               edgeColour(m.edge, true));
      }
      const grown = snap.enlarged[0].bounds;
      await game.click(grown.right - 1, grown.bottom - 1);
      await game.until('the wrong-answer message',
                       () => window.__probe.frames.some((f) => f.flash > 300));
      assert.deepEqual(game.errors, []);
    } finally {
      await game.close();
    }
  });

  // A pen lands where a finger does: beside marker 2 is on it. The canvas
  // keeps taps as taps while the page around it may zoom.
  it('snaps a pen as a finger, and keeps touch-action none on the canvas', async () => {
    const game = await openGame(session);
    try {
      assert.equal(await game.page.evaluate(
        () => getComputedStyle(document.getElementById('page')).touchAction), 'none');
      await game.untilSelection();
      const client = await game.cdp();
      const pen = async (x, y) => {
        const [cx, cy] = await game.pagePoint(x, y);
        for (const type of ['mousePressed', 'mouseReleased']) {
          await client.send('Input.dispatchMouseEvent', {
            type, x: cx, y: cy, button: 'left', buttons: type === 'mousePressed' ? 1 : 0,
            clickCount: 1, pointerType: 'pen',
          });
        }
      };
      await pen(...netCell(1));
      await game.untilPuzzle();
      await pen(kMarkers[2][0] - 11, kMarkers[2][1]);
      await game.untilColour('edge 2 cut by a pen beside it', ...kMarkers[2], edgeColour(2, true));
      assert.deepEqual(game.errors, []);
    } finally {
      await game.close();
    }
  });

  // Distinct canvas pictures while the cube opens, sampled every display
  // frame from the OK click until the rings start.
  async function openingPictures(address, options) {
    const game = await openGame(session, { address, ...options });
    try {
      await game.untilSelection();
      await game.click(...netCell(kNet));
      await game.untilPuzzle();
      for (const edge of cutEdges(kAnswers[kNet][0])) await game.toggleEdge(edge, true);
      const sampled = game.page.evaluate(async () => {
        const canvas = document.getElementById('page');
        const hash = () => {
          const words = new Uint32Array(
            window.__probe.read(0, 0, canvas.width, canvas.height).buffer);
          let h = 2166136261;
          for (let i = 0; i < words.length; ++i) h = Math.imul(h ^ words[i], 16777619);
          return h >>> 0;
        };
        const first = hash();
        const seen = [];
        const start = performance.now();
        const frames = window.__probe.frames;
        const framesBefore = frames.length;
        while (performance.now() - start < 5000) {
          await new Promise((resolve) => requestAnimationFrame(resolve));
          if (frames.slice(framesBefore).some((f) => f.rings > 0)) break;
          const h = hash();
          if (h !== first && !seen.includes(h)) seen.push(h);
        }
        return seen.length;
      });
      await game.click(...kOk);
      const pictures = await sampled;
      await game.untilRings();
      assert.deepEqual(game.errors, []);
      return pictures;
    } finally {
      await game.close();
    }
  }

  it('opens the cube in at most three still pictures with prefers-reduced-motion', async () => {
    const moving = await openingPictures('?aids=1', {});
    const reduced = await openingPictures('?aids=1', { reducedMotion: 'reduce' });
    console.log(`opening pictures: moving ${moving}, reduced ${reduced}`);
    assert.ok(moving > 10, `the moving opening showed only ${moving} pictures`);
    assert.ok(reduced >= 1 && reduced <= 3, `reduced: ${reduced} pictures`);
  });

  // ?scan=1: the ring steps every 1.5 s; Space alone, pressed half a period
  // into the step each press aims at, counted from the ring's first step
  // and then from each press, solves net 7.
  it('solves a puzzle with Space alone at moments worked out from the period', async () => {
    const period = 1500;
    const game = await openGame(session, { address: '?scan=1' });
    try {
      await game.untilSelection();
      const ring = kFigures.pick_rules.find((r) => r.effect === 'pick' && r.net === 1).bounds;
      const ringArea = [ring.left + 4, ring.top + 4, ring.right - 4, ring.top + 5];
      await game.until('the ring on net 1 from the start',
                       ([a]) => window.__probe.count(12, a) > 100, [ringArea]);
      await game.until('the ring\'s first step',
                       ([a]) => window.__probe.count(12, a) === 0, [ringArea], 5000);
      let since = Date.now() - period;
      // The page's focus follows the ring, so a screen reader reads each step.
      const focused = () => game.page.evaluate(
        () => document.activeElement.getAttribute('aria-label'));
      assert.equal(await focused(), 'No.2');
      const steps = [[kNet - 1, async () => {
        await game.untilPuzzle(period);
        assert.match(await focused(), /^辺 1 /);
      }]];
      let at = 0;
      for (const edge of cutEdges(kAnswers[kNet][0])) {
        steps.push([edge - 1 - at, async () => game.untilColour(
          `edge ${edge} cut`, ...kMarkers[edge], edgeColour(edge, true), period)]);
        at = edge - 1;
      }
      steps.push([12 - at, async () => game.untilRings(10000)]);
      for (const [count, done] of steps) {
        await sleep(since + (count + 0.5) * period - Date.now());
        since = Date.now();
        await game.page.keyboard.press('Space');
        await done();
      }
      assert.deepEqual(game.errors, []);
    } finally {
      await game.close();
    }
  });
});

// The built page lets the reader zoom, and the canvas alone keeps taps as
// taps.
describe('the page zooms', () => {
  it('has a viewport without user-scalable=no or maximum-scale', () => {
    for (const file of ['index.html', 'cubenets.html']) {
      const html = fs.readFileSync(path.join(kDist, file), 'utf8');
      const viewport = html.match(/<meta name="viewport" content="([^"]*)"/);
      assert.ok(viewport, `${file}: no viewport`);
      assert.doesNotMatch(viewport[1], /user-scalable|maximum-scale/, file);
    }
  });
});
