// Inside another page's frame keys reach the lesson only once it has the
// focus: until then a hint says to click it (`show(true)`), and a click or
// tap gives it.
export function attachFrameHint(window, show) {
  if (window.self === window.top) return;
  const update = () => show(!window.document.hasFocus());
  window.addEventListener('focus', update);
  window.addEventListener('blur', update);
  window.document.addEventListener('pointerdown', () => window.focus());
  update();
}
