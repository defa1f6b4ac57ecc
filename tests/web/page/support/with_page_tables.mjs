// Registers the loader that gives the page's modules the program's tables
// (PROZENT_PAGE_TABLES: the build's page_tables.json) in place of the
// placeholder that the build fills in.
import { register } from 'node:module';

const tablesFile = process.env.PROZENT_PAGE_TABLES;
if (!tablesFile) throw new Error('PROZENT_PAGE_TABLES names no page_tables.json');
register('./page_tables_loader.mjs', import.meta.url, { data: { tablesFile } });
