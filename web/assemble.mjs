// Puts the browser build together: the hosted app (page, its style and
// scripts, program, manifests, icons, worksheets, offline worker), each of
// its files also compressed, and the single file that carries the program.
//   node assemble.mjs BUILD_DIR ICON_DIR OUT_DIR
// BUILD_DIR holds app.js, app.wasm, worksheets.pdf and texts.json (the
// program's texts in every language, which figures/ writes at build time).
import { execFileSync } from 'node:child_process';
import crypto from 'node:crypto';
import fs from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

const web = path.dirname(fileURLToPath(import.meta.url));

// Parts of the page only the hosted app has, between these comments.
const kHosted = /<!-- hosted\b[^>]*-->\n[\s\S]*?<!-- \/hosted -->\n/g;
const kProgramScript = /<script src="app\.js"><\/script>\n/;
const kPageScript = /<script src="page\.js"><\/script>\n/;
const kStyle = /<link rel="stylesheet" href="page\.css">\n/;
// The options an installed app keeps, in the order its address names them.
const kAppOptions = ['aids', 'kana', 'reduced-motion', 'scan'];
// What is sent compressed: the rest (pictures, PDF) is compressed already.
const kCompressed = /\.(html|js|css|wasm|webmanifest|json)$/;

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
// The selection screen's name in every language and column, by which the
// page knows when a newer build may be loaded.
const selectionNames = Object.values(texts).map((byName) => byName.kSelectionScreen);
if (selectionNames.some((name) => typeof name !== 'string')) {
  fail(`${textsJson}: a language without kSelectionScreen`);
}

const page = read(path.join(web, 'index.html')).toString();
let pageScript = replace(read(path.join(web, 'page.js')).toString(), /\{\/\*@PAGE_TEXTS@\*\/\}/, 1,
                         pageTextsSource, 'the page texts in page.js');
pageScript = replace(pageScript, /\[\/\*@SELECTION_NAMES@\*\/\]/, 1,
                     JSON.stringify(selectionNames), 'the selection names in page.js');
const manifest = read(path.join(web, 'manifest.webmanifest'));
const files = new Map([
  ['index.html', Buffer.from(page)],
  ['page.css', read(path.join(web, 'page.css'))],
  ['page.js', Buffer.from(pageScript)],
  ['offline.js', read(path.join(web, 'offline.js'))],
  ['app.js', read(path.join(buildDir, 'app.js'))],
  ['app.wasm', read(path.join(buildDir, 'app.wasm'))],
  ['manifest.webmanifest', manifest],
  ['icon-192.png', read(path.join(iconDir, 'icon-192.png'))],
  ['icon-512.png', read(path.join(iconDir, 'icon-512.png'))],
  ['icon-maskable-512.png', read(path.join(iconDir, 'icon-maskable-512.png'))],
  ['worksheets.pdf', read(path.join(buildDir, 'worksheets.pdf'))],
  // The class record page: static, beside the program.
  ['record.html', read(path.join(web, 'record.html'))],
  ['record.js', read(path.join(web, 'record.js'))],
  ['record.css', read(path.join(web, 'record.css'))],
]);

// A manifest for each language and set of options, which the page links
// for its address (page.js): the app installed from ?aids=1&kana=1 starts
// with them. An install reads it online, so the offline copy leaves these
// out (and texts.json, which the page carries inside); the plain Japanese
// one is manifest.webmanifest itself.
const manifests = new Map();
for (const language of ['ja', ...Object.keys(pageTexts)]) {
  // Kana is the Japanese texts' other column: another language has none.
  const options = kAppOptions.filter((name) => language === 'ja' || name !== 'kana');
  for (let set = 0; set < 1 << options.length; ++set) {
    const chosen = options.filter((_, i) => set & (1 << i));
    if (language === 'ja' && chosen.length === 0) continue;
    const query = [...(language === 'ja' ? [] : [`lang=${language}`]),
                   ...chosen.map((name) => `${name}=1`)].join('&');
    const named = [...(language === 'ja' ? [] : [language]), ...chosen];
    const app = JSON.parse(manifest.toString());
    Object.assign(app, { id: `./?${query}`, start_url: `./?${query}` });
    if (language !== 'ja') {
      const byName = pageTexts[language];
      Object.assign(app, {
        lang: language, name: byName.kPageTitle, short_name: byName.kPageShortName,
        description: byName.kPageDescription,
      });
    }
    manifests.set(`manifest-${named.join('-')}.webmanifest`,
                  Buffer.from(JSON.stringify(app, null, 2) + '\n'));
  }
}

