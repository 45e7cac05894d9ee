// Benchmarks of the browser build in headless Chromium, for ./bench.sh (not
// a test): the flash and the hold as the canvas shows them, and the time a
// click takes to reach the canvas, at full speed and with the processor
// throttled through the debugging protocol; and the hold in a hidden tab
// with the processor share it costs there.
//   node web/tests/bench.mjs [--quick]      prints one JSON object
import {
  busiestRendererSeconds, cutEdges, kMarkers, kOk, netCell, openGame, readAnswers,
  startBrowser, startTabbedBrowser,
} from './support/game_page.mjs';

const quick = process.argv.includes('--quick');
const answers = readAnswers();
const kRates = [1, 4, 10];
const kNet = 4;

// The length of the first stretch of frames (from index `from` on) for which
// `shows` holds, first frame showing it to first frame not.
function shownFor(frames, from, shows) {
  const first = frames.findIndex((f, i) => i >= from && shows(f));
  const gone = frames.findIndex((f, i) => i > first && !shows(f));
  if (first < 0 || gone < 0) throw new Error('the pause was not seen on the canvas');
  return (frames[gone].t - frames[first].t) / 1000;
}

async function flash(game) {
  const from = (await game.frames()).length;
  await game.click(...kOk);
  await game.until('the flash to end', (n) => {
    const f = window.__probe.frames;
    return f.slice(n).some((x) => x.flash > 300) && f.at(-1).flash === 0;
  }, from, 20000);
  return shownFor(await game.frames(), from, (f) => f.flash > 300);
}

async function hold(game) {
  for (const edge of cutEdges(answers[kNet][0])) await game.toggleEdge(edge, true);
  const from = (await game.frames()).length;
  await game.click(...kOk);
  await game.until('the hold to end', (n) => {
    const f = window.__probe.frames;
    return f.slice(n).some((x) => x.rings > 10000) && f.at(-1).rings === 0;
  }, from, 60000);
  return shownFor(await game.frames(), from, (f) => f.rings > 10000);
}

// Clicks on markers 1 and 2 in turn; per click, from the release (as the page
// dispatched it, and as the event's own time stamp says it came) to the end
// of the present that put the edge's new colour on the canvas.
async function clickLatencies(game, count) {
  const dispatched = [];
  const stamped = [];
  for (let i = 0; i < count; ++i) {
    const edge = 1 + (i % 2);
    const before = await game.page.evaluate(() => [
      window.__probe.frames.length, window.__probe.releases.length]);
    const cut = Math.floor(i / 2) % 2 === 0;
    await game.toggleEdge(edge, cut);
    const [frames, releases] = await game.page.evaluate(
      ([f, r]) => [window.__probe.frames.slice(f), window.__probe.releases.slice(r)],
      before);
    const release = releases.at(-1);
    const shown = frames.find((f) => f.t >= release.t);
    dispatched.push(shown.t - release.t);
    stamped.push(shown.t - release.stamp);
    await game.page.waitForTimeout(20 + (i * 37) % 100);
  }
  return { dispatched, stamped };
}

const median = (values) => {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.floor(sorted.length / 2)];
};
const percentile = (values, p) => {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.min(sorted.length - 1, Math.ceil(p / 100 * sorted.length) - 1)];
};
const round = (value, digits) => Number(value.toFixed(digits));

async function throttled(session, rate) {
  const game = await openGame(session);
  try {
    await game.untilSelection();
    await game.throttle(rate);
    await game.click(...netCell(kNet));
    await game.untilPuzzle(30000);
    const repetitions = quick ? 1 : 3;
    const flashes = [];
    for (let i = 0; i < repetitions; ++i) {
      await game.page.waitForTimeout(300);
      flashes.push(await flash(game));
    }
    const holds = [];
    for (let i = 0; i < repetitions; ++i) {
      await game.page.waitForTimeout(300);
      holds.push(await hold(game));
      await game.untilSelection(30000);
      await game.click(...netCell(kNet));
      await game.untilPuzzle(30000);
    }
    const clicks = await clickLatencies(game, quick ? 10 : 40);
    if (game.errors.length) throw new Error(`page errors: ${game.errors.join('; ')}`);
    return {
      rate,
      flash_s: flashes.map((s) => round(s, 4)),
      hold_s: holds.map((s) => round(s, 4)),
      click_ms: {
        clicks: clicks.dispatched.length,
        median: round(median(clicks.dispatched), 3),
        p99: round(percentile(clicks.dispatched, 99), 3),
        worst: round(Math.max(...clicks.dispatched), 3),
        from_event_median: round(median(clicks.stamped), 3),
        from_event_p99: round(percentile(clicks.stamped, 99), 3),
      },
    };
  } finally {
    await game.close();
  }
}

async function hidden() {
  const session = await startTabbedBrowser();
  try {
    // Crisp blocks, where the probe reads the page exactly (the tab's
    // viewport is no whole multiple of the page).
    const game = await openGame(session, { address: '?scale=crisp' });
    try {
      await game.untilSelection();
      await game.click(...netCell(kNet));
      await game.untilPuzzle();
      for (const edge of cutEdges(answers[kNet][0])) await game.toggleEdge(edge, true);
      await game.hide();
      const before = await game.rendererSeconds();
      const wakeups = () => game.page.evaluate(
        () => window.__probe.timers + window.__probe.messages);
      const woken = await wakeups();
      const from = (await game.frames()).length;
      const started = performance.now();
      await game.click(...kOk);
      // Nothing runs in the page meanwhile: the wait is the harness's own.
      await new Promise((resolve) => setTimeout(resolve, 3600));
      const after = await game.rendererSeconds();
      const elapsed = (performance.now() - started) / 1000;
      const hold = shownFor(await game.frames(), from, (f) => f.rings > 10000);
      return {
        hold_s: round(hold, 4),
        processor_percent: round(100 * busiestRendererSeconds(before, after) / elapsed, 2),
        over_s: round(elapsed, 3),
        timers_and_messages: (await wakeups()) - woken,
      };
    } finally {
      await game.close();
    }
  } finally {
    await session.close();
  }
}

const session = await startBrowser();
const results = { throttled: [] };
try {
  for (const rate of kRates) results.throttled.push(await throttled(session, rate));
} finally {
  await session.close();
}
results.hidden = await hidden();
console.log(JSON.stringify(results, null, 2));
