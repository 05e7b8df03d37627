// The page around the game: loads the module, draws its picture into the
// canvas in the screen's 4:3 shape, plays its speaker through Web Audio once
// the player has pressed a key or clicked, and says plainly what the browser
// lacks.
'use strict';

var JexPage = (function () {
  var kWidth = 320, kHeight = 200, kShownHeight = 240;
  var canvas = document.getElementById('picture');
  var screen = document.getElementById('screen');
  var notice = document.getElementById('notice');
  var soundHint = document.getElementById('sound-hint');
  var storageNote = document.getElementById('storage-note');
  var picture = document.createElement('canvas');  // the 320 x 200 picture
  picture.width = kWidth;
  picture.height = kHeight;
  var pictureContext = picture.getContext('2d');
  var image = pictureContext.createImageData(kWidth, kHeight);
  var context = canvas.getContext('2d', { alpha: false });

  var page = { frames: 0, started: false, ended: false, exitCode: null };

  function say(text, fatal) {
    notice.textContent = text;
    notice.hidden = false;
    notice.classList.toggle('fatal', !!fatal);
  }

  // As the window does: the picture at a whole multiple of 320 x 240 when
  // the room allows one, else as large as fits; its pixels made larger by a
  // whole number first, then the height stretched by 1.2 smoothly, so that
  // every line keeps one height.
  function layout() {
    var w = screen.clientWidth, h = screen.clientHeight;
    var k = Math.floor(Math.min(w / kWidth, h / kShownHeight));
    var cssW, cssH;
    if (k >= 1) {
      cssW = kWidth * k;
      cssH = kShownHeight * k;
    } else {
      cssW = Math.max(1, Math.min(w, Math.floor(h * 4 / 3)));
      cssH = Math.floor(cssW * 3 / 4);
    }
    canvas.style.width = cssW + 'px';
    canvas.style.height = cssH + 'px';
    var n = Math.max(1, Math.round(cssW * (window.devicePixelRatio || 1) / kWidth));
    if (canvas.width !== kWidth * n || canvas.height !== kHeight * n) {
      canvas.width = kWidth * n;
      canvas.height = kHeight * n;
    }
    blit();
  }

  function blit() {
    context.imageSmoothingEnabled = false;
    context.drawImage(picture, 0, 0, canvas.width, canvas.height);
  }

  page.draw = function (rgba) {
    image.data.set(rgba);
    pictureContext.putImageData(image, 0, 0);
    blit();
    page.frames++;
  };

  page.toggleFullScreen = function () {
    if (document.fullscreenElement) {
      document.exitFullscreen().catch(function () {});
    } else if (screen.requestFullscreen) {
      screen.requestFullscreen().then(function () {
        // Esc is the game's menu key: where the browser allows it, Esc
        // stays the game's in full screen, and holding it leaves.
        if (navigator.keyboard && navigator.keyboard.lock) navigator.keyboard.lock(['Escape']).catch(function () {});
      }, function (e) {
        console.warn('full screen refused: ' + e.message);
      });
    }
  };

  // ---- sound -----------------------------------------------------------
  var audio = {
    bufferFrames: 1024,
    context: null,
    node: null,
    buffer: 0,
    unlocked: false,  // the player has pressed a key or clicked
    asleep: false,    // suspended by us after a long quiet
    peak: 0,          // the loudest sample played yet
  };
  audio.open = function () {
    var Context = window.AudioContext || window.webkitAudioContext;
    if (!Context) return 0;
    try {
      audio.context = new Context({ latencyHint: 'interactive' });
    } catch (e) {
      console.warn('no audio output: ' + e.message);
      return 0;
    }
    audio.buffer = Module._malloc(audio.bufferFrames * 4);
    audio.node = audio.context.createScriptProcessor(audio.bufferFrames, 0, 1);
    audio.node.onaudioprocess = function (event) {
      var out = event.outputBuffer.getChannelData(0);
      var awake = Module._jex_web_audio_fill(audio.buffer, out.length, performance.now());
      out.set(Module.HEAPF32.subarray(audio.buffer >> 2, (audio.buffer >> 2) + out.length));
      if (awake) {
        for (var i = 0; i < out.length; ++i) audio.peak = Math.max(audio.peak, Math.abs(out[i]));
      }
      if (!awake && !audio.asleep) {
        // Nothing has sounded for a while: let the output sleep, so that an
        // idle page costs nothing; the next tone wakes it.
        audio.asleep = true;
        audio.context.suspend();
      }
    };
    audio.node.connect(audio.context.destination);
    if (audio.context.state !== 'running') soundHint.hidden = false;
    return audio.context.sampleRate;
  };
  audio.resume = function () {
    if (!audio.context) return;
    audio.context.resume().then(function () {
      if (audio.context.state !== 'running') return;
      soundHint.hidden = true;
      Module._jex_web_audio_restarted();
    }, function () {});
  };
  audio.wake = function () {
    if (!audio.asleep) return;
    audio.asleep = false;
    if (audio.unlocked) audio.resume();
  };
  // Browsers refuse sound until the player has done something on the page.
  function unlock() {
    if (audio.unlocked || !audio.context) return;
    audio.unlocked = true;
    audio.asleep = false;
    audio.resume();
  }
  // The host listens for gamepads from then on too (a page that listens
  // keeps the browser polling the devices).
  page.playerActive = false;
  function playerActive() {
    unlock();
    if (page.playerActive) return;
    page.playerActive = true;
    if (window.Module && Module._jex_web_player_active) Module._jex_web_player_active();
  }
  ['keydown', 'mousedown', 'pointerdown', 'touchstart'].forEach(function (type) {
    window.addEventListener(type, playerActive, true);
  });
  page.audio = audio;

  // ---- the game's course ----------------------------------------------
  page.gameStarted = function () {
    page.started = true;
    notice.hidden = true;
  };
  page.gameEnded = function (code) {
    page.ended = true;
    page.exitCode = code;
    say(code === 0 ? 'The game has ended. Reload the page to play again.'
                   : 'The game stopped with an error (see the console). Reload the page to try again.',
        code !== 0);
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
  // does; the files are flushed to storage at once then.
  document.addEventListener('visibilitychange', function () {
    if (document.visibilityState === 'hidden' && page.started && !page.ended && Module._jex_web_page_hidden) {
      Module._jex_web_page_hidden();
    }
  });
  // The room for the picture changes with the window, full screen, and the
  // notes that come and go below it.
  if (typeof ResizeObserver === 'function') {
    new ResizeObserver(layout).observe(screen);
  } else {
    window.addEventListener('resize', layout);
    document.addEventListener('fullscreenchange', layout);
  }
  layout();

  // ---- start ------------------------------------------------------------
  function hostArguments() {
    var args = [];
    var query = new URLSearchParams(window.location.search);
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
  }

  start();
  return page;
})();
