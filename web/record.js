// The class table from the children's record files, and this browser's own
// record as a card, with no server.
//
// The records are read and the table is worked out exactly as
// cubenets-print --class does (game/record/record_reader.cpp and
// class_table.cpp): the same refusals, the same table, the same CSV. The
// tests hold the two to the same files.
'use strict';

(() => {
  const kFormat = 'cubenets-record-1';
  const kFormatFamily = 'cubenets-record-';
  const kColumns = ['format', 'time', 'event', 'name', 'net', 'cuts', 'verdict', 'seconds'];
  const kEvents = ['start', 'answer', 'end'];
  const kVerdicts = ['right', 'loop', 'pieces', 'other-net', 'turned-over', 'base-elsewhere'];
  const kWrong = kVerdicts.slice(1);
  const kNets = 11;
  const kBom = '\uFEFF';
  // The aids' texts (figures/texts.tsv) where they say it.
  const kVerdictWords = {
    'loop': 'まだ ひらけません',
    'pieces': 'ばらばらに なります',
    'other-net': 'べつの てんかいず',
    'turned-over': 'うらがえし',
    'base-elsewhere': 'いろの めんが ちがう',
  };
  const kMostWrongRow = 'いちばん多いまちがい';
  const kOwnName = 'このブラウザ';
  const kDatabase = 'cubenets-record';
  const kStore = 'events';

  // --- one CSV line (RFC 4180), as game/record/csv_line.cpp reads it ---

  function readCsvLine(text, start) {
    const fields = [];
    let pos = start;
    let lines = 1;
    for (;;) {
      let field = '';
      if (text[pos] === '"') {
        pos += 1;
        let closed = false;
        while (pos < text.length) {
          const quote = text.indexOf('"', pos);
          const stop = quote < 0 ? text.length : quote;
          const part = text.slice(pos, stop);
          for (const c of part) if (c === '\n') lines += 1;
          field += part;
          pos = stop;
          if (pos === text.length) break;
          pos += 1;
          if (text[pos] === '"') {
            field += '"';
            pos += 1;
            continue;
          }
          closed = true;
          break;
        }
        if (closed && !(pos === text.length || text[pos] === ',' || text[pos] === '\n' ||
                        (text[pos] === '\r' && (text[pos + 1] === '\n' || pos + 1 === text.length)))) {
          const next = text.indexOf('\n', pos);
          return { fields, end: 'bad-quote', lines, pos: next < 0 ? text.length : next + 1 };
        }
      } else {
        let stop = pos;
        while (stop < text.length && text[stop] !== ',' && text[stop] !== '\n') stop += 1;
        let end = stop;
        if (end > pos && end < text.length && text[end] === '\n' && text[end - 1] === '\r') end -= 1;
        field = text.slice(pos, end);
        pos = end;
      }
      fields.push(field);
      if (text[pos] === ',') {
        pos += 1;
        continue;
      }
      if (text[pos] === '\r') pos += 1;
      if (text[pos] === '\n') return { fields, end: 'ended', lines, pos: pos + 1 };
      return { fields, end: 'torn', lines, pos: text.length };
    }
  }

  function csvField(value) {
    if (!/[,"\r\n]/.test(value)) return value;
    return '"' + value.replaceAll('"', '""') + '"';
  }
  const csvLine = (fields) => fields.map(csvField).join(',');

  // --- a record file, as game/record/record_reader.cpp reads it ---

  const quoted = (s) => '"' + s.replaceAll('\n', '\\n').replaceAll('\r', '\\r') + '"';

  function joined(words) {
    return words.map((w, i) => (i === 0 ? '' : i + 1 === words.length ? ' or ' : ', ') + w).join('');
  }

  function wholeNumber(s) {
    if (!/^-?[0-9]+$/.test(s)) return null;
    const n = Number(s);
    return n > 2147483647 || n < -2147483648 ? null : n;
  }

  const kLocalTime = /^[0-9]{4}-[0-9]{2}-[0-9]{2}T[0-9]{2}:[0-9]{2}:[0-9]{2}(Z|[+-][0-9]{2}:[0-9]{2})$/;

  function edgeList(s) {
    if (s === '') return [];
    const cuts = [];
    for (const part of s.split(' ')) {
      const edge = wholeNumber(part);
      if (edge === null || edge < 1 || edge > 12 || (cuts.length > 0 && edge <= cuts.at(-1))) return null;
      cuts.push(edge);
    }
    return cuts;
  }

  // The event of a line's fields, or the reason it cannot be read.
  function readEvent(f, event) {
    const [, time, kind, name, net, cuts, verdict, seconds] = f;
    if (!kLocalTime.test(time)) return `time ${quoted(time)} is not a local time YYYY-MM-DDTHH:MM:SS+HH:MM`;
    if (!kEvents.includes(kind)) return `event ${quoted(kind)} is not ${joined(kEvents)}`;
    Object.assign(event, { time, kind, name });
    if (kind !== 'answer') return '';
    const number = wholeNumber(net);
    if (number === null || number < 1 || number > kNets) return `net ${quoted(net)} is not a net from 1 to 11`;
    const edges = edgeList(cuts);
    if (edges === null) return `cuts ${quoted(cuts)} are not edge numbers from 1 to 12, rising, one space apart`;
    if (!kVerdicts.includes(verdict)) return `verdict ${quoted(verdict)} is not ${joined(kVerdicts)}`;
    const s = wholeNumber(seconds);
    if (s === null) return `seconds ${quoted(seconds)} is not a number`;
    if (s < 0) return `seconds ${quoted(seconds)} is negative`;
    Object.assign(event, { net: number, cuts: edges, verdict, seconds: s });
    return '';
  }

  function readRecordText(file, text) {
    const record = { file, events: [], problems: [], skipped: false };
    const skipFile = (line, why) => {
      record.problems.push(`${file}:${line}: ${why}; file skipped`);
      record.events = [];
      record.skipped = true;
      return record;
    };
    if (!text.startsWith(kBom)) return skipFile(1, 'not a class record (it has no byte-order mark)');
    let line = readCsvLine(text, kBom.length);
    if (line.end !== 'ended' || csvLine(line.fields) !== kColumns.join(',')) {
      return skipFile(1, `not a class record (its first row is not ${kColumns.join(',')})`);
    }
    let pos = line.pos;
    let number = 2;
    while (pos < text.length) {
      const here = number;
      line = readCsvLine(text, pos);
      pos = line.pos;
      number += line.lines;
      const skipLine = (why) => record.problems.push(`${file}:${here}: ${why}; line skipped`);
      if (line.end === 'torn') {
        skipLine('the last line has no line end (the file was cut short)');
        break;
      }
      if (line.end === 'bad-quote') {
        skipLine('a quoted field goes on after its closing quote');
        continue;
      }
      const f = line.fields;
      if (f.length === 1 && f[0] === '') continue;
      if (f[0] !== kFormat && f[0].startsWith(kFormatFamily)) {
        return skipFile(here, `format ${quoted(f[0])} is not ${kFormat}`);
      }
      if (f[0] !== kFormat) {
        skipLine(`format ${quoted(f[0])} is not ${kFormat}`);
        continue;
      }
      if (f.length !== kColumns.length) {
        skipLine(`it has ${f.length} fields, not ${kColumns.length}`);
        continue;
      }
      const event = { line: here, net: 0, cuts: [], verdict: '', seconds: 0 };
      const why = readEvent(f, event);
      if (why) {
        skipLine(why);
        continue;
      }
      record.events.push(event);
    }
    return record;
  }

  // --- the class table, as game/record/class_table.cpp works it out ---

  function childName(record) {
    const named = record.events.find((e) => e.name !== '');
    if (named) return named.name;
    let name = record.file.slice(Math.max(record.file.lastIndexOf('/'), record.file.lastIndexOf('\\')) + 1);
    if (name.length > 4 && name.endsWith('.csv')) name = name.slice(0, -4);
    return name;
  }

  function classTable(records) {
    const rows = [];
    const wrong = Array.from({ length: kNets }, () => kWrong.map(() => 0));
    for (const record of records) {
      if (record.skipped) continue;
      const name = childName(record);
      let row = rows.find((r) => r.name === name);
      if (!row) {
        row = { name, nets: Array.from({ length: kNets }, () => ({ solved: false, tries: 0, best: null })),
                solved: 0, lastTime: '' };
        rows.push(row);
      }
      for (const event of record.events) {
        if (event.time > row.lastTime) row.lastTime = event.time;
        if (event.kind !== 'answer') continue;
        const net = row.nets[event.net - 1];
        net.tries += 1;
        if (event.verdict === 'right') {
          net.solved = true;
          if (net.best === null || event.seconds < net.best) net.best = event.seconds;
        }
        const kind = kWrong.indexOf(event.verdict);
        if (kind >= 0) wrong[event.net - 1][kind] += 1;
      }
    }
    for (const row of rows) row.solved = row.nets.filter((n) => n.solved).length;
    // The first of the largest counts: a tie goes to the earlier verdict.
    const mostWrong = wrong.map((counts) => {
      const most = Math.max(...counts);
      return most === 0 ? '' : kWrong[counts.indexOf(most)];
    });
    return { rows, mostWrong };
  }

  function classTableCsv(table) {
    const header = ['name', 'solved'];
    for (let net = 1; net <= kNets; net += 1) {
      header.push(`No.${net} ★`, `No.${net} tries`, `No.${net} best seconds`);
    }
    const lines = [csvLine(header)];
    for (const row of table.rows) {
      const cells = [row.name, String(row.solved)];
      for (const n of row.nets) {
        cells.push(n.solved ? '★' : '', n.tries > 0 ? String(n.tries) : '', n.best === null ? '' : String(n.best));
      }
      lines.push(csvLine(cells));
    }
    const last = [kMostWrongRow, ''];
    for (const verdict of table.mostWrong) last.push(kVerdictWords[verdict] ?? '', '', '');
    lines.push(csvLine(last));
    return kBom + lines.map((l) => l + '\r\n').join('');
  }

  // --- this browser's own record, in IndexedDB ---

  function openDatabase() {
    return new Promise((resolve, reject) => {
      const request = indexedDB.open(kDatabase, 1);
      request.onupgradeneeded = () => {
        if (!request.result.objectStoreNames.contains(kStore)) {
          request.result.createObjectStore(kStore, { autoIncrement: true });
        }
      };
      request.onsuccess = () => resolve(request.result);
      request.onerror = () => reject(request.error);
    });
  }

  async function withStore(mode, work) {
    const db = await openDatabase();
    try {
      return await new Promise((resolve, reject) => {
        const transaction = db.transaction(kStore, mode);
        const result = work(transaction.objectStore(kStore));
        transaction.oncomplete = () => resolve(result.result);
        transaction.onerror = () => reject(transaction.error);
      });
    } finally {
      db.close();
    }
  }

  // The record as its CSV download is: the mark, the header, the lines.
  async function ownRecordText() {
    const values = await withStore('readonly', (store) => store.getAll());
    return kBom + kColumns.join(',') + '\r\n' + values.map((v) => v.line + '\r\n').join('');
  }

  // --- the page ---

  const $ = (id) => document.getElementById(id);

  function element(tag, className, text) {
    const e = document.createElement(tag);
    if (className) e.className = className;
    if (text !== undefined) e.textContent = text;
    return e;
  }

  function cardDate(time) {
    if (time.length < 10) return '';
    return `${time.slice(0, 4)}年${Number(time.slice(5, 7))}月${Number(time.slice(8, 10))}日`;
  }

  function classPage() {
    const records = [];
    let table = classTable(records);

    function show() {
      table = classTable(records);
      const head = $('table').tHead;
      const body = $('table').tBodies[0];
      head.replaceChildren();
      body.replaceChildren();
      const heading = head.insertRow();
      heading.append(element('th', '', 'なまえ'));
      for (let n = 0; n < kNets; n += 1) {
        const th = element('th', '', `No.${n + 1}`);
        th.append(element('span', 'reason', kVerdictWords[table.mostWrong[n]] ?? ''));
        heading.append(th);
      }
      heading.append(element('th', '', 'できた'));
      for (const row of table.rows) {
        const tr = body.insertRow();
        tr.append(element('th', '', row.name));
        for (const n of row.nets) {
          const td = tr.insertCell();
          if (n.solved) td.append(element('span', 'star', '★'), ` ${n.best}秒`);
          if (n.tries > 0) td.append(element('span', 'tries', `${n.tries}回`));
        }
        tr.append(element('td', 'total', String(row.solved)));
      }
      $('save-csv').disabled = table.rows.length === 0;
      $('status').textContent = `${table.rows.length} 人`;
    }

    function add(record) {
      records.push(record);
      for (const problem of record.problems) $('problems').append(element('li', '', problem));
      show();
    }

    async function addFiles(files) {
      for (const file of files) {
        const bytes = await file.arrayBuffer();
        const text = new TextDecoder('utf-8', { ignoreBOM: true }).decode(bytes);
        add(readRecordText(file.name, text));
      }
    }

    $('files').addEventListener('change', async (event) => {
      await addFiles([...event.target.files]);
      event.target.value = '';
    });
    const drop = $('drop');
    drop.addEventListener('dragover', (event) => {
      event.preventDefault();
      drop.classList.add('over');
    });
    drop.addEventListener('dragleave', () => drop.classList.remove('over'));
    drop.addEventListener('drop', async (event) => {
      event.preventDefault();
      drop.classList.remove('over');
      await addFiles([...event.dataTransfer.files]);
    });
    $('own').addEventListener('click', async () => {
      add(readRecordText(kOwnName, await ownRecordText()));
    });
    $('save-csv').addEventListener('click', () => {
      const link = element('a');
      link.href = URL.createObjectURL(new Blob([classTableCsv(table)], { type: 'text/csv' }));
      link.download = 'cubenets-class.csv';
      document.body.append(link);
      link.click();
      link.remove();
      setTimeout(() => URL.revokeObjectURL(link.href), 0);
    });
    $('print').addEventListener('click', () => window.print());
    $('erase').addEventListener('click', async () => {
      if (!window.confirm('このブラウザの きろくを ぜんぶ 消します。よいですか？')) return;
      await withStore('readwrite', (store) => store.clear());
      $('status').textContent = 'このブラウザの きろくを 消しました';
    });
    show();
    $('class').hidden = false;
  }

  async function cardPage() {
    const record = readRecordText(kOwnName, await ownRecordText());
    const table = classTable([record]);
    const row = table.rows[0];
    const named = record.events.some((e) => e.name !== '');
    $('card-name').textContent = named ? row.name : '';
    $('card-date').textContent = cardDate(row.lastTime);
    const nets = $('card-nets');
    row.nets.forEach((n, i) => {
      if (n.solved) nets.append(element('li', '', `★ No.${i + 1}`));
    });
    $('card-total').textContent = `できた: ${row.solved}/11`;
    $('card-print').addEventListener('click', () => window.print());
    $('card').hidden = false;
  }

  const params = new URLSearchParams(location.search);
  document.addEventListener('DOMContentLoaded', () => {
    (params.get('card') === '1' ? cardPage() : Promise.resolve(classPage())).catch((error) => {
      document.body.append(element('p', 'error', `きろくを 読めません: ${error.message}`));
    });
  });
})();
