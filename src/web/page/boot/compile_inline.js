// The single file carries the program's code as base64 (put in when the
// page is built), compiled before the program's script is read.
/* exported prozentCode */
var prozentCode =
  typeof WebAssembly !== 'object'
    ? null
    : (function (text) {
        var bytes = new Uint8Array(text.length);
        for (var i = 0; i < text.length; ++i) bytes[i] = text.charCodeAt(i);
        return WebAssembly.compile(bytes);
      })(atob(/* program code */ ''));
if (prozentCode) prozentCode.catch(function () {});
