// The field "Oznaczenie" driven in headless Chromium, with the table of
// designations the core's and the table tool's tests read too.
import assert from 'node:assert/strict';
import {readFileSync} from 'node:fs';
import {after, before, describe, it} from 'node:test';

import {openBrowser, openPage, shownTexts} from './browser.mjs';

// Each case: the text, and either the size and pitch list texts it selects,
// what the page says of the rest the designation carries and the kind of
// thread its class names, or the message that refuses it.
const CASES = readFileSync(new URL('../../tests/designations.tsv', import.meta.url), 'utf8')
                  .split('\n')
                  .filter((line) => line !== '' && !line.startsWith('#'))
                  .map((line) => line.split('\t'));

let session;
before(async () => {
  session = await openBrowser();
});
after(async () => {
  await session?.close();
});

const selection = (page) => page.evaluate(() => ({
                                            size: document.getElementById('ComboBox1').value,
                                            pitch: document.getElementById('ListBox1').value,
                                          }));
// The kind of thread picked, as the table of cases names it.
const pickedKind = (page) => page.evaluate(
    () => (document.getElementById('RadioButton2').checked ? 'internal' : 'external'));

// Puts `text` into the field as a paste would, and applies it by `how`.
async function enter(page, text, how = 'Enter') {
  await page.$eval('#Designation', (field, value) => {
    field.focus();
    field.value = value;
  }, text);
  await page.keyboard.press(how);
}

describe('designation', () => {
  it('selects what the table of cases says, or says why and changes nothing', async () => {
    assert.ok(CASES.length >= 20);
    const {page, problems} = await openPage(session, '/?M=10&P=1.25');
    let before = await selection(page);
    for (const [text, ...expected] of CASES) {
      const kind = await pickedKind(page);
      await enter(page, text);
      const shown = await shownTexts(page);
      if (expected.length >= 2) {
        assert.deepEqual(await selection(page), {size: expected[0], pitch: expected[1]}, text);
        assert.equal(shown.message, expected[2] ?? '', text);
        assert.equal(await pickedKind(page), expected[3] || kind, text);
        assert.ok(shown.values.every((value) => value.endsWith(' mm')), text);
        before = await selection(page);
      } else {
        assert.equal(shown.message, expected[0], text);
        assert.deepEqual(await selection(page), before, text);
      }
    }
    assert.deepEqual(problems, []);
  });

  // A text is handed to the core as a C string, which a NUL would end: the
  // size and pitch before it must not be taken for the whole text.
  it('refuses a text with a NUL in it, showing where it stands', async () => {
    const {page, problems} = await openPage(session, '/?M=10&P=1.25');
    const before = await selection(page);
    for (const [text, part] of [['M12\0x1,5', '\0x1,5'], ['M12\0', '\0'], ['\0M12', null]]) {
      await enter(page, text);
      const shown = text.replaceAll('\0', '\u2400');
      const named = part === null ? ';' : `: nie rozpoznano „${part.replaceAll('\0', '\u2400')}”;`;
      assert.equal(
          (await shownTexts(page)).message,
          `„${shown}” nie jest oznaczeniem gwintu${named} wpisz np. M12x1,5 lub M12.`, shown);
      assert.deepEqual(await selection(page), before, shown);
    }
    assert.deepEqual(problems, []);
  });

  it('typed and left by Tab lands on the same case as the lists', async () => {
    const {page} = await openPage(session);
    await page.click('#Designation');
    await page.keyboard.type('m12 × 1,5');
    await page.keyboard.press('Tab');
    const shown = await shownTexts(page);
    assert.deepEqual(shown.values, ['3,8 mm', '4,5 mm']);
    assert.equal(
        shown.address, '?M=12&P=1.5&gwint=zewnetrzny&rodzaj=wyjscie&xy=normalne&aef=normalne');
    // Leaving the field again applies nothing twice: a pick from the lists stays.
    await page.select('#ComboBox1', '10');
    await page.focus('#Designation');
    await page.keyboard.press('Tab');
    assert.equal((await selection(page)).size, '10');
  });

  // On a phone the keyboard covers the values: a designation taken gives
  // the field up; a refused one keeps it, to be mended.
  it('gives the keyboard up after Enter once the case is shown', async () => {
    const {page} = await openPage(session);
    const focused = () => page.evaluate(() => document.activeElement.id);
    await enter(page, 'M12x1,5-6g');
    assert.equal((await shownTexts(page)).values.length, 2);
    assert.notEqual(await focused(), 'Designation');
    await enter(page, 'M12x1,5-6q');
    assert.equal(await focused(), 'Designation');
  });

  it('follows the lists with the designation of what is shown', async () => {
    const {page} = await openPage(session);
    const field = () => page.$eval('#Designation', (input) => input.value);
    await enter(page, 'M16x1,5');
    await page.select('#ComboBox1', '17');
    assert.equal(await field(), 'M17');
    await page.select('#ListBox1', '1');
    assert.equal(await field(), 'M17x1');
    assert.deepEqual((await shownTexts(page)).values, ['2,5 mm', '3 mm']);
    // What the field shows reads back as what is shown.
    await page.select('#ListBox1', '1,5');
    assert.equal(await field(), 'M17x1,5');
    const shown = await shownTexts(page);
    await page.focus('#Designation');
    await page.keyboard.press('Enter');
    assert.deepEqual(await shownTexts(page), shown);
    // An address's case is written there too.
    const linked = (await openPage(session, '/?M=10&P=1.25')).page;
    assert.equal(await linked.$eval('#Designation', (input) => input.value), 'M10x1.25');
  });

  // A nut's tolerance class means a nut's thread, as a designer expects.
  it('switches to the kind of thread its tolerance class names', async () => {
    const choices = 'rodzaj=podciecie&xy=normalne&aef=krotkie';
    const {page, problems} = await openPage(session, '/?M=10&P=1.25&gwint=zewnetrzny&' + choices);
    await enter(page, 'M12-6H');
    const typed = await shownTexts(page);
    const nut = await shownTexts(
        (await openPage(session, '/?M=12&P=1.75&gwint=wewnetrzny&' + choices)).page);
    assert.equal(typed.message, 'klasa tolerancji 6H: nie wpływa na wybieg');
    assert.deepEqual({...typed, message: ''}, nut);
    await enter(page, 'M12-6g');
    assert.equal(await pickedKind(page), 'external');
    assert.equal((await shownTexts(page)).values.length, 4);
    assert.deepEqual(problems, []);
  });

  it('keeps the other choices, as a click on the lists does', async () => {
    const choices = 'gwint=wewnetrzny&rodzaj=podciecie&xy=normalne&aef=dlugie';
    const {page} = await openPage(session, '/?' + choices);
    await enter(page, 'M12x1,5');
    const typed = await shownTexts(page);
    const linked = await shownTexts((await openPage(session, '/?M=12&P=1.5&' + choices)).page);
    assert.equal(typed.values.length, 4);
    assert.deepEqual(typed, linked);
  });
});
