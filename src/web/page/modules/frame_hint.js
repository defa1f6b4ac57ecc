// Inside another page's frame keys reach the lesson only once it has the
// focus: until then a hint says to click it, and a click or tap gives it.
export function attachFrameHint(window, hint) {
  if (window.self === window.top) return;
  const update = () => {
    hint.hidden = window.document.hasFocus();
  };
  window.addEventListener('focus', update);
  window.addEventListener('blur', update);
  window.document.addEventListener('pointerdown', () => window.focus());
  update();
}
