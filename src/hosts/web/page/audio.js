// The page's sound: the PC speaker through Web Audio. Where the browser has
// audio worklets, the speaker is rendered in the audio thread
// (speaker_worklet.js) and the game hands it each change of the speaker
// as it happens, so a tone is heard one audio quantum after the game made
// it; elsewhere (an insecure address, an old browser) the game renders the
// samples itself into a ScriptProcessorNode's larger buffers. Either way the
// output sleeps after a quiet while, so that an idle page costs nothing, and
// the volume control sets one gain after it.
'use strict';

var JexAudio = (function () {
  var kVolumeKey = 'jexvorz-volume';
  var kDefaultVolume = 50;
  var kSmallestLatency = 0;  // seconds: the browser rounds it up to what it can

  var audio = {
    bufferFrames: 1024,  // the fallback's buffer
    context: null,
    node: null,
    gain: null,
    renders: false,      // the worklet renders the speaker
    ready: false,        // the worklet is loaded
    queued: [],          // changes made before it was
    buffer: 0,
    unlocked: false,     // the player has pressed a key or clicked
    asleep: false,       // suspended by us after a long quiet
    resuming: false,     // asked to run, not running yet
    hidden: false,       // suspended while the page is hidden
    peak: 0,             // the loudest sample played yet
    volume: kDefaultVolume,
    onHint: null,        // called with true while sound waits for a key
    // When a tone was asked for and when it was heard (page clock), the
    // last few: scripts/web --measure reads them.
    onsets: [],
  };

  try {
    var stored = window.localStorage && localStorage.getItem(kVolumeKey);
    if (stored !== null && /^[0-9]{1,3}$/.test(stored) && Number(stored) <= 100) audio.volume = Number(stored);
  } catch (e) { /* no storage: the default */ }

  function gainOf(volume) {
    // The loudness follows the square of the control, as on the desktop.
    var v = volume / 100;
    return v * v;
  }

  audio.setVolume = function (volume) {
    audio.volume = Math.max(0, Math.min(100, Math.round(volume)));
    if (audio.gain) audio.gain.gain.value = gainOf(audio.volume);
    try { localStorage.setItem(kVolumeKey, String(audio.volume)); } catch (e) { /* not kept */ }
  };

  function hint(shown) {
    if (audio.onHint) audio.onHint(shown);
  }

  // The output's sample rate, 0 without one.
  audio.open = function () {
    var Context = window.AudioContext || window.webkitAudioContext;
    if (!Context) return 0;
    try {
      // The smallest buffer the browser allows ('interactive' gives four
      // times one quantum in Chromium): the output is asleep whenever the
      // speaker is, so the extra wake-ups cost only while it sounds.
      audio.context = new Context({ latencyHint: kSmallestLatency });
    } catch (e) {
      console.warn('no audio output: ' + e.message);
      return 0;
    }
    audio.gain = audio.context.createGain();
    audio.gain.gain.value = gainOf(audio.volume);
    audio.gain.connect(audio.context.destination);
    if (audio.context.audioWorklet && typeof AudioWorkletNode === 'function') {
      audio.renders = true;
      audio.context.audioWorklet.addModule('speaker_worklet.js').then(function () {
        audio.node = new AudioWorkletNode(audio.context, 'jex-speaker', { numberOfInputs: 0, outputChannelCount: [1] });
        audio.node.port.onmessage = function (e) { heard(e.data); };
        audio.node.connect(audio.gain);
        audio.ready = true;
        audio.queued.forEach(function (m) { audio.node.port.postMessage(m); });
        audio.queued = [];
      }, function (e) {
        console.warn('the speaker could not be loaded: ' + e.message);
      });
    } else {
      openScriptProcessor();
    }
    // Some browsers start the output on their own once the page may sound.
    audio.context.addEventListener('statechange', function () {
      if (audio.context.state === 'running') hint(false);
    });
    if (audio.context.state !== 'running') hint(true);
    return audio.context.sampleRate;
  };

  function openScriptProcessor() {
    audio.buffer = Module._malloc(audio.bufferFrames * 4);
    audio.node = audio.context.createScriptProcessor(audio.bufferFrames, 0, 1);
    audio.node.onaudioprocess = function (event) {
      var out = event.outputBuffer.getChannelData(0);
      var awake = Module._jex_web_audio_fill(audio.buffer, out.length, performance.now());
      out.set(Module.HEAPF32.subarray(audio.buffer >> 2, (audio.buffer >> 2) + out.length));
      if (awake) {
        for (var i = 0; i < out.length; ++i) audio.peak = Math.max(audio.peak, Math.abs(out[i]) * gainOf(audio.volume));
      } else {
        sleep();
      }
    };
    audio.node.connect(audio.gain);
  }

  // What the worklet tells: how loud it got, when a tone was first heard,
  // and that it has been quiet long enough to sleep.
  function heard(m) {
    if (m.peak !== undefined) audio.peak = Math.max(audio.peak, m.peak * gainOf(audio.volume));
    if (m.onsetTime !== undefined) {
      // The audio clock's moment as the page's. The output's own delay
      // after that (outputLatency) is left to the measurement to add:
      // reading it stalls some browsers' pages for good.
      var rendered = performance.now() - (audio.context.currentTime - m.onsetTime) * 1000;
      audio.onsets.push({ askedMs: m.askedMs, renderedMs: rendered });
      if (audio.onsets.length > 64) audio.onsets.shift();
    }
    if (m.quiet) sleep();
  }

  function sleep() {
    // Nothing has sounded for a while: let the output sleep; the next tone
    // wakes it.
    // (not before the player has let it run, nor while it is starting)
    if (audio.asleep || !audio.unlocked || audio.resuming) return;
    audio.asleep = true;
    if (audio.context.state === 'running') audio.context.suspend();
  }

  // A change of the speaker (worklet only): divisor 0 is silence.
  audio.tone = function (divisor, atMs) {
    var m = { divisor: divisor, atMs: atMs };
    if (divisor !== 0) audio.wake();
    if (audio.ready) audio.node.port.postMessage(m);
    else if (audio.queued.length < 256) audio.queued.push(m);
  };

  audio.resume = function () {
    if (!audio.context || audio.hidden) return;
    audio.resuming = true;
    audio.context.resume().then(function () {
      audio.resuming = false;
      if (audio.context.state !== 'running') return;
      hint(false);
      if (!audio.renders) Module._jex_web_audio_restarted();
    }, function () {
      audio.resuming = false;
    });
  };

  audio.wake = function () {
    if (!audio.asleep) return;
    audio.asleep = false;
    if (audio.unlocked) audio.resume();
  };

  // Browsers refuse sound until the player has done something on the page.
  // Each key or touch tries again until the output runs: a browser may let
  // the first try wait for good while it starts its output.
  audio.unlock = function () {
    if (!audio.context) return;
    if (!audio.unlocked) {
      audio.unlocked = true;
      audio.asleep = false;
    }
    if (!audio.asleep && !audio.resuming && audio.context.state !== 'running') audio.resume();
  };

  // A hidden page is silent; shown again, it sounds where it left off.
  audio.setHidden = function (hidden) {
    audio.hidden = hidden;
    if (!audio.context) return;
    if (hidden) {
      if (audio.context.state === 'running') audio.context.suspend();
    } else if (audio.unlocked && !audio.asleep) {
      audio.resume();
    }
  };

  return audio;
})();
