// The page driven through its own controls in headless Chromium. Expected
// values are the standards' (ISO 3508 run-outs: x = 2.5 P rounded to the
// table's 3.8 for P = 1.5, short x = 1.25 P, a = 3 P, short 2 P, long 4 P;
// DIN 76-1 undercuts as published, with GB/T 3-1997's f1) and the desktop's
// documented copy line.
import assert from 'node:assert/strict';
import {readdirSync, readFileSync} from 'node:fs';
import {join} from 'node:path';
import {after, before, describe, it} from 'node:test';
import {gzipSync} from 'node:zlib';

import {allowClipboard, FIREFOX, onlyChromium, openBrowser, openPage, shownTexts, SITE,} from './browser.mjs';

let session;
before(async () => {
  session = await openBrowser();
});
after(async () => {
  await session?.close();
});

async function clickOption(page, list, text) {
  const option = await page.$(`#${list} option[value="${text}"]`);
  assert.ok(option, `${list} lists ${text}`);
  await option.click();
}

// A page with the size and pitch picked by the mouse.
async function pickThread(size, pitch, address = '/') {
  const opened = await openPage(session, address);
  await opened.page.select('#ComboBox1', size);
  await clickOption(opened.page, 'ListBox1', pitch);
  return opened;
}

const valuesOf = async (page) => (await shownTexts(page)).values;

describe('start', () => {
  it('lists the sizes, picks nothing, and shows the bolt run-out', async () => {
    const {page, problems} = await openPage(session);
    const state = await page.evaluate(
        () => ({
          sizes: [...document.querySelectorAll('#ComboBox1 option')].map((o) => o.textContent),
          sizeIndex: document.getElementById('ComboBox1').selectedIndex,
          pitches: document.getElementById('ListBox1').options.length,
          long: document.getElementById('RadioButton7').disabled,
          copy: document.getElementById('CopyResults').disabled,
          checked: [...document.querySelectorAll('input:checked')].map((b) => b.id),
        }));
    // The empty first entry stands for no size picked.
    assert.equal(state.sizes[0], '');
    assert.ok(state.sizes.includes('1,6') && state.sizes.includes('12'), 'sizes with a comma');
    assert.equal(state.sizeIndex, 0);
    assert.equal(state.pitches, 0);
    assert.equal(state.long, true);
    assert.equal(state.copy, true);
    assert.deepEqual(
        state.checked, ['RadioButton1', 'RadioButton3', 'RadioButton5', 'RadioButton8']);
    const shown = await shownTexts(page);
    assert.deepEqual(shown.names, ['x = ', 'a = ']);
    assert.deepEqual(shown.values, ['', '']);
    assert.equal(shown.drawing, 'zewn1.svg');
    assert.deepEqual(problems, []);
  });

  it('asks nothing of any other site, and keeps to its size', async () => {
    const {requests, page} = await pickThread('12', '1.5');
    await page.click('#RadioButton2');
    await page.click('#RadioButton4');
    for (const url of requests) assert.ok(url.startsWith(session.origin + '/'), url);
    let compressed = 0;
    for (const name of readdirSync(SITE))
      compressed += gzipSync(readFileSync(join(SITE, name)), {level: 9}).length;
    assert.ok(compressed <= 500 * 1024, `site is ${compressed} bytes compressed`);
  });

  it('asks for the module, the tables and their hashes at once, as the page starts', async () => {
    const {page, problems} = await openPage(session);
    const loaded = await page.evaluate(
        () => ({
          preloaded: [...document.querySelectorAll('link[rel="preload"]')].map(
              (link) => link.getAttribute('href')),
          tables: window.velkaro.tables(),
          by: Object.fromEntries(performance.getEntriesByType('resource')
                                     .map((e) => [e.name.split('/').pop(), e.initiatorType])),
        }));
    assert.deepEqual(loaded.preloaded, ['velkaro.wasm', ...loaded.tables, 'site-files.json']);
    for (const name of loaded.preloaded) assert.equal(loaded.by[name], 'link', name);
    // Each preload used, none fetched a second time (a browser warns of both).
    assert.deepEqual(problems, []);
    // The browser's own SHA-256 checks the tables here: its copy for plain
    // HTTP is neither fetched nor compiled.
    assert.equal(loaded.by['sha2.js'], undefined);
  });

  it('runs no script text: inline script and eval are refused', async () => {
    // A script of the site's own that tries eval, served only to this test.
    const probe =
        'try { eval(\'1\'); window.evalRan = true; } catch (e) { window.evalRan = e.name; }';
    const {page} = await openPage(session, '/', {
      setUp: async (p) => {
        await p.setRequestInterception(true);
        p.on(
            'request',
            (request) => request.url().endsWith('/probe.js') ?
                request.respond({status: 200, contentType: 'text/javascript', body: probe}) :
                request.continue(),
        );
      },
    });
    const ran = await page.evaluate(
        () => new Promise((done) => {
          const inline = document.createElement('script');
          inline.textContent = 'window.inlineRan = true;';
          document.head.append(inline);
          const own = document.createElement('script');
          own.src = 'probe.js';
          own.onload = () => done({inline: window.inlineRan ?? false, eval: window.evalRan});
          document.head.append(own);
        }),
    );
    assert.deepEqual(ran, {inline: false, eval: 'EvalError'});
  });
});

