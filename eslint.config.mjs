// The browser edition's page code: ESLint's recommended rules and a few
// more. Run through tests/web (web_page_lint), with ESLint from the npm
// registry, whose own recommended rules it takes from beside itself.
import { createRequire } from 'node:module';

const js = createRequire(process.argv[1])('@eslint/js');

const BROWSER = Object.fromEntries(
  [
    'window',
    'document',
    'performance',
    'requestAnimationFrame',
    'setTimeout',
    'clearTimeout',
    'console',
    'navigator',
    'location',
    'AudioContext',
    'WebAssembly',
    'CustomEvent',
    'EventTarget',
    'MessageChannel',
    'Promise',
    'URL',
    'URLSearchParams',
    'TextEncoder',
    'atob',
    'fetch',
    'self',
    'caches',
  ].map((name) => [name, 'readonly'])
);
const EMSCRIPTEN = Object.fromEntries(
  [
    'mergeInto',
    'LibraryManager',
    'Module',
    'HEAPU8',
    'HEAPU16',
    'HEAP32',
    'Asyncify',
    'UTF8ToString',
    'performance',
  ].map((name) => [name, 'readonly'])
);
const NODE = Object.fromEntries(
  ['process', 'console', 'URL', 'Buffer', 'TextEncoder', 'WebAssembly'].map((name) => [
    name,
    'readonly',
  ])
);

const RULES = {
  ...js.configs.recommended.rules,
  eqeqeq: 'error',
  'no-var': 'error',
  'prefer-const': 'error',
  'no-shadow': 'error',
  'no-unused-vars': ['error', { args: 'none' }],
};

export default [
  {
    files: ['src/web/page/modules/**/*.js'],
    languageOptions: { ecmaVersion: 2022, sourceType: 'module', globals: BROWSER },
    rules: RULES,
  },
  {
    files: ['src/web/page/bridge.js'],
    languageOptions: { ecmaVersion: 5, sourceType: 'script', globals: EMSCRIPTEN },
    rules: { ...js.configs.recommended.rules, eqeqeq: 'error' },
  },
  {
    // Classic scripts inline around the program's; they share its globals.
    files: ['src/web/page/boot/*.js'],
    languageOptions: {
      ecmaVersion: 5,
      sourceType: 'script',
      globals: { ...BROWSER, Uint8Array: 'readonly' },
    },
    rules: { ...js.configs.recommended.rules, eqeqeq: 'error' },
  },
  {
    files: ['src/web/page/service_worker.js'],
    languageOptions: { ecmaVersion: 2022, sourceType: 'script', globals: BROWSER },
    rules: RULES,
  },
  {
    files: ['src/web/page/**/*.mjs', 'tests/web/page/**/*.mjs', 'eslint.config.mjs'],
    languageOptions: { ecmaVersion: 2022, sourceType: 'module', globals: NODE },
    rules: RULES,
  },
];
