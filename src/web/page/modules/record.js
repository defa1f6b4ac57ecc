// The teacher's record in the browser. A page cannot write to a share, so
// with ?protokoll in its address the lines the program makes of each
// evaluation (the same CSV as the other editions' file) are kept in this
// origin's localStorage; after the farewell the end box offers them as a
// download and to delete them. Without ?protokoll nothing is stored.

export const RECORD_KEY = 'prozent-ergebnisse';
export const RECORD_FILE = 'prozent-ergebnisse.csv';

export const RECORD_NOTICE =
  'Protokoll an: Zu jeder Bewertung speichert dieser Browser Datum, Beginn, Uhrzeit, ' +
  'Vorname, Serie, die Aufgaben, Richtigen, Fehler, Punkte und Arbeitszeit seit dem Start, ' +
  'Ausgabe und Version, ' +
  'bis sie gelöscht werden. ' +
  'Nichts davon wird gesendet.';

// Whether the page's address asks for the record (?protokoll).
export function recordWanted(search) {
  return new URLSearchParams(search).has('protokoll');
}

// The kept file: byte-order mark and header, then the lines, each as the
// program wrote it.
export class ResultStore {
  constructor(storage) {
    this.storage_ = storage;
  }

  text() {
    try {
      return this.storage_.getItem(RECORD_KEY) ?? '';
    } catch {
      return '';
    }
  }

  // Whole lines, after `start` when nothing is kept yet; false when the
  // browser refuses (storage full or turned off): the program keeps them.
  append(start, lines) {
    try {
      const kept = this.text();
      this.storage_.setItem(RECORD_KEY, (kept === '' ? start : kept) + lines);
      return true;
    } catch {
      return false;
    }
  }

  // Lines kept, without the header.
  count() {
    const lines = this.text().split('\r\n').length - 2;
    return Math.max(lines, 0);
  }

  clear() {
    try {
      this.storage_.removeItem(RECORD_KEY);
    } catch {
      // Nothing kept where there is no storage.
    }
  }

  // The download's bytes: the text in UTF-8, as a spreadsheet opens it.
  bytes() {
    return new TextEncoder().encode(this.text());
  }
}
