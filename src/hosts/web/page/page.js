// The page around the game: loads the module, draws its picture into the
// canvas in the screen's 4:3 shape as large as the window allows, puts the
// touch controls beside it on a touch screen, plays its speaker (audio.js)
// once the player has pressed a key or touched the page, naps the game while
// nothing happens or the page is hidden, keeps the page's files for playing
// offline (sw.js), and says plainly what the browser lacks.
'use strict';

var JexPage = (function () {
  var kWidth = 320, kHeight = 200, kShownHeight = 240;
  // A whole-step picture is taken while it is at least this share of the
  // largest 4:3 fit; below, the picture fills the room (never a quarter).
  var kWholeStepShare = 0.85;
  // The room the touch controls take: below the picture upright, beside it
  // on either side otherwise.
  var kControlsBelow = 180;
  var kControlsBeside = 130;
  var kTouchKey = 'jexvorz-touch';
  var kSeenKey = 'jexvorz-seen';
  var kStorageWaitMs = 5000;

  var game = document.getElementById('game');
  var stage = document.getElementById('stage');
  var canvas = document.getElementById('picture');
  var screen = document.getElementById('screen');
  var notice = document.getElementById('notice');
  var soundHint = document.getElementById('sound-hint');
  var storageNote = document.getElementById('storage-note');
  var help = document.getElementById('help');
  var helpButton = document.getElementById('help-button');
  var touchButton = document.getElementById('touch-button');
  var pad = document.getElementById('pad');
  var buttons = document.getElementById('buttons');
  var volume = document.getElementById('volume');
  // Where a line of the game gets three device pixels or more, the canvas
  // holds the game's 320 x 200 pixels, no more, and the browser scales them
  // to its box, each pixel whole (pixelated). On a smaller picture that
  // would drop or double lines, the canvas holds the pixels made larger by
  // a whole number and the browser shrinks that smoothly to its box, as the
  // window's sharp look does. The canvas is drawn apart from the page's own
  // compositing where the browser can (desynchronized): a frame costs a
  // fraction of the usual.
  var kExactFromDevicePixels = 3;
  var context = canvas.getContext('2d', { alpha: false, desynchronized: true });
  var picture = document.createElement('canvas');  // the 320 x 200 picture
  picture.width = kWidth;
  picture.height = kHeight;
  var pictureContext = picture.getContext('2d');
  var image = pictureContext.createImageData(kWidth, kHeight);
  var query = new URLSearchParams(window.location.search);

  var page = {
    frames: 0, started: false, ended: false, exitCode: null,
    leaving: false,      // the page is about to start again (after Quit, an import)
    touchShown: false,
    layout: 'plain',     // plain, upright or sideways (with touch controls)
    // Where the page's time goes (scripts/web --measure): the game's turns
    // in all, the canvas's drawing, and the naps between turns.
    costs: { busyMs: 0, drawMs: 0, naps: 0 },
  };

  function say(text, fatal) {
    notice.textContent = text;
    notice.hidden = false;
    notice.classList.toggle('fatal', !!fatal);
  }

  function stored(key) {
    try { return window.localStorage ? localStorage.getItem(key) : null; } catch (e) { return null; }
  }
  function store(key, value) {
    try { localStorage.setItem(key, value); } catch (e) { /* not kept */ }
  }

  // ---- the picture's size ----------------------------------------------
  // The largest 4:3 box in w x h: a whole multiple of 320 x 240 where one
  // comes close to filling it, else the box itself.
  function fit(w, h) {
    var fitW = Math.max(1, Math.min(w, Math.floor(h * 4 / 3)));
    var k = Math.floor(Math.min(w / kWidth, h / kShownHeight));
    if (k >= 1 && kWidth * k >= fitW * kWholeStepShare) return { w: kWidth * k, h: kShownHeight * k };
    return { w: fitW, h: Math.max(1, Math.floor(fitW * 3 / 4)) };
  }

  function layout() {
    var w = stage.clientWidth, h = stage.clientHeight;
    var shown;
    var mode = 'plain';
    if (page.touchShown) mode = h - w * 3 / 4 >= kControlsBelow || h > w ? 'upright' : 'sideways';
    if (mode === 'upright') {
      shown = fit(w, Math.max(1, h - kControlsBelow));
      stage.style.gridTemplateRows = shown.h + 'px 1fr';
      stage.style.gridTemplateColumns = '1fr 1fr';
    } else if (mode === 'sideways') {
      shown = fit(Math.max(1, w - 2 * kControlsBeside), h);
      stage.style.gridTemplateRows = '1fr';
      stage.style.gridTemplateColumns = '1fr ' + shown.w + 'px 1fr';
    } else {
      shown = fit(w, h);
      stage.style.gridTemplateRows = '';
      stage.style.gridTemplateColumns = '';
    }
    stage.className = mode;
    page.layout = mode;
    canvas.style.width = shown.w + 'px';
    canvas.style.height = shown.h + 'px';
    var dpr = window.devicePixelRatio || 1;
    var n = shown.h * dpr / kHeight >= kExactFromDevicePixels ? 1 : Math.max(1, Math.round(shown.w * dpr / kWidth));
    canvas.classList.toggle('exact', n === 1);
    if (canvas.width !== kWidth * n || canvas.height !== kHeight * n) {
      canvas.width = kWidth * n;
      canvas.height = kHeight * n;
      blit(0, kHeight);
    }
  }

  // Rows top to bottom (exclusive) of the picture onto the canvas.
  function blit(top, bottom) {
    if (canvas.width === kWidth) {
      context.putImageData(image, 0, 0, 0, top, kWidth, bottom - top);
      return;
    }
    pictureContext.putImageData(image, 0, 0, 0, top, kWidth, bottom - top);
    var n = canvas.width / kWidth;
    context.imageSmoothingEnabled = false;
    context.drawImage(picture, 0, top, kWidth, bottom - top, 0, top * n, canvas.width, (bottom - top) * n);
  }

  // Called by the host only when the picture changed. Only the band of
  // rows that changed is put and drawn, so that the browser composites that
  // band alone (a walking hero changes a tenth of the screen).
  var shownWords = new Uint32Array(image.data.buffer);
  page.draw = function (rgba) {
    var start = performance.now();
    var words = new Uint32Array(rgba.buffer, rgba.byteOffset, kWidth * kHeight);
    var top = 0, bottom = kHeight - 1;
    if (page.frames > 0) {
      while (top < kHeight && sameRow(words, top)) ++top;
      while (bottom > top && sameRow(words, bottom)) --bottom;
    }
    if (top < kHeight) {
      shownWords.set(words.subarray(top * kWidth, (bottom + 1) * kWidth), top * kWidth);
      blit(top, bottom + 1);
    }
    page.frames++;
    page.costs.drawMs += performance.now() - start;
  };
  function sameRow(words, y) {
    for (var i = y * kWidth, end = i + kWidth; i < end; ++i) {
      if (words[i] !== shownWords[i]) return false;
    }
    return true;
  }

  page.toggleFullScreen = function () {
    if (document.fullscreenElement) {
      document.exitFullscreen().catch(function () {});
    } else if (game.requestFullscreen) {
      game.requestFullscreen({ navigationUI: 'hide' }).then(function () {
        // Esc is the game's menu key: where the browser allows it, Esc
        // stays the game's in full screen, and holding it leaves.
        if (navigator.keyboard && navigator.keyboard.lock) navigator.keyboard.lock(['Escape']).catch(function () {});
      }, function (e) {
        console.warn('full screen refused: ' + e.message);
      });
    }
  };

  // ---- the game's naps -------------------------------------------------
  // The host's wait (web_page_glue.js): ms, or until woken when ms < 0.
  var napping = null;
  var lastWake = performance.now();
  page.nap = function (ms, wakeUp) {
    var now = performance.now();
    page.costs.busyMs += now - lastWake;
    page.costs.naps++;
    var timer = 0;
    var wake = function () {
      if (napping !== wake) return;
      napping = null;
      if (timer) clearTimeout(timer);
      lastWake = performance.now();
      wakeUp();
    };
    napping = wake;
    if (ms >= 0) timer = setTimeout(wake, ms);
  };
  // Ends the nap soon, once the event being handled has reached the host.
  page.wake = function () {
    var wake = napping;
    if (wake) setTimeout(wake, 0);
  };

  // ---- sound -------------------------------------------------------------
  var audio = JexAudio;
  page.audio = audio;
  audio.onHint = function (shown) { soundHint.hidden = !shown; };
  volume.value = String(audio.volume);
  volume.addEventListener('input', function () { audio.setVolume(Number(volume.value)); });
  volume.addEventListener('change', function () { volume.blur(); });

  // The host listens for gamepads a while after each key or touch, and for
  // good once one has shown itself (a page that listens keeps the browser
  // polling the devices).
  page.playerActive = false;
  function playerActive() {
    audio.unlock();
    page.playerActive = true;
    // (before the game has started the host asks for it itself)
    if (page.started && !page.ended) Module._jex_web_player_active();
  }
  ['keydown', 'mousedown', 'pointerdown', 'touchstart'].forEach(function (type) {
    window.addEventListener(type, playerActive, true);
  });
  // A key wakes a napping game (the host's own handler has queued it then).
  ['keydown', 'keyup'].forEach(function (type) {
    window.addEventListener(type, page.wake);
  });

  // ---- touch controls ----------------------------------------------------
  var touch = JexTouch;
  page.touch = touch;
  touch.send = function (control, down) {
    if (!window.Module || !Module._jex_web_touch || !page.started) return;
    Module._jex_web_touch(control, down ? 1 : 0);
    page.wake();
  };
  touch.attach(pad, true);
  touch.attach(buttons, false);

  function showTouch(shown) {
    if (!shown) touch.releaseAll();
    page.touchShown = shown;
    game.classList.toggle('touch-shown', shown);
    pad.hidden = buttons.hidden = !shown;
    touchButton.setAttribute('aria-pressed', shown ? 'true' : 'false');
    layout();
  }
  // On a screen of touch alone (no mouse), or when asked for.
  function touchWanted() {
    var asked = query.get('touch') || stored(kTouchKey);
    if (asked === 'on' || asked === 'off') return asked === 'on';
    return window.matchMedia && matchMedia('(hover: none) and (pointer: coarse)').matches;
  }
  touchButton.addEventListener('click', function (e) {
    showTouch(!page.touchShown);
    store(kTouchKey, page.touchShown ? 'on' : 'off');
    e.currentTarget.blur();
  });

  // ---- help --------------------------------------------------------------
  function showHelp(shown) {
    help.hidden = !shown;
    helpButton.setAttribute('aria-expanded', shown ? 'true' : 'false');
    if (shown) {
      document.getElementById('first-visit').hidden = true;
      document.getElementById('help-close').focus();
    } else if (document.activeElement) {
      document.activeElement.blur();
    }
  }
  helpButton.addEventListener('click', function () { showHelp(help.hidden); });
  document.getElementById('help-close').addEventListener('click', function () { showHelp(false); });
  // While the help is up the keys are its own: Esc or Enter closes it, and
  // none reaches the game (this listener runs before the host's).
  window.addEventListener('keydown', function (e) {
    if (help.hidden) return;
    if (e.code === 'Escape' || e.code === 'Enter' || e.code === 'NumpadEnter') {
      e.preventDefault();
      showHelp(false);
    }
    e.stopImmediatePropagation();
  }, true);
  window.addEventListener('keyup', function (e) { if (!help.hidden) e.stopImmediatePropagation(); }, true);
  if (stored(kSeenKey) === null) {
    document.getElementById('first-visit').hidden = false;
    store(kSeenKey, '1');
  }

  // ---- the player's files to and from another browser ---------------------
  // The storage has written what it was given (or there is none).
  function storageSettled() {
    var end = performance.now() + kStorageWaitMs;
    return new Promise(function (resolve) {
      (function look() {
        var s = window.Module && Module.jexStorage;
        if (!s || !s.available || !s.pending || performance.now() > end) resolve();
        else setTimeout(look, 50);
      })();
    });
  }
  function startAgain() {
    page.leaving = true;
    storageSettled().then(function () { window.location.reload(); });
  }
  document.getElementById('export').addEventListener('click', function (e) {
    e.currentTarget.blur();
    if (!page.started) return;
    JexFiles.download();
  });
  var importFile = document.getElementById('import-file');
  document.getElementById('import').addEventListener('click', function (e) {
    e.currentTarget.blur();
    if (page.started && !page.ended) importFile.click();
  });
  importFile.addEventListener('change', function () {
    var file = importFile.files && importFile.files[0];
    importFile.value = '';
    if (!file) return;
    file.text().then(function (text) {
      var checked = JexFiles.parse(text);
      if (checked.error) {
        say('"' + file.name.slice(0, 60) + '" was not imported: ' + checked.error + '.');
        return;
      }
      var names = JexFiles.write(checked.files);
      if (Module.jexStorage && Module.jexStorage.available) {
        say('Imported ' + names.join(', ') + '. Starting again with them…');
        startAgain();
      } else {
        say('Imported ' + names.join(', ') + ' for this visit only (the browser keeps no storage for the page).');
      }
    }, function (err) {
      say('"' + file.name.slice(0, 60) + '" could not be read: ' + err.message + '.');
    });
  });

  // ---- the game's course ----------------------------------------------
  page.gameStarted = function () {
    page.started = true;
    notice.hidden = true;
    // What came before the host could hear it.
    if (page.playerActive) Module._jex_web_player_active();
    if (document.visibilityState === 'hidden') Module._jex_web_page_visible(0);
  };
  // After Quit, the title again (the page starts afresh, as the program
  // would be started again); after an error, what happened.
  page.gameEnded = function (code) {
    page.ended = true;
    page.exitCode = code;
    if (code === 0) {
      say('Back to the title…');
      startAgain();
    } else {
      say('The game stopped with an error (see the console). Reload the page to try again.', true);
    }
  };
  page.storageUnavailable = function (why) {
    storageNote.textContent = 'Saved games and settings will not last past this visit: ' + why + '.';
    storageNote.hidden = false;
  };

  document.getElementById('fullscreen').addEventListener('click', function (e) {
    page.toggleFullScreen();
    e.currentTarget.blur();  // keys go to the game, not to the button
  });
  // A page closed or left keeps the player's settings, as a closed window
  // does; a hidden page's game sleeps, silent, until it is shown again.
  document.addEventListener('visibilitychange', function () {
    var hidden = document.visibilityState === 'hidden';
    if (hidden && page.started && !page.ended && !page.leaving && Module._jex_web_page_hidden) {
      Module._jex_web_page_hidden();
    }
    if (hidden) touch.releaseAll();
    audio.setHidden(hidden);
    if (page.started && !page.ended) Module._jex_web_page_visible(hidden ? 0 : 1);
    if (!hidden) page.wake();
  });
  // The room for the picture changes with the window, full screen, the
  // phone turned, and the notes that come and go below it.
  if (typeof ResizeObserver === 'function') {
    new ResizeObserver(layout).observe(stage);
  } else {
    window.addEventListener('resize', layout);
    document.addEventListener('fullscreenchange', layout);
  }
  showTouch(touchWanted());

  // ---- offline -------------------------------------------------------------
  // The service worker keeps this build's files. A newer build found later
  // takes over at once while the player has not begun (the title is
  // reloaded); else at the next visit, so a page never mixes two builds. The
  // game played in the level editor's frame never asks: the editor around it
  // is of the build it was opened with.
  function keepForOffline() {
    if (!('serviceWorker' in navigator) || !/^https?:$/.test(location.protocol)) return;
    var hadController = !!navigator.serviceWorker.controller;
    navigator.serviceWorker.addEventListener('controllerchange', function () {
      if (hadController && !page.playerActive && !page.leaving) {
        page.leaving = true;
        window.location.reload();
      }
    });
    navigator.serviceWorker.register('sw.js').then(function (registration) {
      var takeOver = function (worker) {
        if (worker && navigator.serviceWorker.controller && !page.playerActive && window.top === window) {
          worker.postMessage('take-over');
        }
      };
      takeOver(registration.waiting);
      registration.addEventListener('updatefound', function () {
        var worker = registration.installing;
        if (!worker) return;
        worker.addEventListener('statechange', function () {
          if (worker.state === 'installed') takeOver(worker);
        });
      });
    }, function (e) {
      console.warn('the page cannot be kept for offline play: ' + e.message);
    });
  }

  // ---- start ------------------------------------------------------------
  function hostArguments() {
    var args = [];
    var seed = query.get('seed');
    if (seed !== null) {
      if (/^[0-9]{1,10}$/.test(seed) && Number(seed) <= 4294967295) {
        args.push('--seed', seed);
      } else {
        console.warn('seed=' + seed + ' is not a number from 0 to 4294967295: ignored');
      }
    }
    var keyboard = query.get('keyboard');
    if (keyboard === 'xt' || keyboard === 'enhanced') args.push('--keyboard', keyboard);
    if (query.get('sound') === 'off') args.push('--no-sound');
    // The page's volume control sets the loudness after the speaker.
    args.push('--volume', '100');
    return args;
  }

  function start() {
    if (typeof WebAssembly !== 'object' || typeof WebAssembly.instantiate !== 'function') {
      say('This browser cannot run WebAssembly, which the game is made of. ' +
          'A current Firefox, Chrome, Edge or Safari can.', true);
      return;
    }
    window.Module = {
      arguments: hostArguments().concat(JexLevelFile.arguments()),
      preRun: [JexLevelFile.preRun],
      print: function (text) { console.log(text); },
      printErr: function (text) { console.warn(text); },
      onAbort: function (what) {
        say('The game stopped: ' + what + '. Reload the page to try again.', true);
      },
      setStatus: function (text) {
        if (text && !page.started) say(text);
      },
    };
    var script = document.createElement('script');
    script.src = 'jexvorz.js';
    script.onerror = function () { say('The game could not be loaded (jexvorz.js).', true); };
    document.body.appendChild(script);
    keepForOffline();
  }

  start();
  return page;
})();