describe('controls', () => {
  it('lists the pitches of a size in their mixed separators', async () => {
    const {page} = await openPage(session);
    await page.select('#ComboBox1', '12');
    const pitches = await page.$$eval('#ListBox1 option', (list) => list.map((o) => o.textContent));
    assert.deepEqual(pitches, ['1,75', '1.5', '1.25', '1']);
    assert.deepEqual(await valuesOf(page), ['', '']);
  });

  // Each row: the radio buttons clicked after picking M12 and pitch 1.5, and
  // the names and values then shown.
  const cases = [
    [[], ['x = ', 'a = '], ['3,8 mm', '4,5 mm']],
    [['RadioButton6'], ['x = ', 'a = '], ['1,9 mm', '4,5 mm']],
    [['RadioButton9'], ['x = ', 'a = '], ['3,8 mm', '3 mm']],
    [['RadioButton10'], ['x = ', 'a = '], ['3,8 mm', '6 mm']],
    [
      ['RadioButton4'], ['df = ', 'f1 = ', 'f2 = ', 'R = '],
      ['9,7 mm', '2,5 mm', '4,5 mm', '0,8 mm']
    ],
    [
      ['RadioButton2', 'RadioButton4', 'RadioButton9'], ['Df = ', 'f1 = ', 'f2 = ', 'R = '],
      ['12,5 mm', '3 mm', '5,6 mm', '0,8 mm']
    ],
    [['RadioButton2', 'RadioButton9'], ['y = ', 'e = '], ['6 mm', '4,6 mm']],
  ];
  for (const [clicks, names, values] of cases) {
    it(`M12 × 1.5 after ${clicks.join(', ') || 'nothing more'}`, async () => {
      const {page} = await pickThread('12', '1.5');
      for (const id of clicks) {
        await page.click(`#${id}`);
        // A switch of kind or ending clears the values; the pitch shows them again.
        if (id === 'RadioButton2' || id === 'RadioButton4')
          await clickOption(page, 'ListBox1', '1.5');
      }
      const shown = await shownTexts(page);
      assert.deepEqual(shown.names, names);
      assert.deepEqual(shown.values, values);
    });
  }

  it('clears the values on a switch of kind, and shows them again on the same pitch', async () => {
    const {page} = await pickThread('12', '1.5');
    await page.click('#RadioButton4');
    const cleared = await shownTexts(page);
    assert.deepEqual(cleared.values, ['', '', '', '']);
    assert.equal(cleared.drawing, 'zewn2.svg');
    await clickOption(page, 'ListBox1', '1.5');
    assert.deepEqual(await valuesOf(page), ['9,7 mm', '2,5 mm', '4,5 mm', '0,8 mm']);
  });

  it('keeps a picked pitch picked against Ctrl+click', async () => {
    const {page} = await pickThread('12', '1.5');
    await page.keyboard.down('Control');
    await clickOption(page, 'ListBox1', '1.5');
    await page.keyboard.up('Control');
    assert.equal(await page.$eval('#ListBox1', (l) => l.value), '1.5');
    assert.deepEqual(await valuesOf(page), ['3,8 mm', '4,5 mm']);
  });

  it('gives a bolt no long run-out, and sets it back to normal', async () => {
    const {page} = await pickThread('12', '1.5');
    await page.click('#RadioButton2');
    assert.equal(await page.$eval('#RadioButton7', (b) => b.disabled), false);
    await page.click('#RadioButton7');
    await page.click('#RadioButton1');
    const state = await page.evaluate(() => ({
                                        long: document.getElementById('RadioButton7').disabled,
                                        normal: document.getElementById('RadioButton5').checked,
                                      }));
    assert.deepEqual(state, {long: true, normal: true});
    assert.deepEqual(await valuesOf(page), ['', '']);
  });

  it('starts a bolt\'s run-out at normal on every switch, short as well', async () => {
    const {page} = await pickThread('12', '1.5');
    await page.click('#RadioButton6');
    assert.deepEqual(await valuesOf(page), ['1,9 mm', '4,5 mm']);
    const runOut = () => page.evaluate(
        () => ['RadioButton5', 'RadioButton6', 'RadioButton7'].filter(
            (id) => document.getElementById(id).checked));
    await page.click('#RadioButton4');
    assert.deepEqual(await runOut(), ['RadioButton5']);
    await page.click('#RadioButton6');
    await page.click('#RadioButton3');
    assert.deepEqual(await runOut(), ['RadioButton5']);
    assert.deepEqual(await valuesOf(page), ['', '']);
    // A nut keeps its own.
    await page.click('#RadioButton2');
    await page.click('#RadioButton6');
    await page.click('#RadioButton4');
    assert.deepEqual(await runOut(), ['RadioButton6']);
  });

  it('opens a link to a bolt\'s short run-out as it names it', async () => {
    const {page} = await openPage(session, '/?M=12&P=1.5&xy=krotkie');
    const shown = await shownTexts(page);
    assert.equal(shown.message, '');
    assert.deepEqual(shown.values, ['1,9 mm', '4,5 mm']);
    assert.match(shown.address, /&xy=krotkie&/);
  });

  it('names where each value comes from', async () => {
    const {page} = await pickThread('12', '1.5');
    await page.click('#RadioButton4');
    await clickOption(page, 'ListBox1', '1.5');
    // The standard of each value, as data/gw_zewn.csv names it: ISO 4755's
    // undercut, f1 its g1 min, df in tolerance h13 with its limits.
    const tips = [];
    for (const [value, tip] of [['Label5', 'Tip5'], ['Label6', 'Tip6']]) {
      await page.hover('#' + value);
      tips.push(await page.$eval('#' + tip, (t) => [t.textContent, t.checkVisibility()]));
    }
    assert.deepEqual(tips, [
      [
        'ISO\u00a04755:1983; P\u00a0=\u00a01,5 (gw_zewn.dan); tolerancja h13: 9,48\u00a0…\u00a09,7\u00a0mm',
        true
      ],
      ['ISO\u00a04755:1983 (g1 min); P\u00a0=\u00a01,5 (gw_zewn.dan)', true],
    ]);
  });

  it('copies the shown case for a drawing note', async () => {
    const {page, context} = await pickThread('12', '1.5');
    await allowClipboard(session, context);
    await page.click('#RadioButton4');
    await clickOption(page, 'ListBox1', '1.5');
    await page.click('#CopyResults');
    await page.waitForFunction(() => document.getElementById('Message').textContent !== '');
    const copied = await page.evaluate(() => navigator.clipboard.readText());
    // The desktop's line, as the README gives it.
    assert.equal(
        copied,
        'M12×1,5 gwint zewnętrzny, podcięcie: df = 9,7 mm h13; f1 = 2,5 mm; f2 = 4,5 mm; ' +
            'R = 0,8 mm (ISO 4755:1983)');
  });
});

describe('values not settled', () => {
  // M12 × 1,75, a nut's short undercut: the sources dispute f2 = 6,1 against
  // an earlier transcription's 6,4. The value is marked, its source says
  // why, and the line for a drawing note says it after the value.
  it('marks a disputed value, explains the mark and says it in the copy line', async () => {
    const {page} = await pickThread('12', '1,75');
    await page.click('#RadioButton2');
    await page.click('#RadioButton4');
    await page.click('#RadioButton9');
    await clickOption(page, 'ListBox1', '1,75');
    const shown = await shownTexts(page);
    assert.deepEqual(shown.values, ['12,5 mm', '3,5 mm', '6,1 mm*', '1 mm']);
    assert.match(shown.tips[2], /; \*\u00a0wartość sporna: 6,1\u00a0mm; /);
    assert.doesNotMatch(shown.tips[1], /\*/);
    const line = await page.$eval('#Summary', (s) => s.textContent);
    assert.match(line, /; f1 = 3,5 mm; f2 = 6,1 mm \(wartość sporna\); R = 1 mm /);
  });
});

