// The teacher's record in the browser. A page cannot write to a share, so
// with ?protokoll in its address the lines the program makes of each
// evaluation (the same CSV as the other editions' file) are kept in this
// origin's localStorage; after the farewell the end box offers them as a
// download and to delete them. Without ?protokoll nothing is stored.

export const RECORD_KEY = 'prozent-ergebnisse';
export const RECORD_FILE = 'prozent-ergebnisse.csv';

export const RECORD_NOTICE =
  'Protokoll an: Zu jeder Bewertung speichert dieser Browser Datum, Beginn, Uhrzeit, ' +
  'Vorname, Serie, Aufgaben, Richtig, Falsch, Punkte, Arbeitszeit, Ausgabe und Version, ' +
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

function storageOf(window) {
  try {
    return window.localStorage;
  } catch {
    return null; // storage turned off: every append fails and the program keeps the lines
  }
}

// With ?protokoll: the store as page.record, the notice under the screen and
// the end box's two buttons. Returns the store, or null.
export function attachRecord(page, window) {
  if (!recordWanted(window.location.search)) return null;
  const document = window.document;
  const store = new ResultStore(storageOf(window) ?? { getItem: () => '', setItem: null });
  page.record = store;

  // Over the foot of the screen until the pupil's first key or tap, and
  // in the end box again.
  const notice = document.createElement('div');
  notice.id = 'record-notice';
  notice.textContent = RECORD_NOTICE;
  notice.style.cssText =
    'position:fixed;left:50%;bottom:1em;transform:translateX(-50%);max-width:40em;' +
    'padding:.4em .8em;font:14px/1.4 system-ui,sans-serif;color:#fff;background:#00a;' +
    'border:2px solid #fff;pointer-events:none';
  document.body.append(notice);
  const hide = () => {
    notice.hidden = true;
  };
  window.addEventListener('keydown', hide, { once: true, capture: true });
  window.addEventListener('pointerdown', hide, { once: true, capture: true });

  const ended = document.getElementById('ended');
  const button = (id, text) => {
    const made = document.createElement('button');
    made.id = id;
    made.type = 'button';
    made.textContent = text;
    ended.append(made);
    return made;
  };
  const save = button('record-save', '');
  save.title = RECORD_NOTICE;
  const remove = button('record-delete', 'Ergebnisse löschen');
  const update = () => {
    const count = store.count();
    save.textContent = `Ergebnisse speichern (${count})`;
    save.disabled = count === 0;
    remove.disabled = count === 0;
  };
  save.addEventListener('click', () => {
    const blob = new window.Blob([store.bytes()], { type: 'text/csv;charset=utf-8' });
    const link = document.createElement('a');
    link.href = window.URL.createObjectURL(blob);
    link.download = RECORD_FILE;
    document.body.append(link);
    link.click();
    link.remove();
    window.setTimeout(() => window.URL.revokeObjectURL(link.href), 1000);
  });
  remove.addEventListener('click', () => {
    if (!window.confirm('Alle gespeicherten Ergebnisse in diesem Browser löschen?')) return;
    store.clear();
    update();
  });
  page.addEventListener('end', update);
  update();
  return store;
}
