// The player's files in the browser's storage. The game runs in /jex, where
// its data files are unpacked; what it writes there (jex.cfg, the saved
// games, the high scores: every write ends with a rename over the old file)
// is copied into an IndexedDB-backed folder and flushed to storage, what it
// removes there (a saved game's commit record) is removed from it too, and
// the files stored on an earlier visit are put back in /jex before the game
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

  // The stored copy's name for a file of the game's folder, null for any
  // other file.
  function storedName(path) {
    var full = PATH.normalize(path.charAt(0) === '/' ? path : FS.cwd() + '/' + path);
    var slash = full.lastIndexOf('/');
    if (full.substring(0, slash) !== gameDir) return null;
    return storedDir + full.substring(slash);
  }

  function keep(path) {
    var stored = storedName(path);
    if (!storage.available || !stored || !isFile(path)) return;
    FS.writeFile(stored, FS.readFile(path));
    scheduleFlush();
  }

  function forget(stored, unlink) {
    if (!storage.available || !stored || !isFile(stored)) return;
    unlink(stored);
    scheduleFlush();
  }

  function scheduleFlush() {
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
    var unlink = FS.unlink;
    FS.rename = function (oldPath, newPath) {
      rename(oldPath, newPath);
      forget(storedName(oldPath), unlink);
      keep(newPath);
    };
    FS.unlink = function (path) {
      unlink(path);
      forget(storedName(path), unlink);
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
