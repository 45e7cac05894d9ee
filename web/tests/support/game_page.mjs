// The game in a headless Chromium page, read and played in page pixels.
//
// Every page gets a probe before the program starts: the palette index of
// any canvas pixel, and a summary of every frame the program puts on the
// canvas (when, the "違います" pixels, the ring pixels, the grid, the
// rectangle put), the time of every release, plus counts of the timers and
// messages the page schedules.
import { execFileSync, spawn } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

import { chromium } from 'playwright-core';

import { serve } from './server.mjs';

// The source tree; the tests may run from a copy of web/ elsewhere (see
// tests/web/run.sh).
const here = path.dirname(fileURLToPath(import.meta.url));
export const kSourceDir = path.resolve(
  process.env.CUBENETS_SOURCE_DIR ?? path.join(here, '../../..'));
const root = kSourceDir;

export const kDist = path.resolve(
  process.env.CUBENETS_WEB_DIST ?? path.join(root, 'web/dist'));
const kChromium = process.env.CUBENETS_CHROMIUM ?? '/usr/bin/chromium';
// The headless program (cubenets-replay), for the pages the canvas must show;
// replayPage runs it from a folder of its own.
export const kReplay = process.env.CUBENETS_REPLAY
  ? path.resolve(process.env.CUBENETS_REPLAY) : '';

// The program's tables, from the native build's export of figures/
// (figures.json, made by tools/export_figures), named by CUBENETS_FIGURES.
function readFigures() {
  const file = process.env.CUBENETS_FIGURES;
  if (!file) {
    throw new Error('CUBENETS_FIGURES must name figures.json of a native build');
  }
  try {
    return JSON.parse(fs.readFileSync(file, 'utf8'));
  } catch (error) {
    throw new Error(`cannot read the exported tables ${file}: ${error.message}`);
  }
}
export const kFigures = readFigures();

// Boxes are [left, top, right, bottom], corners included.
const asBox = (b) => [b.left, b.top, b.right, b.bottom];
const centreOf = ([left, top, right, bottom]) =>
  [Math.floor((left + right) / 2), Math.floor((top + bottom) / 2)];
export const inset = ([left, top, right, bottom], by) =>
  [left + by, top + by, right - by, bottom - by];

// Page areas the program draws in.
// "違います" during the flash after a wrong answer, in its colour.
export const kFlashArea = asBox(kFigures.wrong_message.box);
export const kFlashColour = kFigures.wrong_message.colour;
const kTarget = kFigures.rating_target;
const kTargetRadius = Math.max(...kTarget.rings.map((ring) => ring.outer));
export const kTargetArea = [  // the rating rings, colour 13
  kTarget.centre.x - kTargetRadius, kTarget.centre.y - kTargetRadius,
  kTarget.centre.x + kTargetRadius, kTarget.centre.y + kTargetRadius];
export const kOutermostFill = kTarget.rings.at(-1).paint;  // where ring 5 is filled
export const kQuitBox = asBox(kFigures.quit_button.box);
export const kQuit = centreOf(kQuitBox);
export const kOkBox = asBox(kFigures.ok_button.box);
export const kOk = centreOf(kOkBox);
// kMarkers[k] is marker k, kMarkerHitBoxes[k] its (open) hit box.
export const kMarkers = [null];
export const kMarkerHitBoxes = [null];
for (const marker of kFigures.markers.rows) {
  kMarkers[marker.edge] = [marker.x, marker.y];
  kMarkerHitBoxes[marker.edge] = asBox(marker.hit_box);
}
export const kMarkerRadius = kFigures.markers.radius;
export const kHiddenEdges = new Set(
  kFigures.edges.filter((edge) => edge.hidden).map((edge) => edge.number));
const kCells = [null];
for (const rule of kFigures.pick_rules) {
  if (rule.effect === 'pick') kCells[rule.net] = asBox(rule.bounds);
}
// Net 1's thumbnail: the inside of its base square.
const kFirstBase = asBox(kFigures.thumbnails.rows[0].base_fill);

// The centre of net n's cell in the selection grid.
export function netCell(net) {
  return centreOf(kCells[net]);
}

// Points on the grid lines: the top line above cell 1, the left line beside
// cell 7.
export const kGridPoints = [[netCell(1)[0], kCells[1][1]], [kCells[7][0], netCell(7)[1]]];

// The accepted cut patterns of each net, from the program's answer data.
export function readAnswers() {
  const answers = [];
  for (const row of kFigures.answers) answers[row.net] = row.patterns;
  return answers;
}

