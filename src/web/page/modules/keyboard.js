// Which on-screen keyboard suits what the program reads next (the kinds are
// the program's: text, whole-number, decimal-number, key).
//
// A whole number gets the number pad. The answer takes a decimal point but
// no comma, and a German number pad ("decimal") offers the comma, a plain
// one ("numeric") perhaps neither: the answer keeps the full keyboard.
// iOS's number pads have no Enter key, so there every prompt does.
// Enter stays Enter: the lesson goes on with it at every prompt.
const NUMBER_PADS = { 'whole-number': 'numeric' };

export function keyboardFor(kind, { ios }) {
  const pad = NUMBER_PADS[kind];
  return { inputMode: pad && !ios ? pad : 'text', enterKeyHint: 'enter' };
}

// iPhones, and iPads, which call themselves a Mac with a touch screen.
export function isIos(navigator) {
  const platform = navigator.platform || '';
  return (
    /^(iPhone|iPad|iPod)/.test(platform) ||
    (platform === 'MacIntel' && navigator.maxTouchPoints > 1)
  );
}
