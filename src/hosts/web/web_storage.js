// The player's files in the browser's storage. The game runs in /jex, where
// its data files are unpacked. What it writes there (jex.cfg, the saved
// games, the high scores: every write ends with a rename over the old file)
// is put into the page's IndexedDB store file by file as it is renamed into
// place, and what it removes there is deleted from the store: a tab writes
// only the files it changed, so two tabs of the page never undo each other's
// files. The files stored on an earlier visit are put in /jex before the game
// starts. The data files themselves are never stored, so a new build's
// levels are never hidden behind an old visit's copies.
//
// Between tabs, the changes of the game that take several steps (a slot
// save, the high-score table's re-read and write, the settings) hold a Web
// Lock, as the desktop game holds its folder's lock: taking it first brings
// into /jex what another tab stored since, and giving it back waits until
// every write is in storage, so that a save is stored before the game says
// it is saved.
(function () {
  var gameDir = '/jex';
  var databaseName = 'jexvorz';
  var storeName = 'files';
  var lockName = 'jexvorz-player-files';

  var storage = {
    available: false,
    reason: '',
    flushes: 0,      // writes and removals finished
    pending: 0,      // writes and removals under way
    database: null,
    inFlight: [],    // their promises
    release: null,   // gives back the tab lock while it is held
  };
  Module.jexStorage = storage;

  function fail(why) {
    storage.available = false;
    storage.reason = why;
    if (typeof JexPage !== 'undefined') JexPage.storageUnavailable(why);
  }

  function isFile(path) {
    try { return FS.isFile(FS.stat(path).mode); } catch (e) { return false; }
  }

  // The stored name of a file of the game's folder, null for any other
  // file and for the temporary files of a write in progress.
  function storedName(path) {
    var full = PATH.normalize(path.charAt(0) === '/' ? path : FS.cwd() + '/' + path);
    var slash = full.lastIndexOf('/');
    if (full.substring(0, slash) !== gameDir) return null;
    var name = full.substring(slash + 1);
    return /\.tmp~$/.test(name) ? null : name;
  }

  // One change of the store in a transaction of its own; resolves once the
  // browser says it is stored.
  function change(work) {
    storage.pending++;
    var done = new Promise(function (resolve) {
      var transaction;
      try {
        transaction = storage.database.transaction(storeName, 'readwrite');
        work(transaction.objectStore(storeName));
      } catch (e) {
        fail('the browser refused to store a file (' + e + ')');
        resolve();
        return;
      }
      transaction.oncomplete = function () { resolve(); };
      transaction.onerror = transaction.onabort = function () {
        fail('the browser refused to store a file (' + transaction.error + ')');
        resolve();
      };
    }).then(function () {
      storage.pending--;
      storage.flushes++;
      storage.inFlight.splice(storage.inFlight.indexOf(done), 1);
    });
    storage.inFlight.push(done);
  }

  function keep(path) {
    var name = storedName(path);
    if (!storage.available || !name || !isFile(path)) return;
    var bytes = FS.readFile(path);
    change(function (store) { store.put(bytes, name); });
  }

  function forget(path) {
    var name = storedName(path);
    if (!storage.available || !name) return;
    change(function (store) { store.delete(name); });
  }

  // Every stored file as [name, bytes].
  function readAll() {
    return new Promise(function (resolve, reject) {
      var files = [];
      var request = storage.database.transaction(storeName, 'readonly').objectStore(storeName).openCursor();
      request.onsuccess = function () {
        var cursor = request.result;
        if (!cursor) return resolve(files);
        files.push([String(cursor.key), cursor.value]);
        cursor.continue();
      };
      request.onerror = function () { reject(request.error); };
    });
  }

  // What another tab stored since, into the game's folder.
  function bringIn() {
    if (!storage.available) return Promise.resolve();
    return readAll().then(function (files) {
      files.forEach(function (file) { FS.writeFile(gameDir + '/' + file[0], file[1]); });
    }, function (e) { fail('the browser refused the page its storage (' + e + ')'); });
  }

  // The page once kept the files in Emscripten's IDBFS database of the
  // folder "/jex-stored": into an empty store they come, once, so that no
  // player loses a saved game to the new way.
  function carryOver() {
    return readAll().then(function (files) {
      if (files.length > 0 || !indexedDB.databases) return;
      return indexedDB.databases().then(function (all) {
        if (!all.some(function (d) { return d.name === '/jex-stored'; })) return;
        return new Promise(function (resolve) {
          var old = indexedDB.open('/jex-stored');
          old.onerror = function () { resolve(); };
          old.onsuccess = function () {
            var db = old.result;
            if (!db.objectStoreNames.contains('FILE_DATA')) { db.close(); return resolve(); }
            var request = db.transaction('FILE_DATA', 'readonly').objectStore('FILE_DATA').openCursor();
            request.onsuccess = function () {
              var cursor = request.result;
              if (!cursor) { db.close(); return storage.settled().then(resolve); }
              var name = String(cursor.key).replace(/^\/jex-stored\//, '');
              var entry = cursor.value;
              if (name.indexOf('/') < 0 && entry && entry.contents) {
                var bytes = new Uint8Array(entry.contents);
                change(function (store) { store.put(bytes, name); });
              }
              cursor.continue();
            };
            request.onerror = function () { db.close(); resolve(); };
          };
        });
      });
    }).catch(function () { /* nothing to carry over */ });
  }

  // Every write begun so far is in storage.
  storage.settled = function () { return Promise.all(storage.inFlight.slice()); };
  storage.storedNames = function () {
    return readAll().then(function (files) { return files.map(function (f) { return f[0]; }).sort(); });
  };
  storage.read = function (name) {
    return readAll().then(function (files) {
      var found = files.filter(function (f) { return f[0] === name; })[0];
      return found ? Array.from(found[1]) : null;
    });
  };

  // The tab lock, waited for at most waitMs: resolves true once it is held
  // and what other tabs stored is in the game's folder, false when another
  // tab kept it all that time.
  storage.lock = function (waitMs) {
    if (!storage.available) return Promise.resolve(true);
    if (!navigator.locks) return bringIn().then(function () { return true; });
    return new Promise(function (resolve) {
      var gaveUp = new AbortController();
      var timer = setTimeout(function () { gaveUp.abort(); }, waitMs);
      navigator.locks.request(lockName, { signal: gaveUp.signal }, function () {
        clearTimeout(timer);
        return bringIn().then(function () {
          return new Promise(function (release) {
            storage.release = release;
            resolve(true);
          });
        });
      }).catch(function (e) {
        clearTimeout(timer);
        if (e && e.name === 'AbortError') {
          resolve(false);
        } else {
          console.warn('the tabs\' lock failed: ' + e);
          resolve(true);
        }
      });
    });
  };

  // Gives the tab lock back once every write is in storage.
  storage.unlock = function () {
    return storage.settled().then(function () {
      var release = storage.release;
      storage.release = null;
      if (release) release();
    });
  };

  Module.preRun = Module.preRun || [];
  Module.preRun.push(function () {
    try { FS.mkdir(gameDir); } catch (e) { /* already there */ }
    FS.chdir(gameDir);
    var rename = FS.rename;
    var unlink = FS.unlink;
    FS.rename = function (oldPath, newPath) {
      rename(oldPath, newPath);
      keep(newPath);
    };
    FS.unlink = function (path) {
      unlink(path);
      forget(path);
    };
    if (typeof indexedDB === 'undefined' || !indexedDB) {
      fail('this browser gives the page no storage (IndexedDB)');
      return;
    }
    Module.addRunDependency('jex-stored');
    var opening;
    try {
      opening = indexedDB.open(databaseName, 1);
    } catch (e) {
      fail('the storage could not be opened (' + e + ')');
      Module.removeRunDependency('jex-stored');
      return;
    }
    opening.onupgradeneeded = function () { opening.result.createObjectStore(storeName); };
    opening.onerror = function () {
      fail('the browser refused the page its storage (' + opening.error + ')');
      Module.removeRunDependency('jex-stored');
    };
    opening.onsuccess = function () {
      storage.database = opening.result;
      storage.available = true;
      carryOver().then(bringIn).then(function () { Module.removeRunDependency('jex-stored'); });
    };
  });
})();
