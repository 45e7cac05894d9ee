// The page half of the browser's class record (?record=1).
//
// Each row the program makes is added, in order, to the object store
// "events" (keys counting up) of the IndexedDB database "cubenets-record",
// as {line: "<the row without its line end>"}; rows are also kept in memory,
// so that a browser that refuses IndexedDB (a private window, a page from a
// disk in some browsers) still saves this sitting. On the end screen
// <button id="record-save"> downloads the byte-order mark, the header row
// and every stored row with CR LF, as cubenets-record-YYYY-MM-DD.csv (the
// local date), and <a id="record-card"> opens the card of this browser's
// record; both stay hidden without ?record=1. Nothing leaves the machine.

mergeInto(LibraryManager.library, {
  $cubenetsRecord: {
    kDatabase: 'cubenets-record',
    kStore: 'events',
    header: '',
    database: null,  // a promise of the open database, or of null
    written: null,   // a promise that every row so far is stored
    lines: [],       // this sitting's rows, if the database fails

    open: function () {
      var record = cubenetsRecord;
      record.database = new Promise(function (resolve) {
        var request;
        try {
          request = indexedDB.open(record.kDatabase, 1);
        } catch (error) {
          console.warn('cubenets: the record stays in this page: ' + error);
          resolve(null);
          return;
        }
        request.onupgradeneeded = function () {
          request.result.createObjectStore(record.kStore, { autoIncrement: true });
        };
        request.onsuccess = function () { resolve(request.result); };
        request.onerror = function () {
          console.warn('cubenets: the record stays in this page: ' + request.error);
          resolve(null);
        };
      });
      record.written = record.database;
    },

    store: function (line) {
      var record = cubenetsRecord;
      record.lines.push(line);
      record.written = record.written.then(function () {
        return record.database;
      }).then(function (database) {
        if (!database) return;
        return new Promise(function (resolve) {
          var transaction = database.transaction(record.kStore, 'readwrite');
          transaction.objectStore(record.kStore).add({ line: line });
          transaction.oncomplete = function () { resolve(); };
          transaction.onerror = transaction.onabort = function () {
            console.warn('cubenets: a row of the record was not stored: ' + transaction.error);
            resolve();
          };
        });
      });
    },

    // Every stored row, oldest first; this sitting's when nothing is stored.
    stored: function () {
      var record = cubenetsRecord;
      return record.written.then(function () {
        return record.database;
      }).then(function (database) {
        if (!database) return record.lines;
        return new Promise(function (resolve) {
          var request = database.transaction(record.kStore).objectStore(record.kStore).getAll();
          request.onsuccess = function () {
            resolve(request.result.map(function (value) { return value.line; }));
          };
          request.onerror = function () { resolve(record.lines); };
        });
      });
    },

    fileName: function () {
      var now = new Date();
      var two = function (n) { return (n < 10 ? '0' : '') + n; };
      return 'cubenets-record-' + now.getFullYear() + '-' + two(now.getMonth() + 1) +
        '-' + two(now.getDate()) + '.csv';
    },

    save: function () {
      var record = cubenetsRecord;
      return record.stored().then(function (lines) {
        var text = '\uFEFF' + record.header + '\r\n' +
          lines.map(function (line) { return line + '\r\n'; }).join('');
        var link = document.createElement('a');
        link.href = URL.createObjectURL(new Blob([text], { type: 'text/csv;charset=utf-8' }));
        link.download = record.fileName();
        link.hidden = true;
        document.body.appendChild(link);
        link.click();
        link.remove();
        setTimeout(function () { URL.revokeObjectURL(link.href); }, 60000);
      });
    },
  },

  // Opens the record and shows the end screen's record buttons.
  cubenets_record_begin__deps: ['$cubenetsRecord'],
  cubenets_record_begin__sig: 'vi',
  cubenets_record_begin: function (header) {
    var record = cubenetsRecord;
    record.header = UTF8ToString(header);
    record.open();
    var save = document.getElementById('record-save');
    if (save) {
      save.hidden = false;
      save.addEventListener('click', function () { record.save(); });
    }
    var card = document.getElementById('record-card');
    if (card) card.hidden = false;
  },

  cubenets_record_store__deps: ['$cubenetsRecord'],
  cubenets_record_store__sig: 'vi',
  cubenets_record_store: function (line) {
    cubenetsRecord.store(UTF8ToString(line));
  },
});
