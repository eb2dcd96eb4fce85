// The page's timings in headless Chromium on localhost, each beside a floor
// page of the same bytes: the same HTML, CSS and drawing, fetching the same
// module and tables as bytes and filling the lists in plain script, with no
// WebAssembly compiled and no core called. Both are real files on the same
// server, and each keeps its files in a service worker's cache as it is
// loaded, the floor with a worker of its own that does only that. Measured:
// navigation to the size list painted, cold (a new browser context) and
// warm (its second visit, the worker active); and a real pointer click on a
// pitch to the next painted frame, on both pages. Then the sizes of the
// module and site. In the browser VELKARO_BROWSER names, Chromium by
// default; with VELKARO_BENCH_ROWS_ONLY=1 only its timing rows, to go under
// another browser's table.
//   VELKARO_SITE=build-web/site node web/bench/page.mjs
import {cpSync, mkdtempSync, readdirSync, readFileSync, rmSync, writeFileSync} from 'node:fs';
import {tmpdir} from 'node:os';
import {join} from 'node:path';
import {gzipSync} from 'node:zlib';

import {FIREFOX, openBrowser, SITE} from '../test/browser.mjs';

const RUNS = 30;
const median = (list) => [...list].sort((a, b) => a - b)[Math.floor(list.length / 2)];

// The floor page: the site's own page with its scripts swapped for floor.js.
const SCRIPT = /<script [^>]*src="[a-z]+\.js"[^>]*><\/script>\n?/g;
const PAGE_HTML = readFileSync(join(SITE, 'index.html'), 'utf8');
if (!/<script src="velkaro\.js" defer[^>]*><\/script>/.test(PAGE_HTML))
  throw new Error('index.html no longer loads its scripts so');
const FLOOR_HTML =
    PAGE_HTML.replace(SCRIPT, '')
        .replace('</head>', '<script type="module" src="floor.js"></script>\n</head>');
if (FLOOR_HTML.match(SCRIPT).length !== 1) throw new Error('a script of the page is left');

// What any page showing these lists must do at least: fetch the same files,
// read the sizes from the size table, fill the lists, show the drawing, and
// on a pitch write four texts.
const FLOOR_JS = `
const $ = (id) => document.getElementById(id);
const names = ['velkaro.js', 'velkaro.wasm', 'metryczne.dan', 'gw_zewn.dan', 'gw_wewn.dan',
               'zrodla.txt'];
const bytes = await Promise.all(names.map((n) => fetch(n).then((r) => r.arrayBuffer())));
const sizes = new DataView(bytes[2]);
const fill = (list, texts) => list.replaceChildren(...texts.map((text) => {
  const option = document.createElement('option');
  option.value = option.textContent = text;
  return option;
}));
const texts = [];
for (let at = 0; at + 40 <= sizes.byteLength; at += 40)
  texts.push(String(sizes.getFloat64(at, true)).replace('.', ','));
fill($('ComboBox1'), texts);
fill($('ListBox1'), ['1,75', '1.5', '1.25', '1']);
$('Image1').src = 'zewn1.svg';
$('Image1').hidden = false;
$('ListBox1').addEventListener('change', () => {
  ['Label5', 'Label6', 'Label7', 'Label8'].forEach((id, i) => { $(id).textContent = i + ',5 mm'; });
});
document.body.dataset.state = 'ready';
// As the page registers its worker: once loaded, past the browser's cache.
// The awaits above may have let the load event pass already.
const register = () => navigator.serviceWorker.register('floor-sw.js', {updateViaCache: 'none'});
if (document.readyState === 'complete') register();
else window.addEventListener('load', register);
`;

// The floor's worker: on install it keeps every file of the site and of the
// floor page, as the page's own worker keeps the site's, and it answers from
// that cache what it holds.
const FLOOR_FILES = [...readdirSync(SITE), 'floor.html', 'floor.js'];
const FLOOR_WORKER = `
const FILES = ${JSON.stringify(FLOOR_FILES)};
self.addEventListener('install', (event) => {
  event.waitUntil(caches.open('floor').then((cache) => cache.addAll(FILES)).then(() => self.skipWaiting()));
});
self.addEventListener('activate', (event) => event.waitUntil(self.clients.claim()));
self.addEventListener('fetch', (event) => {
  const name = new URL(event.request.url).pathname.split('/').pop();
  if (event.request.method === 'GET' && FILES.includes(name))
    event.respondWith(caches.open('floor').then((cache) => cache.match(name)).then((kept) => kept || fetch(event.request)));
});
`;

