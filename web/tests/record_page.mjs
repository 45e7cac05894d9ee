// The class record page (web/record.html) in headless Chromium: dropped and
// chosen record files make the same table as cubenets-print --class, this
// browser's own record is offered and erased, and ?card=1 shows it as a
// card. Run by tests/web/record_page.sh, which names the print tool.
import assert from 'node:assert/strict';
import { execFileSync, spawnSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { after, before, describe, it } from 'node:test';
import { fileURLToPath } from 'node:url';

import { chromium } from 'playwright-core';

import { serve } from './support/server.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const kSource = path.resolve(process.env.CUBENETS_SOURCE_DIR ?? path.join(here, '../..'));
const kRecords = path.join(kSource, 'tests/print/records');
const kPrint = process.env.CUBENETS_PRINT;
const kChromium = process.env.CUBENETS_CHROMIUM ?? '/usr/bin/chromium';
if (!kPrint) throw new Error('CUBENETS_PRINT must name cubenets-print');

// No inline script or style may run: the page is served under this policy.
const kPolicy = "default-src 'none'; script-src 'self'; style-src 'self'";

const kFixtures = ['ken.csv', 'hana.csv', 'scores.csv'];
const fixture = (name) => path.join(kRecords, name);

// The lines cubenets-print --class says about the files of `dir` named
// `names` (run there, so that it names them as the page does), and its CSV.
function printedFrom(dir, names) {
  const out = path.join(dir, 'out');
  fs.mkdirSync(out, { recursive: true });
  const run = spawnSync(kPrint, ['--class', '--output', 'out/class.pdf', ...names],
                        { cwd: dir, encoding: 'utf8' });
  assert.equal(run.status, 0, run.stderr);
  return { stderr: run.stderr, csv: fs.readFileSync(path.join(out, 'class.csv'), 'utf8') };
}

// What cubenets-print --class writes as CSV for `names`.
function printedCsv(names) {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'record-page-'));
  try {
    execFileSync(kPrint, ['--class', '--output', path.join(dir, 'class.pdf'),
      ...names.map(fixture)], { stdio: ['ignore', 'ignore', 'pipe'] });
    return fs.readFileSync(path.join(dir, 'class.csv'), 'utf8');
  } finally {
    fs.rmSync(dir, { recursive: true, force: true });
  }
}

