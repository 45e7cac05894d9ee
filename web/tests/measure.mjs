// Measures the browser build: download sizes, the first frame after
// navigation, and how long the flash and the hold last in headless Chromium.
//   node web/tests/measure.mjs [rounds]
import fs from 'node:fs';
import path from 'node:path';
import zlib from 'node:zlib';

import {
  cutEdges, kOk, kDist, netCell, openGame, readAnswers, startBrowser,
} from './support/game_page.mjs';

const rounds = Number(process.argv[2] ?? 3);
const answers = readAnswers();

function sizes() {
  const kb = (n) => `${(n / 1024).toFixed(1)} KiB (${n} bytes)`;
  let raw = 0;
  let gzip = 0;
  for (const name of ['app.wasm', 'app.js', 'index.html', 'cubenets.html']) {
    const data = fs.readFileSync(path.join(kDist, name));
    const packed = zlib.gzipSync(data, { level: 9 }).length;
    console.log(`${name}: ${kb(data.length)}, gzip -9 ${kb(packed)}`);
    if (name === 'app.wasm' || name === 'app.js') {
      raw += data.length;
      gzip += packed;
    }
  }
  console.log(`app.wasm + app.js: ${kb(raw)}, gzip -9 ${kb(gzip)}`);
}

// The time from the first frame showing `begins` to the first later frame
// showing `ends`, in the probe's frame list.
function span(frames, from, begins, ends) {
  const start = frames.findIndex((f, i) => i >= from && begins(f));
  const stop = frames.findIndex((f, i) => i > start && ends(f));
  return { ms: frames[stop].t - frames[start].t, next: stop };
}

const stats = (values) => {
  const sorted = [...values].sort((a, b) => a - b);
  const mean = values.reduce((a, b) => a + b, 0) / values.length;
  return `mean ${mean.toFixed(0)} ms, min ${sorted[0].toFixed(0)}, max ${sorted.at(-1).toFixed(0)} (n = ${values.length})`;
};

sizes();
const session = await startBrowser();
try {
  const first = [];
  const complete = [];
  const flashes = [];
  const holds = [];
  const gaps = [];
  for (let round = 0; round < rounds; ++round) {
    const game = await openGame(session);
    await game.untilSelection();
    const frames = await game.frames();
    first.push(frames[0].t);
    complete.push(frames.find((f) => f.grid).t);
    // The longest stretch without an animation frame while the program runs.
    await game.page.evaluate(() => {
      window.__gap = 0;
      let last = performance.now();
      const tick = (now) => {
        window.__gap = Math.max(window.__gap, now - last);
        last = now;
        requestAnimationFrame(tick);
      };
      requestAnimationFrame(tick);
    });
    await game.click(...netCell(1 + round % 11));
    await game.untilPuzzle();
    const net = 1 + round % 11;
    for (let attempt = 0; attempt < 2; ++attempt) {
      const from = (await game.frames()).length;
      await game.click(...kOk);
      await game.until('the flash to end', (n) => {
        const f = window.__probe.frames;
        return f.length > n && f.slice(n).some((x) => x.flash > 300) && f.at(-1).flash === 0;
      }, from);
      flashes.push(span(await game.frames(), from, (f) => f.flash > 300, (f) => f.flash === 0).ms);
    }
    for (const edge of cutEdges(answers[net][0])) await game.toggleEdge(edge, true);
    const from = (await game.frames()).length;
    await game.click(...kOk);
    await game.untilRings();
    await game.untilSelection();
    holds.push(span(await game.frames(), from, (f) => f.rings > 10000, (f) => f.rings === 0).ms);
    gaps.push(await game.page.evaluate(() => window.__gap));
    await game.close();
  }
  console.log(`first frame after navigation: ${stats(first)}`);
  console.log(`selection screen complete after navigation: ${stats(complete)}`);
  console.log(`wrong-answer flash (150,000 checks): ${stats(flashes)}`);
  console.log(`rings hold (1,000,000 checks) until the page is cleared: ${stats(holds)}`);
  console.log(`longest time without an animation frame while playing: ${stats(gaps)}`);
} finally {
  await session.close();
}