describe('nothing known', () => {
  // ISO 4755 gives no undercut for P = 0,2: a line of dashes is nothing to
  // put on a drawing.
  it('offers no copy where no value is known', async () => {
    const {page} = await pickThread('1', '0.2');
    await page.click('#RadioButton4');
    await clickOption(page, 'ListBox1', '0.2');
    assert.deepEqual(await valuesOf(page), ['-', '-', '-', '-']);
    assert.equal(await page.$eval('#CopyResults', (b) => b.disabled), true);
    await page.click('#RadioButton2');
    await clickOption(page, 'ListBox1', '0.2');
    assert.equal(await page.$eval('#CopyResults', (b) => b.disabled), false);
  });
});

describe('decimal separator', () => {
  // The browser's language, and the first pitch of M12 and its run-out as
  // then shown.
  const languages = [
    ['en-US', '1.75', ['4.3 mm', '5.3 mm']],
    ['de-DE', '1,75', ['4,3 mm', '5,3 mm']],
    // Persian's separator, U+066B, is two bytes of UTF-8.
    ['fa-IR', '1\u066b75', ['4\u066b3 mm', '5\u066b3 mm']],
  ];
  for (const [language, first, values] of languages) {
    // A browser of its own, started in that language (Chromium's --lang,
    // Firefox's intl.accept_languages), as a user's would be.
    it(`follows the browser language ${language}`, async () => {
      const own = await openBrowser({language});
      try {
        const {page} = await openPage(own, '/?M=12&P=1.75');
        const pitches =
            await page.$$eval('#ListBox1 option', (list) => list.map((o) => o.textContent));
        assert.deepEqual(pitches, [first, '1.5', '1.25', '1']);
        assert.deepEqual(await valuesOf(page), values);
        // The address keeps a point, whatever the separator shown.
        await page.select('#ComboBox1', '1,6'.replace(',', first[1]));
        await clickOption(page, 'ListBox1', '0,35'.replace(',', first[1]));
        assert.match((await shownTexts(page)).address, /^\?M=1\.6&P=0\.35&/);
      } finally {
        await own.close();
      }
    });
  }

  it('writes the separator the browser\'s own number format writes, for tags of every kind',
     async () => {
       // A language alone and with its region, a region whose separator is
       // not its language's (de-CH, es-MX, en-ZA), a script that changes it
       // (ff-Adlm, pa-Arab), a continent (es-419), and a tag naming its
       // digits (-u-nu-), which the build's list does not cover.
       const tags = [
         'pl',         'pl-PL',           'en-US',           'en-GB',      'de-DE', 'de-CH',
         'de-AT',      'fr-FR',           'fr-CH',           'es-ES',      'es-MX', 'es-419',
         'pt-BR',      'it-CH',           'ru-RU',           'uk-UA',      'cs-CZ', 'sv-SE',
         'nb-NO',      'en-ZA',           'en-IN',           'hi-IN',      'ja-JP', 'zh-Hant-TW',
         'sr-Latn-RS', 'ff-Adlm',         'pa-Arab',         'pa-Arab-PK', 'ar-EG', 'ar-MA',
         'fa-IR',      'de-DE-u-nu-arab', 'ar-EG-u-nu-latn',
       ];
       const {page} = await openPage(session);
       const differing = await page.evaluate(async (tags) => {
         const {listedSeparator, separatorOf} = await import('./numbers.js');
         const {SEPARATORS} = await import('./separators.js');
         return tags.map((tag) => [tag, listedSeparator(tag, SEPARATORS), separatorOf(tag)])
             .filter(([, listed, own]) => listed !== own);
       }, tags);
       assert.deepEqual(differing, []);
     });

  it('writes the lists and the values again when the browser\'s language changes', async () => {
    const {page} = await openPage(session, '/?M=1.6&P=0.35');
    assert.deepEqual(await valuesOf(page), ['0,9 mm', '1,05 mm']);
    await page.evaluate(() => {
      Object.defineProperty(navigator, 'language', {get: () => 'en-US'});
      window.dispatchEvent(new Event('languagechange'));
    });
    const shown = await page.evaluate(
        () => ({
          size: document.getElementById('ComboBox1').value,
          pitches: [...document.querySelectorAll('#ListBox1 option')].map((o) => o.textContent),
          pitch: document.getElementById('ListBox1').value,
        }));
    assert.deepEqual(shown, {size: '1.6', pitches: ['0.35', '0.2'], pitch: '0.35'});
    assert.deepEqual(await valuesOf(page), ['0.9 mm', '1.05 mm']);
  });
});

