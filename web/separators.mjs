// Writes separators.js, the decimal separator of every language and region
// the locale data of this Node.js knows (CLDR, through its ICU), for the
// page to write its numbers with: a browser's first Intl.NumberFormat costs
// the page's start about 20 ms. Listed are the languages whose separator is
// not a point, and each script and region whose separator differs from its
// language's.
//   node separators.mjs OUT
import {closeSync, fsyncSync, openSync, renameSync, writeFileSync} from 'node:fs';

import {separatorOf} from './page/numbers.js';

const letters = [...'abcdefghijklmnopqrstuvwxyz'];
const pairs = letters.flatMap((a) => letters.map((b) => a + b));
const triples = pairs.flatMap((pair) => letters.map((c) => pair + c));

// Every language code of two or three letters the locale data has, by the
// lookup that falls back no further than the code itself.
const languages = [...pairs, ...triples].filter(
    (code) => Intl.NumberFormat.supportedLocalesOf([code], {localeMatcher: 'lookup'}).length > 0);
// Every region with a name, and the continents whose regions CLDR groups.
const regionName = new Intl.DisplayNames('en', {type: 'region', fallback: 'none'});
const regions = [...pairs.map((pair) => pair.toUpperCase()), '001', '150', '419'].filter(
    (code) => regionName.of(code) !== undefined);
// Every script with a name (Latn, Arab, Adlm), as the locales of a
// language written in more than one are told apart (sr-Latn, ff-Adlm).
const scriptName = new Intl.DisplayNames('en', {type: 'script', fallback: 'none'});
const scripts = triples.flatMap((triple) => letters.map((d) => triple + d))
                    .map((code) => code[0].toUpperCase() + code.slice(1))
                    .filter((code) => scriptName.of(code) !== undefined);

const table = {};
for (const language of languages) {
  const own = separatorOf(language);
  if (own !== '.') table[language] = own;
  for (const subtag of [...scripts, ...regions]) {
    const separator = separatorOf(`${language}-${subtag}`);
    if (separator !== own) table[`${language}-${subtag.toLowerCase()}`] = separator;
  }
}

const out = process.argv[2];
const file = openSync(out + '.new', 'w');
try {
  writeFileSync(
      file,
      '// Written by the build from the locale data of its Node.js ' +
          `(ICU ${process.versions.icu}, CLDR ${process.versions.cldr}).\n` +
          `export const SEPARATORS = ${JSON.stringify(table)};\n`);
  fsyncSync(file);
} finally {
  closeSync(file);
}
renameSync(out + '.new', out);
