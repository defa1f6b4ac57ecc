// A module loader hook: modules/tables.js comes with the build's tables in it.
import { readFileSync } from 'node:fs';

let tables = 'null';

export function initialize({ tablesFile }) {
  tables = readFileSync(tablesFile, 'utf8');
}

export async function load(url, context, nextLoad) {
  if (url.endsWith('/src/web/page/modules/tables.js')) {
    return { format: 'module', source: `export const TABLES = ${tables};\n`, shortCircuit: true };
  }
  return nextLoad(url, context);
}
