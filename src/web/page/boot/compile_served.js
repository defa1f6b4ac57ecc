// The served page fetches and compiles the program's code while the rest of
// it loads, compiling as the bytes arrive where the server says they are
// WebAssembly (application/wasm); compileStreaming refuses the code from a
// web space that says otherwise, so there it is compiled once it is all in.
/* exported prozentCode */
var prozentCode =
  typeof WebAssembly !== 'object'
    ? null
    : fetch('prozent.wasm').then(function (response) {
        if (!response.ok) throw { missing: 'prozent.wasm', status: response.status };
        var type = (response.headers.get('Content-Type') || '').split(';')[0].trim().toLowerCase();
        if (type === 'application/wasm' && WebAssembly.compileStreaming) {
          return WebAssembly.compileStreaming(response);
        }
        return response.arrayBuffer().then(function (bytes) {
          return WebAssembly.compile(bytes);
        });
      });
if (prozentCode) prozentCode.catch(function () {});
