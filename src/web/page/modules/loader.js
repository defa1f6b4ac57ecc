// What the pupil reads, in German, when the program cannot be loaded or
// started, and the status line under the screen that shows it.

const RELOAD = 'Lade die Seite neu (F5), um es noch einmal zu versuchen.';

// The name of the page in one file, beside the served one: put in when the
// page is built.
export const SINGLE_FILE = /* single file */ null;

// The message for an error on the way to the running program; `singleFile`
// the page beside this one that opens from disk (none in a learning
// platform's package).
export function loadFailure(error, { protocol, hasWebAssembly, singleFile }) {
  if (!hasWebAssembly) {
    return (
      'Dieser Browser kann die Lektion nicht ausführen, weil ihm WebAssembly fehlt. ' +
      'Öffne sie bitte in einem aktuellen Browser (Firefox, Chrome, Edge oder Safari).'
    );
  }
  if (error?.missing) {
    return (
      `Die Datei ${error.missing} fehlt auf dem Server` +
      (error.status ? ` (Fehler ${error.status})` : '') +
      '. Sie muss neben index.html liegen, mit prozent.js und prozent.wasm.'
    );
  }
  if (protocol === 'file:' && error instanceof TypeError) {
    return (
      'Der Browser lädt prozent.wasm nicht von der Festplatte. ' +
      (singleFile
        ? `Öffne stattdessen die Datei ${singleFile} aus demselben Ordner: Sie enthält die ganze Lektion.`
        : 'Öffne die Lektion über die Lernplattform oder einen Webserver.')
    );
  }
  if (typeof WebAssembly === 'object' && error instanceof WebAssembly.CompileError) {
    return `Die Datei prozent.wasm ist beschädigt oder unvollständig. ${RELOAD}`;
  }
  if (error instanceof TypeError) {
    return `Die Lektion konnte nicht geladen werden: Der Server antwortet nicht. ${RELOAD}`;
  }
  return `Die Lektion konnte nicht gestartet werden. ${RELOAD}`;
}

export const CRASHED =
  'Das Programm ist mit einem Fehler stehen geblieben. Lade die Seite neu (F5), um von vorn zu beginnen.';

// The line under the screen that says what happens: shown while the page
// loads and when the program fails; `failed` marks an error.
export class StatusLine {
  constructor(element) {
    this.element_ = element;
  }

  show(text, { failed = false } = {}) {
    this.element_.textContent = text;
    this.element_.classList.toggle('failed', failed);
    this.element_.hidden = false;
  }

  hide() {
    this.element_.hidden = true;
  }
}
