// Puts the browser build together: the hosted app (page, program, manifest,
// icons, worksheets, offline worker) and the single file that carries the
// program.
//   node assemble.mjs BUILD_DIR ICON_DIR OUT_DIR
// BUILD_DIR holds app.js, app.wasm, worksheets.pdf and texts.json (the
// program's texts in every language, which figures/ writes at build time).
import crypto from 'node:crypto';
import fs from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

const web = path.dirname(fileURLToPath(import.meta.url));

// Parts of the page only the hosted app has, between these comments.
const kHosted = /<!-- hosted\b[^>]*-->\n[\s\S]*?<!-- \/hosted -->\n/g;
const kProgramScript = /<script src="app\.js"[^>]*><\/script>\n/;

function fail(message, status = 1) {
  console.error(`cubenets: assemble: ${message}`);
  process.exit(status);
}

function read(file) {
  try {
    return fs.readFileSync(file);
  } catch (error) {
    fail(`cannot read ${file}: ${error.message}`);
  }
}

// `text` with `pattern` replaced, which must match exactly `count` times.
function replace(text, pattern, count, replacement, what) {
  const found = (text.match(new RegExp(pattern.source, 'g')) ?? []).length;
  if (found !== count) fail(`${what}: expected ${count}, found ${found}`);
  return text.replace(pattern, () => replacement);
}

// A script's text inline in the page: nothing in it may end the element.
function inlineScript(text, what) {
  if (/<\/script|<!--/i.test(text)) fail(`${what} cannot be put inline in the page`);
  return `<script>\n${text}\n</script>\n`;
}

const [buildDir, iconDir, outDir] = process.argv.slice(2);
if (process.argv.length !== 5) fail('usage: node assemble.mjs BUILD_DIR ICON_DIR OUT_DIR', 2);
const textsJson = path.join(buildDir, 'texts.json');

// The page's own texts (kPage..., and the end screen's kEnded) in each
// language besides the Japanese the page is written in; the kana is the
// program's alone.
let texts;
try {
  texts = JSON.parse(read(textsJson).toString());
} catch (error) {
  fail(`${textsJson}: ${error.message}`);
}
const pageTexts = {};
for (const [language, byName] of Object.entries(texts)) {
  if (language === 'ja' || language === 'ja-Hira') continue;
  pageTexts[language] = Object.fromEntries(Object.entries(byName).filter(
    ([name]) => name.startsWith('kPage') || name === 'kEnded'));
}
const pageTextsSource = JSON.stringify(pageTexts);
if (/<\/script|<!--/i.test(pageTextsSource)) fail(`${textsJson} cannot be put inline in the page`);

const page = replace(read(path.join(web, 'index.html')).toString(), /\{\/\*@PAGE_TEXTS@\*\/\}/, 1,
                     pageTextsSource, 'the page texts in index.html');
const manifest = read(path.join(web, 'manifest.webmanifest'));
const files = new Map([
  ['index.html', Buffer.from(page)],
  ['app.js', read(path.join(buildDir, 'app.js'))],
  ['app.wasm', read(path.join(buildDir, 'app.wasm'))],
  ['manifest.webmanifest', manifest],
  ['icon-192.png', read(path.join(iconDir, 'icon-192.png'))],
  ['icon-512.png', read(path.join(iconDir, 'icon-512.png'))],
  ['worksheets.pdf', read(path.join(buildDir, 'worksheets.pdf'))],
  // The class record page: static, beside the program.
  ['record.html', read(path.join(web, 'record.html'))],
  ['record.js', read(path.join(web, 'record.js'))],
  ['record.css', read(path.join(web, 'record.css'))],
]);

// Each language's manifest, which the page links for ?lang=: the same app
// under its own name, starting in that language. An install reads it
// online, so the offline copy leaves it out (and texts.json, which the page
// carries inside).
const languageManifests = new Map();
for (const [language, byName] of Object.entries(pageTexts)) {
  const app = JSON.parse(manifest.toString());
  Object.assign(app, {
    id: `./?lang=${language}`, start_url: `./?lang=${language}`, lang: language,
    name: byName.kPageTitle, short_name: byName.kPageShortName,
    description: byName.kPageDescription,
  });
  languageManifests.set(`manifest-${language}.webmanifest`,
                        Buffer.from(JSON.stringify(app, null, 2) + '\n'));
}

// The single file: the page without the hosted parts, the icon as a data
// URL, and the program and its bytes inline.
const icon = files.get('icon-192.png').toString('base64');
let single = replace(page, kHosted, 3, '', 'the hosted parts of index.html');
single = replace(single, /<\/title>\n/, 1,
                 `</title>\n<link rel="icon" href="data:image/png;base64,${icon}" sizes="192x192">\n`,
                 'the title of index.html');
single = replace(single, kProgramScript, 1,
                 inlineScript(`var cubenetsWasm = "${files.get('app.wasm').toString('base64')}";`,
                              'app.wasm') +
                 inlineScript(files.get('app.js').toString(), 'app.js'),
                 'the program script of index.html');
files.set('cubenets.html', Buffer.from(single));

// The offline cache is named by everything it holds.
const hash = crypto.createHash('sha256');
for (const [name, data] of files) hash.update(`${name}\0${data.length}\0`).update(data);
const version = hash.digest('hex').slice(0, 16);
let worker = read(path.join(web, 'sw.js')).toString();
worker = replace(worker, /@VERSION@/, 1, version, 'the version in sw.js');
// Every file of the build is kept offline, what the page links too (the
// worksheets, and the single file to copy from the app).
worker = replace(worker, /\['@FILES@'\]/, 1, JSON.stringify(['./', ...files.keys()]),
                 'the file list in sw.js');
files.set('sw.js', Buffer.from(worker));

for (const [name, data] of languageManifests) files.set(name, data);
// The texts too, so that a build can be assembled again from what it holds.
files.set('texts.json', read(textsJson));

fs.mkdirSync(outDir, { recursive: true });
for (const [name, data] of files) fs.writeFileSync(path.join(outDir, name), data);
