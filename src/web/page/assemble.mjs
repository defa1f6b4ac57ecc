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
// The served page fetches and compiles the program's code while the rest of
// it loads. Not compileStreaming: it refuses the code from a web space that
// does not serve .wasm as application/wasm.
const compileServed = 'var prozentCode = fetch("prozent.wasm").then(function (response) {\n' +
  '  if (!response.ok) throw new Error("prozent.wasm: " + response.status);\n' +
  '  return response.arrayBuffer();\n' +
  '}).then(function (bytes) {\n' +
  '  return WebAssembly.compile(bytes);\n' +
  '});';
writeFileSync(join(distDir, 'index.html'), page
  .replace('<!-- early -->', () => `<script>\n${compileServed}\n</script>`)
  .replace('<!-- program -->', () =>
    '<script src="prozent.js"></script>\n<script>startProzent(createProzent, prozentCode);</script>'));

// The single file carries the code as base64, compiled before the program's
// script is read.
const program = scriptText(read(join(programDir, 'prozent.js')));
const wasm = readFileSync(join(programDir, 'prozent.wasm')).toString('base64');
const compileInline = `var prozentCode = (function (text) {\n` +
  '  var bytes = new Uint8Array(text.length);\n' +
  '  for (var i = 0; i < text.length; ++i) bytes[i] = text.charCodeAt(i);\n' +
  '  return WebAssembly.compile(bytes);\n' +
  `})(atob("${wasm}"));`;
writeFileSync(singleFile, page.replace('<!-- early -->\n', '').replace('<!-- program -->', () =>
  `<script>\n${compileInline}\n</script>\n<script>${program}</script>\n` +
  '<script>startProzent(createProzent, prozentCode);</script>'));
