// The hosted app as a school's server gives it: under a strict content
// security policy, installed with the options it was opened with, and
// fetched once on a first visit.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { after, before, describe, it } from 'node:test';

import { PNG } from 'pngjs';

import {
  kDist, netCell, openGame, openGameIn, replayPage, startBrowser, startProfile, withDeadline,
} from './support/game_page.mjs';

const kReload = 'うごきませんでした。ページを読みこみなおしてください。';
// The policy the documents recommend, with the clock's worker allowed; the
// same without it (the program then waits on the page's own timers); and
// the strictest, which refuses to compile WebAssembly.
const kRecommended = "default-src 'self'; script-src 'self' 'wasm-unsafe-eval'; worker-src 'self' blob:";
const kWithoutWorker = "default-src 'self'; script-src 'self' 'wasm-unsafe-eval'";
const kStrictest = "default-src 'self'";

// Every refusal of the policy the page meets, from its start.
function recordViolations() {
  window.__violations = [];
  document.addEventListener('securitypolicyviolation', (event) => {
    window.__violations.push(`${event.effectiveDirective} ${event.blockedURI}`);
  });
}

describe('the hosted page under a strict content security policy', () => {
  it('has no script, style or handler inline', () => {
    const page = fs.readFileSync(path.join(kDist, 'index.html'), 'utf8');
    assert.doesNotMatch(page, /<script(?![^>]*\bsrc=)[^>]*>/, 'an inline script');
    assert.doesNotMatch(page, /<style\b/, 'an inline style sheet');
    assert.doesNotMatch(page, /<[^>]+\sstyle=/, 'a style attribute');
    assert.doesNotMatch(page, /<[^>]+\son[a-z]+=/, 'an event handler attribute');
  });

  for (const [policy, refused] of [[kRecommended, []], [kWithoutWorker, ['worker-src blob']]]) {
    it(`plays under ${policy}`, async () => {
      const session = await startBrowser(kDist, { headers: { 'content-security-policy': policy } });
      try {
        const context = await session.browser.newContext({ viewport: { width: 1280, height: 1000 } });
        await context.addInitScript(recordViolations);
        const game = await openGameIn(context, await context.newPage(), session.origin + '/');
        await game.untilSelection();
        await game.click(...netCell(3));
        await game.untilPuzzle();
        assert.deepEqual(await game.page.evaluate(() => window.__violations), refused);
        assert.deepEqual(game.errors.filter((error) => !/Content Security Policy/.test(error)), []);
      } finally {
        await session.close();
      }
    });
  }

  it(`shows the notice in Japanese under ${kStrictest}, not a black page`, async () => {
    const session = await startBrowser(kDist, { headers: { 'content-security-policy': kStrictest } });
    try {
      const context = await session.browser.newContext({ viewport: { width: 1000, height: 600 } });
      await context.addInitScript(recordViolations);
      const page = await context.newPage();
      await page.goto(session.origin + '/');
      await withDeadline(page.waitForSelector('#fault:not([hidden])', { timeout: 15000 }),
                         20000, 'the notice');
      assert.equal(await page.locator('#fault-advice').textContent(), kReload);
      assert.match(await page.locator('#fault-reason').textContent(), /^エラー: CompileError: /);
      assert.equal(await page.locator('#page').isHidden(), true);
      // Only the program's compiling was refused: the page's own scripts and
      // style all ran.
      assert.deepEqual(await page.evaluate(() => window.__violations), ['script-src wasm-eval']);
      assert.equal(await page.evaluate(
        () => getComputedStyle(document.getElementById('fault')).display), 'flex');
    } finally {
      await session.close();
    }
  });
});

