// The game in a headless Chromium page, read and played in page pixels.
//
// Every page gets a probe before the program starts: the palette index of
// any canvas pixel, and a summary of every frame the program puts on the
// canvas (when, the "違います" pixels, the ring pixels, the grid), plus
// counts of the timers and messages the page schedules.
import { execFileSync, spawn } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

import { chromium } from 'playwright-core';

import { serve } from './server.mjs';

// The source tree, for the program's palette and answer data; the tests may
// run from a copy of web/ elsewhere (see tests/web/run.sh).
const here = path.dirname(fileURLToPath(import.meta.url));
const root = path.resolve(
  process.env.CUBENETS_SOURCE_DIR ?? path.join(here, '../../..'));

export const kDist = path.resolve(
  process.env.CUBENETS_WEB_DIST ?? path.join(root, 'web/dist'));
const kChromium = process.env.CUBENETS_CHROMIUM ?? '/usr/bin/chromium';
// The headless program (cubenets-replay), for the pages the canvas must show.
export const kReplay = process.env.CUBENETS_REPLAY ?? '';

// Page areas the program draws in.
export const kFlashArea = [0, 250, 191, 297];  // "違います", colour 5
export const kTargetArea = [220, 50, 520, 350];  // the rating rings, colour 13
export const kQuit = [520, 37];
export const kOk = [175, 220];
export const kMarkers = [
  null,
  [30, 190], [130, 190], [80, 140], [180, 140], [55, 105], [155, 105],
  [90, 130], [140, 80], [55, 205], [155, 205], [90, 230], [140, 180],
];
export const kHiddenEdges = new Set([3, 9, 12]);

// The centre of net n's cell in the selection grid.
export function netCell(net) {
  const column = (net - 1) % 3;
  const row = Math.floor((net - 1) / 3);
  return [270 + 140 * column, 100 + 80 * row];
}

// The accepted cut patterns of each net, from the program's answer data.
export function readAnswers() {
  const text = fs.readFileSync(path.join(root, 'figures/answer_data.h'), 'utf8');
  return [...text.matchAll(/"([01]{12}(?:,[01]{12}){3})",\s*\/\/ net (\d+)/g)]
    .reduce((answers, [, row, net]) => {
      answers[Number(net)] = row.split(',');
      return answers;
    }, []);
}

// The sixteen palette colours as [r, g, b], from the program's palette.
export function readPalette() {
  const text = fs.readFileSync(path.join(root, 'screen/palette.h'), 'utf8');
  const rows = [...text.matchAll(/\{(\d+),\s*(\d+),\s*(\d+)\},\s*\/\/\s*(\d+)/g)];
  const palette = [];
  for (const [, r, g, b, index] of rows) palette[Number(index)] = [+r, +g, +b];
  if (palette.length !== 16 || palette.includes(undefined)) {
    throw new Error('cannot read the sixteen colours of screen/palette.h');
  }
  return palette;
}

export async function startBrowser() {
  const server = await serve(kDist);
  const browser = await chromium.launch({
    executablePath: kChromium,
    args: ['--headless', '--disable-gpu', '--no-first-run',
           '--disable-background-networking', '--disable-component-update',
           '--disable-sync'],
  });
  return {
    browser,
    origin: server.origin,
    async close() {
      await browser.close();
      await server.close();
    },
  };
}