// `promise`, or a failure naming `what` once `ms` milliseconds have passed:
// a call that has no deadline of its own gets one, so that a test that
// hangs says where.
export function withDeadline(promise, ms, what) {
  let timer;
  const limit = new Promise((_, reject) => {
    timer = setTimeout(() => reject(new Error(`${what}: no answer after ${ms / 1000} s`)), ms);
  });
  return Promise.race([promise, limit]).finally(() => clearTimeout(timer));
}

// The sixteen palette colours as [r, g, b], from the program's palette.
export function readPalette() {
  return kFigures.palette;
}

// WebGL through the software renderer (SwiftShader), which Debian's
// Chromium offers only when asked.
const kLaunchArgs = ['--headless', '--disable-gpu', '--no-first-run',
                     '--disable-background-networking', '--disable-component-update',
                     '--disable-sync', '--use-angle=swiftshader', '--enable-unsafe-swiftshader'];

// How the canvas must say the page is shown in a browser started with or
// without WebGL (data-shown-by).
export const shownBy = (webgl) => (webgl ? 'webgl' : '2d');

// A headless Chromium and a web server for the folder `root` (web/dist
// unless told; null: no server), sending `serving.headers` with each
// file; with `webgl` false, a Chromium without
// WebGL, where the page draws on a 2D canvas; with `compositing` true, one
// that composites the page on its (software) graphics processor, as a
// browser on a machine with one does, instead of reading WebGL back.
export async function startBrowser(root = kDist,
                                   { webgl = true, compositing = false, ...serving } = {}) {
  const server = root === null ? null : await serve(root, serving);
  let args = compositing ? kLaunchArgs.filter((a) => a !== '--disable-gpu') : kLaunchArgs;
  if (!webgl) args = [...args, '--disable-webgl'];
  const browser = await chromium.launch({ executablePath: kChromium, args });
  return {
    browser,
    server,
    origin: server?.origin,
    async close() {
      await withDeadline(browser.close(), 30000, 'closing the browser');
      await server?.close();
    },
  };
}

// Chromium with a profile of its own in `profile` (a folder), as a browser
// someone uses: such a browser, unlike a private one, can install the app.
export async function startProfile(profile, root = kDist, serving = {}) {
  const server = await serve(root, serving);
  const context = await chromium.launchPersistentContext(profile, {
    executablePath: kChromium, args: kLaunchArgs, viewport: { width: 1280, height: 1000 },
  });
  return {
    context,
    server,
    origin: server.origin,
    async close() {
      await withDeadline(context.close(), 30000, 'closing the browser');
      await server.close();
    },
  };
}

// Writes a screenshot of `page` to CUBENETS_WEB_SCREENSHOTS/name.png, when
// that folder is given, for people to look at.
export async function saveScreenshot(page, name) {
  const folder = process.env.CUBENETS_WEB_SCREENSHOTS;
  if (!folder) return;
  fs.mkdirSync(folder, { recursive: true });
  await page.screenshot({ path: path.join(folder, `${name}.png`) });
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
    '--disable-sync', '--use-angle=swiftshader', '--enable-unsafe-swiftshader',
    '--remote-debugging-port=0', '--window-size=1280,1000',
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
        const client = await withDeadline(browser.newBrowserCDPSession(), 10000,
                                          'a session with chromium');
        await withDeadline(client.send('Browser.close'), 10000, 'closing chromium');
        await withDeadline(ended, 10000, 'chromium to end after Browser.close');
      } catch {
        chromiumProcess.kill('SIGKILL');
        await withDeadline(ended, 10000, 'chromium to end after SIGKILL');
      }
      fs.rmSync(profile, { recursive: true, force: true, maxRetries: 10 });
      await server.close();
    },
  };
}