describe('address', () => {
  it('follows every pick and opens the same case again', async () => {
    const {page} = await pickThread('12', '1.5');
    await page.click('#RadioButton2');
    await page.click('#RadioButton4');
    await page.click('#RadioButton9');
    const address = '?M=12&P=1.5&gwint=wewnetrzny&rodzaj=podciecie&xy=normalne&aef=krotkie';
    assert.equal((await shownTexts(page)).address, address);
    const again = await openPage(session, '/' + address);
    const shown = await shownTexts(again.page);
    assert.deepEqual(shown.values, ['12,5 mm', '3 mm', '5,6 mm', '0,8 mm']);
    assert.equal(shown.drawing, 'wewn2.svg');
    assert.equal(shown.message, '');
  });

  it('keeps a size with a comma as a point', async () => {
    const {page} = await pickThread('1,6', '0,35');
    assert.equal(
        (await shownTexts(page)).address,
        '?M=1.6&P=0.35&gwint=zewnetrzny&rodzaj=wyjscie&xy=normalne&aef=normalne');
  });

  it('opens a shared link with what mail and messengers add to it', async () => {
    const {page} =
        await openPage(session, '/?M=12&P=1.5&gwint=wewnetrzny&fbclid=IwAR0abc&utm_source=mail');
    const shown = await shownTexts(page);
    assert.equal(shown.message, '');
    assert.deepEqual(shown.values, ['6 mm', '7,3 mm']);
    // Written back as the page writes it, without the others' parameters.
    assert.equal(
        shown.address, '?M=12&P=1.5&gwint=wewnetrzny&rodzaj=wyjscie&xy=normalne&aef=normalne');
  });

  it('drops what others add even from an address without a case', async () => {
    const {page} = await openPage(session, '/?fbclid=IwAR0abc&utm_source=mail');
    const shown = await shownTexts(page);
    assert.equal(shown.message, '');
    assert.equal(shown.address, '');
  });

  it('reads its own parameters in any letter case and writes them as its own', async () => {
    const {page} =
        await openPage(session, '/?m=12&p=1.5&Gwint=Wewnetrzny&RODZAJ=podciecie&aef=KROTKIE');
    const shown = await shownTexts(page);
    assert.equal(shown.message, '');
    assert.deepEqual(shown.values, ['12,5 mm', '3 mm', '5,6 mm', '0,8 mm']);
    assert.equal(
        shown.address, '?M=12&P=1.5&gwint=wewnetrzny&rodzaj=podciecie&xy=normalne&aef=krotkie');
  });

  // An installed page has no address bar: the button shares the link, by
  // the share sheet where the browser has one, else through the clipboard.
  it('shares the link to the case, in the form it writes', async () => {
    const wanted = '/?M=12&P=1.5&gwint=wewnetrzny&rodzaj=wyjscie&xy=normalne&aef=normalne';
    const {page} = await openPage(session, '/?m=12&P=1,5&gwint=wewnetrzny&fbclid=x', {
      setUp: (page) => page.evaluateOnNewDocument(() => {
        Object.defineProperty(navigator, 'share', {
          value: (data) => {
            window.shared = data;
            return Promise.resolve();
          },
        });
      }),
    });
    await page.click('#ShareLink');
    await page.waitForFunction(() => window.shared !== undefined);
    assert.deepEqual(await page.evaluate(() => window.shared), {url: session.origin + wanted});

    const copying = await openPage(session, wanted);
    await allowClipboard(session, copying.context);
    await copying.page.click('#ShareLink');
    await copying.page.waitForFunction(() => document.getElementById('Message').textContent !== '');
    assert.equal(
        await copying.page.evaluate(() => navigator.clipboard.readText()), session.origin + wanted);
    assert.equal(
        (await shownTexts(copying.page)).message,
        'Skopiowano link do przypadku: ' + session.origin + wanted);
  });

  it('reads a decimal comma, and writes a point', async () => {
    const {page} = await openPage(session, '/?M=1,6&P=0,35');
    const shown = await shownTexts(page);
    assert.equal(shown.message, '');
    assert.deepEqual(
        await page.evaluate(
            () =>
                [document.getElementById('ComboBox1').value,
                 document.getElementById('ListBox1').value]),
        ['1,6', '0,35']);
    assert.match(shown.address, /^\?M=1\.6&P=0\.35&/);
    const fine = await shownTexts((await openPage(session, '/?M=12&P=1,5')).page);
    assert.deepEqual(fine.values, ['3,8 mm', '4,5 mm']);
    assert.match(fine.address, /^\?M=12&P=1\.5&/);
  });

  const unknown = [
    ['?M=13&P=1.5', /M13/],
    ['?M=12&P=1.3', /skoku 1.3/],
    ['?M=12abc', /M12abc/],
    ['?M=12&P=1.5&gwint=lewy', /gwint=lewy/],
    ['?M=12&P=1.5.0&utm_source=mail', /skoku 1.5.0/],
    ['?M=12&P=1.5&xy=dlugie', /długiego/],
    ['?P=1.5', /bez rozmiaru/],
    // A NUL ends a text handed to the core: M12 and 1.5 must not be read there.
    ['?M=12%00', /M12\u2400\./],
    ['?M=12&P=1.5%00', /skoku 1.5\u2400\./],
    // A parameter without its value says which; one given twice, in any
    // letter case, is no case to pick between.
    ['?M=12&P=', /^Adres strony podaje P= bez wartości\./],
    ['?M=&P=1.5', /^Adres strony podaje M= bez wartości\./],
    ['?M=12&P=1.5&M=16', /^Adres strony podaje M więcej niż raz\./],
    ['?M=12&m=12&P=1.5', /^Adres strony podaje M więcej niż raz\./],
    ['?M=12&P=1.5&gwint=wewnetrzny&GWINT=zewnetrzny', /^Adres strony podaje gwint więcej/],
  ];
  for (const [address, says] of unknown) {
    it(`shows the start state for ${address}`, async () => {
      const {page} = await openPage(session, '/' + address);
      const shown = await shownTexts(page);
      assert.match(shown.message, says);
      assert.match(shown.message, /stan początkowy/);
      assert.deepEqual(shown.values, ['', '']);
      assert.equal(await page.$eval('#ComboBox1', (c) => c.selectedIndex), 0);
      assert.equal(shown.drawing, 'zewn1.svg');
    });
  }

  // Names every object has are no words of the address: passed over as
  // any other parameter the page does not know.
  for (const [address, alike] of [
           ['?toString=1', '/'], ['?__proto__=x', '/'], ['?constructor=1&M=12', '/?M=12']]) {
    it(`passes over ${address} as it does a word of its own`, async () => {
      const shown = await shownTexts((await openPage(session, '/' + address)).page);
      const without = await shownTexts((await openPage(session, alike)).page);
      assert.deepEqual({...shown, address: ''}, {...without, address: ''});
    });
  }
});