// A browser whose tabs behave as a user's do: launched here and driven over
// its debugging protocol without Playwright's page defaults, which keep
// every page focused and visible. Its pages are tabs of one window, so a
// tab opened in front hides the one behind it (see GamePage.hide).
export async function startTabbedBrowser() {
  const server = await serve(kDist);
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'cubenets-chromium-'));
  const chromiumProcess = spawn(kChromium, [
    '--headless', '--disable-gpu', '--no-first-run', '--no-sandbox',
    '--disable-background-networking', '--disable-component-update',
    '--disable-sync', '--remote-debugging-port=0', '--window-size=1280,1000',
    `--user-data-dir=${profile}`, 'about:blank',
  ], { stdio: ['ignore', 'ignore', 'pipe'] });
  const endpoint = await new Promise((resolve, reject) => {
    let text = '';
    const timer = setTimeout(
      () => reject(new Error(`chromium gave no debugging address: ${text}`)), 20000);
    chromiumProcess.stderr.on('data', (chunk) => {
      text += chunk;
      const found = text.match(/DevTools listening on (ws:\S+)/);
      if (found) {
        clearTimeout(timer);
        resolve(found[1]);
      }
    });
    chromiumProcess.on('exit', (code) => reject(
      new Error(`chromium ended (${code}) before it listened: ${text}`)));
  });
  const browser = await chromium.connectOverCDP(endpoint, { noDefaults: true });
  return {
    browser,
    origin: server.origin,
    tabbed: true,
    async close() {
      const ended = new Promise((resolve) => {
        if (chromiumProcess.exitCode !== null) resolve();
        else chromiumProcess.on('exit', resolve);
      });
      try {
        const client = await browser.newBrowserCDPSession();
        await client.send('Browser.close');
      } catch {
        chromiumProcess.kill();
      }
      await ended;
      fs.rmSync(profile, { recursive: true, force: true, maxRetries: 10 });
      await server.close();
    },
  };
}

function installProbe({ palette, flashArea, targetArea }) {
  const byRgb = new Map(palette.map(([r, g, b], i) => [(r << 16) | (g << 8) | b, i]));
  const indexAt = (data, offset) =>
    byRgb.get((data[offset] << 16) | (data[offset + 1] << 8) | data[offset + 2]) ?? -1;
  const countIn = (data, width, colour, [x0, y0, x1, y1], ox = 0, oy = 0) => {
    let n = 0;
    for (let y = y0; y <= y1; ++y) {
      for (let x = x0; x <= x1; ++x) {
        if (indexAt(data, 4 * ((y - oy) * width + (x - ox))) === colour) ++n;
      }
    }
    return n;
  };
  // The same count over RGBA pixels read as words, fast enough not to slow
  // down the program's presents it runs in (a throttled processor too).
  const words = palette.map(([r, g, b]) => (0xff000000 | (b << 16) | (g << 8) | r) >>> 0);
  const countWords = (pixels, colour, [x0, y0, x1, y1]) => {
    const word = words[colour];
    let n = 0;
    for (let y = y0; y <= y1; ++y) {
      for (let i = y * 640 + x0, end = y * 640 + x1; i <= end; ++i) {
        if (pixels[i] === word) ++n;
      }
    }
    return n;
  };
  // Every frame the program puts on the canvas: when it was there, what it
  // shows, and the rectangle put. Every release, when the page saw it.
  const probe = { frames: [], releases: [], timers: 0, messages: 0 };
  const put = CanvasRenderingContext2D.prototype.putImageData;
  CanvasRenderingContext2D.prototype.putImageData = function (image, ...rest) {
    const result = put.call(this, image, ...rest);
    const t = performance.now();
    const data = image.data;
    const pixels = new Uint32Array(data.buffer, data.byteOffset, data.length >> 2);
    probe.frames.push({
      t,
      flash: countWords(pixels, 5, flashArea),
      rings: countWords(pixels, 13, targetArea),
      grid: pixels[60 * 640 + 270] === words[9],
      rect: rest.length >= 6 ? rest.slice(2, 6) : [0, 0, image.width, image.height],
    });
    return result;
  };
  window.addEventListener('pointerup', (event) => {
    probe.releases.push({ t: performance.now(), stamp: event.timeStamp });
  }, { capture: true });
  const setTimeoutOriginal = window.setTimeout;
  window.setTimeout = function (...args) {
    ++probe.timers;
    return setTimeoutOriginal.apply(this, args);
  };
  for (const type of [MessagePort, Worker]) {
    const post = type.prototype.postMessage;
    type.prototype.postMessage = function (...args) {
      ++probe.messages;
      return post.apply(this, args);
    };
  }
  const context = () => document.getElementById('page').getContext('2d');
  probe.at = (x, y) => indexAt(context().getImageData(x, y, 1, 1).data, 0);
  probe.count = (colour, area) => {
    const [x0, y0, x1, y1] = area;
    const image = context().getImageData(x0, y0, x1 - x0 + 1, y1 - y0 + 1);
    return countIn(image.data, image.width, colour, area, x0, y0);
  };
  window.__probe = probe;
}

