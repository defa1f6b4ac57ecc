import { SINGLE_FILE, loadFailure } from './loader.js';

// Starts the program: its factory (prozent.js) and the promise of its
// compiled code, which the page began while it loaded. A failure on the
// way shows on the status line; `onAbort` is the program's end by error.
export function startProgram({ page, window, status, onAbort }, createProzent, code) {
  const failed = (error) => {
    status.show(
      loadFailure(error, {
        protocol: window.location.protocol,
        hasWebAssembly: typeof WebAssembly === 'object',
        singleFile: SINGLE_FILE,
      }),
      { failed: true }
    );
    console.error('prozent:', error);
  };
  if (typeof WebAssembly !== 'object') return failed(null);
  if (typeof createProzent !== 'function') return failed({ missing: 'prozent.js' });
  return createProzent({
    page,
    onAbort,
    instantiateWasm: (imports, receive) => {
      code
        .then((module) =>
          WebAssembly.instantiate(module, imports).then((instance) => receive(instance, module))
        )
        .catch(failed);
      return {};
    },
  });
}