describe('tables that cannot be read', () => {
  // The page with one table answered by `respond` instead of the site.
  const withTable = (name, respond) => ({
    setUp: async (page) => {
      // Firefox's requests from the page are intercepted as they are.
      if (!FIREFOX) await page.setBypassServiceWorker(true);
      await page.setRequestInterception(true);
      page.on('request', (request) => {
        if (request.url().endsWith('/' + name))
          respond(request);
        else
          request.continue();
      });
    },
  });
  const errorBox = (page) => page.evaluate(() => {
    const box = document.getElementById('ErrorBox');
    return {open: box.open, text: document.getElementById('ErrorText').textContent};
  });

  it('a missing size table: the message, and the window as it was designed', async () => {
    const {page} =
        await openPage(session, '/', withTable('metryczne.dan', (r) => r.respond({status: 404})));
    assert.deepEqual(await errorBox(page), {open: true, text: 'File not found.'});
    const shown = await shownTexts(page);
    assert.deepEqual(shown.names, ['Label1', 'Label2', 'Label3', 'Label4']);
    assert.equal(shown.drawing, null);
    await page.click('#ErrorOk');
    assert.equal((await errorBox(page)).open, false);
  });

  it('a missing bolt table: the message when a pitch is picked, and the page stays usable',
     async () => {
       const {page} =
           await openPage(session, '/', withTable('gw_zewn.dan', (r) => r.respond({status: 404})));
       await page.select('#ComboBox1', '12');
       await clickOption(page, 'ListBox1', '1.5');
       assert.deepEqual(await errorBox(page), {open: true, text: 'File not found.'});
       await page.keyboard.press('Enter');
       assert.equal((await errorBox(page)).open, false);
       await page.click('#RadioButton2');
       await clickOption(page, 'ListBox1', '1.5');
       assert.deepEqual(await valuesOf(page), ['6 mm', '7,3 mm']);
     });

  // The tables are the site's own: a host's answer that is not the very
  // table the page was built with is refused, never read.
  const notBuilt = (name) => `Tabela ${name} na serwerze nie jest tą, z którą zbudowano stronę.`;

  it('a truncated table: refused by name, and the page stays usable', async () => {
    const bytes = readFileSync(join(SITE, 'gw_wewn.dan')).subarray(0, 50);
    const {page} = await openPage(
        session, '/?M=12&P=1.5&gwint=wewnetrzny',
        withTable('gw_wewn.dan', (r) => r.respond({status: 200, body: bytes})));
    assert.deepEqual(await errorBox(page), {open: true, text: notBuilt('gw_wewn.dan')});
    await page.click('#ErrorOk');
    await page.click('#RadioButton1');
    await clickOption(page, 'ListBox1', '1.5');
    assert.deepEqual(await valuesOf(page), ['3,8 mm', '4,5 mm']);
  });

  it('a host that answers a missing size table with its page: refused, no sizes', async () => {
    const index = readFileSync(join(SITE, 'index.html'));
    const {page} = await openPage(
        session, '/', withTable('metryczne.dan', (r) => r.respond({status: 200, body: index})));
    assert.deepEqual(await errorBox(page), {open: true, text: notBuilt('metryczne.dan')});
    assert.equal(await page.$eval('#ComboBox1', (c) => c.options.length), 0);
  });

  // A page over plain HTTP from another machine has no crypto.subtle, which
  // browsers offer only over HTTPS or from localhost: the page checks its
  // tables all the same, reading the built ones and refusing any other.
  const withoutSubtle = (page) => page.evaluateOnNewDocument(() => {
    delete Object.getPrototypeOf(crypto).subtle;
  });
  it('without crypto.subtle: the built tables read, a truncated one refused', async () => {
    const {page} = await openPage(session, '/?M=12&P=1.5', {setUp: withoutSubtle});
    assert.equal(await page.evaluate(() => crypto.subtle), undefined);
    assert.deepEqual(await errorBox(page), {open: false, text: ''});
    assert.deepEqual(await valuesOf(page), ['3,8 mm', '4,5 mm']);
    const bytes = readFileSync(join(SITE, 'gw_wewn.dan')).subarray(0, 50);
    const cut = withTable('gw_wewn.dan', (r) => r.respond({status: 200, body: bytes}));
    const {page: refusing} = await openPage(session, '/', {
      setUp: async (p) => {
        await withoutSubtle(p);
        await cut.setUp(p);
      },
    });
    assert.deepEqual(await errorBox(refusing), {open: true, text: notBuilt('gw_wewn.dan')});
  });

  it('a table of the same size with one byte changed: refused', async () => {
    const bytes = Buffer.from(readFileSync(join(SITE, 'gw_zewn.dan')));
    bytes[100] ^= 1;
    const {page} = await openPage(
        session, '/', withTable('gw_zewn.dan', (r) => r.respond({status: 200, body: bytes})));
    assert.deepEqual(await errorBox(page), {open: true, text: notBuilt('gw_zewn.dan')});
  });
});

describe('keyboard', () => {
  it('reaches every control by Tab and works by arrows and Ctrl+C', async () => {
    const {page, context} = await openPage(session);
    await allowClipboard(session, context);
    const focused = () => page.evaluate(() => document.activeElement.id);
    // The language switch at the title's right first, its three links.
    for (let i = 0; i < 3; ++i) {
      await page.keyboard.press('Tab');
      assert.ok(await page.evaluate(() => document.activeElement.closest('#Languages') !== null));
    }
    await page.keyboard.press('Tab');
    assert.equal(await focused(), 'Designation');
    await page.keyboard.press('Tab');
    assert.equal(await focused(), 'ComboBox1');
    // Type the start of a size to pick it, as in a desktop list.
    await page.keyboard.type('12');
    assert.equal(await page.$eval('#ComboBox1', (c) => c.value), '12');
    await page.keyboard.press('Tab');
    assert.equal(await focused(), 'ListBox1');
    await page.keyboard.press('ArrowDown');
    assert.deepEqual(await valuesOf(page), ['4,3 mm', '5,3 mm']);
    await page.keyboard.press('ArrowDown');
    assert.deepEqual(await valuesOf(page), ['3,8 mm', '4,5 mm']);
    // The values, what the case offers, then the choices, as the screen has them.
    const order = [];
    for (let i = 0; i < 10; ++i) {
      await page.keyboard.press('Tab');
      order.push(await focused());
    }
    assert.deepEqual(order, [
      'Label5', 'Label6', 'CopyResults', 'DownloadSvg', 'DownloadDxf', 'ShareLink', 'RadioButton1',
      'RadioButton3', 'RadioButton5', 'RadioButton8'
    ]);
    await page.keyboard.press('ArrowDown');
    assert.equal(await page.$eval('#RadioButton9', (b) => b.checked), true);
    assert.deepEqual(await valuesOf(page), ['3,8 mm', '3 mm']);
    await page.focus('#Label5');
    assert.equal(await page.$eval('#Tip5', (t) => t.checkVisibility()), true);
    await page.keyboard.down('Control');
    await page.keyboard.press('KeyC');
    await page.keyboard.up('Control');
    await page.waitForFunction(() => document.getElementById('Message').textContent !== '');
    assert.equal(
        await page.evaluate(() => navigator.clipboard.readText()),
        'M12×1,5 gwint zewnętrzny, wyjście normalne, a/e/f krótkie: x = 3,8 mm; a = 3 mm ' +
            '(ISO 3508:1976); x > a: wybieg gwintu nie mieści się w odległości a',
    );
  });
});

// A value's source beside it on a desktop screen: it covers no value and no
// button, stays while pointed at, and Escape puts it away (WCAG 1.4.13).
describe('keyboard on the pitch', () => {
  // After a switch of kind the values are cleared and the pitch stays
  // selected: a key on it shows its values, as a click does.
  for (const [name, key, kind, values] of [
           ['Enter', 'Enter', 'RadioButton4', ['9,7 mm', '2,5 mm', '4,5 mm', '0,8 mm']],
           ['Space', ' ', 'RadioButton2', ['6 mm', '7,3 mm']]]) {
    it(`${name} on the selected pitch after ${kind} shows its values`, async () => {
      const {page} = await pickThread('12', '1.5');
      await page.click('#' + kind);
      assert.ok((await valuesOf(page)).every((v) => v === ''));
      await page.focus('#ListBox1');
      await page.keyboard.press(key);
      assert.deepEqual(await valuesOf(page), values);
      assert.equal(await page.$eval('#ListBox1', (l) => l.value), '1.5');
    });
  }

  it('reads a case out once: Enter on the same designation says nothing again', async () => {
    const {page} = await openPage(session);
    await page.evaluate(() => {
      window.said = [];
      new MutationObserver(() => {
        window.said.push(document.getElementById('Summary').textContent);
      }).observe(document.getElementById('Summary'), {
        childList: true,
        characterData: true,
        subtree: true
      });
    });
    await page.type('#Designation', 'M12x1,5');
    await page.keyboard.press('Enter');
    await page.waitForFunction(() => window.said.length > 0);
    await page.keyboard.press('Enter');
    await page.click('#ListBox1 option[value="1.5"]');
    assert.deepEqual(await page.evaluate(() => window.said.filter(Boolean)), [
      'M12×1,5 gwint zewnętrzny, wyjście normalne, a/e/f normalne: x = 3,8 mm; a = 4,5 mm (ISO 3508:1976)',
    ]);
  });
});