describe('installed as opened', () => {
  let session;
  before(async () => { session = await startBrowser(); });
  after(async () => { await session.close(); });

  // The manifest the page links for its address, and its start address's
  // options.
  const linkedManifest = (page) => page.evaluate(async () => {
    const href = document.querySelector('link[rel="manifest"]').href;
    const manifest = await (await fetch(href)).json();
    return { file: new URL(href).pathname, manifest,
             start: new URL(manifest.start_url, href).search };
  });

  // Addresses and the options the installed app starts with.
  const kCases = [
    ['', '', '/manifest.webmanifest'],
    ['?aids=1', '?aids=1', '/manifest-aids.webmanifest'],
    ['?kana=1&aids=1', '?aids=1&kana=1', '/manifest-aids-kana.webmanifest'],
    ['?scan=1', '?scan=1', '/manifest-scan.webmanifest'],
    // Any number of seconds installs as the usual step.
    ['?scan=2.5', '?scan=1', '/manifest-scan.webmanifest'],
    ['?lang=en', '?lang=en', '/manifest-en.webmanifest'],
    // English has no kana column.
    ['?lang=en&kana=1&scan=1', '?lang=en&scan=1', '/manifest-en-scan.webmanifest'],
    ['?reduced-motion=1&lang=pseudo&aids=1', '?lang=pseudo&aids=1&reduced-motion=1',
     '/manifest-pseudo-aids-reduced-motion.webmanifest'],
    // A language the build has not is the Japanese; a value other than 1 no option.
    ['?lang=xx&aids=1&kana=0', '?aids=1', '/manifest-aids.webmanifest'],
    ['?lang=ja&kana=1', '?kana=1', '/manifest-kana.webmanifest'],
  ];

  it('links a manifest whose start address carries the options of the page\'s', async () => {
    const context = await session.browser.newContext();
    try {
      const page = await context.newPage();
      for (const [address, start, file] of kCases) {
        await page.goto(session.origin + '/' + address);
        const linked = await linkedManifest(page);
        assert.equal(linked.file, file, address);
        assert.equal(linked.start, start, address);
        assert.equal(linked.manifest.id, linked.manifest.start_url, address);
      }
    } finally {
      await context.close();
    }
  });

  it('opened at the start address of ?aids=1&kana=1, runs with them', async () => {
    const game = await openGame(session, { address: '?aids=1&kana=1' });
    let opened;
    try {
      const cdp = await game.page.context().newCDPSession(game.page);
      await game.untilSelection();
      const { url, errors, data } = await cdp.send('Page.getAppManifest');
      assert.deepEqual(errors, []);
      const start = new URL(JSON.parse(data).start_url, url);
      assert.equal(start.searchParams.get('aids'), '1');
      assert.equal(start.searchParams.get('kana'), '1');
      opened = await openGame(session, {}, start.href);
      await opened.untilSelection();
      await opened.click(...netCell(3));
      await opened.untilPuzzle();
      const shown = Uint8Array.from(await opened.canvasIndices());
      const withOptions = Uint8Array.from(replayPage([`click ${netCell(3).join(' ')}`],
                                                     ['--aids', '--kana']));
      const plain = Uint8Array.from(replayPage([`click ${netCell(3).join(' ')}`]));
      assert.notDeepEqual(withOptions, plain, 'the options show nothing to tell them by');
      const wrong = shown.findIndex((index, i) => index !== withOptions[i]);
      assert.equal(wrong, -1, wrong < 0 ? '' : `page pixel (${wrong % 640}, ` +
                   `${Math.floor(wrong / 640)}) shows ${shown[wrong]}, the program with ` +
                   `--aids --kana drew ${withOptions[wrong]}`);
      assert.equal(await opened.page.evaluate(
        () => document.getElementById('page').getAttribute('aria-label')), 'No.3 の もんだい');
    } finally {
      await opened?.close();
      await game.close();
    }
  });

  it('has a maskable icon with the cube inside the safe zone', async () => {
    const manifest = JSON.parse(fs.readFileSync(path.join(kDist, 'manifest.webmanifest')));
    const maskable = manifest.icons.filter((icon) => icon.purpose === 'maskable');
    assert.equal(maskable.length, 1);
    const png = PNG.sync.read(fs.readFileSync(path.join(kDist, maskable[0].src)));
    assert.equal(`${png.width}x${png.height}`, maskable[0].sizes);
    // The safe zone: the circle of 40 % of the width around the middle.
    const radius = 0.4 * png.width;
    let inside = 0;
    for (let y = 0; y < png.height; ++y) {
      for (let x = 0; x < png.width; ++x) {
        const i = 4 * (y * png.width + x);
        if (png.data[i] === 0 && png.data[i + 1] === 0 && png.data[i + 2] === 0) continue;
        const dx = x + 0.5 - png.width / 2;
        const dy = y + 0.5 - png.height / 2;
        assert.ok(Math.hypot(dx, dy) <= radius, `pixel (${x}, ${y}) is outside the safe zone`);
        ++inside;
      }
    }
    assert.ok(inside > png.width * png.height / 20, `only ${inside} pixels of the cube`);
  });
});