// The site as built, with the floor page's three files beside it, served
// from a folder of this run.
const SERVED = mkdtempSync(join(tmpdir(), 'velkaro-page-bench-'));
cpSync(SITE, SERVED, {recursive: true});
writeFileSync(join(SERVED, 'floor.html'), FLOOR_HTML);
writeFileSync(join(SERVED, 'floor.js'), FLOOR_JS);
writeFileSync(join(SERVED, 'floor-sw.js'), FLOOR_WORKER);

// From navigation to the first frame painted with the size list filled.
async function navigate(page, url) {
  const start = Date.now();
  await page.goto(url);
  await page.waitForFunction(
      () => document.body.dataset.state === 'ready' &&
          document.getElementById('ComboBox1').options.length > 1);
  await page.evaluate(() => new Promise((done) => requestAnimationFrame(() => setTimeout(done))));
  return Date.now() - start;
}

// A real pointer click on the second pitch, from the press to the frame
// after the values are written: the time the page itself takes, not the
// driver's round trip.
async function clickPitch(page) {
  const timed = page.evaluate(
      () => new Promise((done) => {
        const list = document.getElementById('ListBox1');
        let pressed = 0;
        const press = () => {
          pressed = performance.now();
        };
        document.addEventListener('pointerdown', press, {capture: true, once: true});
        list.addEventListener('change', () => {
          requestAnimationFrame(() => setTimeout(() => done(performance.now() - pressed)));
        }, {once: true});
      }));
  const option = await page.$('#ListBox1 option:nth-child(2)');
  await option.click();
  return timed;
}

async function prepareCase(page) {
  await page.select('#ComboBox1', '12');
  await page.evaluate(() => {
    document.getElementById('ListBox1').selectedIndex = -1;
  });
}

const session = await openBrowser({site: SERVED});
const result = {
  cold: [],
  coldFloor: [],
  warm: [],
  warmFloor: [],
  click: [],
  clickFloor: []
};
try {
  for (let i = 0; i < RUNS; ++i) {
    // Alternating, so that a drift of the machine falls on both alike.
    for (const floor of [false, true]) {
      const context = await session.browser.createBrowserContext();
      const page = await context.newPage();
      const url = session.origin + (floor ? '/floor.html' : '/');
      result[floor ? 'coldFloor' : 'cold'].push(await navigate(page, url));
      // The second visit comes once the page's worker is active.
      await page.evaluate(() => navigator.serviceWorker.ready.then(() => true));
      result[floor ? 'warmFloor' : 'warm'].push(await navigate(page, url));
      await prepareCase(page);
      result[floor ? 'clickFloor' : 'click'].push(await clickPitch(page));
      await context.close();
    }
  }
  const gz = (name) => gzipSync(readFileSync(join(SITE, name)), {level: 9}).length;
  const site = readdirSync(SITE).reduce((sum, name) => sum + gz(name), 0);
  const kib = (bytes) => (bytes / 1024).toFixed(1) + ' KiB';
  const ms = (value) => value.toFixed(2) + ' ms';
  const browser = FIREFOX ? 'Firefox ESR' : 'Chromium';
  const row = (what, ours, floor) => {
    const a = median(ours);
    const b = median(floor);
    console.log(`| ${what}, ${browser} | ${ms(a)} | ${ms(b)} | ${(a / b).toFixed(2)} |`);
  };
  const rowsOnly = process.env.VELKARO_BENCH_ROWS_ONLY === '1';
  if (!rowsOnly) {
    console.log('| page (headless, 127.0.0.1) | median | same-bytes floor page | ratio |');
    console.log('|---|---|---|---|');
  }
  row('navigation to the size list painted, cold', result.cold, result.coldFloor);
  row('navigation to the size list painted, warm (service worker)', result.warm, result.warmFloor);
  row('pointer click on a pitch to the next painted frame', result.click, result.clickFloor);
  if (!rowsOnly) {
    console.log(`| module velkaro.wasm + velkaro.js, compressed | ${
        kib(gz('velkaro.wasm') + gz('velkaro.js'))} | | |`);
    console.log(`| whole site, compressed (limit 500 KiB) | ${kib(site)} | | |`);
  }
} finally {
  await session.close();
  rmSync(SERVED, {recursive: true, force: true});
}
