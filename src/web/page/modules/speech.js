// The lesson's screen as words for a screen reader: what a sighted pupil
// reads, in reading order, without the drawing around it. Every rule of
// what is said lives here; the rows come from the program's own cells.

// Box edges and the PC's line and block signs.
const BOX_DRAWING = /[\u2500-\u259f]/g;
// Two or more of one sign in a row: a line, a star row, dots to fill in.
const SIGN_RUN = /([^\p{L}\p{N}\s])\1+/gu;
// Letters spaced out for show: "K O M M A".
const SPACED_CAPITALS = /(?<![\p{L}\p{N}])\p{Lu}(?: \p{Lu}){2,}(?![\p{L}\p{N}])/gu;
// A gap this wide between two texts on a row parts them like a comma.
const WIDE_GAP = 3;

// Words for the lesson's signs and short forms, each standing alone.
const WORDS = new Map([
  ['=', 'gleich'],
  ['*', 'mal'],
  ['/', 'geteilt durch'],
  ['|', ','],
  ['kg', 'Kilogramm'],
  ['Max.', 'Maximal'],
]);

// Rewrites of a whole line, in order.
const REWRITES = [
  [/<ENTER>\s*-\s*Taste/g, 'Eingabetaste'],
  [/<ENTER>|\(Enter\)/g, 'Eingabetaste'],
  [/\bKl\.\s*(\d)/g, 'Klasse $1'],
  // A lone dash between words is a pause, not a minus.
  [/ - /g, ', '],
  // A decimal point is read as the German comma; a date keeps its points.
  [/(?<![\d.])(\d+)\.(\d+)(?![.\d])/g, '$1,$2'],
  [/(\d)\s*%/g, '$1 Prozent'],
  // Units after a number only: a name may be "s".
  [/(\d) min\b/g, '$1 Minuten'],
  [/(\d) s\b/g, '$1 Sekunden'],
  [/^\((\d+)\)/, 'Schritt $1:'],
  [/\s\((\d+)\)/g, ' Schritt $1:'],
  [/\[\s*([^\]]*?)\s*\]/g, 'genauer $1'],
  // Signs keep to the word before them, as in print.
  [/\s+([!?.,:;])/g, '$1'],
  [/,(?=\p{L})/gu, ', '],
  [/,(\s*,)+/g, ','],
  [/^[,\s]+|[,\s]+$/g, ''],
];

// A row as tokens: each run of non-blanks with its first and last column.
function tokens(row) {
  const found = [];
  for (const match of row.matchAll(/\S+/g)) {
    found.push({ text: match[0], from: match.index, to: match.index + match[0].length - 1 });
  }
  return found;
}

const overlaps = (token, from, to) => token.from <= to && token.to >= from;

// A fraction is drawn over three rows: a bar of dashes with text right
// above and right below it. Each bar becomes one token "(above)/(below)"
// in the bar's row, and the texts above and below leave their rows.
function joinFractions(rowTokens) {
  const rows = rowTokens.map((row) => row.slice());
  for (let y = 1; y + 1 < rows.length; ++y) {
    rows[y] = rows[y].map((token) => {
      if (!/^-+$/.test(token.text)) return token;
      const above = rows[y - 1].filter((t) => overlaps(t, token.from, token.to));
      const below = rows[y + 1].filter((t) => overlaps(t, token.from, token.to));
      if (above.length === 0 || below.length === 0) return token;
      rows[y - 1] = rows[y - 1].filter((t) => !above.includes(t));
      rows[y + 1] = rows[y + 1].filter((t) => !below.includes(t));
      const part = (list) => list.map((t) => t.text).join(' ');
      return { ...token, text: `${part(above)} / ${part(below)}`, fraction: true };
    });
    // Texts left in the row above beside a fraction belong to its line.
    if (rows[y].some((token) => token.fraction) && rows[y - 1].length > 0) {
      rows[y] = [...rows[y - 1], ...rows[y]].sort((a, b) => a.from - b.from);
      rows[y - 1] = [];
    }
  }
  return rows;
}

// Tokens back into a line: a wide gap after a word or number is a comma.
function lineOf(row) {
  let line = '';
  let end = null;
  for (const token of row) {
    if (end !== null) {
      const wide = token.from - end > WIDE_GAP && /[\p{L}\p{N}%]$/u.test(line);
      line += wide ? ' , ' : ' ';
    }
    line += token.text;
    end = token.to;
  }
  return line;
}

const capitalised = (word) => word.charAt(0) + word.slice(1).toLowerCase();

// One line of the screen in words; '' when it holds none.
export function spokenLine(line) {
  let text = line
    .replace(BOX_DRAWING, ' ')
    .replace(SIGN_RUN, ' ')
    .replace(SPACED_CAPITALS, (letters) => capitalised(letters.replace(/ /g, '')));
  // A lone star at either end is the edge of a box.
  text = text.replace(/^\s*\*(?=\s|$)|(?<=^|\s)\*\s*$/g, ' ');
  // "| : p": both sides divided by p.
  text = text.replace(/\|\s*:(?=\s)/g, '| geteilt durch');
  text = text
    .split(/\s+/)
    .map((word) => {
      const [, core, signs] = /^(.*?)([.,:;!?]*)$/u.exec(word);
      if (WORDS.has(word)) return WORDS.get(word);
      if (WORDS.has(core) && core !== 'Max.') return WORDS.get(core) + signs;
      return /^\p{Lu}{3,}$/u.test(word) ? capitalised(word) : word;
    })
    .join(' ');
  for (const [pattern, replacement] of REWRITES) text = text.replace(pattern, replacement);
  return text.replace(/\s+/g, ' ').trim();
}

// The screen's rows as the lines a screen reader says, top to bottom.
export function spokenScreen(rows) {
  const rowTokens = rows.map((row) => tokens(row.replace(BOX_DRAWING, ' ')));
  return joinFractions(rowTokens)
    .map((row) => spokenLine(lineOf(row)))
    .filter((line) => line !== '');
}

// Lines as one text to say: each ends as a sentence, so a voice pauses,
// unless the next goes on with the same sentence (a small letter, a number).
export function spokenText(lines) {
  const said = lines.filter((line) => line !== '');
  return said
    .map((line, i) => {
      const goesOn = /^[\p{Ll}\p{N}]/u.test(said[i + 1] ?? '');
      return /[\p{L}\p{N}]$/u.test(line) && !goesOn ? `${line}.` : line;
    })
    .join(' ');
}