describe('tooltips', () => {
  const address = '/?M=12&P=1.75&gwint=wewnetrzny&rodzaj=podciecie&aef=krotkie';
  // The tooltips shown, and the values and buttons any of them covers.
  const tooltips = (page) => page.evaluate(() => {
    const shown = [...document.querySelectorAll('.tip')].filter((t) => t.checkVisibility());
    const overlap = (a, b) =>
        a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
    const covered =
        [...document.querySelectorAll('output, button, select, input')]
            .filter((e) => e.checkVisibility())
            .filter(
                (e) => shown.some(
                    (t) => overlap(t.getBoundingClientRect(), e.getBoundingClientRect())))
            .map((e) => e.id);
    return {shown: shown.map((t) => t.id), covered};
  });

  for (const how of ['focus', 'hover']) {
    it(`on ${how}: covers nothing, and Escape closes it`, async () => {
      const {page} = await openPage(session, address);
      await page.setViewport({width: 1024, height: 768});
      if (how === 'focus')
        await page.focus('#Label7');
      else
        await page.hover('#Label7');
      assert.deepEqual(await tooltips(page), {shown: ['Tip7'], covered: []});
      if (how === 'hover') {
        // The pointer moved onto the tooltip keeps it, to be read or selected.
        const box = await (await page.$('#Tip7')).boundingBox();
        await page.mouse.move(box.x + box.width / 2, box.y + box.height / 2, {steps: 5});
        assert.deepEqual((await tooltips(page)).shown, ['Tip7']);
      }
      await page.keyboard.press('Escape');
      assert.deepEqual((await tooltips(page)).shown, []);
      if (how === 'focus')
        assert.equal(await page.evaluate(() => document.activeElement.id), 'Label7');
      // Another value shows its own again.
      await page.focus('#Label8');
      await page.hover('#Label8');
      assert.deepEqual((await tooltips(page)).shown, ['Tip8']);
    });
  }
});

describe('screen readers', () => {
  const noTree = onlyChromium('its accessibility tree is read through CDP');
  it('name every control, and each value by its name and its source', {skip: noTree}, async () => {
    const {page} = await openPage(session, '/?M=12&P=1.5');
    const nodes = [];
    const walk = (node) => {
      nodes.push(node);
      (node.children || []).forEach(walk);
    };
    walk(await page.accessibility.snapshot());
    // A name as the user hears it: browsers differ in trimming its spaces.
    const heard = (node) => node.name.trim();
    const named = (role) => nodes.filter((n) => n.role === role).map(heard);
    assert.deepEqual(named('combobox'), ['Rozmiar M']);
    assert.deepEqual(named('listbox'), ['Skok P']);
    assert.deepEqual(named('radio'), [
      'zewnętrzny', 'wewnętrzny', 'wyjscie', 'podcięcie', 'normalne', 'krótkie', 'długie',
      'normalne', 'krótkie', 'długie'
    ]);
    assert.deepEqual(
        named('button'), ['Kopiuj wyniki', 'Pobierz SVG', 'Pobierz DXF', 'Link do przypadku']);
    // Each value's name carries its number, for a reader that speaks only
    // the name and the description.
    const values = nodes.filter((n) => n.role === 'status').map((n) => [heard(n), n.description]);
    assert.deepEqual(values, [
      ['x = 3,8 mm', 'ISO\u00a03508:1976; P\u00a0=\u00a01,5 (gw_zewn.dan)'],
      ['a = 4,5 mm', 'ISO\u00a03508:1976; P\u00a0=\u00a01,5 (gw_zewn.dan)'],
    ]);
    assert.deepEqual(named('image'), ['Rysunek: wyjście gwintu zewnętrznego, x i a']);
  });

  it('read a changed case once, whole', {skip: noTree}, async () => {
    const {page} = await openPage(session, '/?M=12&P=1.5');
    // Every live region of the accessibility tree, by the id of its element.
    const cdp = await page.createCDPSession();
    const live = async () => {
      const {nodes} = await cdp.send('Accessibility.getFullAXTree');
      const regions = nodes.filter(
          (n) => !n.ignored &&
              (n.properties || []).some((p) => p.name === 'live' && p.value.value !== 'off'));
      const ids = [];
      for (const region of regions) {
        const {node} = await cdp.send('DOM.describeNode', {backendNodeId: region.backendDOMNodeId});
        ids.push(node.attributes[node.attributes.indexOf('id') + 1]);
      }
      return ids;
    };
    assert.deepEqual(await live(), ['Summary']);
    assert.deepEqual([await page.$eval('#Summary', (s) => s.textContent)], [
      'M12×1,5 gwint zewnętrzny, wyjście normalne, a/e/f normalne: x = 3,8 mm; a = 4,5 mm (ISO 3508:1976)',
    ]);
    // Another pitch: the region says the new case once.
    await page.evaluate(() => {
      window.said = [];
      new MutationObserver(() => {
        const text = document.getElementById('Summary').textContent;
        if (text) window.said.push(text);
      }).observe(document.getElementById('Summary'), {
        childList: true,
        characterData: true,
        subtree: true
      });
    });
    await clickOption(page, 'ListBox1', '1.25');
    await page.waitForFunction(() => window.said.length > 0);
    assert.deepEqual(await page.evaluate(() => window.said), [
      'M12×1,25 gwint zewnętrzny, wyjście normalne, a/e/f normalne: x = 3,2 mm; a = 4 mm (ISO 3508:1976)',
    ]);
  });
});

describe('small screens', () => {
  // A phone, and a desktop window of 1280 px at 200 % zoom.
  for (const width of [360, 640]) {
    it(`fits ${width} px without scrolling sideways`, async () => {
      const {page} = await openPage(session, '/?M=12&P=1.5&gwint=wewnetrzny&rodzaj=podciecie');
      await page.setViewport({width, height: 800});
      const fit = await page.evaluate(() => {
        const outside = [...document.querySelectorAll('select, input, output, button, img, legend')]
                            .filter(
                                (e) => e.checkVisibility() &&
                                    e.getBoundingClientRect().right > window.innerWidth + 0.5)
                            .map((e) => e.id || e.tagName);
        return {scroll: document.documentElement.scrollWidth, outside};
      });
      assert.ok(fit.scroll <= width, `page is ${fit.scroll} px wide`);
      assert.deepEqual(fit.outside, []);
    });
  }
});