// Opens the game in a new browser context; `options` are Playwright's
// context options (viewport, deviceScaleFactor, hasTouch, …). In a tabbed
// browser, in a new tab of its window.
export async function openGame(session, options = {}) {
  const context = session.tabbed ? session.browser.contexts()[0]
    : await session.browser.newContext({
      viewport: { width: 1280, height: 1000 },
      ...options,
    });
  const page = await context.newPage();
  const game = new GamePage(context, page, session);
  page.on('console', (message) => {
    if (message.type() === 'error') game.errors.push(message.text());
  });
  page.on('pageerror', (error) => game.errors.push(error.message));
  page.on('request', (request) => game.requests.push(request.url()));
  await page.addInitScript(installProbe, {
    palette: readPalette(), flashArea: kFlashArea, targetArea: kTargetArea,
  });
  await page.goto(session.origin + '/');
  return game;
}

export class GamePage {
  constructor(context, page, session) {
    this.context = context;
    this.page = page;
    this.session = session;
    this.errors = [];
    this.requests = [];
    this.cover = null;
  }

  close() {
    return this.session.tabbed ? this.page.close() : this.context.close();
  }

  async cdp() {
    this.client ??= await this.context.newCDPSession(this.page);
    return this.client;
  }

  // Hides the game's tab behind a new one opened in front of it, as a user
  // switching tabs does (tabbed browsers only).
  async hide() {
    if (!this.session.tabbed) throw new Error('hide() needs startTabbedBrowser()');
    const client = await this.cdp();
    const { targetId } = await client.send('Target.createTarget', { url: 'about:blank' });
    this.cover = targetId;
    await this.until('the tab to be hidden', () => document.visibilityState === 'hidden');
  }

  // Brings the game's tab back to the front.
  async show() {
    const client = await this.cdp();
    await client.send('Target.closeTarget', { targetId: this.cover });
    this.cover = null;
    await this.until('the tab to be visible', () => document.visibilityState === 'visible');
  }

  // Slows the page's processor down `rate` times (1: full speed), through
  // the debugging protocol.
  async throttle(rate) {
    const client = await this.cdp();
    await client.send('Emulation.setCPUThrottlingRate', { rate });
  }

  // Processor seconds used so far by each of the browser's renderer
  // processes, every thread, from the kernel's own account
  // (/proc/PID/task/TID/schedstat), by process id.
  async rendererSeconds() {
    const client = await this.session.browser.newBrowserCDPSession();
    const { processInfo } = await client.send('SystemInfo.getProcessInfo');
    await client.detach();
    const seconds = new Map();
    for (const { type, id } of processInfo) {
      if (type !== 'renderer') continue;
      let total = 0;
      let tasks = [];
      try {
        tasks = fs.readdirSync(`/proc/${id}/task`);
      } catch {
        continue;  // ended meanwhile
      }
      for (const task of tasks) {
        try {
          total += Number(fs.readFileSync(`/proc/${id}/task/${task}/schedstat`, 'utf8')
            .split(' ')[0]) / 1e9;
        } catch {
          // a thread that just ended
        }
      }
      seconds.set(id, total);
    }
    return seconds;
  }

  // The page's main thread: seconds spent in tasks since it started.
  async taskSeconds() {
    const client = await this.cdp();
    await client.send('Performance.enable');
    const { metrics } = await client.send('Performance.getMetrics');
    return metrics.find((m) => m.name === 'TaskDuration').value;
  }

  at(x, y) {
    return this.page.evaluate(([x, y]) => window.__probe.at(x, y), [x, y]);
  }

  // Every pixel of the canvas as its colour index, row by row.
  canvasIndices() {
    return this.page.evaluate(() => {
      const out = [];
      for (let y = 0; y < 480; ++y) {
        for (let x = 0; x < 640; ++x) out.push(window.__probe.at(x, y));
      }
      return out;
    });
  }

