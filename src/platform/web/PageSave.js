// The page's save: the save's folder lives in the browser's IndexedDB (IDBFS), read in
// before the program starts and written back after every change to it, and again when the
// page is hidden or closed. One tab plays a save at a time: a second one is refused
// before it reads anything, through the Web Locks API where the page has it (https,
// localhost) and a BroadcastChannel handshake where it does not (plain http).
var cakeshopSave = (function () {
  var folder = '/home/web_user/.local/share/cakeshop';
  var name = 'cakeshop-save';
  var dirty = false, flushing = false, again = false, stamp = 0;
  var changed = {};

  function refuse() {
    var line = 'The cake shop is already open in another tab or window. Close it there to play here.';
    if (Module['onRefused']) Module['onRefused'](line);
    else err(line);
  }

  // Resolves when this tab holds the save; never when another tab does.
  function claim() {
    if (typeof navigator !== 'undefined' && navigator.locks && navigator.locks.request) {
      return new Promise(function (resolve) {
        navigator.locks.request(name, { ifAvailable: true }, function (lock) {
          if (!lock) { refuse(); return; }
          resolve();
          return new Promise(function () {});  // held as long as the page
        });
      });
    }
    if (typeof BroadcastChannel === 'undefined') return Promise.resolve();
    return new Promise(function (resolve) { handshake(new BroadcastChannel(name), resolve); });
  }

  // Without Web Locks: each tab asks who holds the save, with the time it opened and a
  // random number. A tab that plays always answers. Two tabs still asking settle it by
  // one order that both see the same way, the earlier (then the lower number) going
  // first: the first answers the other that the save is its, and a tab that hears a
  // question from one before it gives way by itself, in case its own question came
  // before the other tab listened. Of any two asking at once, so, one at most goes on,
  // and the first of them all always does.
  function handshake(channel, resolve) {
    var me = { at: Date.now(), id: Math.random() };
    var before = function (a, b) { return a.at < b.at || (a.at === b.at && a.id < b.id); };
    var holding = false, refused = false;
    var giveWay = function () {
      if (refused || holding) return;
      refused = true;
      channel.close();
      refuse();
    };
    channel.onmessage = function (e) {
      var m = e.data || {};
      if (refused || typeof m.at !== 'number' || typeof m.id !== 'number') return;
      if (m.kind === 'who') {
        if (holding || before(me, m)) channel.postMessage({ kind: 'mine', at: me.at, id: me.id, to: m.id });
        else giveWay();
      } else if (m.kind === 'mine' && m.to === me.id) {
        giveWay();
      }
    };
    channel.postMessage({ kind: 'who', at: me.at, id: me.id });
    // Long enough for a playing tab, busy with a frame, to answer.
    setTimeout(function () {
      if (refused) return;
      holding = true;
      resolve();
    }, 400);
  }

  // IDBFS writes back the files whose time has changed; two writes in one millisecond
  // would look like one, so every written file gets a later time than the last flush.
  function flush() {
    if (!dirty) return;
    if (flushing) { again = true; return; }
    dirty = false;
    flushing = true;
    stamp = Math.max(Date.now(), stamp + 1);
    Object.keys(changed).forEach(function (path) {
      try { FS.utime(path, stamp, stamp); } catch (e) { /* deleted since */ }
    });
    changed = {};
    FS.syncfs(false, function (e) {
      flushing = false;
      if (e) err('cakeshop: the save could not be written to the browser\'s storage: ' + e);
      if (again) { again = false; dirty = true; flush(); }
      if (Module['onSaveFlushed']) Module['onSaveFlushed']();
    });
  }

  function track(path) {
    if (path.indexOf(folder + '/') !== 0) return;
    changed[path] = true;
    if (!dirty) {
      dirty = true;
      Promise.resolve().then(flush);  // once the frame that wrote has returned
    }
  }

  // Every change to a file goes through these calls of the file system.
  function watch() {
    var wrap = function (call, pathOf) {
      var original = FS[call];
      FS[call] = function () {
        var result = original.apply(this, arguments);
        track(pathOf.apply(null, arguments));
        return result;
      };
    };
    var streamPath = function (stream) { return stream && stream.path ? stream.path : ''; };
    wrap('write', streamPath);
    wrap('ftruncate', function (fd) { var s = FS.getStream(fd); return streamPath(s); });
    wrap('truncate', function (path) { return typeof path === 'string' ? path : ''; });
    wrap('unlink', function (path) { return path; });
    wrap('rename', function (from, to) { return to; });
  }

  Module['preRun'] = [].concat(Module['preRun'] || [], function () {
    addRunDependency('save');
    FS.mkdirTree(folder);
    FS.mount(IDBFS, {}, folder);
    claim().then(function () {
      FS.syncfs(true, function (e) {
        if (e) err('cakeshop: the save could not be read from the browser\'s storage: ' + e);
        watch();
        document.addEventListener('visibilitychange', function () {
          if (document.visibilityState === 'hidden') flush();
        });
        window.addEventListener('pagehide', flush);
        removeRunDependency('save');
      });
    });
  });
  return { flush: flush, pending: function () { return dirty || flushing; } };
})();
Module['saveFlush'] = cakeshopSave.flush;
Module['savePending'] = cakeshopSave.pending;
