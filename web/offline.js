// The hosted app's offline copy and its updates, loaded by page.js once the
// first frame is shown, so that neither this file nor the worker's downloads
// hold that frame up. A newer build on the server is looked for when the
// page opens, when it is shown again, at most once a minute as the
// selection screen comes back, and every hour; once it is ready, the page
// loads it the next time the selection screen shows: never in the middle
// of a puzzle, and without asking the child anything.
(function () {
  if (!('serviceWorker' in navigator) || !window.isSecureContext) return;
  var kSoonest = 60 * 1000;       // between checks as the selection returns
  var kEvery = 60 * 60 * 1000;    // between checks of a page left open
  var canvas = document.getElementById('page');
  var names = cubenetsPageTexts.selectionNames;
  var registration = null;
  var controlled = navigator.serviceWorker.controller !== null;
  var newer = false;  // a newer build took over from the one this page runs
  var reloading = false;
  var checked = 0;

  function onSelection() {
    return !canvas.hidden && names.indexOf(canvas.getAttribute('aria-label')) >= 0;
  }

  function check() {
    if (!registration) return;
    checked = Date.now();
    registration.update().catch(function () {
      // Offline, or the server is away: the build in use runs on.
    });
  }

  // On the selection screen: a build that took over is loaded, one that
  // waits is told to take over (which comes back here as controllerchange).
  function takeNewer() {
    if (reloading || !onSelection()) return;
    if (newer) {
      reloading = true;
      location.reload();
    } else if (registration && registration.waiting && controlled) {
      registration.waiting.postMessage('take over');
    }
  }

  navigator.serviceWorker.addEventListener('controllerchange', function () {
    // The first worker taking the page is this build's own offline copy.
    if (controlled) newer = true;
    controlled = true;
    takeNewer();
  });

  new MutationObserver(function () {
    if (!onSelection()) return;
    if (Date.now() - checked >= kSoonest) check();
    takeNewer();
  }).observe(canvas, { attributes: true, attributeFilter: ['aria-label', 'hidden'] });

  document.addEventListener('visibilitychange', function () {
    if (document.visibilityState === 'visible') check();
  });
  setInterval(check, kEvery);

  function watch(worker) {
    if (!worker) return;
    worker.addEventListener('statechange', function () {
      if (worker.state === 'installed') takeNewer();
    });
  }

  // Loaded once the first frame is shown (page.js): the worker's downloads
  // come after it too.
  navigator.serviceWorker.register('sw.js').then(function (found) {
    registration = found;
    watch(found.installing);
    found.addEventListener('updatefound', function () { watch(found.installing); });
    check();
    takeNewer();
  }).catch(function (error) {
    console.warn('cubenets: no offline copy: ' + error);
  });
})();
