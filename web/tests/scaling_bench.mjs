// Benchmarks of how the page reaches a large screen, for ./bench.sh (not a
// test): through WebGL (the software renderer of headless Chromium) and,
// as the baseline of the same run, without it (the 2D canvas the program
// scales into), each with the processor throttled 10 times through the
// debugging protocol (Emulation.setCPUThrottlingRate):
//   - a whole-page change (the selection to the puzzle): the page's main
//     thread time from the click until the program sleeps, at 3840 × 2160
//     and 800 × 600 device pixels; the graphics process's time beside it;
//     and the same for F10, which places the page anew and draws all of
//     the canvas;
//   - the first frame at 3840 × 2160, from navigation;
//   - idle in a visible tab at 3840 × 2160: the renderer's processor
//     share, against a page that drew one frame of the same size.
//   node web/tests/scaling_bench.mjs [--quick]      prints one JSON object
import {
  netCell, openGameIn, processSeconds, startBrowser, withDeadline,
} from './support/game_page.mjs';

const quick = process.argv.includes('--quick');
const kRate = 10;
const kScreens = {
  '3840x2160': { viewport: { width: 1920, height: 1080 }, deviceScaleFactor: 2 },
  '800x600': { viewport: { width: 800, height: 600 }, deviceScaleFactor: 1 },
};
const kIdleSeconds = quick ? 3 : 6;
const repetitions = quick ? 2 : 5;

const median = (values) => {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.floor(sorted.length / 2)];
};
const round = (value, digits) => Number(value.toFixed(digits));
const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

const spent = (before, after) => {
  let total = 0;
  for (const [id, s] of after) total += s - (before.get(id) ?? 0);
  return total;
};

// The game in a new context, the processor throttled from before the page
// loads.
async function throttledGame(session, screen) {
  const context = await session.browser.newContext(kScreens[screen]);
  const page = await context.newPage();
  const client = await context.newCDPSession(page);
  await client.send('Emulation.setCPUThrottlingRate', { rate: kRate });
  const game = await openGameIn(context, page, session.origin + '/', session);
  game.client = client;
  return game;
}

async function waitShown(game) {
  await game.until('the first frame', () => window.__probe.frames.length > 0, undefined, 60000);
}

async function mainThreadSeconds(game) {
  const client = await game.cdp();
  await client.send('Performance.enable');
  const { metrics } = await client.send('Performance.getMetrics');
  return metrics.find((m) => m.name === 'TaskDuration').value;
}

async function wholeChange(session, screen, webgl) {
  const main = [];
  const gpu = [];
  const first = [];
  const covered = [];
  const switched = [];
  let shownBy = null;
  for (let i = 0; i < repetitions; ++i) {
    const game = await throttledGame(session, screen);
    try {
      await waitShown(game);
      first.push(await game.ask('the first frame', () => window.__probe.frames[0].t));
      shownBy = await game.ask('how it is shown',
                               () => document.getElementById('page').dataset.shownBy);
      await game.untilSelection(60000);
      await sleep(1500);  // the program asleep, waiting for a click
      const frames = await game.ask('the frames', () => window.__probe.frames.length);
      const mainBefore = await mainThreadSeconds(game);
      const gpuBefore = await processSeconds(session.browser, 'GPU');
      await game.click(...netCell(4));
      // Nothing of the harness runs in the page meanwhile.
      await sleep(4000);
      main.push(await mainThreadSeconds(game) - mainBefore);
      gpu.push(spent(gpuBefore, await processSeconds(session.browser, 'GPU')));
      const shown = await game.ask('the frames', (n) => window.__probe.frames.slice(n), frames);
      // The rectangles put cover the page: a whole-page change.
      const { placement: [, , pw, ph] } = await game.layout();
      const union = shown.reduce((u, { rect: [x, y, w, h] }) => [
        Math.min(u[0], x), Math.min(u[1], y), Math.max(u[2], x + w), Math.max(u[3], y + h)],
      [Infinity, Infinity, -Infinity, -Infinity]);
      covered.push((union[2] - union[0]) * (union[3] - union[1]) / (pw * ph));
      // F10: the page placed anew, all of it drawn again with its bars.
      const switchBefore = await mainThreadSeconds(game);
      await game.page.keyboard.press('F10');
      await sleep(4000);
      switched.push(await mainThreadSeconds(game) - switchBefore);
      const placement = (await game.layout()).placement;
      if (placement[2] === pw) throw new Error('F10 did not place the page anew');
      if (game.errors.length) throw new Error(`page errors: ${game.errors.join('; ')}`);
    } finally {
      await game.close();
    }
  }
  if (shownBy !== (webgl ? 'webgl' : '2d')) throw new Error(`the page was shown by ${shownBy}`);
  return {
    screen,
    change_main_thread_ms: round(1000 * median(main), 2),
    change_main_thread_ms_all: main.map((s) => round(1000 * s, 2)),
    change_gpu_process_ms: round(1000 * median(gpu), 2),
    // The share of the page the change's rectangles span.
    change_covers_percent: round(100 * Math.min(...covered), 1),
    switch_main_thread_ms: round(1000 * median(switched), 2),
    first_frame_s: round(median(first) / 1000, 3),
    first_frame_s_all: first.map((ms) => round(ms / 1000, 3)),
  };
}

// Renderer processor share over kIdleSeconds, with the page given by
// `open` in a fresh context at 3840 × 2160, once it settled.
async function idleShare(session, open) {
  const context = await session.browser.newContext(kScreens['3840x2160']);
  try {
    const page = await context.newPage();
    await open(context, page);
    await sleep(2000);
    const before = await processSeconds(session.browser, 'renderer');
    await sleep(kIdleSeconds * 1000);
    const after = await processSeconds(session.browser, 'renderer');
    let most = 0;
    for (const [id, s] of after) most = Math.max(most, s - (before.get(id) ?? 0));
    return 100 * most / kIdleSeconds;
  } finally {
    await withDeadline(context.close(), 30000, 'closing the context');
  }
}

async function idle(session) {
  const game = await idleShare(session, async (context, page) => {
    const opened = await openGameIn(context, page, session.origin + '/', session);
    await opened.untilSelection(60000);
  });
  // A canvas of the same size that drew one frame and nothing after.
  const oneFrame = await idleShare(session, async (context, page) => {
    await page.setContent('<body style="margin:0"><canvas id="c"></canvas></body>');
    await page.evaluate(() => {
      const canvas = document.getElementById('c');
      canvas.width = 3840;
      canvas.height = 2160;
      canvas.style.width = '100vw';
      canvas.style.height = '100vh';
      const context = canvas.getContext('2d');
      context.fillStyle = '#000';
      context.fillRect(0, 0, 3840, 2160);
      context.fillStyle = '#fff';
      context.fillRect(100, 100, 640, 480);
    });
  });
  return { game_percent: round(game, 3), one_frame_page_percent: round(oneFrame, 3),
           ratio: round(game / Math.max(oneFrame, 1e-6), 2) };
}

const results = {};
for (const webgl of [true, false]) {
  const session = await startBrowser(undefined, { webgl, compositing: true });
  try {
    const row = { screens: [] };
    for (const screen of Object.keys(kScreens)) {
      row.screens.push(await wholeChange(session, screen, webgl));
    }
    row.idle = await idle(session);
    results[webgl ? 'webgl' : 'canvas_2d'] = row;
  } finally {
    await session.close();
  }
}
console.log(JSON.stringify(results, null, 2));
