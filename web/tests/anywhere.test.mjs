// The page wherever it is opened: the single file from a disk, the app
// installed and offline, and the notice when the program cannot start.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import crypto from 'node:crypto';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { after, before, describe, it } from 'node:test';
import { pathToFileURL } from 'node:url';

import { PNG } from 'pngjs';

import {
  cutEdges, kDist, kOk, kQuit, kSourceDir, netCell, openGame, openGameIn, readAnswers,
  saveScreenshot, startBrowser, startProfile, withDeadline,
} from './support/game_page.mjs';

const answers = readAnswers();
const kAppFiles = ['index.html', 'app.js', 'app.wasm', 'manifest.webmanifest',
                   'icon-192.png', 'icon-512.png'];
// What the page links besides: the end screen's worksheets and record card,
// and the single file, which the offline app keeps too.
const kLinkedFiles = ['worksheets.pdf', 'cubenets.html', 'record.html'];
// The class record page's own files (the end screen links the page), kept
// offline beside the app.
const kRecordFiles = ['record.js', 'record.css'];
// The files of a build that assemble.mjs reads from its build folder.
const kBuildFiles = ['app.js', 'app.wasm', 'worksheets.pdf', 'texts.json'];

function tempFolder(name) {
  return fs.mkdtempSync(path.join(os.tmpdir(), `cubenets-${name}-`));
}

// A copy of the hosted app, to change or to serve alone.
function copyApp(folder) {
  fs.mkdirSync(folder, { recursive: true });
  for (const name of [...kAppFiles, ...kLinkedFiles, ...kRecordFiles, 'sw.js']) {
    fs.copyFileSync(path.join(kDist, name), path.join(folder, name));
  }
  return folder;
}

function buildVersion(folder) {
  const worker = fs.readFileSync(path.join(folder, 'sw.js'), 'utf8');
  const found = /const kVersion = '([0-9a-f]{16})';/.exec(worker);
  assert.ok(found, `no build version in ${folder}/sw.js`);
  return found[1];
}

// Waits until the offline worker is ready (its cache filled) and controls
// the page.
async function untilControlled(page) {
  await withDeadline(page.evaluate(() => navigator.serviceWorker.ready), 30000,
                     'the offline worker to be ready');
  await withDeadline(
    page.waitForFunction(() => navigator.serviceWorker.controller !== null, null,
                         { timeout: 30000 }),
    35000, 'the offline worker to control the page');
}

// The address of every file the page names in its elements (the end
// screen's link among them) and in its manifest, with the single file, as
// the page sees them.
function pageLinks(page) {
  return withDeadline(page.evaluate(async () => {
    const links = new Set();
    for (const element of document.querySelectorAll('[href], [src]')) {
      links.add(element.href || element.src);
    }
    const manifest = document.querySelector('link[rel="manifest"]').href;
    const { icons, start_url: start } = await (await fetch(manifest)).json();
    for (const { src } of icons) links.add(new URL(src, manifest).href);
    links.add(new URL(start, manifest).href);
    links.add(new URL('cubenets.html', location.href).href);
    return [...links];
  }), 30000, 'the page\'s links');
}

// Fetches `url` from the page; its status (or why it failed) and the
// SHA-256 of its body.
function fetchedInPage(page, url) {
  return withDeadline(page.evaluate(async (url) => {
    try {
      const response = await fetch(url);
      const digest = await crypto.subtle.digest('SHA-256', await response.arrayBuffer());
      return {
        status: `${response.status}`,
        sha256: [...new Uint8Array(digest)].map((b) => b.toString(16).padStart(2, '0')).join(''),
      };
    } catch (error) {
      return { status: `${error}` };
    }
  }, url), 30000, `fetching ${url} in the page`);
}

const sha256Of = (file) => crypto.createHash('sha256').update(fs.readFileSync(file)).digest('hex');

// Picks `net`, cuts its first accepted answer, and waits for the rings and
// the selection screen after them.
async function playRound(game, net) {
  await game.click(...netCell(net));
  await game.untilPuzzle();
  for (const edge of cutEdges(answers[net][0])) await game.toggleEdge(edge, true);
  await game.click(...kOk);
  await game.untilRings();
  await game.untilSelection();
}

