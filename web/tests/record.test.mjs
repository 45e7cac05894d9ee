// The class record in the browser (?record=1): the rows kept in IndexedDB,
// the end screen's download of them as a CSV file, read again by the class
// page (record.html) and shown as the card, and nothing at all without it.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import { after, before, describe, it } from 'node:test';

import {
  cutEdges, kMarkers, kOk, kQuit, netCell, openGame, readAnswers, startBrowser,
} from './support/game_page.mjs';

const answers = readAnswers();
const kBom = '\uFEFF';
const kHeader = 'format,time,event,name,net,cuts,verdict,seconds';
const kTime = /^\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d(Z|[+-]\d\d:\d\d)$/;
const kName = '3年2組, "あおい"';
const kNet = 1;

// The database's rows, oldest first, as the contract stores them.
const storedRows = (game) => game.page.evaluate(() => new Promise((resolve, reject) => {
  const request = indexedDB.open('cubenets-record');
  request.onsuccess = () => {
    const all = request.result.transaction('events').objectStore('events').getAll();
    all.onsuccess = () => resolve(all.result);
    all.onerror = () => reject(all.error);
  };
  request.onerror = () => reject(request.error);
}));

// The cells of one row (no cell here holds a line end).
function cells(row) {
  const found = [];
  let cell = '';
  let quoted = false;
  for (let i = 0; i < row.length; ++i) {
    const c = row[i];
    if (quoted && c === '"' && row[i + 1] === '"') {
      cell += '"';
      ++i;
    } else if (c === '"') {
      quoted = !quoted;
    } else if (c === ',' && !quoted) {
      found.push(cell);
      cell = '';
    } else {
      cell += c;
    }
  }
  found.push(cell);
  return found;
}

function checkRow(row, event, name, answer) {
  const [format, time, kind, who, ...rest] = cells(row);
  assert.equal(format, 'cubenets-record-1', row);
  assert.match(time, kTime, row);
  assert.equal(kind, event, row);
  assert.equal(who, name, row);
  if (!answer) {
    assert.deepEqual(rest, ['', '', '', ''], row);
    return;
  }
  const [net, cuts, verdict, seconds] = rest;
  assert.deepEqual([net, cuts, verdict], answer, row);
  assert.match(seconds, /^\d+$/, row);
}

// A wrong answer (nothing cut: the cube still closed), then the net's first
// answer, then the quit button on the selection screen: the end screen.
async function playSitting(game) {
  await game.untilSelection();
  await game.click(...netCell(kNet));
  await game.untilPuzzle();
  await game.click(...kOk);
  await game.until('the message to be shown and gone',
                   () => window.__probe.frames.some((f) => f.flash > 300) &&
                       window.__probe.frames.at(-1).flash === 0);
  const edges = cutEdges(answers[kNet][0]);
  for (const edge of edges) await game.toggleEdge(edge, true);
  await game.click(...kOk);
  await game.untilRings();
  await game.untilSelection(30000);
  await game.click(...kQuit);
  await game.page.waitForSelector('#end', { state: 'visible' });
  return edges;
}

async function saved(game) {
  const [download] = await Promise.all([
    game.page.waitForEvent('download'),
    game.page.click('#record-save'),
  ]);
  const file = await download.path();
  return { name: download.suggestedFilename(), bytes: fs.readFileSync(file), file };
}

describe('the class record in the browser', () => {
  let session;
  before(async () => { session = await startBrowser(); });
  after(async () => { await session.close(); });

  it('keeps each answer and saves them as a CSV file with ?record=1', async () => {
    const address = '?record=1&name=' + encodeURIComponent(kName);
    const game = await openGame(session, { address, acceptDownloads: true });
    try {
      const edges = await playSitting(game);
      assert.ok(await game.page.isVisible('#record-save'));
      assert.match(await game.page.textContent('#record-save'), /きろくを保存/);
      assert.equal(await game.page.getAttribute('#record-card', 'href'), 'record.html?card=1');
      assert.ok(await game.page.isVisible('#record-card'));

      const { name, bytes, file } = await saved(game);
      const today = await game.page.evaluate(() => {
        const d = new Date();
        const two = (n) => String(n).padStart(2, '0');
        return `${d.getFullYear()}-${two(d.getMonth() + 1)}-${two(d.getDate())}`;
      });
      assert.equal(name, `cubenets-record-${today}.csv`);
      assert.deepEqual([...bytes.subarray(0, 3)], [0xEF, 0xBB, 0xBF], 'the byte-order mark');
      const text = bytes.toString('utf8');
      assert.ok(text.endsWith('\r\n'), 'the last row ends');
      const rows = text.slice(kBom.length, -2).split('\r\n');
      assert.equal(rows[0], kHeader);
      assert.equal(rows.length, 5, rows.join('\n'));
      const quoted = '"3年2組, ""あおい"""';
      assert.ok(rows[1].includes(',' + quoted + ','), rows[1]);
      checkRow(rows[1], 'start', kName);
      checkRow(rows[2], 'answer', kName, [String(kNet), '', 'loop']);
      checkRow(rows[3], 'answer', kName, [String(kNet), edges.join(' '), 'right']);
      checkRow(rows[4], 'end', kName);
      // IndexedDB holds the same rows, each without its line end.
      assert.deepEqual((await storedRows(game)).map((value) => value.line), rows.slice(1));

      // The class page reads the saved file: one child, net 1 solved; and
      // the card link shows this browser's own record.
      const classPage = await game.context.newPage();
      classPage.on('pageerror', (error) => game.errors.push(error.message));
      await classPage.goto(session.origin + '/record.html');
      await classPage.setInputFiles('#files', file);
      await classPage.waitForFunction(() => document.querySelectorAll('#table tbody tr').length === 1);
      const cellsShown = await classPage.$$eval('#table tbody tr > *',
                                               (tds) => tds.map((td) => td.textContent));
      assert.equal(cellsShown[0], kName);
      assert.match(cellsShown[1], /★/);
      await classPage.goto(session.origin + '/' +
                           await game.page.getAttribute('#record-card', 'href'));
      await classPage.waitForSelector('#card:not([hidden])');
      assert.equal(await classPage.textContent('#card-name'), kName);
      assert.ok((await classPage.$$eval('#card-nets li', (li) => li.map((e) => e.textContent)))
        .includes('★ No.1'));
      await classPage.close();

      // A second sitting in the same browser is added after the first.
      await game.page.click('#again');
      await game.untilSelection();
      await game.click(...kQuit);
      await game.page.waitForSelector('#end', { state: 'visible' });
      const again = (await saved(game)).bytes.toString('utf8');
      const more = again.slice(kBom.length, -2).split('\r\n');
      assert.deepEqual(more.slice(0, 5), rows);
      assert.equal(more.length, 7, more.join('\n'));
      checkRow(more[5], 'start', kName);
      checkRow(more[6], 'end', kName);
      assert.deepEqual(game.errors, []);
    } finally {
      await game.close();
    }
  });

  it('keeps nothing and offers nothing without ?record=1', async () => {
    const game = await openGame(session);
    try {
      await playSitting(game);
      assert.equal(await game.page.isVisible('#record-save'), false);
      assert.equal(await game.page.isVisible('#record-card'), false);
      const databases = await game.page.evaluate(async () =>
        (await indexedDB.databases()).map((database) => database.name));
      assert.deepEqual(databases, []);
      assert.deepEqual(game.errors, []);
    } finally {
      await game.close();
    }
  });
});
