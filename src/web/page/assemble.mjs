// Puts the page together: dist/ (index.html, prozent.js, prozent.wasm) for a
// web server, and one self-contained HTML file with the program inlined.
// Usage: node assemble.mjs <page dir> <program dir> <dist dir> <single file>
import { copyFileSync, mkdirSync, readFileSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';

const [pageDir, programDir, distDir, singleFile] = process.argv.slice(2);
const read = (path) => readFileSync(path, 'utf8');

// Inline script text must not close its own element.
const scriptText = (text) => text.replace(/<\/(script)/gi, '<\\/$1');

const template = read(join(pageDir, 'index.html'));
const page = template
  .replace('/* page.css */', () => read(join(pageDir, 'page.css')).trim())
  .replace('/* page.js */', () => scriptText(read(join(pageDir, 'page.js')).trim()));

mkdirSync(distDir, { recursive: true });
copyFileSync(join(programDir, 'prozent.js'), join(distDir, 'prozent.js'));
copyFileSync(join(programDir, 'prozent.wasm'), join(distDir, 'prozent.wasm'));
// The served page fetches the program's code while its script loads.
writeFileSync(join(distDir, 'index.html'), page
  .replace('<!-- preload -->', '<link rel="preload" href="prozent.wasm" as="fetch" type="application/wasm" crossorigin>')
  .replace('<!-- program -->', () =>
    '<script src="prozent.js"></script>\n<script>startProzent(createProzent);</script>'));

const program = scriptText(read(join(programDir, 'prozent.js')));
const wasm = readFileSync(join(programDir, 'prozent.wasm')).toString('base64');
writeFileSync(singleFile, page.replace('<!-- preload -->\n', '').replace('<!-- program -->', () =>
  `<script>${program}</script>\n<script>\n` +
  `startProzent(createProzent, { wasmBinary: Uint8Array.from(atob("${wasm}"), function (c) { return c.charCodeAt(0); }) });\n` +
  '</script>'));