// The single file: the page without the hosted parts, the icon as a data
// URL, and the program and its bytes inline.
const icon = files.get('icon-192.png').toString('base64');
let single = replace(page, kHosted, 2, '', 'the hosted parts of index.html');
single = replace(single, kStyle, 1, `<style>\n${files.get('page.css')}</style>\n`,
                 'the style of index.html');
// The program's bytes come before the page's script, which would otherwise
// fetch app.wasm.
single = replace(single, kPageScript, 1,
                 inlineScript(`var cubenetsWasm = "${files.get('app.wasm').toString('base64')}";`,
                              'app.wasm') +
                 inlineScript(pageScript, 'page.js'),
                 'the page script of index.html');
single = replace(single, /<\/title>\n/, 1,
                 `</title>\n<link rel="icon" href="data:image/png;base64,${icon}" sizes="192x192">\n`,
                 'the title of index.html');
single = replace(single, kProgramScript, 1, inlineScript(files.get('app.js').toString(), 'app.js'),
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
// The page is fetched once, as ./, and kept as index.html too.
worker = replace(worker, /\['@FILES@'\]/, 1,
                 JSON.stringify(['./', ...[...files.keys()].filter((name) => name !== 'index.html')]),
                 'the file list in sw.js');
files.set('sw.js', Buffer.from(worker));

for (const [name, data] of manifests) files.set(name, data);
// The texts too, so that a build can be assembled again from what it holds.
files.set('texts.json', read(textsJson));

// Each file also as a web server sends it compressed (web/README.md): the
// same bytes from the same build, brotli's and gzip's without a name or time.
function compressed(command, args, data, name) {
  try {
    return execFileSync(command, args, { input: data, maxBuffer: 1 << 30 });
  } catch (error) {
    fail(`${command} ${args.join(' ')} for ${name}: ${error.message.split('\n')[0]}`);
  }
}
const sizes = [];
const output = new Map(files);
for (const [name, data] of files) {
  if (!kCompressed.test(name)) {
    sizes.push([name, data.length, null, null]);
    continue;
  }
  const br = compressed('brotli', ['--quality=11', '--stdout'], data, name);
  const gz = compressed('gzip', ['-9', '-n', '--stdout'], data, name);
  output.set(`${name}.br`, br);
  output.set(`${name}.gz`, gz);
  sizes.push([name, data.length, br.length, gz.length]);
}
// The sizes of this build, for the documents.
const kilobytes = (bytes) => (bytes === null ? '—' : (bytes / 1000).toFixed(1));
const offline = new Set(JSON.parse(/const kFiles = (\[.*\]);/.exec(worker)[1])
  .map((name) => (name === './' ? 'index.html' : name)));
const total = (column) => sizes.filter(([name]) => offline.has(name))
  .reduce((sum, row) => sum + (row[column] ?? row[1]), 0);
const table = ['| file | bytes | kB | brotli kB | gzip kB |', '|---|---:|---:|---:|---:|',
  ...sizes.filter(([name]) => !/^manifest-/.test(name)).map(([name, plain, br, gz]) =>
    `| ${name} | ${plain} | ${kilobytes(plain)} | ${kilobytes(br)} | ${kilobytes(gz)} |`),
  `| what the offline app keeps | ${total(1)} | ${kilobytes(total(1))} | ${kilobytes(total(2))} | ${kilobytes(total(3))} |`];
output.set('sizes.md', Buffer.from(
  '# The sizes of this build\n\nWritten by web/assemble.mjs; kB is 1000 bytes. The ' +
  `${manifests.size} manifests of the languages and options are left out.\n\n` +
  table.join('\n') + '\n'));

fs.mkdirSync(outDir, { recursive: true });
for (const [name, data] of output) fs.writeFileSync(path.join(outDir, name), data);
