// Levels of one's own: a ".map" chosen in the page's file input or dropped
// on the page is played as "-c" plays it, straight after the title. The
// file is handed to the next start of the page through the tab's session
// storage (the game runs once per page), written into the module's own
// folder for it and named on the game's command line. The level editor
// hands its level over the same way when it plays one; Esc then goes back
// to the editor instead of the game's menu.
'use strict';

var JexLevelFile = (function () {
  var kMapKey = 'jex-level-map', kNameKey = 'jex-level-name';
  var kFolder = '/jex-own';
  var kMostBytes = 1 << 20;  // far past the largest map a level can have
  var query = new URLSearchParams(window.location.search);
  var fromEditor = query.get('from') === 'editor' && window.parent !== window;
  var own = null;  // {name, bytes} of the level to play

  function plainName(name) {
    var n = String(name || '').replace(/^.*[\\/]/, '').replace(/[^A-Za-z0-9._-]/g, '_').replace(/^\.+/, '');
    if (!/\.map$/i.test(n)) n += '.map';
    return n.length > 4 ? n : 'level.map';
  }

  if (query.get('level') === 'own') {
    try {
      var text = sessionStorage.getItem(kMapKey);
      if (text) {
        var s = atob(text), bytes = new Uint8Array(s.length);
        for (var i = 0; i < s.length; ++i) bytes[i] = s.charCodeAt(i);
        own = { name: plainName(sessionStorage.getItem(kNameKey)), bytes: bytes };
      }
    } catch (e) {
      console.warn('the level to play could not be read back: ' + e.message);
    }
  }

  // The page again, with the file to play waiting for it.
  function play(file) {
    if (!file) return;
    if (!/\.map$/i.test(file.name)) {
      window.alert(file.name + ' is not a level map (a .map file): build one with jextool map build, or save it from the level editor.');
      return;
    }
    if (file.size > kMostBytes) {
      window.alert(file.name + ' is ' + file.size + ' bytes: too large for a level map.');
      return;
    }
    file.arrayBuffer().then(function (buffer) {
      var bytes = new Uint8Array(buffer), s = '';
      for (var i = 0; i < bytes.length; i += 0x8000) s += String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));
      try {
        sessionStorage.setItem(kMapKey, btoa(s));
        sessionStorage.setItem(kNameKey, plainName(file.name));
      } catch (e) {
        window.alert('The browser gives the page no room to keep ' + file.name + ' (' + e.message + ').');
        return;
      }
      var next = new URLSearchParams(window.location.search);
      next.set('level', 'own');
      window.location.search = next.toString();
    });
  }

  function wire() {
    var input = document.getElementById('own-level');
    if (input) input.addEventListener('change', function () { play(input.files[0]); input.value = ''; });
    window.addEventListener('dragover', function (e) { e.preventDefault(); }, false);
    window.addEventListener('drop', function (e) {
      e.preventDefault();
      if (e.dataTransfer && e.dataTransfer.files.length) play(e.dataTransfer.files[0]);
    }, false);
    if (fromEditor) {
      // Played from the editor: the editor is one Esc away, and its level the one played.
      ['own-level-label', 'editor-link'].forEach(function (id) {
        var e = document.getElementById(id);
        if (e) e.hidden = true;
      });
      // Before the game's own listeners (added when the module starts): Esc
      // is the editor's.
      window.addEventListener('keydown', function (e) {
        if (e.key !== 'Escape') return;
        e.stopImmediatePropagation();
        e.preventDefault();
        window.parent.postMessage({ jex: 'editor-back' }, window.location.origin);
      }, true);
      window.addEventListener('keyup', function (e) {
        if (e.key === 'Escape') e.stopImmediatePropagation();
      }, true);
    }
  }
  wire();

  return {
    own: own,
    fromEditor: fromEditor,
    // The game's parameters for the level, if there is one.
    arguments: function () { return own ? ['-c', kFolder + '/' + own.name] : []; },
    // Before the game starts: the level in the module's file system.
    preRun: function () {
      if (!own) return;
      try { FS.mkdir(kFolder); } catch (e) { /* already there */ }
      FS.writeFile(kFolder + '/' + own.name, own.bytes);
    },
    play: play,
  };
})();