  count(colour, area) {
    return this.page.evaluate(([c, a]) => window.__probe.count(c, a), [colour, area]);
  }

  frames() {
    return this.page.evaluate(() => window.__probe.frames);
  }

  // Waits until the page function `predicate(arg)` holds, polling in the page.
  async until(what, predicate, arg, timeout = 10000) {
    try {
      await this.page.waitForFunction(predicate, arg, { polling: 10, timeout });
    } catch (error) {
      throw new Error(`timed out waiting for ${what}`, { cause: error });
    }
  }

  untilColour(what, x, y, colour, timeout) {
    return this.until(what, ([x, y, c]) => window.__probe.at(x, y) === c,
                      [x, y, colour], timeout);
  }

  // The selection screen: grid lines, thumbnails, prompt, no rings.
  untilSelection(timeout) {
    return this.until('the selection screen', ([target]) => {
      const p = window.__probe;
      return p.at(270, 60) === 9 && p.at(200, 250) === 9 && p.at(250, 100) === 3 &&
          p.count(11, [490, 310, 620, 360]) > 50 && p.count(13, target) === 0;
    }, [kTargetArea], timeout);
  }

  // The puzzle: the OK button and every marker drawn.
  untilPuzzle(timeout) {
    return this.until('the puzzle with its markers', ([markers]) => {
      const p = window.__probe;
      return p.count(13, [161, 211, 189, 229]) > 300 && p.at(270, 60) !== 9 &&
          markers.slice(1).every(([x, y]) => p.at(x + 5, y) === 13);
    }, [kMarkers], timeout);
  }

  untilRings(timeout) {
    return this.until('the rating rings',
                      ([area]) => window.__probe.count(13, area) > 10000,
                      [kTargetArea], timeout);
  }

  // The CSS point at the centre of page pixel (x, y).
  async pagePoint(x, y) {
    const rect = await this.page.evaluate(
      () => document.getElementById('page').getBoundingClientRect().toJSON());
    return [rect.left + (x + 0.5) * rect.width / 640,
            rect.top + (y + 0.5) * rect.height / 480];
  }

  async click(x, y) {
    const [cx, cy] = await this.pagePoint(x, y);
    await this.page.mouse.click(cx, cy);
  }

  async tap(x, y) {
    const [cx, cy] = await this.pagePoint(x, y);
    await this.page.touchscreen.tap(cx, cy);
  }

  // Clicks edge k's marker and waits until the edge shows the state it
  // should then have.
  async toggleEdge(edge, cut, press = (x, y) => this.click(x, y)) {
    const [x, y] = kMarkers[edge];
    await press(x, y);
    await this.untilColour(`edge ${edge} ${cut ? 'cut' : 'joined'}`, x, y,
                           edgeColour(edge, cut));
  }
}

// The page the headless program shows after the replay script `lines`, as
// 640 × 480 colour indices.
export function replayPage(lines) {
  if (!kReplay) {
    throw new Error('CUBENETS_REPLAY names no replay tool (cubenets-replay)');
  }
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'cubenets-replay-'));
  try {
    const script = path.join(folder, 'script.txt');
    fs.writeFileSync(script, [...lines, 'page page.pgm', ''].join('\n'));
    execFileSync(kReplay, [script], { cwd: folder, stdio: ['ignore', 'ignore', 'pipe'] });
    const pgm = fs.readFileSync(path.join(folder, 'page.pgm'));
    return [...pgm.subarray(pgm.length - 640 * 480)];
  } finally {
    fs.rmSync(folder, { recursive: true, force: true });
  }
}

// The processor seconds the busiest renderer (the game's, while it runs)
// used between two readings of GamePage.rendererSeconds.
export function busiestRendererSeconds(before, after) {
  let most = 0;
  for (const [id, seconds] of after) most = Math.max(most, seconds - (before.get(id) ?? 0));
  return most;
}

export function edgeColour(edge, cut) {
  return (cut ? 11 : 7) - (kHiddenEdges.has(edge) ? 1 : 0);
}

// The edges a cut pattern cuts.
export function cutEdges(pattern) {
  return [...pattern].flatMap((flag, i) => (flag === '1' ? [i + 1] : []));
}
