// The page's style rules made of the program's tables when the page is built.

// The classes of the palette: f0 to f15 for text, b0 to b15 for backgrounds.
export function paletteRules(palette) {
  return palette
    .map((colour, i) => `.f${i}{color:${colour}}.b${i}{background:${colour}}`)
    .join('\n');
}

// The screen's size in cells, which page.css's #screen is measured in.
export function screenSizeRule({ columns, rows }) {
  return `:root{--columns:${columns};--rows:${rows}}`;
}
