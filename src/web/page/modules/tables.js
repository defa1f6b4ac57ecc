// The console's tables (page_tables.h: screen size, palette, key codes,
// control characters, glyphs), put in when the page is built.
export const TABLES = /* page tables */ null;
