// The browser side of the browser backend: canvas, pointer, layout, waits.
//
// The page provides <canvas id="page"> and a hidden <div id="end"> (the end
// screen). Pointer and resize events are queued here as they arrive; the
// program takes them at its next event check. The program and these handlers
// share one thread, so the queue needs no locking. The only call into the
// program is the wake-up of the wait it is suspended in: a press, a release
// or a resize resumes it at once, inside the handler, until its next wait.
//
// Page pixels: an event's CSS position is mapped through the canvas's
// bounding rectangle, so a tap on the black bars around the canvas lies off
// the page (negative, or at least 640 or 480), as in the window.

mergeInto(LibraryManager.library, {
  $cubenetsPage: {
    canvas: null,
    context: null,
    image: null,
    imageAt: 0,
    // Triples [kind, x, y]: 0 release, 1 press, 2 move, 3 resized,
    // 4 visibility (x: 1 hidden, 0 shown).
    queue: [],
    held: null,     // ids of the pointers that are down
    pending: false, // a press, release or resize not yet taken
    wake: null,     // ends the wait the program is suspended in
    waitId: 0,
    channel: null,  // zero-delay yields, which timers would stretch to 4 ms
    // Timed waits: a worker's timer. The page's own timers fire at most once
    // a second in a hidden tab (and are stretched to 4 ms when nested); a
    // worker's are not throttled. Null where no worker can be made: then the
    // page's setTimeout, the pacer catching up what it overran.
    clock: null,
    kTimerIds: 1048576,  // waits are far shorter than 2^20 ms
    waitLength: 0,
    ratio: 1,
    listeners: [],

    push: function (kind, x, y) {
      var queue = cubenetsPage.queue;
      var n = queue.length;
      if (kind >= 2 && n >= 3 && queue[n - 3] === kind) {
        queue[n - 2] = x;
        queue[n - 1] = y;
      } else {
        queue.push(kind, x, y);
      }
      if (kind !== 2) {
        cubenetsPage.pending = true;
        if (cubenetsPage.wake) cubenetsPage.wake();
      }
    },

    toPage: function (event) {
      var rect = cubenetsPage.canvas.getBoundingClientRect();
      var axis = function (client, start, extent, pageExtent) {
        if (!(extent > 0)) return -1;
        var pixel = Math.floor((client - start) * pageExtent / extent);
        return Math.max(-1000000, Math.min(1000000, pixel)) | 0;
      };
      return [axis(event.clientX, rect.left, rect.width, 640),
              axis(event.clientY, rect.top, rect.height, 480)];
    },

    // "A pointer is down" is what the program reads: further fingers or
    // buttons change nothing until the last one is up.
    down: function (event) {
      var page = cubenetsPage;
      var at = page.toPage(event);
      var wasHeld = page.held.size > 0;
      page.held.add(event.pointerId);
      page.push(wasHeld ? 2 : 1, at[0], at[1]);
      try {
        event.target.setPointerCapture(event.pointerId);
      } catch (e) {
        // Capture only makes sure the release arrives; without it a release
        // outside the window is caught by the move and blur handlers.
      }
      event.preventDefault();
    },

    up: function (event) {
      var page = cubenetsPage;
      var at = page.toPage(event);
      var had = page.held.delete(event.pointerId);
      page.push(had && page.held.size === 0 ? 0 : 2, at[0], at[1]);
    },

    move: function (event) {
      var page = cubenetsPage;
      if (event.pointerType === 'mouse' && event.buttons === 0 &&
          page.held.has(event.pointerId)) {
        page.up(event);  // the release happened where we could not see it
        return;
      }
      var at = page.toPage(event);
      page.push(2, at[0], at[1]);
    },

    // The window lost focus with a pointer down, so its release will not
    // come: release it off the page, so that the cut-short click picks
    // nothing.
    releaseAll: function () {
      var page = cubenetsPage;
      if (page.held.size === 0) return;
      page.held.clear();
      page.push(0, -1, -1);
    },

    listen: function (target, type, handler, options) {
      target.addEventListener(type, handler, options);
      cubenetsPage.listeners.push([target, type, handler, options]);
    },
  },

  cubenets_page_open__deps: ['$cubenetsPage'],
  cubenets_page_open__sig: 'v',
  cubenets_page_open: function () {
    var page = cubenetsPage;
    page.canvas = document.getElementById('page');
    page.canvas.width = 640;
    page.canvas.height = 480;
    page.context = page.canvas.getContext('2d', {alpha: false});
    page.held = new Set();
    page.channel = new MessageChannel();
    page.channel.port1.onmessage = function (event) {
      if (event.data === page.waitId && page.wake) page.wake();
    };
    try {
      // A wait is posted as one number, its id times kTimerIds plus its
      // length in milliseconds: a number is cheaper to send than an object.
      var source = 'onmessage = function (event) {' +
          '  setTimeout(function () { postMessage(event.data); },' +
          '             event.data % ' + page.kTimerIds + ');' +
          '};';
      var url = URL.createObjectURL(new Blob([source], {type: 'text/javascript'}));
      page.clock = new Worker(url);
      URL.revokeObjectURL(url);
      page.clock.onmessage = function (event) {
        if (event.data === page.waitId * page.kTimerIds + page.waitLength &&
            page.wake) {
          page.wake();
        }
      };
      page.clock.onerror = function () {
        // Refused (a content security policy, say): the page's timers then,
        // and the wait it may be in ends now rather than never.
        page.clock = null;
        if (page.wake) page.wake();
      };
    } catch (e) {
      page.clock = null;
    }
    var passive = {passive: true};
    page.listen(window, 'pointerdown', page.down, {passive: false});
    page.listen(window, 'pointerup', page.up, passive);
    page.listen(window, 'pointercancel', page.up, passive);
    page.listen(window, 'pointermove', page.move, passive);
    page.listen(window, 'blur', page.releaseAll, passive);
    page.listen(window, 'contextmenu', function (event) {
      event.preventDefault();  // a long press is a click, not a menu
    }, {passive: false});
    page.listen(window, 'resize', function () { page.push(3, 0, 0); }, passive);
    var visibility = function () { page.push(4, document.hidden ? 1 : 0, 0); };
    page.listen(document, 'visibilitychange', visibility, passive);
    page.push(3, 0, 0);
    visibility();
  },

  // Copies up to `capacity` queued events as int triples to `buffer`;
  // returns how many.
  cubenets_page_take__deps: ['$cubenetsPage'],
  cubenets_page_take__sig: 'iii',
  cubenets_page_take: function (buffer, capacity) {
    var queue = cubenetsPage.queue;
    var count = Math.min(capacity, queue.length / 3);
    var base = buffer >> 2;
    for (var i = 0; i < count * 3; ++i) HEAP32[base + i] = queue[i];
    queue.splice(0, count * 3);
    if (queue.length === 0) cubenetsPage.pending = false;
    return count;
  },

  // The window's size in device pixels, as two ints at `size`.
  cubenets_page_viewport__deps: ['$cubenetsPage'],
  cubenets_page_viewport__sig: 'vi',
  cubenets_page_viewport: function (size) {
    var page = cubenetsPage;
    var root = document.documentElement;
    page.ratio = window.devicePixelRatio || 1;
    HEAP32[size >> 2] = Math.round(root.clientWidth * page.ratio);
    HEAP32[(size >> 2) + 1] = Math.round(root.clientHeight * page.ratio);
  },

  // Places the canvas at a rectangle given in device pixels. The corner goes
  // to the nearest point that is whole in CSS pixels and in device pixels
  // alike (every second CSS pixel at a ratio of 1.5): Chromium draws the
  // scaled canvas unevenly from a corner between pixels.
  cubenets_page_place__deps: ['$cubenetsPage'],
  cubenets_page_place__sig: 'viiii',
  cubenets_page_place: function (x, y, width, height) {
    var page = cubenetsPage;
    var ratio = page.ratio;
    var step = 1;
    while (step < 8 && Math.abs(step * ratio - Math.round(step * ratio)) > 1e-6) ++step;
    var snap = function (device) {
      return step * Math.round(device / ratio / step);
    };
    var style = page.canvas.style;
    style.left = snap(x) + 'px';
    style.top = snap(y) + 'px';
    style.width = width / ratio + 'px';
    style.height = height / ratio + 'px';
  },

  // Puts the rectangle (x, y, width, height) of the 640 × 480 RGBA pixels at
  // `pixels` on the canvas.
  cubenets_page_present__deps: ['$cubenetsPage'],
  cubenets_page_present__sig: 'viiiii',
  cubenets_page_present: function (pixels, x, y, width, height) {
    var page = cubenetsPage;
    if (!page.image || page.imageAt !== pixels ||
        page.image.data.buffer !== HEAPU8.buffer) {
      page.image = new ImageData(
          new Uint8ClampedArray(HEAPU8.buffer, pixels, 640 * 480 * 4), 640, 480);
      page.imageAt = pixels;
    }
    page.context.putImageData(page.image, 0, 0, x, y, width, height);
  },

  // Suspends the program: for `milliseconds` (0: just long enough for the
  // browser to run its pending tasks and draw), or with a negative value
  // until input. A press, a release or a resize ends any wait early.
  cubenets_page_wait__deps: ['$cubenetsPage'],
  cubenets_page_wait__sig: 'vi',
  cubenets_page_wait: function (milliseconds) {
    var page = cubenetsPage;
    return Asyncify.handleSleep(function (wakeUp) {
      var timer = 0;
      var id = ++page.waitId;
      page.wake = function () {
        page.wake = null;
        if (timer) clearTimeout(timer);
        wakeUp();
      };
      if (page.pending) {
        page.wake();  // input arrived before the wait began
      } else if (milliseconds > 0 && page.clock) {
        page.waitLength = Math.min(milliseconds, page.kTimerIds - 1);
        page.clock.postMessage(id * page.kTimerIds + page.waitLength);
      } else if (milliseconds > 0) {
        timer = setTimeout(page.wake, milliseconds);
      } else if (milliseconds === 0) {
        page.channel.port2.postMessage(id);
      }
    });
  },

  // Shows the end screen instead of the canvas and suspends the program for
  // good: nothing of it runs again until the page is loaded anew.
  cubenets_page_end__deps: ['$cubenetsPage'],
  cubenets_page_end__sig: 'v',
  cubenets_page_end: function () {
    var page = cubenetsPage;
    page.listeners.forEach(function (entry) {
      entry[0].removeEventListener(entry[1], entry[2], entry[3]);
    });
    page.listeners = [];
    if (page.clock) page.clock.terminate();
    page.clock = null;
    page.queue = [];
    page.pending = false;
    page.canvas.hidden = true;
    var end = document.getElementById('end');
    if (end) end.hidden = false;
    return Asyncify.handleSleep(function () {});
  },
});
