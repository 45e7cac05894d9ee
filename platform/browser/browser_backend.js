// The browser side of the browser backend: canvas, pointer, keys, layout,
// waits.
//
// The page provides <canvas id="page"> covering the viewport and a hidden
// <div id="end"> (the end screen); once the program's first frame is on the
// canvas, the canvas gets a "cubenets-shown" event. Pointer, key and resize events are queued
// here as they arrive; the program takes them at its next event check. The
// program and these handlers share one thread, so the queue needs no
// locking. The only call into the program is the wake-up of the wait it is
// suspended in: a press, a release, F10 or a resize resumes it at once,
// inside the handler, until its next wait.
//
// What the program says to an assistive technology is shown beside the
// canvas: the canvas is named for the screen (role img), its targets are
// buttons in <div id="targets"> laid over what they stand for (letting the
// pointer through, so a mouse or a finger still clicks the canvas), and
// announcements go to <div id="said"> (polite) and <div id="alert">
// (assertive). Every text comes from the program.
//
// The canvas has as many pixels as the device pixels it covers (read by a
// ResizeObserver), so the browser shows it without scaling it; the page is
// placed and scaled in it. Where WebGL 2 is there (page_gl.js), the
// graphics processor scales the page, uploaded as colour indices, and the
// canvas's pixels are only its drawing buffer; without it the program
// scales the page into canvas-sized pixels in memory and puts what changed
// on a 2D canvas. The canvas says which (data-shown-by="webgl" or "2d").
// Positions go to the program in canvas pixels; it maps them to the page,
// so a tap on the black bars lies off the page (negative, or at least 640
// or 480), as in the window.

