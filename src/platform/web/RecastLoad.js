// Loads the prebuilt Recast and Detour module (@recast-navigation/wasm, beside the
// program) before the program starts, for Recast.js.
Module['preRun'] = [].concat(Module['preRun'] || [], function () {
  addRunDependency('recast');
  var path = require('path');
  var here = __dirname;
  import(require('url').pathToFileURL(path.join(here, 'recast-navigation.wasm.js')).href)
    .then(function (m) {
      return m.default({ wasmBinary: require('fs').readFileSync(path.join(here, 'recast-navigation.wasm.wasm')) });
    })
    .then(function (r) {
      Module['recast'] = r;
      removeRunDependency('recast');
    }, function (e) {
      process.stderr.write('cakeshop: cannot load the navigation module: ' + e.message + '\n');
      process.exit(1);
    });
});