// A phone at the machine, upright and sideways, with a value tapped: its
// values and its drawing together in the first screen, the value's source
// whole where it covers nothing, and nothing moved since the first paint.
// The case is a nut's short undercut, M12 × 1,75, whose f2 has the longest
// source of the tables: a value the sources dispute.
describe('phones', () => {
  const address = '/?M=12&P=1.75&gwint=wewnetrzny&rodzaj=podciecie&aef=krotkie';
  // Before the page's first script runs: the layout shifts Chromium reports,
  // and where the controls stand at the first paint, for a browser that
  // reports none (Firefox).
  const watchShifts = (page) => page.evaluateOnNewDocument(() => {
    window.shifts = [];
    if (PerformanceObserver.supportedEntryTypes.includes('layout-shift'))
      new PerformanceObserver((list) => {
        window.shifts.push(...list.getEntries().map((e) => e.value));
      }).observe({type: 'layout-shift', buffered: true});
    window.placesOf =
        () => ['Designation', 'ComboBox1', 'ListBox1', 'Label5', 'Image1', 'RadioButton1'].map(
            (id) => {
              const box = document.getElementById(id).getBoundingClientRect();
              return [id, Math.round(box.top), Math.round(box.left), Math.round(box.height)];
            });
    document.addEventListener('DOMContentLoaded', () => requestAnimationFrame(() => {
                                                    window.firstPlaces = window.placesOf();
                                                  }));
  });
  for (const [width, height] of [[360, 740], [412, 915], [740, 360], [915, 412]]) {
    it(`shows a case whole at ${width} × ${height}`, async () => {
      const {page} = await openPage(session, address, {
        setUp: async (p) => {
          await p.setViewport({width, height, isMobile: true, hasTouch: true});
          await watchShifts(p);
        },
      });
      await page.waitForFunction(() => document.getElementById('Image1').complete);
      const start = await page.evaluate(() => ({
                                          shifts: window.shifts,
                                          first: window.firstPlaces,
                                          now: window.placesOf(),
                                        }));
      const layoutShift = start.shifts.reduce((sum, value) => sum + value, 0);
      assert.ok(layoutShift < 0.01, `layout shift ${layoutShift}`);
      assert.deepEqual(start.now, start.first, 'the controls where the first paint put them');
      await page.tap('#Label7');
      const seen = await page.evaluate(() => {
        const box = (id) => document.getElementById(id).getBoundingClientRect();
        const inside = (r) => r.top >= 0 && r.left >= 0 && r.bottom <= window.innerHeight &&
            r.right <= window.innerWidth;
        const values = ['Label5', 'Label6', 'Label7', 'Label8', 'Image1'];
        const source = document.getElementById('Source');
        return {
          scroll: document.documentElement.scrollWidth,
          outside: values.filter((id) => !inside(box(id))),
          smallest: Math.min(...values.slice(0, 4).map(
              (id) => parseFloat(getComputedStyle(document.getElementById(id)).fontSize))),
          drawing: box('Image1').width,
          tips: [...document.querySelectorAll('.tip')].filter((t) => t.checkVisibility()).length,
          source: source.textContent,
          sourceInside: inside(box('Source')),
          sourceWhole: source.scrollHeight <= source.clientHeight + 1 &&
              source.scrollWidth <= source.clientWidth + 1,
        };
      });
      assert.ok(seen.scroll <= width, `page is ${seen.scroll} px wide`);
      assert.deepEqual(seen.outside, [], 'values and drawing in the first screen');
      assert.ok(seen.smallest >= 20, `values in ${seen.smallest} px type`);
      // Upright the drawing spans the screen; sideways it stands beside the values.
      assert.ok(
          seen.drawing >= (width < height ? 0.9 : 0.4) * width, `drawing ${seen.drawing} px wide`);
      assert.equal(seen.tips, 0, 'no tooltip over the next values');
      assert.match(
          seen.source,
          /^DIN\u00a076-1:2016-08, forma D; P\u00a0=\u00a01,75 .*wartość sporna: .*6,4\u00a0mm$/);
      assert.ok(seen.sourceInside, 'the source line whole in the first screen');
      assert.ok(seen.sourceWhole, 'the source line not cut');
      // Another case shows the source of the same value for it.
      await clickOption(page, 'ListBox1', '1.5');
      assert.match(await page.$eval('#Source', (s) => s.textContent), /P\u00a0=\u00a01,5/);
      // Escape puts the source away.
      await page.keyboard.press('Escape');
      assert.equal(await page.$eval('#Source', (s) => s.checkVisibility()), false);
    });

    it(`moves Tab down the screen at ${width} × ${height}`, async () => {
      const {page} = await openPage(session, address, {
        setUp: (p) => p.setViewport({width, height, isMobile: true, hasTouch: true}),
      });
      const visited = [];
      for (let i = 0; i < 16; ++i) {
        await page.keyboard.press('Tab');
        const at = await page.evaluate(() => {
          const element = document.activeElement;
          const box = element.getBoundingClientRect();
          return {
            id: element.id || element.tagName,
            top: box.top + window.scrollY,
            bottom: box.bottom + window.scrollY,
            left: box.left,
          };
        });
        if (at.id === 'BODY' || (visited.length > 0 && at.id === visited[0].id)) break;
        visited.push(at);
      }
      assert.deepEqual(visited.map((v) => v.id), [
        // The language switch, at the title's right.
        'A',
        'A',
        'A',
        'Designation',
        'ComboBox1',
        'ListBox1',
        'Label5',
        'Label6',
        'Label7',
        'Label8',
        'CopyResults',
        'DownloadSvg',
        'DownloadDxf',
        'ShareLink',
        'RadioButton2',
        'RadioButton4',
        'RadioButton5',
        'RadioButton9',
        'SUMMARY',
      ].slice(0, visited.length));
      // Each next control further down the screen, or on the same line further right.
      for (let i = 1; i < visited.length; ++i) {
        const [before, next] = [visited[i - 1], visited[i]];
        const sameLine = next.top < before.bottom - 1 && before.top < next.bottom - 1;
        assert.ok(
            sameLine ? next.left > before.left : next.top >= before.bottom - 1,
            `${next.id} after ${before.id} on the screen`);
      }
    });
  }

  it('wraps a very long message', async () => {
    const {page} = await openPage(
        session,
        '/?M=' +
            '9'.repeat(400) + '&P=1.5',
        {
          setUp: (p) => p.setViewport({width: 360, height: 740, isMobile: true, hasTouch: true}),
        });
    const shown = await page.evaluate(() => ({
                                        scroll: document.documentElement.scrollWidth,
                                        message: document.getElementById('Message').textContent,
                                      }));
    assert.match(shown.message, /M9{400}\./);
    assert.ok(shown.scroll <= 360, `page is ${shown.scroll} px wide`);
  });
});