describe('the single file', () => {
  let session;
  let folder;
  before(async () => {
    session = await startBrowser(null);
    // A stick's folder with a name of its own, holding this file only.
    folder = path.join(tempFolder('stick'), '授業 資料');
    fs.mkdirSync(folder);
    fs.copyFileSync(path.join(kDist, 'cubenets.html'), path.join(folder, '展開図.html'));
  });
  after(async () => {
    await session.close();
    fs.rmSync(path.dirname(folder), { recursive: true, force: true });
  });

  it('names no other file and leaves the hosted parts out', () => {
    const text = fs.readFileSync(path.join(kDist, 'cubenets.html'), 'utf8');
    const links = [...text.matchAll(/\s(?:src|href)\s*=\s*["']?([^"'\s>]+)/gi)]
      .map((match) => match[1]);
    assert.deepEqual(links.filter((link) => !link.startsWith('data:')), []);
    assert.ok(!/rel="manifest"|serviceWorker/.test(text), 'manifest or service worker');
    const wasm = fs.readFileSync(path.join(kDist, 'app.wasm')).toString('base64');
    assert.ok(text.includes(`var cubenetsWasm = "${wasm}";`), 'the program is inline');
  });

  it('plays from file://, asking for nothing else', async () => {
    const url = pathToFileURL(path.join(folder, '展開図.html')).href;
    const game = await openGame(session, {}, url);
    try {
      await game.untilSelection();
      await saveScreenshot(game.page, 'single-file');
      await playRound(game, 8);
      // The file itself, and its own timer worker made from a string.
      for (const request of game.requests) {
        assert.ok(request === url || request.startsWith('data:') ||
                  request.startsWith('blob:null/'), `request to ${request}`);
      }
      assert.deepEqual(game.errors, []);
    } finally {
      await game.close();
    }
  });
});

describe('the installed app', () => {
  it('names a new build by its contents', () => {
    const build = tempFolder('build');
    try {
      const assemble = (out) => execFileSync(
        'node', [path.join(kSourceDir, 'web/assemble.mjs'), build, kDist, out]);
      for (const name of kBuildFiles) {
        fs.copyFileSync(path.join(kDist, name), path.join(build, name));
      }
      assemble(path.join(build, 'same'));
      assert.equal(buildVersion(path.join(build, 'same')), buildVersion(kDist));
      // Other worksheets are another build too: the offline copy keeps them.
      fs.appendFileSync(path.join(build, 'worksheets.pdf'), '\n');
      assemble(path.join(build, 'sheets'));
      assert.notEqual(buildVersion(path.join(build, 'sheets')), buildVersion(kDist));
      fs.copyFileSync(path.join(kDist, 'worksheets.pdf'), path.join(build, 'worksheets.pdf'));
      fs.appendFileSync(path.join(build, 'app.wasm'), Buffer.from([0]));
      assemble(path.join(build, 'other'));
      assert.notEqual(buildVersion(path.join(build, 'other')), buildVersion(kDist));
    } finally {
      fs.rmSync(build, { recursive: true, force: true });
    }
  });

  it('can be installed, and runs offline once it was opened', async () => {
    const profile = tempFolder('profile');
    const session = await startProfile(profile);
    try {
      const page = await session.context.newPage();
      const fromWorker = new Map();
      page.on('response', (response) => {
        fromWorker.set(new URL(response.url()).pathname, response.fromServiceWorker());
      });
      const game = await openGameIn(session.context, page, session.origin + '/');
      await game.untilSelection();
      await saveScreenshot(page, 'hosted');
      await untilControlled(page);

      const cdp = await session.context.newCDPSession(page);
      const { installabilityErrors } = await cdp.send('Page.getInstallabilityErrors');
      assert.deepEqual(installabilityErrors, []);
      const { errors, data } = await cdp.send('Page.getAppManifest');
      assert.deepEqual(errors, []);
      const manifest = JSON.parse(data);
      assert.equal(manifest.name, '立方体の展開図');
      for (const icon of manifest.icons) {
        const png = PNG.sync.read(fs.readFileSync(path.join(kDist, icon.src)));
        assert.equal(`${png.width}x${png.height}`, icon.sizes, icon.src);
      }

      // Everything the page needs is in the build's cache, and nothing else.
      const stored = await page.evaluate(async () => Promise.all(
        (await caches.keys()).map(async (name) => [name,
          (await (await caches.open(name)).keys()).map((r) => new URL(r.url).pathname)])));
      assert.equal(stored.length, 1, `caches: ${stored.map(([name]) => name)}`);
      assert.equal(stored[0][0], `cubenets ${session.origin}/ ${buildVersion(kDist)}`);
      assert.deepEqual(stored[0][1].sort(),
                       ['/', ...kAppFiles, ...kLinkedFiles, ...kRecordFiles]
                         .map((f) => (f === '/' ? f : `/${f}`)).sort());

      await session.server.close();
      await assert.rejects(fetch(session.origin + '/'), 'the server is still there');
      fromWorker.clear();
      await page.reload();
      await game.untilSelection();
      await saveScreenshot(page, 'offline');
      for (const file of ['/', '/app.js', '/app.wasm']) {
        assert.equal(fromWorker.get(file), true, `${file} from the offline copy`);
      }
      await playRound(game, 11);
      assert.deepEqual(game.errors, []);
    } finally {
      await session.close();
      fs.rmSync(profile, { recursive: true, force: true });
    }
  });

  it('offline, gives every file the page links, the end screen\'s worksheets too', async () => {
    const profile = tempFolder('profile');
    const session = await startProfile(profile);
    try {
      const page = await session.context.newPage();
      const game = await openGameIn(session.context, page, session.origin + '/');
      await game.untilSelection();
      await untilControlled(page);
      await session.server.close();
      await assert.rejects(fetch(session.origin + '/'), 'the server is still there');

      await withDeadline(page.reload(), 30000, 'reloading the page offline');
      await game.untilSelection();
      await game.click(...kQuit);
      await withDeadline(page.waitForSelector('#end', { state: 'visible', timeout: 10000 }),
                         15000, 'the end screen');
      const links = await pageLinks(page);
      const files = links.map((link) => {
        const { origin, pathname } = new URL(link);
        assert.equal(origin, session.origin, `${link} is on another host`);
        return pathname === '/' ? 'index.html' : pathname.slice(1);
      });
      // Each file the build makes for the page is named, the worksheets too.
      // (The program's app.wasm is fetched, not linked: the test above.)
      assert.deepEqual([...new Set(files)].sort(),
                       [...kAppFiles.filter((f) => f !== 'app.wasm'), ...kLinkedFiles].sort());
      for (const [i, link] of links.entries()) {
        const got = await fetchedInPage(page, link);
        assert.equal(got.status, '200', `${link} offline`);
        assert.equal(got.sha256, sha256Of(path.join(kDist, files[i])), `${link} is not the build's ${files[i]}`);
      }

      // The worksheets link itself, clicked offline, opens the PDF.
      const opened = new Promise((resolve) => {
        session.context.on('response', (response) => {
          if (new URL(response.url()).pathname === '/worksheets.pdf') resolve(response);
        });
      });
      await page.locator('a#worksheets').click();
      const response = await withDeadline(opened, 15000, 'the worksheets opened from the end screen');
      assert.equal(response.status(), 200, 'the worksheets from the end screen');
      assert.equal(response.fromServiceWorker(), true, 'the worksheets from the offline copy');
      assert.deepEqual(game.errors, []);
    } finally {
      await session.close();
      fs.rmSync(profile, { recursive: true, force: true });
    }
  });

  it('takes a new build once no tab runs the old one, and drops the old cache', async () => {
    const profile = tempFolder('profile');
    // Served from a folder of the server, as schools often do.
    const served = copyApp(path.join(tempFolder('served'), 'lessons', 'cubenets'));
    const session = await startProfile(profile, path.resolve(served, '../..'));
    const app = `${session.origin}/lessons/cubenets/`;
    const wasmSize = (page) => page.evaluate(
      () => fetch('app.wasm').then((response) => response.arrayBuffer())
        .then((bytes) => bytes.byteLength));
    // The cache names, as any of the origin's workers sees them.
    const cacheNames = async () => {
      for (const worker of session.context.serviceWorkers()) {
        try {
          return await withDeadline(worker.evaluate(() => caches.keys()), 5000,
                                    'the cache names from a worker');
        } catch {
          // a worker that just stopped: ask the next, or again
        }
      }
      return [];
    };
    try {
      let page = await session.context.newPage();
      let game = await openGameIn(session.context, page, app);
      await game.untilSelection();
      await untilControlled(page);
      const oldSize = await wasmSize(page);

      // The next build, put on the server: the same program with one more
      // (custom) section, so that it is a different file that still runs.
      const build = tempFolder('build');
      fs.copyFileSync(path.join(kDist, 'app.js'), path.join(build, 'app.js'));
      fs.copyFileSync(path.join(kDist, 'worksheets.pdf'), path.join(build, 'worksheets.pdf'));
      fs.copyFileSync(path.join(kDist, 'texts.json'), path.join(build, 'texts.json'));
      const section = Buffer.concat([Buffer.from([0, 6, 5]), Buffer.from('build')]);
      fs.writeFileSync(path.join(build, 'app.wasm'),
                       Buffer.concat([fs.readFileSync(path.join(kDist, 'app.wasm')), section]));
      execFileSync('node', [path.join(kSourceDir, 'web/assemble.mjs'), build, kDist, served]);
      fs.rmSync(build, { recursive: true, force: true });
      const newVersion = buildVersion(served);
      assert.notEqual(newVersion, buildVersion(kDist));

      // Opened again, the old build runs on while the new one waits.
      await page.close();
      page = await session.context.newPage();
      game = await openGameIn(session.context, page, app);
      await game.untilSelection();
      await page.evaluate(async () => {
        const registration = await navigator.serviceWorker.getRegistration();
        for (let tries = 0; !registration.waiting; ++tries) {
          if (tries === 500) throw new Error('the new build was not installed');
          await new Promise((resolve) => setTimeout(resolve, 20));
        }
      });
      await page.waitForTimeout(1000);  // long enough for a build that would not wait
      assert.equal(await page.evaluate(async () =>
        (await navigator.serviceWorker.getRegistration()).waiting?.state), 'installed');
      assert.equal(await wasmSize(page), oldSize);

      // With its tab closed, the new build takes over and the old cache goes.
      await page.close();
      const deadline = Date.now() + 10000;
      let names = [];
      while (Date.now() < deadline) {
        names = await cacheNames();
        if (names.length === 1 && names[0].endsWith(newVersion)) break;
        await new Promise((resolve) => setTimeout(resolve, 50));
      }
      assert.deepEqual(names, [`cubenets ${app} ${newVersion}`]);
      page = await session.context.newPage();
      game = await openGameIn(session.context, page, app);
      await game.untilSelection();
      assert.equal(await wasmSize(page), oldSize + section.length);
      assert.deepEqual(game.errors, []);
    } finally {
      await session.close();
      fs.rmSync(profile, { recursive: true, force: true });
      fs.rmSync(path.resolve(served, '../..'), { recursive: true, force: true });
    }
  });
});

// The notice, its advice and its reason, for each way the program can fail
// to start.
const kReload = 'うごきませんでした。ページを読みこみなおしてください。';
const kFaults = [
  {
    name: 'app.wasm missing on the server',
    change: (folder) => fs.rmSync(path.join(folder, 'app.wasm')),
    advice: kReload,
    reason: /^app\.wasm を読みこめませんでした（404 Not Found）$/,
  },
  {
    name: 'an error page served as app.wasm',
    change: (folder) => fs.writeFileSync(path.join(folder, 'app.wasm'),
                                         '<!doctype html><title>Proxy error</title>'),
    advice: kReload,
    reason: /^エラー: CompileError: /,
  },
  {
    name: 'app.js missing on the server',
    change: (folder) => fs.rmSync(path.join(folder, 'app.js')),
    advice: kReload,
    reason: /^app\.js を読みこめませんでした。$/,
  },
  {
    name: 'a browser without WebAssembly',
    init: () => { delete window.WebAssembly; },
    advice: 'このブラウザではうごきません。\nあたらしいブラウザでひらいてください。',
    reason: /^このブラウザは WebAssembly に対応していません。$/,
  },
  {
    name: 'an error thrown while the program starts',
    init: () => {
      HTMLCanvasElement.prototype.getContext = () => { throw new Error('no canvas here'); };
    },
    advice: kReload,
    reason: /^エラー: no canvas here$/,
  },
  {
    name: 'the hosted page opened from a disk',
    fromDisk: true,
    advice: 'このページはウェブサーバーからひらいてください。\n' +
            'USB メモリーなどからは cubenets.html をひらきます。',
    reason: /^app\.wasm を読みこめませんでした（TypeError: Failed to fetch）$/,
  },
];

describe('the notice when the program cannot start', () => {
  let session;
  let root;
  before(async () => {
    root = tempFolder('faults');
    kFaults.forEach((fault, i) => {
      const folder = copyApp(path.join(root, `${i}`));
      fault.change?.(folder);
    });
    session = await startBrowser(root);
  });
  after(async () => {
    await session.close();
    fs.rmSync(root, { recursive: true, force: true });
  });

  kFaults.forEach((fault, i) => {
    it(`shows why: ${fault.name}`, async () => {
      const context = await session.browser.newContext({ viewport: { width: 1000, height: 600 } });
      try {
        const page = await context.newPage();
        if (fault.init) await page.addInitScript(fault.init);
        await page.goto(fault.fromDisk
          ? pathToFileURL(path.join(root, `${i}`, 'index.html')).href
          : `${session.origin}/${i}/`);
        await page.waitForSelector('#fault:not([hidden])', { timeout: 10000 });
        assert.equal(await page.locator('#page').isHidden(), true, 'the canvas is hidden');
        assert.equal(await page.locator('#fault-advice').textContent(), fault.advice);
        assert.match(await page.locator('#fault-reason').textContent(), fault.reason);
        await saveScreenshot(page, `notice-${i + 1}`);
      } finally {
        await context.close();
      }
    });
  });
});
