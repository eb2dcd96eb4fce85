// The page in Polish, English and German: the language chosen by the
// address's lang=, else by the browser's preferred languages; every text it
// shows in that language, the numbers the same in each, and every caption
// fitting its control as the Polish ones do.
import assert from 'node:assert/strict';
import {execFileSync} from 'node:child_process';
import {readFileSync} from 'node:fs';
import {join} from 'node:path';
import {after, before, describe, it} from 'node:test';

import {allowClipboard, openBrowser, openPage, shownTexts, SITE} from './browser.mjs';

// The catalogue of the program's texts, as the desktop build prints it.
const catalogue = JSON.parse(execFileSync(
    join(process.env.VELKARO_HOST_BIN, 'velkaro-page-texts'), ['--catalogue'], {encoding: 'utf8'}));

// A Polish word is one of a word's letters only Polish writes, or one of the
// catalogue's Polish words that none of its English or German texts uses
// (so "Velkaro", "ISO" or "mm" are none).
const wordsOf = (text) => text.match(/\p{L}+/gu) ?? [];
const polishLetters = /[ąćęłńóśźż]/iu;
const otherWords = new Set(
    catalogue.flatMap(({en, de}) => wordsOf(en + ' ' + de)).map((word) => word.toLowerCase()));
const polishWords = new Set(catalogue.flatMap(({pl}) => wordsOf(pl))
                                .map((word) => word.toLowerCase())
                                .filter((word) => word.length >= 3 && !otherWords.has(word)));

// The Polish words of `text`; a file's name, and a parameter of the page's
// address quoted as it was written (gwint=nic), are names in every language.
function polishIn(text) {
  const named = text.replace(/[\w-]+\.(dan|txt|svg|dxf)\b/g, ' ').replace(/\b\w+=\w*/g, ' ');
  return wordsOf(named).filter(
      (word) => polishLetters.test(word) || polishWords.has(word.toLowerCase()));
}

// Everything the page shows or says of itself: its visible text, the
// tooltips and the line read out, the names and descriptions screen readers
// say, and the messages it keeps for the error box.
const pageTexts = (page) => page.evaluate(() => {
  const texts = [document.title, document.body.innerText];
  for (const element of document.querySelectorAll('*')) {
    for (const name of ['aria-label', 'placeholder', 'alt', 'title', 'content', 'data-unexpected'])
      if (element.hasAttribute(name)) texts.push(`${name}: ${element.getAttribute(name)}`);
  }
  for (const hidden of document.querySelectorAll('.tip, #Summary, #ErrorText'))
    texts.push(hidden.textContent);
  return texts.join('\n');
});

// The texts of a written drawing, SVG or DXF, as its reader shows them: of a
// DXF (UTF-8) the values of its text groups, their \U+XXXX escapes read;
// its layers' names are names in every language, as a file's are.
const drawingTexts = (page, dxf) => page.evaluate((dxf) => {
  const {bytes} = window.velkaro.drawing('12', '1.5', 1, 1, 0, 0, dxf ? 1 : 0);
  if (!dxf)
    return new DOMParser()
        .parseFromString(new TextDecoder().decode(bytes), 'image/svg+xml')
        .documentElement.textContent;
  const lines = new TextDecoder('utf-8').decode(bytes).split(/\r?\n/);
  const texts = [];
  for (let i = 0; i + 1 < lines.length; i += 2)
    if (lines[i].trim() === '1') texts.push(lines[i + 1]);
  return texts.join('\n').replace(
      /\\U\+([0-9A-Fa-f]{4})/g, (_, hex) => String.fromCharCode(parseInt(hex, 16)));
}, dxf);

// Everything a page in `address` shows in a few states: a nut's undercut
// with its sources and copy line, copied; a thread the tables lack typed
// in; the error box of a drawing that has no row to draw; and an address
// that names no case.
async function everythingShown(session, address) {
  const {page, context} = await openPage(session, address);
  await allowClipboard(session, context);
  await page.click('#CopyResults');
  await page.waitForFunction(() => document.getElementById('Message').textContent !== '');
  const seen = [await pageTexts(page)];
  await page.evaluate(() => {
    const field = document.getElementById('Designation');
    field.value = 'M13';
    field.dispatchEvent(new KeyboardEvent('keydown', {key: 'Enter'}));
  });
  seen.push(await pageTexts(page), await drawingTexts(page, false), await drawingTexts(page, true));
  await page.select('#ComboBox1', '1');
  await page.click('#RadioButton2');
  await page.click('#RadioButton4');
  await page.select('#ListBox1', '0.2');
  await page.click('#DownloadSvg');
  seen.push(await pageTexts(page));
  // An address with a word the page does not know, in place of its own.
  const wrong = await openPage(session, address.replace(/gwint=[a-z]+/, 'gwint=nic'));
  seen.push(await pageTexts(wrong.page));
  return {page, seen: seen.join('\n')};
}

