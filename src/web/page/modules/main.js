import { attachLearningPlatform } from './learning_platform.js';
import { Page } from './page.js';
import { attachRecord } from './record_page.js';
import { TABLES } from './tables.js';

// The page's entry: window.prozent for tests and embedding, and
// window.startProzent, which the page calls with the program's factory
// once the page is in place.
const page = new Page(window, TABLES);
window.prozent = page;
window.startProzent = (createProzent, code) => {
  page.attach();
  attachRecord(page, window);
  attachLearningPlatform(page, window);
  return page.start(createProzent, code);
};
