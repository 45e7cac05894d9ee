// The page around the program: its texts, the manifest for its options, the
// notice when the program cannot start, and the program's start-up.

// The page's own texts in the language ?lang= names, from the program's
// translations (web/assemble.mjs puts them in); without it, or for a
// language the build has not, the Japanese as written in the page.
// The manifest of the options in `search` (?lang=, aids, kana,
// reduced-motion, scan), `languages` those besides Japanese: manifest.webmanifest
// for none, else manifest-en-aids-scan.webmanifest and the like.
function cubenetsManifestFor(search, languages) {
  var query = new URLSearchParams(search);
  var named = [];
  var language = query.get('lang');
  if (languages.indexOf(language) >= 0) named.push(language);
  // Kana is the Japanese texts' other column: another language has none.
  ['aids', 'kana', 'reduced-motion'].forEach(function (name) {
    if (query.get(name) === '1' && !(name === 'kana' && named[0] === language)) named.push(name);
  });
  // Any number of seconds installs as the usual step: one file a value
  // would be endless.
  if (query.has('scan') && query.get('scan') !== '') named.push('scan');
  return 'manifest' + named.map(function (name) { return '-' + name; }).join('') +
         '.webmanifest';
}

var cubenetsPageTexts = (function () {
  var all = {/*@PAGE_TEXTS@*/};
  var language = new URLSearchParams(location.search).get('lang');
  var texts = Object.prototype.hasOwnProperty.call(all, language) ? all[language] : null;
  function text(name, japanese) {
    return texts ? texts[name] : japanese;
  }
  if (texts) {
    document.documentElement.lang = language;
    document.title = texts.kPageTitle;
    document.getElementById('page').setAttribute('aria-label', texts.kPageTitle);
    var shown = {
      hint: 'kPageHint', 'end-said': 'kEnded', again: 'kPageAgain',
      worksheets: 'kPageWorksheets', 'fault-advice': 'kPageFault',
      'record-save': 'kPageRecordSave', 'record-card': 'kPageRecordCard',
    };
    for (var id in shown) {
      var element = document.getElementById(id);
      if (element) element.textContent = texts[shown[id]];
    }
  }
  // The app installed from this page starts as it was opened: the build has
  // a manifest for each language and set of options (web/assemble.mjs).
  var manifest = document.querySelector('link[rel=manifest]');
  if (manifest) manifest.href = cubenetsManifestFor(location.search, Object.keys(all));
  return {
    text: text,
    // The selection screen's name in every language and column, as the
    // program names the canvas while it shows.
    selectionNames: [/*@SELECTION_NAMES@*/],
  };
})();

// Start-up: the program's code (app.wasm, or the bytes the single file
// carries in cubenetsWasm) is fetched and instantiated here, so that every
// way it can fail ends on the notice with its reason, never on a black page.
var cubenetsFault = (function () {
  var shown = false;
  function describe(reason) {
    if (reason && reason.name && reason.message) {
      return reason.name === 'Error' ? reason.message : reason.name + ': ' + reason.message;
    }
    return String(reason);
  }
  // Shows the notice in place of the canvas; the first fault's reason stays.
  function fault(reason, advice) {
    if (shown) return;
    shown = true;
    document.getElementById('page').hidden = true;
    document.getElementById('end').hidden = true;
    document.getElementById('targets').hidden = true;
    if (advice) document.getElementById('fault-advice').textContent = advice;
    document.getElementById('fault-reason').textContent = reason;
    document.getElementById('fault').hidden = false;
  }
  // An uncaught error means the program stopped: it is all this page runs.
  window.addEventListener('error', function (event) {
    if (event.target !== window) return;
    fault(cubenetsPageTexts.text('kPageError', 'エラー: ') + describe(event.error || event.message));
  });
  // The program's script not loading is seen only on the way down to it.
  window.addEventListener('error', function (event) {
    var target = event.target;
    if (target && target.tagName === 'SCRIPT' && /(^|\/)app\.js$/.test(target.src)) {
      fault(cubenetsPageTexts.text('kPageNoAppJs', 'app.js を読みこめませんでした。'));
    }
  }, true);
  window.addEventListener('unhandledrejection', function (event) {
    fault(cubenetsPageTexts.text('kPageError', 'エラー: ') + describe(event.reason));
  });
  return { show: fault, describe: describe };
})();

