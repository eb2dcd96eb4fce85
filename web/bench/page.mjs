// The page's timings in headless Chromium on localhost, beside a blank page
// of the same server: from navigation to the size list shown, and from a
// pitch picked to its values shown; and the sizes of the module and the site.
//   VELKARO_SITE=build-web/site node web/bench/page.mjs
import {readdirSync, readFileSync} from 'node:fs';
import {join} from 'node:path';
import {gzipSync} from 'node:zlib';

import {openBrowser, SITE} from '../test/browser.mjs';

const RUNS = 15;
const median = (list) => [...list].sort((a, b) => a - b)[Math.floor(list.length / 2)];

const session = await openBrowser();
try {
  const context = await session.browser.createBrowserContext();
  const page = await context.newPage();
  await page.setBypassServiceWorker(true);
  await page.setRequestInterception(true);
  page.on(
      'request',
      (request) => request.url().endsWith('/blank.html') ? request.respond({
        status: 200,
        contentType: 'text/html',
        body: '<!doctype html><title>blank</title><p>blank'
      }) :
                                                           request.continue(),
  );
  const toReady = [];
  const toBlank = [];
  const toValues = [];
  const toNothing = [];
  for (let i = 0; i < RUNS; ++i) {
    // Alternating, so that a drift of the machine falls on both alike.
    let start = Date.now();
    await page.goto(session.origin + '/blank.html');
    await page.evaluate(() => new Promise((done) => requestAnimationFrame(() => done())));
    toBlank.push(Date.now() - start);
    start = Date.now();
    await page.goto(session.origin + '/');
    await page.waitForFunction(() => document.getElementById('ComboBox1').options.length > 1);
    await page.evaluate(() => new Promise((done) => requestAnimationFrame(() => done())));
    toReady.push(Date.now() - start);

    await page.select('#ComboBox1', '12');
    const [values, nothing] = await page.evaluate(() => {
      // The handler runs at once on the event; reading a height then makes
      // the browser lay the new texts out. The floor: the same event and
      // layout on an element with no handler.
      const list = document.getElementById('ListBox1');
      const t0 = performance.now();
      list.selectedIndex = 1;
      list.dispatchEvent(new Event('change'));
      void document.body.offsetHeight;
      const t1 = performance.now();
      document.createElement('select').dispatchEvent(new Event('change'));
      document.body.style.minHeight = '1px';
      void document.body.offsetHeight;
      return [t1 - t0, performance.now() - t1];
    });
    toValues.push(values);
    toNothing.push(nothing);
  }
  const gz = (name) => gzipSync(readFileSync(join(SITE, name)), {level: 9}).length;
  const site = readdirSync(SITE).reduce((sum, name) => sum + gz(name), 0);
  const kib = (bytes) => (bytes / 1024).toFixed(1) + ' KiB';
  const ms = (value) => value.toFixed(2) + ' ms';
  console.log('| page (headless Chromium, 127.0.0.1) | median | blank-page floor |');
  console.log('|---|---|---|');
  console.log(
      `| navigation to the size list shown | ${ms(median(toReady))} | ${ms(median(toBlank))} |`);
  console.log(`| pitch picked to its values laid out | ${ms(median(toValues))} | ${
      ms(median(toNothing))} |`);
  console.log(`| module velkaro.wasm + velkaro.js, compressed | ${
      kib(gz('velkaro.wasm') + gz('velkaro.js'))} | |`);
  console.log(`| whole site, compressed (limit 500 KiB) | ${kib(site)} | |`);
} finally {
  await session.close();
}
