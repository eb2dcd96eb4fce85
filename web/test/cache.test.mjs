// The offline cache over visits, on a copy of the site that the test can
// change as a new build would: the first visit downloads each file once,
// a warm start downloads nothing, and a new build is picked up at the next
// visit, fetching only what changed.
import assert from 'node:assert/strict';
import {execFileSync} from 'node:child_process';
import {appendFileSync, cpSync, mkdtempSync, readFileSync, rmSync} from 'node:fs';
import {tmpdir} from 'node:os';
import {join} from 'node:path';
import {after, before, describe, it} from 'node:test';
import {fileURLToPath} from 'node:url';

import {openBrowser, openPage, SITE} from './browser.mjs';

const copy = mkdtempSync(join(tmpdir(), 'velkaro-site-'));
let session;
before(async () => {
  cpSync(SITE, copy, {recursive: true});
  session = await openBrowser({site: copy});
});
after(async () => {
  await session?.close();
  rmSync(copy, {recursive: true, force: true});
});

// The files the server sent whole (200) since answer number `from`, with
// the times each was sent.
function sentWhole(from) {
  const counts = {};
  for (const {url, status} of session.answers.slice(from))
    if (status === 200) counts[url] = (counts[url] || 0) + 1;
  return counts;
}

// The site's files as site-files.js lists them.
const listed = () => Object.keys(Function(
    'self', readFileSync(join(copy, 'site-files.js'), 'utf8') + 'return self.siteFiles;')({}));

// A new build of `copy`: `name` changed, and the list written again by the
// build's own script.
function rebuild(name, addition) {
  appendFileSync(join(copy, name), addition);
  execFileSync(
      process.execPath,
      [fileURLToPath(new URL('../sitefiles.mjs', import.meta.url)), copy, ...listed()]);
}

describe('the offline cache', () => {
  // The browser's own check of the worker costs a warm start about a second
  // in Firefox: while the server's list names the version kept, the page
  // asks for that list alone and waits on no such check.
  it('starts warm without waiting on the browser\'s check of its worker', async () => {
    const {page} = await openPage(session);
    await page.evaluate(() => navigator.serviceWorker.ready);
    await page.evaluateOnNewDocument(() => {
      window.updates = 0;
      const update = ServiceWorkerRegistration.prototype.update;
      ServiceWorkerRegistration.prototype.update = function(...args) {
        ++window.updates;
        return update.apply(this, args);
      };
    });
    await page.reload();
    await page.waitForSelector('body[data-state="ready"]');
    assert.equal(await page.evaluate(() => navigator.serviceWorker.controller !== null), true);
    assert.equal(await page.evaluate(() => window.updates), 0);
    assert.ok(await page.$eval('#ComboBox1', (list) => list.options.length > 1));
  });

  it('downloads each file once, nothing at a warm start, and only what a new build changed',
     async () => {
       const start = session.answers.length;
       const {page} = await openPage(session);
       await page.evaluate(() => navigator.serviceWorker.ready);
       const first = sentWhole(start);
       assert.deepEqual(Object.entries(first).filter(([, times]) => times > 1), []);
       for (const name of listed()) assert.ok(first['/' + name], `${name} kept for offline use`);

       // Warm: the page and all it needs come from the cache; the browser
       // only asks whether the worker's scripts changed.
       await page.reload();
       await page.waitForFunction(() => navigator.serviceWorker.controller !== null);
       const warm = session.answers.length;
       await page.goto(session.origin + '/?M=12&P=1.5');
       await page.waitForSelector('body[data-state="ready"]');
       const asked = session.answers.slice(warm).map((answer) => answer.url);
       assert.deepEqual(asked.filter((url) => !['/sw.js', '/site-files.js'].includes(url)), []);

       // A new build with one file changed: fetched once, the rest kept,
       // and shown at the next visit.
       rebuild('velkaro.css', '\n:root { --build: "next"; }\n');
       const next = session.answers.length;
       await page.goto(session.origin + '/?M=12&P=1.5');
       await page.waitForFunction(
           () => getComputedStyle(document.documentElement).getPropertyValue('--build') !== '',
           {timeout: 20000});
       await page.waitForSelector('body[data-state="ready"]');
       assert.deepEqual(Object.keys(sentWhole(next)).sort(), ['/site-files.js', '/velkaro.css']);
       assert.deepEqual(
           await page.$$eval('output', (o) => o.map((v) => v.textContent).slice(0, 2)),
           ['3,8 mm', '4,5 mm']);
     });
});