const nut = 'M=12&P=1.5&gwint=wewnetrzny&rodzaj=podciecie';

// Each caption that is not on one line, or reaches out of its control (a
// radio button's or a legend's out of its group, a button's text out of
// the button).
const captionsOutside = (page) => page.evaluate(() => {
  const faults = [];
  const captions =
      document.querySelectorAll('legend, fieldset label span, button, .designation label');
  for (const caption of captions) {
    if (!caption.checkVisibility()) continue;
    const range = document.createRange();
    range.selectNodeContents(caption);
    const [first, ...more] = range.getClientRects();
    const text = range.getBoundingClientRect();
    const control =
        (caption.closest('fieldset, button') ?? caption.parentElement).getBoundingClientRect();
    if (more.some((r) => r.top >= first.bottom - 1) || text.left < control.left - 0.5 ||
        text.right > control.right + 0.5)
      faults.push(`${caption.id || caption.tagName}: ${caption.textContent.trim()}`);
  }
  return faults;
});

// What every language must show the same: the values and their names.
const numbersOf = async (page) => {
  const {names, values} = await shownTexts(page);
  return {names, values};
};

describe('languages, in a Polish browser', () => {
  let session;
  before(async () => {
    session = await openBrowser();
  });
  after(async () => {
    await session?.close();
  });

  it('is Polish without lang=, and English with lang=en', async () => {
    const words = {};
    for (const language of ['pl', 'en', 'de']) {
      const {page} = await openPage(session, `/?${nut}&lang=${language}`);
      words[language] = await page.evaluate(
          () => ({
            lang: document.documentElement.lang,
            thread: document.getElementById('GroupBox1').querySelector('legend').textContent,
            copy: document.getElementById('CopyResults').textContent,
            current: document.querySelector('#Languages [aria-current]').textContent,
          }));
    }
    assert.deepEqual(words, {
      pl: {lang: 'pl', thread: 'Gwint', copy: 'Kopiuj wyniki', current: 'PL'},
      en: {lang: 'en', thread: 'Thread', copy: 'Copy results', current: 'EN'},
      de: {lang: 'de', thread: 'Gewinde', copy: 'Ergebnisse kopieren', current: 'DE'},
    });
    const {page} = await openPage(session, '/');
    assert.equal(await page.evaluate(() => document.documentElement.lang), 'pl');
  });

  for (const language of ['en', 'de']) {
    it(`leaves no Polish word in lang=${language}`, async () => {
      const {seen} = await everythingShown(session, `/?${nut}&lang=${language}`);
      assert.deepEqual([...new Set(polishIn(seen))], []);
    });
  }

  it('the Polish page is caught by the same look for Polish words', async () => {
    const {seen} = await everythingShown(session, `/?${nut}`);
    assert.ok(polishIn(seen).includes('Oznaczenie'));
  });

  it('shows the same numbers in every language', async () => {
    const cases =
        [nut, 'M=1.6&P=0.35', 'M=12&P=1.75&xy=krotkie&aef=dlugie', 'M=3&P=0.35&gwint=wewnetrzny'];
    for (const address of cases) {
      const shown = {};
      for (const language of ['pl', 'en', 'de']) {
        const {page} = await openPage(session, `/?${address}&lang=${language}`);
        shown[language] = await numbersOf(page);
      }
      assert.ok(shown.pl.values.every((value) => value !== ''), address);
      assert.deepEqual(shown.en, shown.pl, address);
      assert.deepEqual(shown.de, shown.pl, address);
    }
  });

  for (const width of [800, 360]) {
    it(`fits every caption in every language at ${width} px`, async () => {
      for (const language of ['pl', 'en', 'de']) {
        const {page} = await openPage(session, `/?${nut}&lang=${language}`, {
          setUp: (p) => p.setViewport({width, height: 800}),
        });
        assert.deepEqual(await captionsOutside(page), [], language);
        assert.ok(
            await page.evaluate(() => document.documentElement.scrollWidth <= window.innerWidth),
            `${language} scrolls sideways`);
      }
    });
  }

  it('switches the language by its links, keeping the case, and the address keeps it', async () => {
    const {page} = await openPage(session, `/?${nut}`);
    const before = await numbersOf(page);
    await Promise.all([page.waitForNavigation(), page.click('#Languages [lang="en"]')]);
    await page.waitForSelector('body[data-state="ready"]');
    assert.equal(await page.evaluate(() => document.documentElement.lang), 'en');
    assert.deepEqual(await numbersOf(page), before);
    assert.equal((await shownTexts(page)).address, `?${nut}&xy=normalne&aef=normalne&lang=en`);
    // A new pick keeps the language in the address, and each link the case.
    await page.click('#RadioButton9');
    assert.match((await shownTexts(page)).address, /aef=krotkie&lang=en$/);
    assert.match(
        await page.$eval('#Languages [lang="de"]', (link) => link.getAttribute('href')),
        /\?M=12&P=1\.5&.*aef=krotkie&lang=de$/);
    // In English the switch marks English, and only English.
    assert.deepEqual(
        await page.$$eval('#Languages [aria-current]', (links) => links.map((l) => l.lang)),
        ['en']);
  });

  it('has the switch in the page as served, painted before any script runs', () => {
    const html = readFileSync(join(SITE, 'index.html'), 'utf8');
    const [, links] = /<nav id="Languages"[^>]*>(.*?)<\/nav>/s.exec(html);
    assert.deepEqual(
        [...links.matchAll(/data-language="(\w+)"/g)].map(([, code]) => code), ['pl', 'en', 'de']);
    assert.deepEqual(
        [...links.matchAll(/<a [^>]*aria-current[^>]*>(\w+)</g)].map(([, s]) => s), ['PL']);
  });

  it('links the manifest of its language, and keeps every file it asks for offline', async () => {
    const siteFiles = readFileSync(join(SITE, 'site-files.js'), 'utf8');
    for (const language of ['pl', 'en', 'de']) {
      const {page, requests} = await openPage(session, `/?${nut}&lang=${language}`);
      const manifest = await page.evaluate(async () => {
        const link = document.querySelector('link[rel="manifest"]');
        return (await fetch(link.href)).json();
      });
      assert.equal(manifest.lang, language);
      // The install sheet says what each screenshot shows.
      const labels = manifest.screenshots.map((shot) => shot.label);
      assert.ok(labels.every((label) => typeof label === 'string' && label !== ''), language);
      assert.equal(new Set(labels).size, labels.length, language);
      if (language !== 'pl') {
        assert.deepEqual(
            polishIn(`${manifest.name} ${manifest.description} ${labels.join(' ')}`), [], language);
      }
      for (const url of requests) {
        const name = new URL(url).pathname.split('/').pop();
        // The worker's list of files cannot list itself.
        if (name !== '' && name !== 'site-files.js')
          assert.ok(siteFiles.includes(`"${name}"`), `${name} is kept offline`);
      }
    }
  });
});

