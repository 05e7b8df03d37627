// The player's files in the browser's storage. The game runs in /jex, where
// its data files are unpacked; what it writes there (jex.cfg, the saved
// games, the high scores: every write ends with a rename over the old file)
// is copied into an IndexedDB-backed folder and flushed to storage, and the
// files stored on an earlier visit are put back in /jex before the game
// starts. The data files themselves are never stored, so a new build's
// levels are never hidden behind an old visit's copies.
(function () {
  var gameDir = '/jex';
  var storedDir = '/jex-stored';
  var flushDelayMs = 200;

  function mkdirs(path) {
    try { FS.mkdir(path); } catch (e) { /* already there */ }
  }

  function isFile(path) {
    try { return FS.isFile(FS.stat(path).mode); } catch (e) { return false; }
  }

  var storage = {
    available: false,
    reason: '',
    flushes: 0,      // flushes finished
    pending: false,  // a flush is due or running
    timer: 0,
  };
  Module.jexStorage = storage;

  function fail(why) {
    storage.available = false;
    storage.reason = why;
    if (typeof JexPage !== 'undefined') JexPage.storageUnavailable(why);
  }

  function flush() {
    storage.timer = 0;
    FS.syncfs(false, function (err) {
      if (err) {
        fail('the browser refused to store the files (' + err + ')');
      }
      storage.flushes++;
      storage.pending = storage.timer !== 0;
    });
  }

  function keep(path) {
    if (!storage.available) return;
    var full;
    try { full = FS.lookupPath(path).path; } catch (e) { return; }
    var slash = full.lastIndexOf('/');
    if (full.substring(0, slash) !== gameDir || !isFile(full)) return;
    FS.writeFile(storedDir + full.substring(slash), FS.readFile(full));
    storage.pending = true;
    if (typeof document !== 'undefined' && document.visibilityState === 'hidden') {
      // The page may be closing: no time to wait for more writes.
      if (storage.timer) clearTimeout(storage.timer);
      flush();
    } else if (!storage.timer) {
      storage.timer = setTimeout(flush, flushDelayMs);
    }
  }

  Module.preRun = Module.preRun || [];
  Module.preRun.push(function () {
    mkdirs(gameDir);
    mkdirs(storedDir);
    FS.chdir(gameDir);
    var rename = FS.rename;
    FS.rename = function (oldPath, newPath) {
      rename(oldPath, newPath);
      keep(newPath);
    };
    if (typeof indexedDB === 'undefined' || !indexedDB) {
      fail('this browser gives the page no storage (IndexedDB)');
      return;
    }
    try {
      FS.mount(FS.filesystems.IDBFS, {}, storedDir);
    } catch (e) {
      fail('the storage could not be opened (' + e + ')');
      return;
    }
    Module.addRunDependency('jex-stored');
    FS.syncfs(true, function (err) {
      if (err) {
        fail('the browser refused the page its storage (' + err + ')');
      } else {
        storage.available = true;
        FS.readdir(storedDir).forEach(function (name) {
          var from = storedDir + '/' + name;
          if (isFile(from)) FS.writeFile(gameDir + '/' + name, FS.readFile(from));
        });
      }
      Module.removeRunDependency('jex-stored');
    });
  });
})();