describe('the class record page', () => {
  let browser;
  let server;
  before(async () => {
    server = await serve(path.join(kSource, 'web'));
    browser = await chromium.launch({
      executablePath: kChromium,
      args: ['--headless', '--disable-gpu', '--no-first-run', '--disable-background-networking'],
    });
  });
  after(async () => {
    await browser?.close();
    await server?.close();
  });

  async function open(query = '') {
    const context = await browser.newContext({ acceptDownloads: true });
    const page = await context.newPage();
    const problems = [];
    page.on('pageerror', (error) => problems.push(error.message));
    page.on('console', (message) => {
      if (message.type() === 'error') problems.push(message.text());
    });
    await page.route('**/*', async (route) => {
      const response = await route.fetch();
      await route.fulfill({
        response,
        headers: { ...response.headers(), 'content-security-policy': kPolicy },
      });
    });
    await page.goto(`${server.origin}/record.html${query}`);
    return { context, page, problems };
  }

  // Puts `lines` in this browser's record store, as the program writes it.
  async function storeLines(page, lines) {
    await page.evaluate(async (values) => {
      const db = await new Promise((resolve, reject) => {
        const request = indexedDB.open('cubenets-record', 1);
        request.onupgradeneeded = () =>
          request.result.createObjectStore('events', { autoIncrement: true });
        request.onsuccess = () => resolve(request.result);
        request.onerror = () => reject(request.error);
      });
      await new Promise((resolve, reject) => {
        const transaction = db.transaction('events', 'readwrite');
        for (const line of values) transaction.objectStore('events').add({ line });
        transaction.oncomplete = resolve;
        transaction.onerror = () => reject(transaction.error);
      });
      db.close();
    }, lines);
  }

  const storedCount = (page) => page.evaluate(async () => {
    const db = await new Promise((resolve, reject) => {
      const request = indexedDB.open('cubenets-record', 1);
      request.onsuccess = () => resolve(request.result);
      request.onerror = () => reject(request.error);
    });
    const count = await new Promise((resolve) => {
      const request = db.transaction('events').objectStore('events').count();
      request.onsuccess = () => resolve(request.result);
    });
    db.close();
    return count;
  });

  // The lines of a fixture record after its header.
  const eventLines = (name) => fs.readFileSync(fixture(name), 'utf8')
    .split('\r\n').slice(1).filter((line) => line !== '');

  async function savedCsv(page) {
    const [download] = await Promise.all([page.waitForEvent('download'),
      page.click('#save-csv')]);
    return fs.readFileSync(await download.path(), 'utf8');
  }

  const rowTexts = (page) => page.$$eval('#table tbody tr',
    (rows) => rows.map((row) => [...row.cells].map((cell) => cell.textContent)));

  it('shows the chosen files as cubenets-print does, naming the foreign file', async () => {
    const { context, page, problems } = await open();
    try {
      await page.setInputFiles('#files', kFixtures.map(fixture));
      await page.waitForFunction(() => document.querySelectorAll('#problems li').length === 2);
      assert.deepEqual(await page.$$eval('#problems li', (items) => items.map((li) => li.textContent)), [
        'hana.csv:7: the last line has no line end (the file was cut short); line skipped',
        'scores.csv:1: not a class record (it has no byte-order mark); file skipped',
      ]);
      const rows = await rowTexts(page);
      assert.equal(rows.length, 2);
      assert.deepEqual(rows[0].slice(0, 4), ['1 けん', '★ 48秒4回', '', '★ 35秒2回']);
      assert.equal(rows[0].at(-1), '2');
      assert.deepEqual(rows[1].slice(0, 4), ['2 はな, 2組', '', '', '★ 90秒3回']);
      assert.equal(rows[1][7], '1回');
      const reasons = await page.$$eval('#table thead .reason', (r) => r.map((e) => e.textContent));
      assert.equal(reasons[2], 'まだ ひらけません');
      assert.equal(reasons[6], 'うらがえし');
      assert.equal(reasons[1], '');

      // The same CSV, byte for byte, as the print tool's.
      assert.equal(await savedCsv(page), printedCsv(kFixtures));
      assert.deepEqual(problems, []);
    } finally {
      await context.close();
    }
  });

  it('refuses each bad line and foreign file as cubenets-print does', async () => {
    const head = '\uFEFFformat,time,event,name,net,cuts,verdict,seconds\r\n';
    const start = 'cubenets-record-1,2026-11-05T10:00:00+09:00,start,7,,,,\r\n';
    const answer = (net, cuts, verdict, seconds) =>
      `cubenets-record-1,2026-11-05T10:01:00+09:00,answer,7,${net},${cuts},${verdict},${seconds}`;
    const bad = [
      answer(4, '1 2', 'right', '-3'), answer(4, '1 2', 'right', '3s'),
      answer(4, '1 2', 'right', ''), answer(4, '1 2', 'right', '99999999999'),
      answer(12, '1 2', 'right', 5), answer(0, '1 2', 'right', 5),
      answer('+4', '1 2', 'right', 5), answer(4, '1 2', 'almost', 5),
      answer(4, '2 1', 'right', 5), answer(4, '1  2', 'right', 5),
      answer(4, '1 13', 'right', 5),
      'cubenets-record-1,2026-11-05T10:01:00+09:00,pause,7,,,,',
      'cubenets-record-1,yesterday,start,7,,,,',
      'cubenets-record-1,2026-11-05T10:01:00+0900,start,7,,,,',
      'cubenets-record-1,2026-11-05T10:01:00Z,start',
      'xx,2026-11-05T10:01:00Z,start,7,,,,',
      answer(4, '"1 2"x', 'right', 5),
      'cubenets-record-1,2026-11-05T10:01:00Z,start,"a\r\nb",,,,',
    ];
    const files = new Map([
      ['bad.csv', head + start + bad.map((l) => l + '\r\n').join('') + answer(3, '1 2', 'loop', 9) + '\r\n'],
      ['torn.csv', head + start + answer(5, '1', 'right', 4)],
      ['version.csv', head + start + 'cubenets-record-2,2026-11-05T10:01:00Z,start,7,,,,\r\n'],
      ['nomark.csv', head.slice(1) + start],
      ['header.csv', '\uFEFFname,score\r\nけん,3\r\n'],
      ['empty.csv', ''],
    ]);
    const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'record-refusals-'));
    const { context, page, problems } = await open();
    try {
      for (const [name, text] of files) fs.writeFileSync(path.join(dir, name), text);
      const printed = printedFrom(dir, [...files.keys()]);
      await page.setInputFiles('#files', [...files.keys()].map((name) => path.join(dir, name)));
      const expected = printed.stderr.split('\n')
        .filter((line) => line !== '')
        .map((line) => line.slice('cubenets-print: '.length));
      assert.ok(expected.length > bad.length, printed.stderr);
      await page.waitForFunction((n) => document.querySelectorAll('#problems li').length === n,
                                 expected.length);
      assert.deepEqual(await page.$$eval('#problems li', (items) => items.map((li) => li.textContent)),
                       expected);
      assert.equal(await savedCsv(page), printed.csv);
      assert.deepEqual(problems, []);
    } finally {
      await context.close();
      fs.rmSync(dir, { recursive: true, force: true });
    }
  });

  it('reads dropped files too, and adds them to the table', async () => {
    const { context, page, problems } = await open();
    try {
      for (const name of ['hana.csv', 'ken.csv']) {
        const bytes = [...fs.readFileSync(fixture(name))];
        await page.evaluate(([fileName, data]) => {
          const transfer = new DataTransfer();
          transfer.items.add(new File([new Uint8Array(data)], fileName, { type: 'text/csv' }));
          document.getElementById('drop').dispatchEvent(
            new DragEvent('drop', { dataTransfer: transfer, bubbles: true, cancelable: true }));
        }, [name, bytes]);
      }
      await page.waitForFunction(() => document.querySelectorAll('#table tbody tr').length === 2);
      const rows = await rowTexts(page);
      assert.deepEqual(rows.map((row) => row[0]), ['2 はな, 2組', '1 けん']);
      assert.equal(await savedCsv(page), printedCsv(['hana.csv', 'ken.csv']));
      assert.deepEqual(problems, []);
    } finally {
      await context.close();
    }
  });

  it('offers this browser\'s own record, and erases it only when confirmed', async () => {
    const { context, page, problems } = await open();
    try {
      await storeLines(page, eventLines('ken.csv'));
      await page.click('#own');
      await page.waitForFunction(() => document.querySelectorAll('#table tbody tr').length === 1);
      assert.deepEqual((await rowTexts(page))[0].slice(0, 2), ['1 けん', '★ 48秒4回']);
      assert.equal(await storedCount(page), 11);

      // Cancelled: nothing goes.
      page.once('dialog', (dialog) => dialog.dismiss());
      await page.click('#erase');
      await page.waitForTimeout(200);
      assert.equal(await storedCount(page), 11);

      page.once('dialog', (dialog) => {
        assert.match(dialog.message(), /消します/);
        dialog.accept();
      });
      await page.click('#erase');
      await page.waitForFunction(() => /消しました/.test(document.getElementById('status').textContent));
      assert.equal(await storedCount(page), 0);
      assert.deepEqual(problems, []);
    } finally {
      await context.close();
    }
  });

  it('shows this browser\'s record as a card with ?card=1', async () => {
    const { context, page, problems } = await open();
    try {
      await storeLines(page, eventLines('ken.csv'));
      await page.goto(`${server.origin}/record.html?card=1`);
      await page.waitForSelector('#card:not([hidden])');
      assert.equal(await page.textContent('#card-name'), '1 けん');
      assert.equal(await page.textContent('#card-date'), '2026年11月6日');
      assert.deepEqual(await page.$$eval('#card-nets li', (li) => li.map((e) => e.textContent)),
        ['★ No.1', '★ No.3']);
      assert.equal(await page.textContent('#card-total'), 'できた: 2/11');
      assert.ok(await page.isHidden('#class'));
      // On paper without its button.
      await page.emulateMedia({ media: 'print' });
      assert.ok(await page.isHidden('#card-print'));
      assert.deepEqual(problems, []);
    } finally {
      await context.close();
    }
  });

  it('opens from a disk, with no server', async () => {
    const context = await browser.newContext();
    const page = await context.newPage();
    const problems = [];
    page.on('pageerror', (error) => problems.push(error.message));
    try {
      await page.goto(`file://${path.join(kSource, 'web/record.html')}`);
      await page.setInputFiles('#files', ['ken.csv', 'hana.csv'].map(fixture));
      await page.waitForFunction(() => document.querySelectorAll('#table tbody tr').length === 2);
      assert.deepEqual((await rowTexts(page)).map((row) => row.at(-1)), ['2', '1']);
      assert.deepEqual(problems, []);
    } finally {
      await context.close();
    }
  });
});
