// Browsers start a page's sound suspended until the player touches it. emscripten's
// OpenAL resumes it on touchstart, which phones do not count as that touch; the end of
// the first touch, a click or a key here resumes every OpenAL context the game made.
(function () {
  var events = ['touchend', 'pointerup', 'mouseup', 'keydown'];
  function unlock() {
    if (typeof AL === 'undefined' || !AL.contexts) return;
    var waiting = false;
    Object.keys(AL.contexts).forEach(function (id) {
      var c = AL.contexts[id] && AL.contexts[id].audioCtx;
      if (c && c.state !== 'running') {
        waiting = true;
        c.resume();
      }
    });
    if (!waiting && Object.keys(AL.contexts).length) {
      events.forEach(function (e) { document.removeEventListener(e, unlock, true); });
    }
  }
  if (typeof document !== 'undefined') {
    events.forEach(function (e) { document.addEventListener(e, unlock, true); });
  }
  Module['soundState'] = function () {
    if (typeof AL === 'undefined' || !AL.contexts) return 'none';
    var ids = Object.keys(AL.contexts);
    return ids.length ? AL.contexts[ids[0]].audioCtx.state : 'none';
  };
})();
