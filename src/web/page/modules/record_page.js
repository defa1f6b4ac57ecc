import { RECORD_FILE, RECORD_NOTICE, ResultStore, recordWanted } from './record.js';

// The record's place in the page (with ?protokoll): its notice and the end
// box's buttons to save and delete what record.js keeps.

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
