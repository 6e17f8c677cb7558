// Loads the prebuilt Recast and Detour module (@recast-navigation/wasm, beside the
// program) before the program starts, for Recast.js: from the machine's files under
// node, from the page's own address in the browser.
Module['preRun'] = [].concat(Module['preRun'] || [], function () {
  addRunDependency('recast');
  var failed = function (e) {
    var line = 'cakeshop: cannot load the navigation module: ' + (e && e.message ? e.message : e);
    if (typeof process !== 'undefined' && process.versions && process.versions.node) {
      process.stderr.write(line + '\n');
      process.exit(1);
    }
    if (Module['onLoadFailure']) Module['onLoadFailure'](line);
    else err(line);
  };
  var loaded;
  if (typeof document === 'undefined') {
    var path = require('path');
    var here = __dirname;
    loaded = import(require('url').pathToFileURL(path.join(here, 'recast-navigation.wasm.js')).href)
      .then(function (m) {
        return m.default({ wasmBinary: require('fs').readFileSync(path.join(here, 'recast-navigation.wasm.wasm')) });
      });
  } else {
    var base = new URL('.', document.baseURI);
    loaded = import(new URL('recast-navigation.wasm.js', base).href).then(function (m) {
      return m.default({ locateFile: function (file) { return new URL(file, base).href; } });
    });
  }
  loaded.then(function (r) {
    Module['recast'] = r;
    removeRunDependency('recast');
  }, failed);
});
