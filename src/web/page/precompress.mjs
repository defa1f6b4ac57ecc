// Puts a compressed copy beside each text file of dist/ (name.gz, name.br),
// for static web servers that send a file's copy to browsers that accept
// it, and for scripts/web_serve.py. A copy no smaller than its file is left
// out.
// Usage: node precompress.mjs <dist dir>
import { readFileSync, readdirSync, rmSync, writeFileSync } from 'node:fs';
import { extname, join } from 'node:path';
import { brotliCompressSync, constants, gzipSync } from 'node:zlib';

const COMPRESSIBLE = new Set(['.html', '.js', '.wasm', '.webmanifest', '.svg']);
const COPIES = [
  ['.gz', (data) => gzipSync(data, { level: 9 })],
  [
    '.br',
    (data) =>
      brotliCompressSync(data, {
        params: { [constants.BROTLI_PARAM_QUALITY]: constants.BROTLI_MAX_QUALITY },
      }),
  ],
];

const [distDir] = process.argv.slice(2);
for (const name of readdirSync(distDir)) {
  if (!COMPRESSIBLE.has(extname(name))) continue;
  const data = readFileSync(join(distDir, name));
  for (const [suffix, compress] of COPIES) {
    const copy = compress(data);
    if (copy.length < data.length) writeFileSync(join(distDir, name + suffix), copy);
    else rmSync(join(distDir, name + suffix), { force: true });
  }
}