mergeInto(LibraryManager.library, {
  $cubenetsPage__deps: ['$cubenetsGl'],
  $cubenetsPage: {
    canvas: null,
    context: null,  // the 2D context, without WebGL
    gl: null,       // cubenetsGl's state, with it
    place: [0, 0, 640, 480],
    // Where "cubenets-shown" goes: the page's canvas, even when a canvas
    // whose WebGL failed was replaced by a fresh one for 2D.
    shownTo: null,
    image: null,
    imageAt: 0,
    deviceSize: null,  // the canvas's size in device pixels, once observed
    // Quadruples [kind, x, y, touch]: 0 release, 1 press, 2 move, 3 resized,
    // 4 F10 (switch the placement), 5 a key of the program (x its number in
    // screen::Key), 6 visibility (x: 1 hidden, 0 shown), 7 the focus moved
    // to target x, 8 target x was activated.
    queue: [],
    held: null,     // ids of the pointers that are down
    pending: false, // a press, release, key or resize not yet taken
    wake: null,     // ends the wait the program is suspended in
    waitId: 0,
    channel: null,  // zero-delay yields, which timers would stretch to 4 ms
    observer: null,
    // Timed waits: a worker's timer. The page's own timers fire at most once
    // a second in a hidden tab (and are stretched to 4 ms when nested); a
    // worker's are not throttled. Null where no worker can be made: then the
    // page's setTimeout, the pacer catching up what it overran.
    clock: null,
    kTimerIds: 1048576,  // waits are far shorter than 2^20 ms
    waitLength: 0,
    listeners: [],
    // The targets' buttons, and their page boxes [left, top, right, bottom].
    targets: null,
    buttons: [],
    boxes: [],
    focusing: false,  // the program moves the focus: no request back
    said: {},         // the last text of each live region

    // Lays each target's button over its box on the canvas.
    placeTargets: function () {
      var page = cubenetsPage;
      var canvas = page.canvas;
      var place = (canvas.dataset.placement || '0 0 640 480').split(' ').map(Number);
      var rect = canvas.getBoundingClientRect();
      var sx = canvas.width > 0 ? rect.width / canvas.width : 1;
      var sy = canvas.height > 0 ? rect.height / canvas.height : 1;
      page.buttons.forEach(function (button, i) {
        var b = page.boxes[i];
        var left = (place[0] + b[0] * place[2] / 640) * sx;
        var top = (place[1] + b[1] * place[3] / 480) * sy;
        var right = (place[0] + (b[2] + 1) * place[2] / 640) * sx;
        var bottom = (place[1] + (b[3] + 1) * place[3] / 480) * sy;
        button.style.left = (rect.left + left) + 'px';
        button.style.top = (rect.top + top) + 'px';
        button.style.width = (right - left) + 'px';
        button.style.height = (bottom - top) + 'px';
      });
    },

    // A button for target i: focusing it moves the program's ring there,
    // activating it (Enter, Space, a screen reader's click) clicks it.
    targetButton: function (i) {
      var page = cubenetsPage;
      var button = document.createElement('button');
      button.type = 'button';
      button.addEventListener('focus', function () {
        if (!page.focusing) page.push(7, i, 0, 0);
      });
      button.addEventListener('click', function (event) {
        event.preventDefault();
        page.push(8, i, 0, 0);
      });
      return button;
    },
    shown: false,   // the first frame is on the canvas

    showed: function () {
      var page = cubenetsPage;
      if (page.shown) return;
      page.shown = true;
      page.shownTo.dispatchEvent(new Event('cubenets-shown'));
    },

    push: function (kind, x, y, touch) {
      var queue = cubenetsPage.queue;
      var n = queue.length;
      if ((kind === 2 || kind === 3 || kind === 6) && n >= 4 && queue[n - 4] === kind) {
        queue[n - 3] = x;
        queue[n - 2] = y;
        queue[n - 1] = touch;
      } else {
        queue.push(kind, x, y, touch);
      }
      if (kind !== 2) {
        cubenetsPage.pending = true;
        if (cubenetsPage.wake) cubenetsPage.wake();
      }
    },

    // An event's position in canvas pixels, and whether a finger or a pen
    // made it (both get the snap to small targets).
    toCanvas: function (event) {
      var canvas = cubenetsPage.canvas;
      var rect = canvas.getBoundingClientRect();
      var axis = function (client, start, extent, pixels) {
        if (!(extent > 0)) return -1;
        var pixel = Math.floor((client - start) * pixels / extent);
        return Math.max(-1000000, Math.min(1000000, pixel)) | 0;
      };
      return [axis(event.clientX, rect.left, rect.width, canvas.width),
              axis(event.clientY, rect.top, rect.height, canvas.height),
              event.pointerType === 'touch' || event.pointerType === 'pen' ? 1 : 0];
    },

    // "A pointer is down" is what the program reads: further fingers or
    // buttons change nothing until the last one is up.
    down: function (event) {
      var page = cubenetsPage;
      var at = page.toCanvas(event);
      var wasHeld = page.held.size > 0;
      page.held.add(event.pointerId);
      page.push(wasHeld ? 2 : 1, at[0], at[1], at[2]);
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
      var at = page.toCanvas(event);
      var had = page.held.delete(event.pointerId);
      page.push(had && page.held.size === 0 ? 0 : 2, at[0], at[1], at[2]);
    },

    move: function (event) {
      var page = cubenetsPage;
      if (event.pointerType === 'mouse' && event.buttons === 0 &&
          page.held.has(event.pointerId)) {
        page.up(event);  // the release happened where we could not see it
        return;
      }
      var at = page.toCanvas(event);
      page.push(2, at[0], at[1], at[2]);
    },

    // The window lost focus with a pointer down, so its release will not
    // come: release it off the page, so that the cut-short click picks
    // nothing.
    releaseAll: function () {
      var page = cubenetsPage;
      if (page.held.size === 0) return;
      page.held.clear();
      page.push(0, -1, -1, 0);
    },

    // screen::Key by the KeyboardEvent's key; Tab with Shift is BackTab (2).
    keys: {Tab: 1, ArrowLeft: 3, ArrowRight: 4, ArrowUp: 5, ArrowDown: 6,
           ' ': 7, Enter: 8, Escape: 9},

    key: function (event) {
      // Enter and Space on a target's button click it, as the browser does.
      if ((event.key === 'Enter' || event.key === ' ') &&
          cubenetsPage.buttons.indexOf(event.target) >= 0) {
        return;
      }
      if (event.key === 'F10') {
        event.preventDefault();  // F10 would otherwise open a browser menu
        if (!event.repeat) cubenetsPage.push(4, 0, 0, 0);
        return;
      }
      if (event.altKey || event.ctrlKey || event.metaKey) return;
      var key = cubenetsPage.keys[event.key];
      if (!key) return;
      event.preventDefault();  // no scrolling, no focus moving on the page
      if (key === 1 && event.shiftKey) key = 2;
      // A click, or the quit button, is one press however long it is held.
      if (event.repeat && key >= 7) return;
      cubenetsPage.push(5, key, 0, 0);
    },

    listen: function (target, type, handler, options) {
      target.addEventListener(type, handler, options);
      cubenetsPage.listeners.push([target, type, handler, options]);
    },
  },

  // Takes over the canvas, with WebGL where it can; `colours` holds the
  // palette as sixteen RGBA quadruples of bytes. Returns 1 when the page is
  // shown through WebGL (cubenets_page_show), 0 when through the 2D canvas
  // (cubenets_page_present).
  cubenets_page_open__deps: ['$cubenetsPage', '$cubenetsGl'],
  cubenets_page_open__sig: 'ii',
  cubenets_page_open: function (colours) {
    var page = cubenetsPage;
    page.canvas = document.getElementById('page');
    page.shownTo = page.canvas;
    page.targets = document.getElementById('targets');
    var palette = [];
    for (var c = 0; c < 16; ++c) {
      palette.push([HEAPU8[colours + 4 * c], HEAPU8[colours + 4 * c + 1],
                    HEAPU8[colours + 4 * c + 2]]);
    }
    page.gl = cubenetsGl.create(page.canvas, palette);
    if (!page.gl) {
      page.context = page.canvas.getContext('2d', {alpha: false});
      if (!page.context) {
        // A WebGL context was made but its shaders were refused: the
        // canvas is taken; a fresh one in its place draws in 2D.
        var fresh = page.canvas.cloneNode(false);
        page.canvas.replaceWith(fresh);
        page.canvas = fresh;
        page.context = fresh.getContext('2d', {alpha: false});
      }
    }
    page.canvas.dataset.shownBy = page.gl ? 'webgl' : '2d';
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
    page.listen(window, 'keydown', page.key, {passive: false});
    page.listen(window, 'contextmenu', function (event) {
      event.preventDefault();  // a long press is a click, not a menu
    }, {passive: false});
    page.listen(window, 'resize', function () { page.push(3, 0, 0, 0); }, passive);
    if (typeof ResizeObserver !== 'undefined') {
      // The exact device pixels the canvas covers, which its CSS size times
      // the pixel ratio only approximates (at 125 %, say).
      page.observer = new ResizeObserver(function (entries) {
        var entry = entries[entries.length - 1];
        var box = entry.devicePixelContentBoxSize;
        if (box && box.length) {
          page.deviceSize = [box[0].inlineSize, box[0].blockSize];
        }
        page.push(3, 0, 0, 0);
      });
      try {
        page.observer.observe(page.canvas, {box: 'device-pixel-content-box'});
      } catch (e) {
        page.observer.observe(page.canvas);
      }
    }
    if (page.gl) {
      // A lost context (a driver reset, a tab put aside) comes back empty:
      // the program then lays the page out again and sends all of it.
      page.listen(page.canvas, 'webglcontextlost', function (event) {
        event.preventDefault();
      }, {passive: false});
      page.listen(page.canvas, 'webglcontextrestored', function () {
        if (cubenetsGl.prepare(page.gl)) page.push(3, 0, 0, 0);
      }, passive);
    }
    var visibility = function () { page.push(6, document.hidden ? 1 : 0, 0, 0); };
    page.listen(document, 'visibilitychange', visibility, passive);
    visibility();
    return page.gl ? 1 : 0;
  },

  // Copies up to `capacity` queued events as four ints each to `buffer`;
  // returns how many.
  cubenets_page_take__deps: ['$cubenetsPage'],
  cubenets_page_take__sig: 'iii',
  cubenets_page_take: function (buffer, capacity) {
    var queue = cubenetsPage.queue;
    var count = Math.min(capacity, queue.length / 4);
    var base = buffer >> 2;
    for (var i = 0; i < count * 4; ++i) HEAP32[base + i] = queue[i];
    queue.splice(0, count * 4);
    if (queue.length === 0) cubenetsPage.pending = false;
    return count;
  },

  // The canvas's size in device pixels, as two ints at `size`.
  cubenets_page_canvas_size__deps: ['$cubenetsPage'],
  cubenets_page_canvas_size__sig: 'vi',
  cubenets_page_canvas_size: function (size) {
    var page = cubenetsPage;
    var ratio = window.devicePixelRatio || 1;
    var rect = page.canvas.getBoundingClientRect();
    var device = [Math.round(rect.width * ratio), Math.round(rect.height * ratio)];
    var observed = page.deviceSize;
    // The observed size is exact, but an emulated pixel ratio (developer
    // tools, headless tests) leaves it in CSS pixels: then the estimate.
    if (observed && Math.abs(observed[0] - rect.width * ratio) < 1.5 &&
        Math.abs(observed[1] - rect.height * ratio) < 1.5) {
      device = observed;
    }
    HEAP32[size >> 2] = device[0];
    HEAP32[(size >> 2) + 1] = device[1];
  },

  // Gives the canvas `width` × `height` pixels, the page placed at (x, y),
  // page_width × page_height of them. The placement is kept on the canvas
  // (data-placement="x y width height") for whoever reads its pixels.
  cubenets_page_place__deps: ['$cubenetsPage'],
  cubenets_page_place__sig: 'viiiiii',
  cubenets_page_place: function (width, height, x, y, pageWidth, pageHeight) {
    var canvas = cubenetsPage.canvas;
    if (canvas.width !== width) canvas.width = width;
    if (canvas.height !== height) canvas.height = height;
    cubenetsPage.place = [x, y, pageWidth, pageHeight];
    canvas.dataset.placement = cubenetsPage.place.join(' ');
    cubenetsPage.image = null;
    cubenetsPage.placeTargets();
  },

  // Puts the rectangle (x, y, width, height) of the canvas-sized RGBA
  // pixels at `pixels` on the canvas.
  cubenets_page_present__deps: ['$cubenetsPage'],
  cubenets_page_present__sig: 'viiiii',
  cubenets_page_present: function (pixels, x, y, width, height) {
    var page = cubenetsPage;
    var canvas = page.canvas;
    if (!page.image || page.imageAt !== pixels ||
        page.image.data.buffer !== HEAPU8.buffer ||
        page.image.width !== canvas.width || page.image.height !== canvas.height) {
      page.image = new ImageData(
          new Uint8ClampedArray(HEAPU8.buffer, pixels,
                                canvas.width * canvas.height * 4),
          canvas.width, canvas.height);
      page.imageAt = pixels;
    }
    page.context.putImageData(page.image, 0, 0, x, y, width, height);
    page.showed();
  },

  // Uploads the rectangle (x, y, width, height) of the page's 640 × 480
  // colour indices at `pixels` and draws the canvas anew through WebGL.
  cubenets_page_show__deps: ['$cubenetsPage', '$cubenetsGl'],
  cubenets_page_show__sig: 'viiiii',
  cubenets_page_show: function (pixels, x, y, width, height) {
    var page = cubenetsPage;
    cubenetsGl.show(page.gl, HEAPU8, pixels, x, y, width, height, page.place);
    page.showed();
  },

  // Writes the value of `name` in the page's address (?name=value) to
  // `value` (at most `capacity` bytes with the terminating zero); returns
  // its length, 0 when there is none.
  cubenets_page_option__sig: 'iiii',
  cubenets_page_option: function (name, value, capacity) {
    var found = new URLSearchParams(location.search).get(UTF8ToString(name));
    if (found === null || lengthBytesUTF8(found) >= capacity) return 0;
    stringToUTF8(found, value, capacity);
    return lengthBytesUTF8(found);
  },

  // Says `text` in the polite live region, or with `assertive` in the
  // assertive one. The same text again gets a no-break space more or less,
  // so that the region changes and is read again.
  cubenets_page_announce__deps: ['$cubenetsPage'],
  cubenets_page_announce__sig: 'vii',
  cubenets_page_announce: function (text, assertive) {
    var id = assertive ? 'alert' : 'said';
    var region = document.getElementById(id);
    if (!region) return;
    var said = UTF8ToString(text);
    if (cubenetsPage.said[id] === said) said += '\u00a0';
    cubenetsPage.said[id] = said;
    region.textContent = said;
  },

  // The screen's name and its targets: `names` one a line, `fields` six
  // ints a target (role 1 toggle, pressed, left, top, right, bottom), and
  // the target in focus (-1: none yet).
  cubenets_page_describe__deps: ['$cubenetsPage'],
  cubenets_page_describe__sig: 'viiiii',
  cubenets_page_describe: function (name, names, fields, count, focused) {
    var page = cubenetsPage;
    page.canvas.setAttribute('aria-label', UTF8ToString(name));
    if (!page.targets) return;
    var labels = UTF8ToString(names).split('\n');
    while (page.buttons.length > count) page.targets.removeChild(page.buttons.pop());
    while (page.buttons.length < count) {
      var button = page.targetButton(page.buttons.length);
      page.buttons.push(button);
      page.targets.appendChild(button);
    }
    page.boxes = [];
    for (var i = 0; i < count; ++i) {
      var f = (fields >> 2) + 6 * i;
      var button = page.buttons[i];
      if (button.getAttribute('aria-label') !== labels[i]) {
        button.setAttribute('aria-label', labels[i]);
      }
      if (HEAP32[f] === 1) {
        button.setAttribute('aria-pressed', HEAP32[f + 1] ? 'true' : 'false');
      } else {
        button.removeAttribute('aria-pressed');
      }
      page.boxes.push([HEAP32[f + 2], HEAP32[f + 3], HEAP32[f + 4], HEAP32[f + 5]]);
    }
    page.placeTargets();
    if (focused >= 0 && focused < count &&
        document.activeElement !== page.buttons[focused]) {
      page.focusing = true;
      page.buttons[focused].focus({preventScroll: true});
      page.focusing = false;
    }
  },

  // 1 when the browser asks for reduced motion (prefers-reduced-motion).
  cubenets_page_reduced_motion__sig: 'i',
  cubenets_page_reduced_motion: function () {
    return window.matchMedia &&
      window.matchMedia('(prefers-reduced-motion: reduce)').matches ? 1 : 0;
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
    if (page.observer) page.observer.disconnect();
    if (page.clock) page.clock.terminate();
    page.clock = null;
    page.queue = [];
    page.pending = false;
    page.canvas.hidden = true;
    if (page.targets) page.targets.hidden = true;
    var end = document.getElementById('end');
    if (end) end.hidden = false;
    var again = document.getElementById('again');
    if (again) again.focus();
    return Asyncify.handleSleep(function () {});
  },
});