// The program's bytes (embedded in the single file), or the response of
// app.wasm beside the page. Rejects with the reason, in words for the notice.
function cubenetsLoadWasm() {
  if (typeof cubenetsWasm === 'string') {
    return Promise.resolve().then(function () {
      var text = atob(cubenetsWasm);
      var bytes = new Uint8Array(text.length);
      for (var i = 0; i < text.length; ++i) bytes[i] = text.charCodeAt(i);
      return bytes.buffer;
    });
  }
  return fetch('app.wasm').then(function (response) {
    if (!response.ok) throw (response.status + ' ' + response.statusText).trim();
    return response;
  }).catch(function (error) {
    throw cubenetsFault.describe(error);
  });
}

// Compiles the program as its bytes arrive where the server names them
// application/wasm; a server that does not is read to the end first.
function cubenetsInstantiate(source, imports) {
  if (!(source instanceof Response)) return WebAssembly.instantiate(source, imports);
  var streamed = typeof WebAssembly.instantiateStreaming === 'function' &&
      /^application\/wasm\b/.test(source.headers.get('content-type') || '');
  if (streamed) return WebAssembly.instantiateStreaming(source, imports);
  return source.arrayBuffer().then(function (bytes) {
    return WebAssembly.instantiate(bytes, imports);
  });
}

// The download starts with the page rather than once app.js has loaded
// (the page's preload link has it under way already); kept handled here, so
// that a failure waits for the notice below.
var cubenetsWasmBytes = cubenetsLoadWasm();
cubenetsWasmBytes.catch(function () {});

// The hosted app (the page that links a manifest) works offline and takes
// newer builds (offline.js), which is fetched only once the first frame is
// shown, so that it does not hold that frame up.
if (document.querySelector('link[rel=manifest]')) {
  document.getElementById('page').addEventListener('cubenets-shown', function () {
    var script = document.createElement('script');
    script.src = 'offline.js';
    document.body.appendChild(script);
  }, { once: true });
}

document.getElementById('again').addEventListener('click', function () {
  location.reload();
});
var Module = {
  instantiateWasm: function (imports, receive) {
    cubenetsWasmBytes.then(function (source) {
      return cubenetsInstantiate(source, imports).then(function (result) {
        receive(result.instance, result.module);
      }).catch(function (error) {
        cubenetsFault.show(cubenetsPageTexts.text('kPageError', 'エラー: ') +
                           cubenetsFault.describe(error));
      });
    }, function (reason) {
      // Opened from a disk, this page cannot read the file beside it.
      cubenetsFault.show(cubenetsPageTexts.text('kPageNoWasm', 'app.wasm を読みこめませんでした（#）')
                           .replace('#', function () { return reason; }),
                         location.protocol === 'file:'
                           ? cubenetsPageTexts.text('kPageFromServer1', 'このページはウェブサーバーからひらいてください。') + '\n' +
                             cubenetsPageTexts.text('kPageFromServer2', 'USB メモリーなどからは cubenets.html をひらきます。')
                           : undefined);
    });
    return {};
  },
  onAbort: function (reason) {
    cubenetsFault.show(cubenetsPageTexts.text('kPageError', 'エラー: ') + cubenetsFault.describe(reason));
  }
};
if (typeof WebAssembly !== 'object' || typeof WebAssembly.instantiate !== 'function') {
  cubenetsFault.show(cubenetsPageTexts.text('kPageNoWebAssembly', 'このブラウザは WebAssembly に対応していません。'),
                     cubenetsPageTexts.text('kPageOldBrowser1', 'このブラウザではうごきません。') + '\n' +
                     cubenetsPageTexts.text('kPageOldBrowser2', 'あたらしいブラウザでひらいてください。'));
}
