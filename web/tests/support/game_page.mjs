// The game in a headless Chromium page, read and played in page pixels.
//
// Every page gets a probe before the program starts: the palette index of
// any canvas pixel, and a summary of every frame the program puts on the
// canvas (when, the "違います" pixels, the ring pixels, the grid), plus
// counts of the timers and messages the page schedules.
import fs from 'node:fs';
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
export const kFlashArea = [0, 250, 191, 297];  // "違います", colour 5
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
const kGridPoints = [[netCell(1)[0], kCells[1][1]], [kCells[7][0], netCell(7)[1]]];

// The accepted cut patterns of each net, from the program's answer data.
export function readAnswers() {
  const answers = [];
  for (const row of kFigures.answers) answers[row.net] = row.patterns;
  return answers;
}

// The sixteen palette colours as [r, g, b], from the program's palette.
export function readPalette() {
  return kFigures.palette;
}

const kLaunchArgs = ['--headless', '--disable-gpu', '--no-first-run',
                     '--disable-background-networking', '--disable-component-update',
                     '--disable-sync'];

// A headless Chromium and a web server for the folder `root` (web/dist
// unless told; null: no server).
export async function startBrowser(root = kDist) {
  const server = root === null ? null : await serve(root);
  const browser = await chromium.launch({ executablePath: kChromium, args: kLaunchArgs });
  return {
    browser,
    server,
    origin: server?.origin,
    async close() {
      await browser.close();
      await server?.close();
    },
  };
}

// Chromium with a profile of its own in `profile` (a folder), as a browser
// someone uses: such a browser, unlike a private one, can install the app.
export async function startProfile(profile, root = kDist) {
  const server = await serve(root);
  const context = await chromium.launchPersistentContext(profile, {
    executablePath: kChromium, args: kLaunchArgs, viewport: { width: 1280, height: 1000 },
  });
  return {
    context,
    server,
    origin: server.origin,
    async close() {
      await context.close();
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

function installProbe({ palette, flashArea, targetArea, gridPoint }) {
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
  const probe = { frames: [], timers: 0, messages: 0, presents: [] };
  const put = CanvasRenderingContext2D.prototype.putImageData;
  CanvasRenderingContext2D.prototype.putImageData = function (image, ...rest) {
    // The image is the whole canvas; rest may name the part put.
    const data = image.data;
    const place = placement();
    const [gx, gy] = pixelOf(place, gridPoint[0], gridPoint[1]);
    probe.frames.push({
      t: performance.now(),
      flash: countIn(data, image.width, 5, flashArea, place),
      rings: countIn(data, image.width, 13, targetArea, place),
      grid: indexAt(data, 4 * (gy * image.width + gx)) === 9,
    });
    probe.presents.push(rest.length >= 6 ? rest.slice(2, 6) : [0, 0, image.width, image.height]);
    return put.call(this, image, ...rest);
  };
  const setTimeoutOriginal = window.setTimeout;
  window.setTimeout = function (...args) {
    ++probe.timers;
    return setTimeoutOriginal.apply(this, args);
  };
  const post = MessagePort.prototype.postMessage;
  MessagePort.prototype.postMessage = function (...args) {
    ++probe.messages;
    return post.apply(this, args);
  };
  const context = () => canvas().getContext('2d');
  probe.at = (x, y) => {
    const [cx, cy] = pixelOf(placement(), x, y);
    return indexAt(context().getImageData(cx, cy, 1, 1).data, 0);
  };
  probe.count = (colour, area) => {
    const c = canvas();
    const image = context().getImageData(0, 0, c.width, c.height);
    return countIn(image.data, image.width, colour, area, placement());
  };
  window.__probe = probe;
}

// Opens the game in a new browser context; `options` are Playwright's
// context options (viewport, deviceScaleFactor, hasTouch, …), `address`
// what follows the page's address ('?scale=crisp'), and `url` the page
// (the session's server unless told).
export async function openGame(session, { address = '', ...options } = {},
                               url = session.origin + '/' + address) {
  const context = await session.browser.newContext({
    viewport: { width: 1280, height: 1000 },
    ...options,
  });
  return openGameIn(context, await context.newPage(), url);
}

// Opens the game at `url` in `page` of `context`, with the probe installed.
export async function openGameIn(context, page, url) {
  const game = new GamePage(context, page);
  page.on('console', (message) => {
    if (message.type() === 'error') game.errors.push(message.text());
  });
  page.on('pageerror', (error) => game.errors.push(error.message));
  page.on('request', (request) => game.requests.push(request.url()));
  await page.addInitScript(installProbe, {
    palette: readPalette(), flashArea: kFlashArea, targetArea: kTargetArea,
    gridPoint: kGridPoints[0],
  });
  await page.goto(url);
  return game;
}

export class GamePage {
  constructor(context, page) {
    this.context = context;
    this.page = page;
    this.errors = [];
    this.requests = [];
  }

  close() {
    return this.context.close();
  }

  at(x, y) {
    return this.page.evaluate(([x, y]) => window.__probe.at(x, y), [x, y]);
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
    return this.until('the selection screen', ([target, grid, base]) => {
      const p = window.__probe;
      return grid.every(([x, y]) => p.at(x, y) === 9) && p.at(...base) === 3 &&
          p.count(11, [490, 310, 620, 360]) > 50 && p.count(13, target) === 0;
    }, [kTargetArea, kGridPoints, centreOf(kFirstBase)], timeout);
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

export function edgeColour(edge, cut) {
  return (cut ? 11 : 7) - (kHiddenEdges.has(edge) ? 1 : 0);
}

// The edges a cut pattern cuts.
export function cutEdges(pattern) {
  return [...pattern].flatMap((flag, i) => (flag === '1' ? [i + 1] : []));
}
