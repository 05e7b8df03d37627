// The level editor: the band being edited drawn whole with the game's
// sprites, a palette of every tile and monster, painting, rectangles,
// selections, links, undo, the checker's reports as one edits, the files
// jextool reads and writes, and the level played in the page. Everything
// about the level's files and rules is the game's own code in the editor's
// WebAssembly module (editor_module.js); this page only holds the level as
// bytes and draws it.
'use strict';

var JexEditor = (function () {
  var kColumns = 121, kRows = 16, kColumnBytes = 17, kBandBytes = 2057;
  var kScreenStep = 30, kScreens = 4, kMaxLinks = 131, kLinkBytes = 8;
  var kBandCounts = [1, 4, 8, 12];
  var kHeroSprite = 107;
  var kLedgeTile = 15;
  var kStorageKey = 'jex-editor-work';
  var kPlayKey = 'jex-level-map', kPlayNameKey = 'jex-level-name';
  var kUndoDepth = 200;
  var kCheckDelayMs = 120, kKeepDelayMs = 300;
  var kColours = { border: '#00aaaa', screen: '#aa00aa', grid: 'rgba(255,255,255,0.07)', link: '#ffff55',
                   report: '#ff5555', selection: '#ffffff', current: 'rgba(0,170,170,0.10)' };

  var editor = {
    ready: false,
    module: null,
    spriteWidth: 10, spriteHeight: 10,
    atlas: null,         // every sprite, 256 in a row
    palette: [],         // {code, name, kind}
    names: {},           // code -> name
    level: null,         // {bandCount, bands: [Uint8Array], links: [{key: [c r s b], target: [...]}]}
    band: 0, screen: 1, zoom: 2,
    code: 1,             // the tile painted
    tool: 'paint',
    undo: [], redo: [],
    selection: null,     // {band, x1, y1, x2, y2} in map columns and rows
    clipboard: null,     // {width, height, codes}
    selectedLink: -1,
    reports: [],
    checks: 0,           // checker runs finished
    drag: null,
    playing: false,
  };

  var $ = function (id) { return document.getElementById(id); };
  var canvas = $('band'), context = canvas.getContext('2d');

  function say(text, error) {
    var m = $('message');
    m.textContent = text;
    m.classList.toggle('error', !!error);
  }

  // ---- the level as bytes ------------------------------------------------
  function emptyLevel() {
    var band = new Uint8Array(kBandBytes);
    return { bandCount: 1, bands: [band], links: [{ key: [0, 0, 1, 0], target: [2, 14, 1, 0] }] };
  }

  function levelBytes(level) {
    var out = new Uint8Array(2 + level.bandCount * kBandBytes + level.links.length * kLinkBytes);
    out[0] = level.bandCount;
    out[1] = level.links.length;
    level.bands.forEach(function (b, i) { out.set(b, 2 + i * kBandBytes); });
    var at = 2 + level.bandCount * kBandBytes;
    level.links.forEach(function (l) {
      out.set(l.key, at);
      out.set(l.target, at + 4);
      at += kLinkBytes;
    });
    return out;
  }

  function levelFromBytes(bytes) {
    var level = { bandCount: bytes[0], bands: [], links: [] };
    for (var b = 0; b < level.bandCount; ++b) level.bands.push(bytes.slice(2 + b * kBandBytes, 2 + (b + 1) * kBandBytes));
    var at = 2 + level.bandCount * kBandBytes;
    for (var i = 0; i < bytes[1]; ++i, at += kLinkBytes) {
      level.links.push({ key: Array.from(bytes.slice(at, at + 4)), target: Array.from(bytes.slice(at + 4, at + 8)) });
    }
    return level;
  }

  function copyLevel(level) { return levelFromBytes(levelBytes(level)); }

  function toBase64(bytes) {
    var s = '';
    for (var i = 0; i < bytes.length; i += 0x8000) s += String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));
    return btoa(s);
  }
  function fromBase64(text) {
    var s = atob(text), out = new Uint8Array(s.length);
    for (var i = 0; i < s.length; ++i) out[i] = s.charCodeAt(i);
    return out;
  }

  function tile(b, x, y) { return editor.level.bands[b][x * kColumnBytes + y]; }
  function setTile(b, x, y, code) {
    if (x < 0 || x >= kColumns || y < 0 || y >= kRows) return false;
    var i = x * kColumnBytes + y;
    if (editor.level.bands[b][i] === code) return false;
    editor.level.bands[b][i] = code;
    return true;
  }

  // A map column as a position: on a shared border column, the screen being
  // edited when it is one of the two, else the left one.
  function positionOf(x, y, band) {
    var s = x === 0 ? 1 : Math.floor((x - 1) / kScreenStep) + 1;
    if (x > 0 && x < kColumns - 1 && x % kScreenStep === 0 && editor.screen === x / kScreenStep + 1) s = editor.screen;
    return [x - (s - 1) * kScreenStep, y, s, band];
  }
  function cellOf(p) { return { x: (p[2] - 1) * kScreenStep + p[0], y: p[1], band: p[3] }; }
  function isStartLink(l) { return l.key[0] === 0 && l.key[1] === 0 && l.key[2] === 1 && l.key[3] === 0; }
  function describe(p) { return 'column ' + p[0] + ' row ' + p[1] + ' screen ' + p[2] + ' band ' + p[3]; }

  // ---- the module -----------------------------------------------------------
  function withBytes(bytes, call) {
    var m = editor.module;
    var ptr = m._malloc(Math.max(1, bytes.length));
    m.HEAPU8.set(bytes, ptr);
    try {
      return call(ptr, bytes.length);
    } finally {
      m._free(ptr);
    }
  }
  function result() {
    var m = editor.module;
    var ptr = m._jex_editor_result(), size = m._jex_editor_result_size();
    return m.HEAPU8.slice(ptr, ptr + size);
  }
  function resultText() { return new TextDecoder().decode(result()); }
  function moduleError() { return editor.module.UTF8ToString(editor.module._jex_editor_error()); }

  // Runs one of the module's calls on the level; its result, or null with
  // the error said.
  function onLevel(call, level) {
    var ok = withBytes(levelBytes(level || editor.level), function (ptr, n) { return call(ptr, n); });
    if (ok !== 0) {
      say(moduleError(), true);
      return null;
    }
    return result();
  }

  function openBytes(name, bytes) {
    var m = editor.module;
    var safe = name.replace(/^.*[\\/]/, '').replace(/[^A-Za-z0-9._-]/g, '_') || 'level';
    var path = '/open/' + safe;
    m.FS.writeFile(path, bytes);
    var nameBytes = new TextEncoder().encode(path + '\0');
    var ok = withBytes(nameBytes, function (ptr) { return m._jex_editor_open(ptr); });
    m.FS.unlink(path);
    if (ok !== 0) {
      say(moduleError(), true);
      return false;
    }
    startLevel(levelFromBytes(result()), safe.replace(/\.(lvl|map)$/i, ''));
    say('Opened ' + name + '.');
    return true;
  }

  // ---- undo -------------------------------------------------------------------
  function remember() {
    editor.undo.push(levelBytes(editor.level));
    if (editor.undo.length > kUndoDepth) editor.undo.shift();
    editor.redo = [];
    updateButtons();
  }
  function stepBack(from, to) {
    if (!from.length) return;
    to.push(levelBytes(editor.level));
    editor.level = levelFromBytes(from.pop());
    if (editor.band >= editor.level.bandCount) editor.band = 0;
    if (editor.selectedLink >= editor.level.links.length) editor.selectedLink = -1;
    changed();
  }
  function undo() { stepBack(editor.undo, editor.redo); }
  function redo() { stepBack(editor.redo, editor.undo); }

  function updateButtons() {
    $('undo').disabled = !editor.undo.length;
    $('redo').disabled = !editor.redo.length;
    $('paste').disabled = !editor.clipboard;
  }

  // ---- after every change ---------------------------------------------------------
  var checkTimer = 0, keepTimer = 0;
  function changed() {
    showProperties();
    showLink();
    draw();
    updateButtons();
    clearTimeout(checkTimer);
    checkTimer = setTimeout(check, kCheckDelayMs);
    clearTimeout(keepTimer);
    keepTimer = setTimeout(keep, kKeepDelayMs);
  }

  function check() {
    checkTimer = 0;
    var bytes = onLevel(editor.module._jex_editor_check);
    editor.reports = bytes ? JSON.parse(new TextDecoder().decode(bytes)) : [];
    editor.checks++;
    var list = $('reports');
    list.textContent = '';
    editor.reports.forEach(function (r) {
      var li = document.createElement('li');
      li.textContent = r.text;
      li.title = r.place === 'level' ? 'about the whole level' : 'show where';
      li.addEventListener('click', function () { showReport(r); });
      list.appendChild(li);
    });
    $('check-summary').textContent = editor.reports.length ? editor.reports.length + ' report(s):' : 'Nothing found.';
    draw();
  }

  function showReport(r) {
    if (r.place === 'level') return;
    if (r.band < editor.level.bandCount) editor.band = r.band;
    if (r.screen >= 1 && r.screen <= kScreens) editor.screen = r.screen;
    if (r.place === 'cell') {
      var c = cellOf([r.column, r.row, r.screen, r.band]);
      editor.selection = { band: r.band, x1: c.x, y1: c.y, x2: c.x, y2: c.y };
      scrollToColumn(c.x);
    } else {
      scrollToColumn((r.screen - 1) * kScreenStep);
    }
    showProperties();
    draw();
  }

  function scrollToColumn(x) {
    var box = $('band-scroll');
    var px = x * cell();
    if (px < box.scrollLeft || px > box.scrollLeft + box.clientWidth - cell()) box.scrollLeft = Math.max(0, px - box.clientWidth / 3);
  }

  // The work in progress in the browser's storage, for the next visit.
  function keep() {
    keepTimer = 0;
    try {
      localStorage.setItem(kStorageKey, JSON.stringify({
        level: toBase64(levelBytes(editor.level)), name: $('file-name').value,
        band: editor.band, screen: editor.screen, zoom: editor.zoom, code: editor.code,
      }));
    } catch (e) {
      say('The browser keeps no work for this page (' + e.message + '): save the level before leaving.', true);
    }
  }
  function restore() {
    var text = null;
    try { text = localStorage.getItem(kStorageKey); } catch (e) { return false; }
    if (!text) return false;
    try {
      var kept = JSON.parse(text);
      var level = levelFromBytes(fromBase64(kept.level));
      if (kBandCounts.indexOf(level.bandCount) < 0 || level.bands.some(function (b) { return b.length !== kBandBytes; })) return false;
      startLevel(level, kept.name || 'mine');
      editor.band = Math.min(kept.band | 0, level.bandCount - 1);
      editor.screen = Math.min(Math.max(kept.screen | 0, 1), kScreens);
      if (kept.zoom >= 1 && kept.zoom <= 4) editor.zoom = kept.zoom;
      if (editor.names[kept.code] !== undefined) choose(kept.code);
      changed();
      say('Your work from the last visit is back.');
      return true;
    } catch (e) {
      return false;
    }
  }

  function startLevel(level, name) {
    editor.level = level;
    editor.band = 0;
    editor.undo = [];
    editor.redo = [];
    editor.selection = null;
    editor.selectedLink = -1;
    $('file-name').value = name;
    changed();
  }

  // ---- drawing -------------------------------------------------------------------
  function cell() { return editor.spriteWidth * editor.zoom; }

  function draw() {
    if (!editor.level) return;
    var n = cell();
    if (canvas.width !== kColumns * n || canvas.height !== kRows * n) {
      canvas.width = kColumns * n;
      canvas.height = kRows * n;
    }
    context.imageSmoothingEnabled = false;
    context.fillStyle = '#000';
    context.fillRect(0, 0, canvas.width, canvas.height);
    var band = editor.level.bands[editor.band];
    var w = editor.spriteWidth, h = editor.spriteHeight;
    for (var x = 0; x < kColumns; ++x) {
      for (var y = 0; y < kRows; ++y) {
        var code = band[x * kColumnBytes + y];
        if (code) context.drawImage(editor.atlas, code * w, 0, w, h, x * n, y * n, n, n);
      }
    }
    // The screen being edited, and every screen's edges: the middle of the
    // border columns the screens share.
    context.fillStyle = kColours.current;
    context.fillRect((editor.screen - 1) * kScreenStep * n, 0, (kScreenStep + 1) * n, kRows * n);
    context.strokeStyle = kColours.grid;
    context.lineWidth = 1;
    context.beginPath();
    for (x = 1; x < kColumns; ++x) { context.moveTo(x * n + 0.5, 0); context.lineTo(x * n + 0.5, kRows * n); }
    for (y = 1; y < kRows; ++y) { context.moveTo(0, y * n + 0.5); context.lineTo(kColumns * n, y * n + 0.5); }
    context.stroke();
    context.strokeStyle = kColours.border;
    context.lineWidth = 2;
    for (var s = 0; s <= kScreens; ++s) {
      var bx = s * kScreenStep * n + n / 2;
      context.beginPath();
      context.moveTo(bx, 0);
      context.lineTo(bx, kRows * n);
      context.stroke();
    }
    context.font = Math.max(10, n - 4) + 'px sans-serif';
    for (s = 1; s <= kScreens; ++s) {
      var label = 'screen ' + s, lx = ((s - 1) * kScreenStep + 1) * n + 2;
      context.fillStyle = 'rgba(0,0,0,0.75)';
      context.fillRect(lx - 2, 1, context.measureText(label).width + 4, n - 2);
      context.fillStyle = kColours.border;
      context.fillText(label, lx, n - 5);
    }
    drawReports();
    drawLinks();
    drawSelection();
  }

  function drawReports() {
    var n = cell();
    context.strokeStyle = kColours.report;
    context.lineWidth = 3;
    editor.reports.forEach(function (r) {
      if (r.band !== editor.band || r.place === 'level') return;
      if (r.place === 'screen') {
        context.strokeRect((r.screen - 1) * kScreenStep * n + 2, 2, (kScreenStep + 1) * n - 4, kRows * n - 4);
      } else {
        var c = cellOf([r.column, r.row, r.screen, r.band]);
        context.strokeRect(c.x * n - 1, c.y * n - 1, n + 2, n + 2);
      }
    });
  }

  function centre(c) { var n = cell(); return { x: c.x * n + n / 2, y: c.y * n + n / 2 }; }

  function arrow(from, to, colour, width) {
    context.strokeStyle = colour;
    context.fillStyle = colour;
    context.lineWidth = width;
    context.beginPath();
    context.moveTo(from.x, from.y);
    context.lineTo(to.x, to.y);
    context.stroke();
    var a = Math.atan2(to.y - from.y, to.x - from.x), head = cell() * 0.6;
    if (from.x === to.x && from.y === to.y) {
      context.beginPath();
      context.arc(to.x, to.y, cell() / 3, 0, 2 * Math.PI);
      context.stroke();
      return;
    }
    context.beginPath();
    context.moveTo(to.x, to.y);
    context.lineTo(to.x - head * Math.cos(a - 0.45), to.y - head * Math.sin(a - 0.45));
    context.lineTo(to.x - head * Math.cos(a + 0.45), to.y - head * Math.sin(a + 0.45));
    context.closePath();
    context.fill();
  }

  function drawLinks() {
    var n = cell(), w = editor.spriteWidth, h = editor.spriteHeight;
    editor.level.links.forEach(function (l, i) {
      var key = cellOf(l.key), target = cellOf(l.target);
      if (editor.drag && editor.drag.link === i) {
        if (editor.drag.end === 'key') key = editor.drag.at; else target = editor.drag.at;
      }
      var selected = i === editor.selectedLink;
      if (isStartLink(l)) {
        if (target.band !== editor.band) return;
        context.globalAlpha = 0.85;
        context.drawImage(editor.atlas, kHeroSprite * w, 0, w, h, target.x * n, target.y * n, n, n);
        context.globalAlpha = 1;
        context.strokeStyle = selected ? kColours.selection : kColours.link;
        context.lineWidth = 2;
        context.strokeRect(target.x * n + 1, target.y * n + 1, n - 2, n - 2);
        return;
      }
      var colour = selected ? kColours.selection : kColours.link;
      var from = centre(key), to = centre(target);
      if (key.band === editor.band && target.band === editor.band) {
        arrow(from, to, colour, selected ? 3 : 2);
      } else if (key.band === editor.band) {
        arrow(from, { x: from.x + n, y: from.y - n }, colour, 2);
        context.fillText('to band ' + target.band, from.x + n, from.y - n);
      } else if (target.band === editor.band) {
        arrow({ x: to.x - n, y: to.y - n }, to, colour, 2);
        context.fillText('from band ' + key.band, to.x - n, to.y - n);
      }
    });
    if (editor.drag && editor.drag.kind === 'new-link') arrow(centre(editor.drag.from), centre(editor.drag.at), kColours.selection, 2);
  }

  function drawSelection() {
    var r = editor.drag && editor.drag.kind === 'rectangle' ? editor.drag : editor.selection;
    if (!r || r.band !== editor.band) return;
    var n = cell();
    var x1 = Math.min(r.x1, r.x2), x2 = Math.max(r.x1, r.x2), y1 = Math.min(r.y1, r.y2), y2 = Math.max(r.y1, r.y2);
    context.strokeStyle = kColours.selection;
    context.lineWidth = 1;
    context.setLineDash([4, 3]);
    context.strokeRect(x1 * n + 0.5, y1 * n + 0.5, (x2 - x1 + 1) * n - 1, (y2 - y1 + 1) * n - 1);
    context.setLineDash([]);
  }

  // ---- properties and the link panel -----------------------------------------------------
  function showProperties() {
    if (!editor.level) return;
    $('band-count').value = String(editor.level.bandCount);
    $('tall').checked = editor.level.bandCount > 1;
    var list = $('band-list');
    if (list.options.length !== editor.level.bandCount) {
      list.textContent = '';
      for (var b = 0; b < editor.level.bandCount; ++b) {
        var o = document.createElement('option');
        o.value = String(b);
        o.textContent = 'band ' + b;
        list.appendChild(o);
      }
    }
    list.value = String(editor.band);
    $('screen').value = String(editor.screen);
    $('zoom').value = String(editor.zoom);
  }

  var linkFields = ['column', 'row', 'screen', 'band'];
  function showLink() {
    var l = editor.level && editor.level.links[editor.selectedLink];
    $('link-panel').hidden = !l;
    if (!l) return;
    $('link-name').textContent = isStartLink(l) ? 'The start point (the hero stands at its target)' : 'Link ' + (editor.selectedLink + 1);
    linkFields.forEach(function (f, i) {
      $('key-' + f).value = l.key[i];
      $('target-' + f).value = l.target[i];
      $('key-' + f).disabled = isStartLink(l);
    });
  }

  function editLinkField(end, i, input) {
    var l = editor.level.links[editor.selectedLink];
    var v = Number(input.value);
    if (!l || !Number.isInteger(v) || v < 0 || v > 255 || l[end][i] === v) { showLink(); return; }
    remember();
    l[end][i] = v;
    changed();
  }

  function setBandCount(count) {
    if (count === editor.level.bandCount) return;
    remember();
    var bands = editor.level.bands;
    while (bands.length < count) bands.push(new Uint8Array(kBandBytes));
    bands.length = count;
    editor.level.bandCount = count;
    if (editor.band >= count) editor.band = 0;
    changed();
  }

  // ---- the palette ----------------------------------------------------------------------
  function makePalette() {
    var area = $('palette');
    editor.palette.forEach(function (p) {
      var button = document.createElement('button');
      button.type = 'button';
      button.dataset.code = p.code;
      var picture = document.createElement('canvas');
      picture.width = editor.spriteWidth;
      picture.height = editor.spriteHeight;
      picture.setAttribute('aria-hidden', 'true');
      picture.getContext('2d').drawImage(editor.atlas, p.code * editor.spriteWidth, 0, editor.spriteWidth, editor.spriteHeight,
                                         0, 0, editor.spriteWidth, editor.spriteHeight);
      button.appendChild(picture);
      button.appendChild(document.createTextNode(p.name + ' (' + p.code + ')'));
      button.title = p.kind === 'monster' ? 'a monster starts here' : 'a tile';
      button.setAttribute('aria-pressed', 'false');
      button.addEventListener('click', function () { choose(p.code); });
      area.appendChild(button);
    });
  }
  function choose(code) {
    editor.code = code;
    Array.prototype.forEach.call($('palette').children, function (b) {
      b.setAttribute('aria-pressed', Number(b.dataset.code) === code ? 'true' : 'false');
    });
    $('chosen').textContent = '— painting ' + editor.names[code] + ' (' + code + ')';
  }

  // ---- the pointer on the band ------------------------------------------------------------
  function cellAt(event) {
    var box = canvas.getBoundingClientRect(), n = cell();
    var x = Math.floor((event.clientX - box.left) * canvas.width / box.width / n);
    var y = Math.floor((event.clientY - box.top) * canvas.height / box.height / n);
    return { x: Math.max(0, Math.min(kColumns - 1, x)), y: Math.max(0, Math.min(kRows - 1, y)), band: editor.band };
  }

  function screenOf(x) {
    // A border column belongs to the screen being edited when it is one of its two.
    var left = x === 0 ? 1 : Math.floor((x - 1) / kScreenStep) + 1;
    if (x % kScreenStep === 0 && x > 0 && x < kColumns - 1 && editor.screen === left + 1) return editor.screen;
    return left;
  }

  // The link end drawn at the cell: the hero of the start point first.
  function linkEndAt(c) {
    var found = null;
    editor.level.links.forEach(function (l, i) {
      var t = cellOf(l.target), k = cellOf(l.key);
      if (t.band === c.band && t.x === c.x && t.y === c.y && (!found || isStartLink(l))) found = { link: i, end: 'target' };
      else if (!isStartLink(l) && k.band === c.band && k.x === c.x && k.y === c.y && !found) found = { link: i, end: 'key' };
    });
    return found;
  }

  function paintLine(from, to) {
    // Every cell between two pointer readings, so that a quick stroke leaves no gaps.
    var dx = Math.abs(to.x - from.x), dy = -Math.abs(to.y - from.y);
    var sx = from.x < to.x ? 1 : -1, sy = from.y < to.y ? 1 : -1, err = dx + dy, x = from.x, y = from.y;
    var any = false;
    for (;;) {
      any = setTile(editor.band, x, y, editor.code) || any;
      if (x === to.x && y === to.y) break;
      var e2 = 2 * err;
      if (e2 >= dy) { err += dy; x += sx; }
      if (e2 <= dx) { err += dx; y += sy; }
    }
    return any;
  }

  function pointerDown(event) {
    if (event.button !== 0 || !editor.ready) return;
    canvas.focus();
    canvas.setPointerCapture(event.pointerId);
    var c = cellAt(event);
    editor.screen = screenOf(c.x);
    if (editor.tool === 'paint') {
      remember();
      editor.drag = { kind: 'paint', last: c, changed: paintLine(c, c) };
      if (!editor.drag.changed) editor.undo.pop();
    } else if (editor.tool === 'rectangle' || editor.tool === 'select') {
      editor.drag = { kind: 'rectangle', band: c.band, x1: c.x, y1: c.y, x2: c.x, y2: c.y };
    } else if (editor.tool === 'links') {
      var end = linkEndAt(c);
      if (end) {
        editor.selectedLink = end.link;
        editor.drag = { kind: 'move-link', link: end.link, end: end.end, from: c, at: c };
      } else {
        editor.selectedLink = -1;
        editor.drag = { kind: 'new-link', from: c, at: c };
      }
    }
    changed();
  }

  function pointerMove(event) {
    if (!editor.level) return;
    var c = cellAt(event);
    var p = positionOf(c.x, c.y, c.band);
    var code = tile(c.band, c.x, c.y);
    $('pointer').textContent = describe(p) + ' (map column ' + c.x + '): ' + editor.names[code] + ' (' + code + ')';
    var d = editor.drag;
    if (!d) return;
    if (d.kind === 'paint') {
      if (!d.changed) remember();
      var any = paintLine(d.last, c);
      if (!d.changed && !any) editor.undo.pop();
      d.changed = d.changed || any;
      d.last = c;
      if (any) draw();
    } else if (d.kind === 'rectangle') {
      if (d.x2 !== c.x || d.y2 !== c.y) { d.x2 = c.x; d.y2 = c.y; draw(); }
    } else if (d.kind === 'move-link' || d.kind === 'new-link') {
      if (d.at.x !== c.x || d.at.y !== c.y) { d.at = c; draw(); }
    }
  }

  function pointerUp(event) {
    var d = editor.drag;
    if (!d) return;
    editor.drag = null;
    if (canvas.hasPointerCapture(event.pointerId)) canvas.releasePointerCapture(event.pointerId);
    if (d.kind === 'rectangle') {
      var r = { band: d.band, x1: Math.min(d.x1, d.x2), y1: Math.min(d.y1, d.y2), x2: Math.max(d.x1, d.x2), y2: Math.max(d.y1, d.y2) };
      if (editor.tool === 'rectangle') {
        remember();
        var any = false;
        for (var x = r.x1; x <= r.x2; ++x) for (var y = r.y1; y <= r.y2; ++y) any = setTile(r.band, x, y, editor.code) || any;
        if (!any) editor.undo.pop();
      } else {
        editor.selection = r;
      }
    } else if (d.kind === 'move-link') {
      if (d.at.x !== d.from.x || d.at.y !== d.from.y) {
        remember();
        editor.level.links[d.link][d.end] = positionOf(d.at.x, d.at.y, d.at.band);
      }
    } else if (d.kind === 'new-link') {
      if (d.at.x !== d.from.x || d.at.y !== d.from.y) {
        if (editor.level.links.length >= kMaxLinks) {
          say('A level holds at most ' + kMaxLinks + ' links.', true);
        } else {
          remember();
          editor.level.links.push({ key: positionOf(d.from.x, d.from.y, d.from.band), target: positionOf(d.at.x, d.at.y, d.at.band) });
          editor.selectedLink = editor.level.links.length - 1;
        }
      }
    }
    changed();
  }

  // ---- copy and paste ------------------------------------------------------------------
  function copy() {
    var r = editor.selection;
    if (!r) { say('Select the cells to copy first (the Select tool).', true); return; }
    var codes = [];
    for (var y = r.y1; y <= r.y2; ++y) for (var x = r.x1; x <= r.x2; ++x) codes.push(tile(r.band, x, y));
    editor.clipboard = { width: r.x2 - r.x1 + 1, height: r.y2 - r.y1 + 1, codes: codes };
    say('Copied ' + editor.clipboard.width + ' × ' + editor.clipboard.height + ' cells.');
    updateButtons();
  }
  function paste() {
    var clip = editor.clipboard, r = editor.selection;
    if (!clip) return;
    if (!r || r.band !== editor.band) { say('Select the cell where the copy\'s top-left corner goes (the Select tool).', true); return; }
    remember();
    for (var y = 0; y < clip.height; ++y) {
      for (var x = 0; x < clip.width; ++x) setTile(editor.band, r.x1 + x, r.y1 + y, clip.codes[y * clip.width + x]);
    }
    editor.selection = { band: editor.band, x1: r.x1, y1: r.y1, x2: Math.min(kColumns - 1, r.x1 + clip.width - 1),
                         y2: Math.min(kRows - 1, r.y1 + clip.height - 1) };
    changed();
  }

  function deleteLink() {
    if (editor.selectedLink < 0) return;
    if (isStartLink(editor.level.links[editor.selectedLink])) {
      say('The start point stays: drag the hero to move it.', true);
      return;
    }
    remember();
    editor.level.links.splice(editor.selectedLink, 1);
    editor.selectedLink = -1;
    changed();
  }

  // ---- files ---------------------------------------------------------------------------
  function download(bytes, name, type) {
    var url = URL.createObjectURL(new Blob([bytes], { type: type }));
    var a = document.createElement('a');
    a.href = url;
    a.download = name;
    document.body.appendChild(a);
    a.click();
    a.remove();
    setTimeout(function () { URL.revokeObjectURL(url); }, 1000);
  }
  function baseName() {
    var n = $('file-name').value.trim().replace(/\.(lvl|map)$/i, '').replace(/[^A-Za-z0-9._-]/g, '_');
    return n || 'level';
  }
  function saveSource() {
    var bytes = onLevel(editor.module._jex_editor_save_source);
    if (bytes) { download(bytes, baseName() + '.lvl', 'text/plain'); say('Saved ' + baseName() + '.lvl.'); }
  }
  function saveMap() {
    var bytes = onLevel(editor.module._jex_editor_save_map);
    if (bytes) { download(bytes, baseName() + '.map', 'application/octet-stream'); say('Saved ' + baseName() + '.map.'); }
  }

  function listBundled() {
    var m = editor.module, select = $('bundled');
    var episodes = [];
    try { episodes = m.FS.readdir('/levels').filter(function (n) { return n[0] !== '.'; }).sort(); } catch (e) { return; }
    episodes.forEach(function (episode) {
      m.FS.readdir('/levels/' + episode).filter(function (n) { return /\.map$/i.test(n); }).sort().forEach(function (file) {
        var o = document.createElement('option');
        o.value = episode + '/' + file;
        o.textContent = episode + '/' + file;
        select.appendChild(o);
      });
    });
  }

  // ---- play ------------------------------------------------------------------------------
  function solid(code) { return code >= 1 && code <= 8; }
  // Where the hero can stand on the screen: an empty cell (not the end, a
  // hazard or a monster) on a floor.
  function standsOn(b, x, y) {
    var below = y + 1 >= kRows ? 1 : tile(b, x, y + 1);
    return tile(b, x, y) === 0 && (solid(below) || below === kLedgeTile);
  }
  function playStart() {
    var s = editor.screen, b = editor.band;
    var start = editor.level.links.find(isStartLink);
    if (start && start.target[2] === s && start.target[3] === b) return null;  // already here
    var first = (s - 1) * kScreenStep;
    var last = editor.selection && editor.selection.band === b ? editor.selection : null;
    if (last && last.x1 >= first && last.x1 <= first + kScreenStep && standsOn(b, last.x1, last.y1)) {
      return positionOf(last.x1, last.y1, b);
    }
    for (var x = first + 1; x < first + kScreenStep; ++x) {
      for (var y = kRows - 1; y >= 0; --y) if (standsOn(b, x, y)) return [x - first, y, s, b];
    }
    return [2, 0, s, b];
  }
  function play() {
    var level = copyLevel(editor.level);
    var target = playStart();
    if (target) {
      var start = level.links.find(isStartLink);
      if (start) start.target = target;
      else if (level.links.length < kMaxLinks) level.links.push({ key: [0, 0, 1, 0], target: target });
    }
    var bytes = onLevel(editor.module._jex_editor_save_map, level);
    if (!bytes) return;
    try {
      sessionStorage.setItem(kPlayKey, toBase64(bytes));
      sessionStorage.setItem(kPlayNameKey, baseName() + '.map');
    } catch (e) {
      say('The browser gives the page no room to hand the level to the game (' + e.message + ').', true);
      return;
    }
    var area = $('play-area');
    area.textContent = '';
    var frame = document.createElement('iframe');
    frame.title = 'the level played';
    frame.src = 'index.html?level=own&from=editor';
    area.appendChild(frame);
    area.hidden = false;
    editor.playing = true;
    frame.addEventListener('load', function () { frame.contentWindow.focus(); });
    say('Playing from screen ' + editor.screen + ' of band ' + editor.band + ': Esc comes back here.');
  }
  function stopPlaying() {
    if (!editor.playing) return;
    editor.playing = false;
    var area = $('play-area');
    area.hidden = true;
    area.textContent = '';  // ends the game: its page goes with the frame
    canvas.focus();
    say('Back from play.');
  }
  window.addEventListener('message', function (event) {
    if (event.origin === window.location.origin && event.data && event.data.jex === 'editor-back') stopPlaying();
  });

  // ---- keys and controls ------------------------------------------------------------------
  document.addEventListener('keydown', function (e) {
    if (editor.playing || !editor.ready) return;
    var typing = /^(INPUT|SELECT|TEXTAREA)$/.test(e.target.tagName) && e.target.type !== 'radio';
    var key = e.key.toLowerCase();
    if ((e.ctrlKey || e.metaKey) && !typing) {
      if (key === 'z' && !e.shiftKey) { undo(); e.preventDefault(); }
      else if (key === 'y' || (key === 'z' && e.shiftKey)) { redo(); e.preventDefault(); }
      else if (key === 'c') { copy(); e.preventDefault(); }
      else if (key === 'v') { paste(); e.preventDefault(); }
    } else if (!typing && (e.key === 'Delete' || e.key === 'Backspace') && editor.tool === 'links') {
      deleteLink();
      e.preventDefault();
    }
  });

  function wire() {
    $('new-level').addEventListener('click', function () {
      startLevel(emptyLevel(), 'mine');
      say('A new level: one band, the hero at column 2 row 14 of screen 1.');
    });
    $('open').addEventListener('change', function (e) {
      var file = e.target.files[0];
      if (!file) return;
      file.arrayBuffer().then(function (buffer) { openBytes(file.name, new Uint8Array(buffer)); });
      e.target.value = '';
    });
    $('bundled').addEventListener('change', function (e) {
      var name = e.target.value;
      if (!name) return;
      openBytes(name.split('/').pop(), editor.module.FS.readFile('/levels/' + name));
      e.target.value = '';
    });
    $('save-source').addEventListener('click', saveSource);
    $('save-map').addEventListener('click', saveMap);
    $('play').addEventListener('click', play);
    $('undo').addEventListener('click', undo);
    $('redo').addEventListener('click', redo);
    $('copy').addEventListener('click', copy);
    $('paste').addEventListener('click', paste);
    $('delete-link').addEventListener('click', deleteLink);
    $('band-count').addEventListener('change', function (e) { setBandCount(Number(e.target.value)); });
    $('band-list').addEventListener('change', function (e) { editor.band = Number(e.target.value); changed(); });
    $('screen').addEventListener('change', function (e) { editor.screen = Number(e.target.value); scrollToColumn((editor.screen - 1) * kScreenStep); changed(); });
    $('zoom').addEventListener('change', function (e) { editor.zoom = Number(e.target.value); changed(); });
    $('file-name').addEventListener('change', function () { keep(); });
    document.querySelectorAll('input[name="tool"]').forEach(function (r) {
      r.addEventListener('change', function () { if (r.checked) { editor.tool = r.value; editor.drag = null; draw(); } });
    });
    linkFields.forEach(function (f, i) {
      $('key-' + f).addEventListener('change', function (e) { editLinkField('key', i, e.target); });
      $('target-' + f).addEventListener('change', function (e) { editLinkField('target', i, e.target); });
    });
    canvas.addEventListener('pointerdown', pointerDown);
    canvas.addEventListener('pointermove', pointerMove);
    canvas.addEventListener('pointerup', pointerUp);
    canvas.addEventListener('pointercancel', pointerUp);
  }

  // ---- start -----------------------------------------------------------------------------
  function started(m) {
    editor.module = m;
    try { m.FS.mkdir('/open'); } catch (e) { /* already there */ }
    if (m._jex_editor_start() !== 0) {
      say('The editor could not start: ' + moduleError(), true);
      return;
    }
    editor.palette = JSON.parse(m.UTF8ToString(m._jex_editor_palette()));
    editor.palette.forEach(function (p) { editor.names[p.code] = p.name; });
    for (var c = 0; c < 256; ++c) if (editor.names[c] === undefined) editor.names[c] = 'code';
    editor.spriteWidth = m._jex_editor_sprite_width();
    editor.spriteHeight = m._jex_editor_sprite_height();
    var w = editor.spriteWidth, h = editor.spriteHeight;
    var pixels = m.HEAPU8.slice(m._jex_editor_sprites(), m._jex_editor_sprites() + 256 * w * h * 4);
    editor.atlas = document.createElement('canvas');
    editor.atlas.width = 256 * w;
    editor.atlas.height = h;
    var image = editor.atlas.getContext('2d').createImageData(256 * w, h);
    for (var code = 0; code < 256; ++code) {
      for (var y = 0; y < h; ++y) {
        for (var x = 0; x < w; ++x) {
          var from = ((code * h + y) * w + x) * 4, to = (y * 256 * w + code * w + x) * 4;
          image.data.set(pixels.subarray(from, from + 4), to);
        }
      }
    }
    editor.atlas.getContext('2d').putImageData(image, 0, 0);
    makePalette();
    choose(1);
    listBundled();
    wire();
    editor.ready = true;
    if (!restore()) {
      startLevel(emptyLevel(), 'mine');
      say('A new level. Open one, or paint: pick a tile below, then click and drag on the band.');
    }
    // The first reports at once; later ones wait for a pause in the drawing.
    clearTimeout(checkTimer);
    check();
    editor.startedAt = performance.now();
  }

  // The game page's service worker keeps the editor's files beside the
  // game's once the editor has been opened, so that it opens with no network
  // from then on (and "Play from here" plays the same build's game).
  function keepForOffline() {
    if (!('serviceWorker' in navigator) || !/^https?:$/.test(location.protocol)) return;
    navigator.serviceWorker.register('sw.js').then(function () {
      return navigator.serviceWorker.ready;
    }).then(function (registration) {
      // (a newer build waiting keeps its own editor too)
      [registration.active, registration.waiting].forEach(function (worker) {
        if (worker) worker.postMessage('keep-editor');
      });
    }, function (e) {
      console.warn('the editor cannot be kept for offline use: ' + e.message);
    });
  }

  if (typeof WebAssembly !== 'object') {
    say('This browser cannot run WebAssembly, which the editor is made of.', true);
  } else {
    var script = document.createElement('script');
    script.src = 'editor_module.js';
    script.onload = function () {
      JexEditorModule({ print: function (t) { console.log(t); }, printErr: function (t) { console.warn(t); } })
        .then(started, function (e) { say('The editor could not start: ' + e, true); });
    };
    script.onerror = function () { say('The editor could not be loaded (editor_module.js).', true); };
    document.body.appendChild(script);
    keepForOffline();
  }
  // For tests and the curious: the level as the module takes it, and
  // whether a check is still due.
  editor.levelBytes = function () { return Array.from(levelBytes(editor.level)); };
  editor.checkPending = function () { return checkTimer !== 0; };
  return editor;
})();
