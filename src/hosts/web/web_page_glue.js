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
  jex_page_audio_wake: function () {
    JexPage.audio.wake();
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