describe('installing', () => {
  it('offers to install the page',
     {skip: onlyChromium('it has no report of what keeps a page from being installed')},
     async () => {
       const {page} = await openPage(session, '/', {lasting: true});
       await page.evaluate(() => navigator.serviceWorker.ready);
       const cdp = await page.createCDPSession();
       const {installabilityErrors} = await cdp.send('Page.getInstallabilityErrors');
       assert.deepEqual(installabilityErrors, []);
     });

  it('names its icons, each served at its size', async () => {
    const {page, problems} = await openPage(session);
    const manifest = await page.evaluate(async () => {
      const link = document.querySelector('link[rel="manifest"]');
      return (await fetch(link.href)).json();
    });
    assert.equal(manifest.display, 'standalone');
    assert.equal(manifest.short_name, 'Velkaro');
    assert.equal(manifest.start_url, './');
    const icons = await page.evaluate(
        (list) => Promise.all(list.map(
            (icon) => new Promise((done) => {
              const image = new Image();
              image.onload = () => done([icon.src, `${image.naturalWidth}x${image.naturalHeight}`]);
              image.onerror = () => done([icon.src, 'missing']);
              image.src = icon.src;
            }))),
        [...manifest.icons.filter((i) => i.type === 'image/png'), {src: 'apple-touch-icon.png'}]);
    assert.deepEqual(icons, [
      ['velkaro-192.png', '192x192'],
      ['velkaro-512.png', '512x512'],
      ['velkaro-maskable-512.png', '512x512'],
      ['apple-touch-icon.png', '180x180'],
    ]);
    assert.ok(manifest.icons.some((i) => i.purpose === 'maskable'), 'a maskable icon');
    assert.deepEqual(problems, []);
  });

  it('names itself for good, and shows the install sheet its screenshots', async () => {
    const {page} = await openPage(session);
    const manifest = await page.evaluate(async () => {
      const link = document.querySelector('link[rel="manifest"]');
      return (await fetch(link.href)).json();
    });
    // The start address as the id: the page installed before keeps its identity.
    assert.equal(manifest.id, './');
    const served = await page.evaluate(
        (list) => Promise.all(list.map((shot) => new Promise((done) => {
                                         const image = new Image();
                                         image.onload = () =>
                                             done(`${image.naturalWidth}x${image.naturalHeight}`);
                                         image.onerror = () => done('missing');
                                         image.src = shot.src;
                                       }))),
        manifest.screenshots);
    assert.deepEqual(served, manifest.screenshots.map((shot) => shot.sizes));
    assert.deepEqual(
        manifest.screenshots.map((shot) => shot.form_factor).sort(), ['narrow', 'wide']);
  });
});

describe('about', () => {
  it('says the version, the licence, the standards by edition, and where to write', async () => {
    const {page} = await openPage(session);
    const about = () => page.$eval('#About', (a) => ({
                                               open: a.open,
                                               text: a.innerText,
                                               mail: a.querySelector('a').href,
                                             }));
    assert.equal((await about()).open, false);
    await page.click('#About summary');
    const shown = await about();
    assert.equal(shown.open, true);
    assert.match(shown.text, /^O programie\n+Velkaro \d+\.\d+\.\d+\. Licencja MIT\./);
    // Every standard of the tables' sources, each with its edition.
    const sources = readFileSync(join(SITE, 'zrodla.txt'), 'utf8');
    const documents =
        new Set([...sources.matchAll(/^standard \S+ (.+?)(?: \||$)/gm)].map((m) => m[1]));
    assert.ok(documents.size >= 5, `${documents.size} standards`);
    for (const document of documents) {
      assert.match(document, /[:-]\d{4}(-\d\d)?$/, `${document} has its edition`);
      // On one line, its name with its edition.
      assert.ok(shown.text.includes(document.replaceAll(' ', '\u00a0')), `names ${document}`);
    }
    assert.match(shown.mail, /^mailto:.+@.+/);
  });
});

describe('offline', () => {
  it('works without the network after the first visit', async () => {
    const {page} = await openPage(session);
    await page.evaluate(() => navigator.serviceWorker.ready);
    await page.reload();
    await page.waitForFunction(() => navigator.serviceWorker.controller !== null);
    await page.setOfflineMode(true);
    await page.goto(session.origin + '/?M=12&P=1.5&gwint=zewnetrzny&rodzaj=podciecie');
    await page.waitForSelector('body[data-state="ready"]');
    assert.deepEqual(await valuesOf(page), ['9,7 mm', '2,5 mm', '4,5 mm', '0,8 mm']);
    // The undercut's drawing was not shown on the first visit, yet is kept.
    await page.waitForFunction(() => document.getElementById('Image1').complete);
    assert.ok(
        await page.$eval('#Image1', (image) => image.naturalWidth > 0), 'the drawing offline');
  });
});

// The pictures of the README: a nut's undercut, M12 × 1,5, with the source
// of Df on hover, and on a phone with f1 tapped.
describe('screenshot', {skip: !process.env.VELKARO_SCREENSHOT}, () => {
  const address = '/?M=12&P=1.5&gwint=wewnetrzny&rodzaj=podciecie&xy=normalne&aef=normalne';
  it('is saved', async () => {
    const {page} = await openPage(session, address);
    await page.setViewport({width: 820, height: 620});
    await page.hover('#Label5');
    await page.screenshot({path: process.env.VELKARO_SCREENSHOT});
  });

  it('is saved at 360 × 740', async () => {
    const {page} = await openPage(session, address, {
      setUp: (p) => p.setViewport({width: 360, height: 740, isMobile: true, hasTouch: true}),
    });
    await page.tap('#Label6');
    await page.screenshot({path: process.env.VELKARO_SCREENSHOT.replace(/\.png$/, '-phone.png')});
  });

  // A phone upright and sideways, with f2 of a nut's short undercut, M12 ×
  // 1,75, tapped: its source is the longest of the tables.
  for (const [width, height] of [[360, 740], [412, 915], [740, 360], [915, 412]]) {
    it(`is saved with the longest source at ${width} × ${height}`, async () => {
      const disputed = '/?M=12&P=1.75&gwint=wewnetrzny&rodzaj=podciecie&aef=krotkie';
      const {page} = await openPage(session, disputed, {
        setUp: (p) => p.setViewport({width, height, isMobile: true, hasTouch: true}),
      });
      await page.waitForFunction(() => document.getElementById('Image1').complete);
      await page.tap('#Label7');
      await page.screenshot(
          {path: process.env.VELKARO_SCREENSHOT.replace(/\.png$/, `-${width}x${height}.png`)});
    });
  }
});
