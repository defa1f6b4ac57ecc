'use strict';
// The SCORM packages as a platform's importer reads them: the manifest
// through a real XML parser, with each version's namespaces, one
// organisation, one item and one SCO launching the page, and every file it
// lists in the zip (and nothing the zip holds left unlisted).
const assert = require('node:assert/strict');
const { execFileSync } = require('node:child_process');
const fs = require('node:fs');
const path = require('node:path');
const { test } = require('node:test');
const { DOMParser } = require('@xmldom/xmldom');

const BUILD = process.env.PROZENT_WEB_BUILD || path.resolve(__dirname, '../../../build/web');
const VERSION = process.env.PROZENT_VERSION;
const TITLE = 'Prozentrechnung – Grundwert gesucht';

const PACKAGES = [
  {
    zip: 'prozent-scorm12.zip',
    cp: 'http://www.imsproject.org/xsd/imscp_rootv1p1p2',
    adlcp: 'http://www.adlnet.org/xsd/adlcp_rootv1p2',
    schemaVersion: '1.2',
    scormType: 'scormtype',
  },
  {
    zip: 'prozent-scorm2004.zip',
    cp: 'http://www.imsglobal.org/xsd/imscp_v1p1',
    adlcp: 'http://www.adlnet.org/xsd/adlcp_v1p3',
    schemaVersion: '2004 4th Edition',
    scormType: 'scormType',
  },
];

const entries = (zip) =>
  execFileSync('unzip', ['-Z1', zip], { encoding: 'utf8' }).split('\n').filter(Boolean);

function parse(text) {
  const problems = [];
  const onError = (level, message) => problems.push(`${level}: ${message}`);
  const document = new DOMParser({ onError }).parseFromString(text, 'text/xml');
  assert.deepEqual(problems, [], 'the manifest is well-formed XML');
  return document;
}

for (const expected of PACKAGES) {
  test(`${expected.zip}: the manifest lists every file, the launch page among them`, () => {
    const zip = path.join(BUILD, expected.zip);
    const files = entries(zip);
    assert.ok(files.includes('imsmanifest.xml'), 'the manifest at the root');
    const manifest = parse(execFileSync('unzip', ['-p', zip, 'imsmanifest.xml'], { encoding: 'utf8' }));
    const root = manifest.documentElement;
    assert.equal(root.localName, 'manifest');
    assert.equal(root.namespaceURI, expected.cp);
    assert.equal(root.getAttribute('version'), VERSION, "the program's version");
    const inCp = (name) => Array.from(root.getElementsByTagNameNS(expected.cp, name));
    assert.equal(inCp('schemaversion')[0].textContent, expected.schemaVersion);

    const organizations = inCp('organization');
    assert.equal(organizations.length, 1, 'one organisation');
    assert.equal(inCp('organizations')[0].getAttribute('default'), organizations[0].getAttribute('identifier'));
    const items = inCp('item');
    assert.equal(items.length, 1, 'one item');
    assert.deepEqual(inCp('title').map((title) => title.textContent), [TITLE, TITLE]);

    const resources = inCp('resource');
    assert.equal(resources.length, 1, 'one resource');
    const [resource] = resources;
    assert.equal(items[0].getAttribute('identifierref'), resource.getAttribute('identifier'));
    assert.equal(resource.getAttributeNS(expected.adlcp, expected.scormType), 'sco');
    assert.equal(resource.getAttribute('type'), 'webcontent');
    const launch = resource.getAttribute('href');
    const listed = inCp('file').map((file) => file.getAttribute('href'));
    assert.ok(listed.includes(launch), 'the launch page is listed');
    assert.deepEqual([...listed].sort(), [...files].sort(), 'every file listed is in the zip, and only those');
    assert.deepEqual(files, [...files].sort(), 'entries sorted');
    for (const file of ['index.html', 'prozent.js', 'prozent.wasm']) assert.ok(files.includes(file), file);
  });
}

test('the packages carry no time or owner of the build: the same files give the same bytes', () => {
  for (const { zip } of PACKAGES) {
    const listing = execFileSync('unzip', ['-Z', '-T', path.join(BUILD, zip)], { encoding: 'utf8' });
    const dates = [...listing.matchAll(/ (\d{8}\.\d{6}) /g)].map((match) => match[1]);
    assert.ok(dates.length > 0, listing);
    assert.deepEqual(new Set(dates), new Set(['20000101.000000']), listing);
    assert.doesNotMatch(listing, /\bux\b|\bUT\b/, 'no extra fields');
  }
});
