// The host's calls into the page (page/page.js keeps the page's own state in
// the global JexPage).
mergeInto(LibraryManager.library, {
  jex_page_draw: function (pixels, width, height) {
    JexPage.draw(Module.HEAPU8.subarray(pixels, pixels + width * height * 4), width, height);
  },
  jex_page_audio_open: function () {
    return JexPage.audio.open();
  },
  jex_page_audio_buffer_frames: function () {
    return JexPage.audio.bufferFrames;
  },
  jex_page_audio_renders: function () {
    return JexPage.audio.renders ? 1 : 0;
  },
  jex_page_speaker: function (divisor, atMs) {
    JexPage.audio.tone(divisor, atMs);
  },
  jex_page_audio_wake: function () {
    JexPage.audio.wake();
  },
  // The game's wait: the page's turn until the time is up or the page wakes
  // the game (a key, a touch, the page shown again), as emscripten_sleep
  // does with a timer alone.
  jex_page_nap__deps: ['$callUserCallback'],
  jex_page_nap: function (ms) {
    Asyncify.handleSleep(function (wakeUp) {
      {{{ runtimeKeepalivePush() }}}
      JexPage.nap(ms, function () {
        {{{ runtimeKeepalivePop() }}}
        callUserCallback(wakeUp);
      });
    });
  },
  jex_page_wake: function () {
    JexPage.wake();
  },
  jex_page_toggle_fullscreen: function () {
    JexPage.toggleFullScreen();
  },
  jex_page_game_started: function () {
    JexPage.gameStarted();
  },
  jex_page_game_ended: function (code) {
    JexPage.gameEnded(code);
  },
  jex_page_player_active: function () {
    return JexPage.playerActive ? 1 : 0;
  },
});
