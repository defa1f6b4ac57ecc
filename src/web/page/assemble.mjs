// Puts the page together: dist/ (index.html, prozent.js, prozent.wasm) for a
// web server, and one self-contained HTML file with the program inlined.
// The page's ES modules (modules/, entry main.js) become one classic
// script, so that the single file runs from file:// too.
// dist/ holds the single file too, which the served page names when it is
// opened from disk, and what a tablet needs to keep the lesson as an app for use
// offline: the manifest, the icon and the service worker.
// The console's tables (page_tables.json, from the program's code), the
// palette's classes and the screen's size (page_style.mjs) are built in, so
// the page has them before the program.
// The page for a learning platform's package (scorm/package.mjs) goes to a
// directory of its own: the served page without what makes it an app, since
// the platform serves it under its own address.
// Usage: node assemble.mjs <page dir> <program dir> <dist dir> <single file> <icon> <tables> <package page dir>
import { createHash } from 'node:crypto';
import { copyFileSync, mkdirSync, readFileSync, writeFileSync } from 'node:fs';
import { basename, join } from 'node:path';
import { paletteRules, screenSizeRule } from './page_style.mjs';

const [pageDir, programDir, distDir, singleFile, icon, tablesFile, packageDir] =
  process.argv.slice(2);
const read = (path) => readFileSync(path, 'utf8');

// Replaces the one `marker` in `text`; a marker missing or found twice is
// a mistake in the template.
function fill(text, marker, value) {
  const at = text.indexOf(marker);
  if (at < 0 || text.indexOf(marker, at + 1) >= 0) {
    throw new Error(`assemble: the template must hold "${marker}" exactly once`);
  }
  return text.slice(0, at) + value + text.slice(at + marker.length);
}

// Inline script text must not close its own element.
const scriptText = (text) => text.replace(/<\/(script)/gi, '<\\/$1');

// The modules in one script: each module's body in a function of its own
// that returns its exports, in the order of their imports. The modules keep
// to one form: `import { a, b as c } from './x.js';` and `export` before a
// function, class or const.
const IMPORT = /^import \{([^}]*)\} from '\.\/([\w-]+)\.js';\n/gm;
const EXPORT = /^export (?:function|class|const) (\w+)/gm;
function bundle(directory, entry) {
  const modules = [];
  const visiting = new Set();
  const visit = (name) => {
    if (modules.some((module) => module.name === name)) return;
    if (visiting.has(name)) throw new Error(`assemble: ${name}.js imports itself in a circle`);
    visiting.add(name);
    let text = read(join(directory, `${name}.js`));
    const imports = [...text.matchAll(IMPORT)].map(([, names, from]) => ({ names, from }));
    imports.forEach(({ from }) => visit(from));
    text = text.replace(IMPORT, '');
    const exports = [...text.matchAll(EXPORT)].map(([, exported]) => exported);
    text = text.replace(/^export /gm, '');
    if (/^\s*(import|export)\b/m.test(text)) {
      throw new Error(`assemble: ${name}.js imports or exports in a form the page does not bundle`);
    }
    const bindings = imports.map(
      ({ names, from }) => `const {${names.replace(/\s+as\s+/g, ': ')}} = module_${from};\n`
    );
    modules.push({ name, text: bindings.join('') + text, exports });
  };
  visit(entry);
  const body = modules.map(
    ({ name, text, exports }) =>
      `const module_${name} = (function () {\n${text}\nreturn { ${exports.join(', ')} };\n})();\n`
  );
  return `(function () {\n'use strict';\n${body.join('')}})();`;
}

const tables = JSON.parse(read(tablesFile));
const template = read(join(pageDir, 'index.html'));
// `singleFileName`: the page in one file beside this one, if any.
const pageWith = (singleFileName) =>
  fill(
    fill(
      template,
      '/* page.css */',
      [
        read(join(pageDir, 'page.css')).trim(),
        paletteRules(tables.palette),
        screenSizeRule(tables),
      ].join('\n')
    ),
    '/* page script */',
    scriptText(
      fill(
        fill(
          bundle(join(pageDir, 'modules'), 'main'),
          '/* page tables */ null',
          JSON.stringify(tables)
        ),
        '/* single file */ null',
        JSON.stringify(singleFileName)
      )
    )
  );
const page = pageWith(basename(singleFile));
for (const marker of ['<!-- early -->', '<!-- program -->']) fill(page, marker, '');

mkdirSync(distDir, { recursive: true });
copyFileSync(join(programDir, 'prozent.js'), join(distDir, 'prozent.js'));
copyFileSync(join(programDir, 'prozent.wasm'), join(distDir, 'prozent.wasm'));
// The boot scripts (boot/): compiling the program's code early, starting
// the program once its script is in, and registering the worker.
const boot = (name) => read(join(pageDir, 'boot', `${name}.js`)).trim();
const servedPage = ({ app }) =>
  fill(
    fill(
      app ? page : pageWith(null),
      '<!-- early -->',
      (app
        ? '<link rel="manifest" href="manifest.webmanifest">\n' +
          '<link rel="apple-touch-icon" href="apple-touch-icon.png">\n'
        : '') + `<script>\n${boot('compile_served')}\n</script>`
    ),
    '<!-- program -->',
    '<script src="prozent.js"></script>\n' +
      `<script>\n${boot('start')}${app ? `\n${boot('register_worker')}` : ''}\n</script>`
  );
const served = servedPage({ app: true });
writeFileSync(join(distDir, 'index.html'), served);
mkdirSync(packageDir, { recursive: true });
writeFileSync(join(packageDir, 'index.html'), servedPage({ app: false }));
for (const file of ['prozent.js', 'prozent.wasm']) {
  copyFileSync(join(programDir, file), join(packageDir, file));
}
copyFileSync(join(pageDir, 'manifest.webmanifest'), join(distDir, 'manifest.webmanifest'));
copyFileSync(icon, join(distDir, 'prozent.svg'));
const version = createHash('sha256')
  .update(served)
  .update(readFileSync(join(programDir, 'prozent.js')))
  .update(readFileSync(join(programDir, 'prozent.wasm')))
  .digest('hex')
  .slice(0, 16);
writeFileSync(
  join(distDir, 'service_worker.js'),
  fill(read(join(pageDir, 'service_worker.js')), '/* version */', version)
);

// The single file carries the code as base64, inlined.
const program = scriptText(read(join(programDir, 'prozent.js')));
const wasm = readFileSync(join(programDir, 'prozent.wasm')).toString('base64');
const compileInline = fill(boot('compile_inline'), "/* program code */ ''", `'${wasm}'`);
const single = fill(
  fill(page, '<!-- early -->\n', ''),
  '<!-- program -->',
  `<script>\n${compileInline}\n</script>\n<script>${program}</script>\n` +
    `<script>\n${boot('start')}\n</script>`
);
writeFileSync(singleFile, single);
writeFileSync(join(distDir, basename(singleFile)), single);
