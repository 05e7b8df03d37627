// The touch controls: a pad of four directions left of the picture (or below
// it, upright) and the game's other keys right of it. Each finger holds the
// control it is on, so that several are held at once (walk and fire), and a
// finger slid across the pad moves from one direction to the next. The
// controls press the game's keys; where a name is typed, the pad picks
// letters as a game controller's does (the host decides, touch.js only
// reports presses).
'use strict';

var JexTouch = (function () {
  // The host's numbers of the controls (web_platform.cpp, kTouchButtons).
  var kControls = {
    left: 0, right: 1, up: 2, down: 3, fire: 4, grenade: 5, enter: 6, esc: 7, weapon: 8, bottle: 9, pause: 10,
  };

  var touch = {
    held: {},        // control name -> count of fingers on it
    fingers: {},     // pointer id -> control name
    send: null,      // function (number, down) set by the page
    presses: 0,      // presses made in all (the tests read it)
  };

  function controlAt(x, y, group) {
    var el = document.elementFromPoint(x, y);
    var button = el && el.closest ? el.closest('[data-control]') : null;
    return button && group.contains(button) ? button : null;
  }

  function change(name, down) {
    var before = touch.held[name] || 0;
    var after = Math.max(0, before + (down ? 1 : -1));
    touch.held[name] = after;
    var button = document.querySelector('[data-control="' + name + '"]');
    if (button) button.classList.toggle('held', after > 0);
    if ((before === 0) === (after === 0)) return;
    if (down) touch.presses++;
    if (touch.send && kControls[name] !== undefined) touch.send(kControls[name], down);
  }

  // A finger on the group holds the control under it ('' between them).
  function take(group, e, button) {
    var name = button ? button.getAttribute('data-control') : '';
    var was = touch.fingers[e.pointerId];
    if (was === name) return;
    touch.fingers[e.pointerId] = name;
    if (was) change(was, false);
    if (name) change(name, true);
  }

  function letGo(e) {
    var was = touch.fingers[e.pointerId];
    if (was === undefined) return;
    delete touch.fingers[e.pointerId];
    if (was) change(was, false);
  }

  // Every finger off: the page is hidden, or the controls are put away.
  touch.releaseAll = function () {
    Object.keys(touch.fingers).forEach(function (id) { letGo({ pointerId: id }); });
  };

  // Wires one group of controls (the pad slides, the buttons do not).
  touch.attach = function (group, slides) {
    group.addEventListener('pointerdown', function (e) {
      e.preventDefault();
      // The finger's moves come here even off the control it started on.
      if (group.setPointerCapture) {
        try { group.setPointerCapture(e.pointerId); } catch (err) { /* a finger already gone */ }
      }
      take(group, e, controlAt(e.clientX, e.clientY, group));
    });
    group.addEventListener('pointermove', function (e) {
      if (!slides || touch.fingers[e.pointerId] === undefined) return;
      e.preventDefault();
      take(group, e, controlAt(e.clientX, e.clientY, group));
    });
    ['pointerup', 'pointercancel', 'lostpointercapture'].forEach(function (type) {
      group.addEventListener(type, letGo);
    });
    // A long press is not the browser's menu or a text selection.
    group.addEventListener('contextmenu', function (e) { e.preventDefault(); });
  };

  return touch;
})();
