// Benchmarks of a first visit to the hosted app, for ./bench.sh (not a
// test): the first frame over a school's shared line and a faster one,
// throttled through the browser's debugging protocol
// (Network.emulateNetworkConditions), against the floor page (an
// emscripten page that puts one 640 x 480 frame, bench/floor_page) served
// alike in the same run; the bytes that cross on a first visit against the
// compressed size of what the offline copy keeps; and the processor an idle
// visible tab costs against the floor page left open.
//   node web/tests/first_visit.mjs [--quick]   prints one JSON object
// CUBENETS_WEB_DIST is the app's folder, CUBENETS_FLOOR_DIST the floor's.
import fs from 'node:fs';
import path from 'node:path';

import { chromium } from 'playwright-core';

import { kDist, withDeadline } from './support/game_page.mjs';
import { serve } from './support/server.mjs';

const quick = process.argv.includes('--quick');
const kFloor = process.env.CUBENETS_FLOOR_DIST;
if (!kFloor) throw new Error('CUBENETS_FLOOR_DIST names no floor page');
const kChromium = process.env.CUBENETS_CHROMIUM ?? '/usr/bin/chromium';
const kLines = [
  { name: 'school uplink', kbit_s: 400, round_trip_ms: 400 },
  { name: 'faster line', kbit_s: 1600, round_trip_ms: 150 },
];
const kIdleSeconds = quick ? 3 : 10;

// The moment the page first puts pixels on a canvas, in ms after the
// navigation began; the same for the app and the floor.
function watchFirstFrame() {
  const put = CanvasRenderingContext2D.prototype.putImageData;
  CanvasRenderingContext2D.prototype.putImageData = function (...args) {
    put.apply(this, args);
    window.__firstFrame ??= performance.now();
  };
  // The program's canvas says so itself, drawn through WebGL or not.
  window.addEventListener('cubenets-shown', () => {
    window.__firstFrame ??= performance.now();
  }, true);
}

const median = (values) => {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.floor(sorted.length / 2)];
};

// The offline copy's files, each in its smallest form on the server.
function keptBytes() {
  const worker = fs.readFileSync(path.join(kDist, 'sw.js'), 'utf8');
  const files = JSON.parse(/const kFiles = (\[.*\]);/.exec(worker)[1]);
  return files.reduce((sum, file) => {
    const name = path.join(kDist, file === './' ? 'index.html' : file);
    return sum + fs.statSync(fs.existsSync(name + '.br') ? name + '.br' : name).size;
  }, 0);
}

// One first visit (a new browser context: nothing cached, no worker) of
// `server` over `line`; the first frame in seconds, and, with `offline`,
// the bytes sent once the offline copy is in place.
async function visit(browser, server, line, offline) {
  const context = await browser.newContext({ viewport: { width: 1280, height: 1000 } });
  try {
    await context.addInitScript(watchFirstFrame);
    const page = await context.newPage();
    const cdp = await context.newCDPSession(page);
    await cdp.send('Network.enable');
    await cdp.send('Network.emulateNetworkConditions', {
      offline: false, latency: line.round_trip_ms,
      downloadThroughput: line.kbit_s * 1000 / 8, uploadThroughput: line.kbit_s * 1000 / 8,
    });
    server.sent.clear();
    await page.goto(server.origin + '/');
    await withDeadline(page.waitForFunction(() => window.__firstFrame !== undefined, null,
                                            { timeout: 60000, polling: 20 }),
                       65000, 'the first frame');
    const firstFrame = await page.evaluate(() => window.__firstFrame) / 1000;
    if (!offline) return { first_frame_s: firstFrame };
    await withDeadline(page.evaluate(async () => {
      const registration = await navigator.serviceWorker.ready;
      return registration.active.state;
    }), 120000, 'the offline copy');
    const sent = Object.fromEntries(server.sent);
    return {
      first_frame_s: firstFrame,
      bytes: Object.values(sent).reduce((a, b) => a + b, 0),
      sent_by_file: sent,
    };
  } finally {
    await context.close();
  }
}

// Processor seconds of the busiest renderer over kIdleSeconds, with the
// page at `url` open in a visible tab after its first frame.
async function idle(browser, url) {
  const context = await browser.newContext({ viewport: { width: 1280, height: 1000 } });
  try {
    await context.addInitScript(watchFirstFrame);
    const page = await context.newPage();
    await page.goto(url);
    await page.waitForFunction(() => window.__firstFrame !== undefined, null, { timeout: 30000 });
    await page.waitForTimeout(2000);  // the offline copy filled, the page settled
    const seconds = async () => {
      const client = await browser.newBrowserCDPSession();
      const { processInfo } = await client.send('SystemInfo.getProcessInfo');
      await client.detach();
      return new Map(processInfo.filter((p) => p.type === 'renderer').map((p) => [p.id, p.cpuTime]));
    };
    const before = await seconds();
    await page.waitForTimeout(kIdleSeconds * 1000);
    const after = await seconds();
    let busiest = 0;
    for (const [id, time] of after) busiest = Math.max(busiest, time - (before.get(id) ?? 0));
    return busiest / kIdleSeconds;
  } finally {
    await context.close();
  }
}

const browser = await chromium.launch({
  executablePath: kChromium,
  args: ['--headless', '--disable-gpu', '--no-first-run', '--disable-background-networking',
         '--disable-component-update', '--disable-sync'],
});
const app = await serve(kDist);
const floor = await serve(kFloor);
try {
  const repetitions = quick ? 1 : 3;
  const lines = [];
  for (const line of kLines) {
    const appRuns = [];
    const floorRuns = [];
    // Taken in turns, so that a slow moment of the machine falls on both.
    for (let i = 0; i < repetitions; ++i) {
      floorRuns.push(await visit(browser, floor, line, false));
      appRuns.push(await visit(browser, app, line, line === kLines[0]));
    }
    const appFrame = median(appRuns.map((r) => r.first_frame_s));
    const floorFrame = median(floorRuns.map((r) => r.first_frame_s));
    lines.push({
      ...line,
      app_first_frame_s: appRuns.map((r) => Number(r.first_frame_s.toFixed(3))),
      floor_first_frame_s: floorRuns.map((r) => Number(r.first_frame_s.toFixed(3))),
      ratio: Number((appFrame / floorFrame).toFixed(3)),
      ...(appRuns[0].bytes === undefined ? {} : {
        bytes: appRuns.map((r) => r.bytes),
        sent_by_file: appRuns[0].sent_by_file,
      }),
    });
  }
  const appIdle = [];
  const floorIdle = [];
  for (let i = 0; i < repetitions; ++i) {
    floorIdle.push(await idle(browser, floor.origin + '/'));
    appIdle.push(await idle(browser, app.origin + '/'));
  }
  console.log(JSON.stringify({
    lines,
    kept_compressed_bytes: keptBytes(),
    idle: {
      seconds: kIdleSeconds,
      app_core_share: appIdle.map((v) => Number(v.toFixed(5))),
      floor_core_share: floorIdle.map((v) => Number(v.toFixed(5))),
    },
  }, null, 2));
} finally {
  await browser.close();
  await app.close();
  await floor.close();
}
