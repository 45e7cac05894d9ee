// The page in the language ?lang= names: its own texts (title, hint, end
// screen), the canvas's name and what the live regions say come from the
// program's translations, and the page links the manifest of that language;
// without ?lang all of it is the Japanese.
import assert from 'node:assert/strict';
import { after, before, describe, it } from 'node:test';

import { kQuit, netCell, openGameIn, startBrowser } from './support/game_page.mjs';

// Kana, kanji and the full-width forms.
const kJapanese = /[\u3000-\u30ff\u3400-\u9fff\uff00-\uffef]/;

// Records every text the live regions take, in order.
function recordLiveRegions() {
  window.__said = [];
  document.addEventListener('DOMContentLoaded', () => {
    for (const id of ['said', 'alert']) {
      new MutationObserver(() => {
        const text = document.getElementById(id).textContent.trim();
        if (text) window.__said.push(text);
      }).observe(document.getElementById(id),
                 { childList: true, characterData: true, subtree: true });
    }
  });
}

// What the page shows and says in the language of `address`: its texts on
// the selection screen, after net 1 is picked, and on the end screen.
async function pageTexts(session, address) {
  const context = await session.browser.newContext({ viewport: { width: 1280, height: 1000 } });
  await context.addInitScript(recordLiveRegions);
  const game = await openGameIn(context, await context.newPage(),
                                session.origin + '/' + address, session);
  try {
    await game.untilSelection();
    const shown = await game.page.evaluate(() => ({
      title: document.title,
      lang: document.documentElement.lang,
      hint: document.getElementById('hint').textContent,
      canvas: document.getElementById('page').getAttribute('aria-label'),
      manifest: new URL(document.querySelector('link[rel="manifest"]').href).pathname,
    }));
    shown.manifestName = await game.page.evaluate(async () => (await (await fetch(
      document.querySelector('link[rel="manifest"]').href)).json()).name);
    await game.click(...netCell(1));
    await game.until('the net picked said', () => window.__said.length > 0, null, 15000);
    await game.untilPuzzle();
    shown.picked = await game.page.evaluate(() => window.__said.join('\n'));
    shown.puzzle = await game.page.evaluate(
      () => document.getElementById('page').getAttribute('aria-label'));
    await game.page.reload();
    await game.untilSelection();
    await game.click(...kQuit);
    await game.page.waitForSelector('#end', { state: 'visible', timeout: 10000 });
    shown.end = await game.page.evaluate(() => document.getElementById('end').innerText);
    assert.deepEqual(game.errors, []);
    return shown;
  } finally {
    await context.close();
  }
}

describe('the page in its language', () => {
  let session;
  before(async () => { session = await startBrowser(); });
  after(async () => { await session.close(); });

  it('is English with ?lang=en: texts, names, what is said, the manifest', async () => {
    const shown = await pageTexts(session, '?lang=en');
    assert.equal(shown.lang, 'en');
    assert.equal(shown.manifest, '/manifest-en.webmanifest');
    assert.equal(shown.manifestName, shown.title);
    for (const what of ['title', 'hint', 'canvas', 'picked', 'puzzle', 'end', 'manifestName']) {
      assert.ok(shown[what].trim().length > 0, `no ${what}`);
      assert.doesNotMatch(shown[what], kJapanese, `${what}: ${shown[what]}`);
    }
    assert.match(shown.hint, /Tab/);
    assert.match(shown.puzzle, /1/);
  });

  it('is Japanese without ?lang, as it always was', async () => {
    const shown = await pageTexts(session, '');
    assert.equal(shown.lang, 'ja');
    assert.equal(shown.title, '立方体の展開図');
    assert.equal(shown.canvas, '展開図を選ぶ画面');
    assert.equal(shown.manifest, '/manifest.webmanifest');
    assert.equal(shown.manifestName, '立方体の展開図');
    assert.match(shown.hint, /^キーボードで遊べます。/);
    assert.match(shown.picked, /No\.1 を選びました/);
    assert.equal(shown.puzzle, 'No.1 の問題');
    assert.match(shown.end, /おわりました[\s\S]*もういちど[\s\S]*印刷用ワークシート（PDF）/);
  });
});
