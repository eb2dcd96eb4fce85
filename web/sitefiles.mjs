// Writes the site's list of its files, site-files.js: each file with a hash
// of its bytes, and the list's own hash as the version of the site. The
// service worker keeps the files it lists for offline use: a file whose
// hash changed is fetched again, an unchanged one is kept, and a new list
// makes the browser install the new worker at the next visit. With tables
// named, it first writes site-files.json, their hashes in that list for the
// page, which reads a table only when its bytes have it. The page reads its
// own part of the list rather than the list itself: site-files.js cannot
// list itself, so the worker keeps no copy of it for a page offline, and a
// browser imports it past its own cache, so a first visit would download
// the whole list twice. Each file is hashed with the SHA-256 package the
// page carries, by the page's own rule for the hash a list gives.
//   node sitefiles.mjs SITE [--marker NAME --set FOLDER] [--table FILE ...] FILE ...
// Each FILE is a name in SITE. NAME is the file the table tool keeps beside
// a set while it replaces it, FOLDER the set the site's tables come from: a
// set with the marker is part old, part new, and no site is built from it.
// It is judged as the core's readers judge it, without following a link:
// anything but a plain file under that name no build takes over, and must
// be removed.
import {sha256} from '@noble/hashes/sha2.js';
import {closeSync, fsyncSync, lstatSync, openSync, readFileSync, renameSync, writeFileSync} from 'node:fs';
import {join} from 'node:path';

import {listedHash, versionLine} from './page/sitecheck.js';

const [site, ...args] = process.argv.slice(2);
const names = [];
const tableNames = [];
let marker;
let set;
for (let i = 0; i < args.length; ++i) {
  if (args[i] === '--marker')
    marker = args[++i];
  else if (args[i] === '--set')
    set = args[++i];
  else if (args[i] === '--table')
    tableNames.push(args[++i]);
  else
    names.push(args[i]);
}
if (marker !== undefined) {
  const path = join(set, marker);
  const found = lstatSync(path, {throwIfNoEntry: false});
  if (found && !found.isFile())
    throw new Error(
        `sitefiles.mjs: ${set}: ${path} is not a plain file; remove it, then build again`);
  if (found)
    throw new Error(`sitefiles.mjs: ${set}: its set is being replaced (${
        path}); run velkaro-tables build again`);
}

// `text` written whole beside SITE's file `name`, then put in its place: a
// failed write leaves the file as it was.
function replace(name, text) {
  const path = join(site, name);
  const file = openSync(path + '.new', 'w');
  try {
    writeFileSync(file, text);
    fsyncSync(file);
  } finally {
    closeSync(file);
  }
  renameSync(path + '.new', path);
}

const hashOf = (bytes) => listedHash(sha256(bytes));

// site-files.js for `files`, each name with its hash: a script the service
// worker imports, the hash of the list its version.
function listScript(files) {
  const list = JSON.stringify(files, null, 1);
  const version = hashOf(new TextEncoder().encode(list));
  return '// Written by the build: every file of the site with a hash of its bytes.\n' +
      `${versionLine(version)}\nself.siteFiles = ${list};\n`;
}

const hashes = {};
const hashed = (name) => (hashes[name] ??= hashOf(readFileSync(join(site, name))));
if (tableNames.length > 0) {
  const tables = {};
  for (const name of tableNames) tables[name] = hashed(name);
  replace('site-files.json', JSON.stringify({tables}, null, 1) + '\n');
}
const files = {};
for (const name of names) files[name] = hashed(name);
replace('site-files.js', listScript(files));