function installProbe({ palette, flashArea, flashColour, targetArea, gridPoint, gridColour }) {
  const byRgb = new Map(palette.map(([r, g, b], i) => [(r << 16) | (g << 8) | b, i]));
  const indexAt = (data, offset) =>
    byRgb.get((data[offset] << 16) | (data[offset + 1] << 8) | data[offset + 2]) ?? -1;
  const canvas = () => document.getElementById('page');
  const placement = () =>
    (canvas().dataset.placement ?? '0 0 640 480').split(' ').map(Number);
  // The canvas pixel showing the centre of page pixel (x, y); exact where
  // the page is drawn at a whole scale.
  const pixelOf = ([px, py, pw, ph], x, y) =>
    [px + Math.floor((x + 0.5) * pw / 640), py + Math.floor((y + 0.5) * ph / 480)];
  // Page pixels of `area` with the colour, in canvas pixels `data` of
  // `width` whose top-left corner is canvas pixel (ox, oy).
  const countIn = (data, width, colour, [x0, y0, x1, y1], place, ox = 0, oy = 0) => {
    let n = 0;
    for (let y = y0; y <= y1; ++y) {
      for (let x = x0; x <= x1; ++x) {
        const [cx, cy] = pixelOf(place, x, y);
        if (indexAt(data, 4 * ((cy - oy) * width + (cx - ox))) === colour) ++n;
      }
    }
    return n;
  };
  // The same count over RGBA pixels read as words, fast enough not to slow
  // down the program's presents it runs in (a throttled processor too).
  const words = palette.map(([r, g, b]) => (0xff000000 | (b << 16) | (g << 8) | r) >>> 0);
  const countWords = (pixels, width, colour, [x0, y0, x1, y1], place) => {
    const word = words[colour];
    const columns = [];
    for (let x = x0; x <= x1; ++x) columns.push(pixelOf(place, x, 0)[0]);
    let n = 0;
    for (let y = y0; y <= y1; ++y) {
      const row = pixelOf(place, 0, y)[1] * width;
      for (const cx of columns) if (pixels[row + cx] === word) ++n;
    }
    return n;
  };
  // Every frame the program puts on the canvas: when it was there, what it
  // shows, and the rectangle put (canvas pixels). Every release, when the
  // page saw it.
  const probe = { frames: [], releases: [], timers: 0, messages: 0, gl: null };
  // Through WebGL the page goes up as colour indices (page_gl.js, rows of
  // 640): the frames are summed up from the indices uploaded, and the
  // drawing buffer is kept, so that the probe reads the canvas as shown.
  const uploaded = new Uint8Array(640 * 480);
  let uploadedRect = null;
  const getContext = HTMLCanvasElement.prototype.getContext;
  HTMLCanvasElement.prototype.getContext = function (type, attributes, ...rest) {
    const webgl = type === 'webgl2' || type === 'webgl';
    const context = getContext.call(
      this, type, webgl ? { ...attributes, preserveDrawingBuffer: true } : attributes, ...rest);
    if (webgl && context && this.id === 'page') probe.gl = context;
    return context;
  };
  const countIndices = (colour, [x0, y0, x1, y1]) => {
    let n = 0;
    for (let y = y0; y <= y1; ++y) {
      for (let x = x0; x <= x1; ++x) if ((uploaded[y * 640 + x] & 15) === colour) ++n;
    }
    return n;
  };
  const gl2 = window.WebGL2RenderingContext?.prototype;
  if (gl2) {
    const upload = gl2.texSubImage2D;
    gl2.texSubImage2D = function (target, level, x, y, w, h, format, type, source, offset) {
      for (let r = 0; r < h; ++r) {
        uploaded.set(source.subarray(offset + r * 640, offset + r * 640 + w), (y + r) * 640 + x);
      }
      const [ux, uy, uw, uh] = [x, y, w, h];
      uploadedRect = uploadedRect ? [
        Math.min(uploadedRect[0], ux), Math.min(uploadedRect[1], uy),
        Math.max(uploadedRect[0] + uploadedRect[2], ux + uw) - Math.min(uploadedRect[0], ux),
        Math.max(uploadedRect[1] + uploadedRect[3], uy + uh) - Math.min(uploadedRect[1], uy),
      ] : [ux, uy, uw, uh];
      return upload.apply(this, arguments);
    };
    const draw = gl2.drawArrays;
    gl2.drawArrays = function (...args) {
      const result = draw.apply(this, args);
      if (this !== probe.gl) return result;
      const [px, py, pw, ph] = placement();
      const r = uploadedRect ?? [0, 0, 0, 0];
      uploadedRect = null;
      const left = px + Math.floor(r[0] * pw / 640);
      const top = py + Math.floor(r[1] * ph / 480);
      probe.frames.push({
        t: performance.now(),
        flash: countIndices(flashColour, flashArea),
        rings: countIndices(13, targetArea),
        grid: (uploaded[gridPoint[1] * 640 + gridPoint[0]] & 15) === gridColour,
        // The canvas pixels the upload changed.
        rect: [left, top, px + Math.ceil((r[0] + r[2]) * pw / 640) - left,
               py + Math.ceil((r[1] + r[3]) * ph / 480) - top],
      });
      return result;
    };
  }
  const put = CanvasRenderingContext2D.prototype.putImageData;
  CanvasRenderingContext2D.prototype.putImageData = function (image, ...rest) {
    // The image is the whole canvas; rest may name the part put.
    const result = put.call(this, image, ...rest);
    const t = performance.now();
    const data = image.data;
    const pixels = new Uint32Array(data.buffer, data.byteOffset, data.length >> 2);
    const place = placement();
    const [gx, gy] = pixelOf(place, gridPoint[0], gridPoint[1]);
    probe.frames.push({
      t,
      flash: countWords(pixels, image.width, flashColour, flashArea, place),
      rings: countWords(pixels, image.width, 13, targetArea, place),
      grid: pixels[gy * image.width + gx] === words[gridColour],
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
  // RGBA bytes of the canvas rectangle (x, y, width, height) as shown, row
  // by row from the top, whichever way it is drawn.
  probe.read = (x, y, width, height) => {
    const gl = probe.gl;
    if (!gl) return canvas().getContext('2d').getImageData(x, y, width, height).data;
    const flipped = new Uint8Array(width * height * 4);
    gl.readPixels(x, gl.drawingBufferHeight - y - height, width, height, gl.RGBA,
                  gl.UNSIGNED_BYTE, flipped);
    const rows = new Uint8ClampedArray(flipped.length);
    for (let r = 0; r < height; ++r) {
      rows.set(flipped.subarray((height - 1 - r) * width * 4, (height - r) * width * 4),
               r * width * 4);
    }
    return rows;
  };
  probe.at = (x, y) => {
    const [cx, cy] = pixelOf(placement(), x, y);
    return indexAt(probe.read(cx, cy, 1, 1), 0);
  };
  // Every page pixel's colour index, row by row, from one read of the canvas.
  probe.indices = () => {
    const c = canvas();
    const image = { data: probe.read(0, 0, c.width, c.height), width: c.width };
    const place = placement();
    const out = [];
    for (let y = 0; y < 480; ++y) {
      for (let x = 0; x < 640; ++x) {
        const [cx, cy] = pixelOf(place, x, y);
        out.push(indexAt(image.data, 4 * (cy * image.width + cx)));
      }
    }
    return out;
  };
  probe.count = (colour, area) => {
    const place = placement();
    const [left, top] = pixelOf(place, area[0], area[1]);
    const [right, bottom] = pixelOf(place, area[2], area[3]);
    const width = right - left + 1;
    return countIn(probe.read(left, top, width, bottom - top + 1), width, colour, area, place,
                   left, top);
  };
  window.__probe = probe;
}

// Opens the game in a new browser context; `options` are Playwright's
// context options (viewport, deviceScaleFactor, hasTouch, …), `address`
// what follows the page's address ('?scale=crisp'), and `url` the page
// (the session's server unless told). In a tabbed browser, in a new tab of
// its window.
export async function openGame(session, { address = '', ...options } = {},
                               url = session.origin + '/' + address) {
  const context = session.tabbed ? session.browser.contexts()[0]
    : await session.browser.newContext({
      viewport: { width: 1280, height: 1000 },
      ...options,
    });
  return openGameIn(context, await context.newPage(), url, session);
}

// Opens the game at `url` in `page` of `context`, with the probe installed;
// `session` is the browser it runs in, when one of ours.
export async function openGameIn(context, page, url, session = {}) {
  const game = new GamePage(context, page, session);
  page.on('console', (message) => {
    if (message.type() === 'error') game.errors.push(message.text());
  });
  page.on('pageerror', (error) => game.errors.push(error.message));
  page.on('request', (request) => game.requests.push(request.url()));
  await page.addInitScript(installProbe, {
    palette: readPalette(), flashArea: kFlashArea, flashColour: kFlashColour,
    targetArea: kTargetArea,
    gridPoint: kGridPoints[0], gridColour: kFigures.selection_grid.colour,
  });
  await page.goto(url);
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
  // processes, by process id.
  rendererSeconds() {
    return processSeconds(this.session.browser, 'renderer');
  }

  // The page's main thread: seconds spent in tasks since it started.
  async taskSeconds() {
    const client = await this.cdp();
    await client.send('Performance.enable');
    const { metrics } = await client.send('Performance.getMetrics');
    return metrics.find((m) => m.name === 'TaskDuration').value;
  }

  // A call into the page, which answers once the program lets the browser
  // in: a program that never yields fails here, naming what was asked.
  ask(what, fn, arg) {
    return withDeadline(this.page.evaluate(fn, arg), 30000, `the page: ${what}`);
  }

  at(x, y) {
    return this.ask(`the colour at (${x}, ${y})`, ([x, y]) => window.__probe.at(x, y), [x, y]);
  }

  // Every page pixel as the canvas shows it, as its colour index, row by row.
  canvasIndices() {
    return this.ask('the canvas', () => window.__probe.indices());
  }

  count(colour, area) {
    return this.ask(`pixels of colour ${colour}`, ([c, a]) => window.__probe.count(c, a),
                    [colour, area]);
  }

  frames() {
    return this.ask('the frames', () => window.__probe.frames);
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
    const colours = {
      grid: kFigures.selection_grid.colour,
      base: kFigures.thumbnails.base_colour,
      prompt: kFigures.selection_grid.prompt_colour,
    };
    return this.until('the selection screen', ([target, grid, base, colour]) => {
      const p = window.__probe;
      return grid.every(([x, y]) => p.at(x, y) === colour.grid) &&
          p.at(...base) === colour.base &&
          p.count(colour.prompt, [490, 310, 620, 360]) > 50 && p.count(13, target) === 0;
    }, [kTargetArea, kGridPoints, centreOf(kFirstBase), colours], timeout);
  }

  // The puzzle: the OK button and every marker drawn.
  untilPuzzle(timeout) {
    return this.until('the puzzle with its markers', ([markers, radius, ok, grid]) => {
      const p = window.__probe;
      return p.count(13, ok) > 300 && p.at(...grid) !== 9 &&
          markers.slice(1).every(([x, y]) => p.at(x + radius, y) === 13);
    }, [kMarkers, kMarkerRadius, inset(kOkBox, 1), kGridPoints[0]], timeout);
  }

  untilRings(timeout) {
    return this.until('the rating rings',
                      ([area]) => window.__probe.count(13, area) > 10000,
                      [kTargetArea], timeout);
  }

  // The page's placement on the canvas, in canvas pixels, and the canvas.
  layout() {
    return this.page.evaluate(() => {
      const canvas = document.getElementById('page');
      return {
        placement: (canvas.dataset.placement ?? '0 0 640 480').split(' ').map(Number),
        width: canvas.width,
        height: canvas.height,
        rect: canvas.getBoundingClientRect().toJSON(),
      };
    });
  }

  // The CSS point at the centre of the canvas pixel showing the centre of
  // page pixel (x, y).
  async pagePoint(x, y) {
    const { placement: [px, py, pw, ph], width, height, rect } = await this.layout();
    const cx = px + Math.floor((x + 0.5) * pw / 640) + 0.5;
    const cy = py + Math.floor((y + 0.5) * ph / 480) + 0.5;
    return [rect.left + cx * rect.width / width, rect.top + cy * rect.height / height];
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
// 640 × 480 colour indices; `options` are the program's (--aids, --fold-quiz, …).
export function replayPage(lines, options = []) {
  if (!kReplay) {
    throw new Error('CUBENETS_REPLAY names no replay tool (cubenets-replay)');
  }
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'cubenets-replay-'));
  try {
    const script = path.join(folder, 'script.txt');
    fs.writeFileSync(script, [...lines, 'page page.pgm', ''].join('\n'));
    execFileSync(kReplay, [...options, script], {
      cwd: folder, stdio: ['ignore', 'ignore', 'pipe'], timeout: 60000,
    });
    const pgm = fs.readFileSync(path.join(folder, 'page.pgm'));
    return [...pgm.subarray(pgm.length - 640 * 480)];
  } finally {
    fs.rmSync(folder, { recursive: true, force: true });
  }
}

// Processor seconds used so far by each of the browser's processes of
// `type` ('renderer', 'GPU'), every thread, from the kernel's own account
// (/proc/PID/task/TID/schedstat), by process id.
export async function processSeconds(browser, type) {
  const client = await browser.newBrowserCDPSession();
  const { processInfo } = await client.send('SystemInfo.getProcessInfo');
  await client.detach();
  const seconds = new Map();
  for (const { type: t, id } of processInfo) {
    if (t !== type) continue;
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

// Records every text the page's live regions take, in order, as
// [urgency, text] in window.__said. An init script (addInitScript): it runs
// in the page, so it refers to nothing outside itself.
export function recordLiveRegions() {
  window.__said = [];
  document.addEventListener('DOMContentLoaded', () => {
    for (const id of ['said', 'alert']) {
      const region = document.getElementById(id);
      if (!region) continue;
      new MutationObserver(() => {
        const text = region.textContent.trim();
        if (text) window.__said.push([id === 'alert' ? 'assertive' : 'polite', text]);
      }).observe(region, { childList: true, characterData: true, subtree: true });
    }
  });
}

// What the live regions of a page recorded by recordLiveRegions have said.
export const liveRegionsSaid = (game) => game.page.evaluate(() => window.__said);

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
