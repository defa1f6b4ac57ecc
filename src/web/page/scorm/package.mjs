// Packs the page as SCORM packages for learning platforms (Moodle, ILIAS,
// itslearning …): for each version its manifest, filled in from a template,
// beside the page's files, zipped with Debian's zip. The same files give the
// same bytes: fixed times and modes, entries sorted, no extra fields.
// Usage: node package.mjs <page's files dir> <version> <out dir>
import { execFileSync } from 'node:child_process';
import {
  chmodSync,
  copyFileSync,
  mkdirSync,
  readFileSync,
  readdirSync,
  rmSync,
  utimesSync,
  writeFileSync,
} from 'node:fs';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';

// What the platform's course page and gradebook call the lesson.
export const TITLE = 'Prozentrechnung – Grundwert gesucht';
// The page the platform launches.
export const LAUNCH = 'index.html';
// Each version's template and package.
export const PACKAGES = [
  { template: 'imsmanifest_12.xml', zip: 'prozent-scorm12.zip' },
  { template: 'imsmanifest_2004.xml', zip: 'prozent-scorm2004.zip' },
];
const FIXED_TIME = new Date('2000-01-01T00:00:00Z');

const escapeXml = (text) =>
  text.replace(/[&<>"]/g, (c) => ({ '&': '&amp;', '<': '&lt;', '>': '&gt;', '"': '&quot;' })[c]);

// Replaces every `{{name}}` of the template; one left unfilled, or a value
// not given, is a mistake.
export function fillManifest(template, values) {
  const text = template.replace(/\{\{(\w+)\}\}/g, (marker, name) => {
    if (!(name in values)) throw new Error(`package: no value for ${marker}`);
    return values[name];
  });
  return text;
}

// The manifest for `files` (names in the package's root, sorted).
export function manifest(template, version, files) {
  return fillManifest(template, {
    version: escapeXml(version),
    title: escapeXml(TITLE),
    launch: escapeXml(LAUNCH),
    files: files.map((file) => `      <file href="${escapeXml(file)}"/>`).join('\n'),
  });
}

function pack(templateText, pageDir, version, stage, zipPath) {
  rmSync(stage, { recursive: true, force: true });
  mkdirSync(stage, { recursive: true });
  const pageFiles = readdirSync(pageDir).sort();
  if (!pageFiles.includes(LAUNCH)) throw new Error(`package: ${pageDir} holds no ${LAUNCH}`);
  for (const file of pageFiles) copyFileSync(join(pageDir, file), join(stage, file));
  const files = ['imsmanifest.xml', ...pageFiles].sort();
  writeFileSync(join(stage, 'imsmanifest.xml'), manifest(templateText, version, files));
  for (const file of files) {
    chmodSync(join(stage, file), 0o644);
    utimesSync(join(stage, file), FIXED_TIME, FIXED_TIME);
  }
  rmSync(zipPath, { force: true });
  execFileSync('zip', ['-q', '-X', '-D', '-9', zipPath, ...files], {
    cwd: stage,
    env: { ...process.env, TZ: 'UTC' },
    stdio: 'inherit',
  });
}

if (process.argv[1] === fileURLToPath(import.meta.url)) {
  const [pageDir, version, outDir] = process.argv.slice(2);
  const here = dirname(fileURLToPath(import.meta.url));
  for (const { template, zip } of PACKAGES) {
    const templateText = readFileSync(join(here, template), 'utf8');
    const stage = join(outDir, 'scorm', zip.replace(/\.zip$/, ''));
    pack(templateText, pageDir, version, stage, resolve(outDir, zip));
  }
}