describe('languages, in a German browser', () => {
  let session;
  before(async () => {
    session = await openBrowser({language: 'de-DE'});
  });
  after(async () => {
    await session?.close();
  });

  it('speaks German, and leaves no Polish word', async () => {
    const {page, seen} = await everythingShown(session, `/?${nut}`);
    assert.equal(await page.evaluate(() => document.documentElement.lang), 'de');
    assert.deepEqual([...new Set(polishIn(seen))], []);
  });

  it('speaks Polish when the address says so', async () => {
    const {page} = await openPage(session, `/?${nut}&lang=pl`);
    assert.equal(await page.$eval('#CopyResults', (button) => button.textContent), 'Kopiuj wyniki');
  });
});

// The README's pictures of the page in English and German, each in a
// browser of its language, as its readers see it.
describe('languages pictured', {skip: !process.env.VELKARO_SCREENSHOT}, () => {
  for (const [language, tag] of [['en', 'en-GB'], ['de', 'de-DE']]) {
    it(`in ${tag}`, async () => {
      const session = await openBrowser({language: tag});
      try {
        const {page} = await openPage(session, `/?${nut}&xy=normalne&aef=normalne`, {
          setUp: (p) => p.setViewport({width: 820, height: 620}),
        });
        assert.equal(await page.evaluate(() => document.documentElement.lang), language);
        await page.hover('#Label5');
        await page.screenshot(
            {path: process.env.VELKARO_SCREENSHOT.replace(/\.png$/, `-${language}.png`)});
      } finally {
        await session.close();
      }
    });
  }
});