describe('the first visit', () => {
  it('fetches each file once, compressed, what the offline copy adds after the first frame', async () => {
    const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'cubenets-profile-'));
    const session = await startProfile(profile);
    try {
      const page = await session.context.newPage();
      // Over a slow line, so that what comes before the first frame and
      // what after is told apart.
      const cdp = await session.context.newCDPSession(page);
      await cdp.send('Network.enable');
      await cdp.send('Network.emulateNetworkConditions', {
        offline: false, latency: 100, downloadThroughput: 2e6 / 8, uploadThroughput: 2e6 / 8,
      });
      // Opened with options, as a class is given the address: the page is
      // still fetched once.
      const game = await openGameIn(session.context, page, session.origin + '/?aids=1&kana=1');
      await game.untilSelection(30000);
      await withDeadline(page.evaluate(() => navigator.serviceWorker.ready), 30000,
                         'the offline worker to be ready');
      const firstFrame = await page.evaluate(
        () => performance.timeOrigin + window.__probe.frames[0].t);
      const worker = fs.readFileSync(path.join(kDist, 'sw.js'), 'utf8');
      const kept = JSON.parse(/const kFiles = (\[.*\]);/.exec(worker)[1])
        .map((name) => (name === './' ? '/' : `/${name}`));
      // Each file crossed once at most (the worker's second look at a file
      // the page has is answered "not modified"), in its smallest form.
      for (const [file, count] of countBy(session.server.log.filter((r) => r.status === 200)
        .map((r) => r.path))) {
        assert.equal(count, 1, `${file} crossed ${count} times`);
      }
      const form = (file) => {
        const name = path.join(kDist, file === '/' ? 'index.html' : file.slice(1));
        return fs.existsSync(name + '.br') ? name + '.br' : name;
      };
      for (const file of kept) {
        assert.equal(session.server.sent.get(file), fs.statSync(form(file)).size, file);
      }
      const total = [...session.server.sent.values()].reduce((a, b) => a + b, 0);
      const keptSize = kept.reduce((sum, file) => sum + fs.statSync(form(file)).size, 0);
      assert.ok(total <= 1.1 * keptSize, `${total} bytes crossed for ${keptSize} kept`);
      // What only the offline copy wants came once the first frame was shown.
      for (const file of ['/worksheets.pdf', '/cubenets.html', '/icon-512.png']) {
        const request = session.server.log.find((r) => r.path === file);
        assert.ok(request, `${file} was not fetched`);
        assert.ok(request.at >= firstFrame, `${file} was fetched before the first frame`);
      }
      assert.deepEqual(game.errors, []);
    } finally {
      await session.close();
      fs.rmSync(profile, { recursive: true, force: true });
    }
  });
});

function countBy(values) {
  const counts = new Map();
  for (const value of values) counts.set(value, (counts.get(value) ?? 0) + 1);
  return counts;
}
