// The player's files taken to another browser: "Export" writes the settings,
// the saved games and the high scores into one file, "Import" reads such a
// file back. Imported files are written into the game's folder the way the
// game writes its own (a temporary file renamed over the old one), so the
// browser's storage keeps them as it keeps the game's; the page then starts
// again to read them, as a game started in a folder does.
'use strict';

var JexFiles = (function () {
  var kGameDir = '/jex';
  var kFormat = 'jexvorz-player-files';
  var kVersion = 1;
  // The game's own files of a player; nothing else is taken or written.
  var kNames = /^(jex\.cfg|hiscorez\.dat|save[1-9]\.(dat|map))$/;
  // Larger than any of them (a saved game's map of twelve bands is 25 KB).
  var kLargestFile = 256 * 1024;
  var kLargestExport = 4 * 1024 * 1024;

  function toBase64(bytes) {
    var text = '';
    for (var i = 0; i < bytes.length; i += 0x8000) {
      text += String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));
    }
    return btoa(text);
  }

  function fromBase64(text) {
    var raw = atob(text);
    var bytes = new Uint8Array(raw.length);
    for (var i = 0; i < raw.length; ++i) bytes[i] = raw.charCodeAt(i);
    return bytes;
  }

  // The player's files as they are in the game's folder now.
  function collect() {
    var files = {};
    FS.readdir(kGameDir).sort().forEach(function (name) {
      if (!kNames.test(name)) return;
      var path = kGameDir + '/' + name;
      try {
        if (FS.isFile(FS.stat(path).mode)) files[name] = toBase64(FS.readFile(path));
      } catch (e) { /* gone meanwhile */ }
    });
    return files;
  }

  var files = {};

  // The export's text (JSON): what a player's download holds.
  files.exportText = function () {
    return JSON.stringify({ format: kFormat, version: kVersion, files: collect() }, null, 1);
  };

  files.download = function () {
    var blob = new Blob([files.exportText()], { type: 'application/json' });
    var link = document.createElement('a');
    link.href = URL.createObjectURL(blob);
    link.download = 'jexvorz-saves.json';
    document.body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(function () { URL.revokeObjectURL(link.href); }, 0);
  };

  // Checks an export's text; returns {files: {name: bytes}} or {error: why}.
  files.parse = function (text) {
    if (text.length > kLargestExport) return { error: 'it is larger than any export of the game' };
    var data;
    try {
      data = JSON.parse(text);
    } catch (e) {
      return { error: 'it is not an export of the game (not JSON)' };
    }
    if (!data || data.format !== kFormat || typeof data.files !== 'object' || data.files === null) {
      return { error: 'it is not an export of the game\'s saves and settings' };
    }
    if (data.version !== kVersion) return { error: 'it is of another version (' + data.version + ')' };
    var out = {};
    var names = Object.keys(data.files);
    if (names.length === 0) return { error: 'it holds no files' };
    for (var i = 0; i < names.length; ++i) {
      var name = names[i];
      if (!kNames.test(name)) return { error: '"' + String(name).slice(0, 40) + '" is none of the game\'s files' };
      if (typeof data.files[name] !== 'string') return { error: name + ' is not stored as text' };
      var bytes;
      try {
        bytes = fromBase64(data.files[name]);
      } catch (e) {
        return { error: name + ' is damaged (not base64)' };
      }
      if (bytes.length > kLargestFile) return { error: name + ' is larger than the game writes' };
      out[name] = bytes;
    }
    return { files: out };
  };

  // Writes checked files into the game's folder; returns their names.
  files.write = function (checked) {
    return Object.keys(checked).sort().map(function (name) {
      var temporary = kGameDir + '/' + name + '.import~';
      FS.writeFile(temporary, checked[name]);
      FS.rename(temporary, kGameDir + '/' + name);
      return name;
    });
  };

  return files;
})();
