// Which on-screen keyboard suits what the program reads next (`kinds`: the
// program's names of its prompts, from the page's tables).
//
// A whole number gets the number pad. The answer takes a decimal point but
// no comma, and a German number pad ("decimal") offers the comma, a plain
// one ("numeric") perhaps neither: the answer keeps the full keyboard.
// iOS's number pads have no Enter key, so there every prompt does.
// Enter stays Enter: the lesson goes on with it at every prompt.
export function keyboardFor(kind, { ios, kinds }) {
  const numberPad = kind === kinds.wholeNumber && !ios;
  return { inputMode: numberPad ? 'numeric' : 'text', enterKeyHint: 'enter' };
}

// iPhones, and iPads, which call themselves a Mac with a touch screen.
export function isIos(navigator) {
  const platform = navigator.platform || '';
  return (
    /^(iPhone|iPad|iPod)/.test(platform) ||
    (platform === 'MacIntel' && navigator.maxTouchPoints > 1)
  );
}
