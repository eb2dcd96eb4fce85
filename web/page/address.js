// The case in the page's address, so that a designer can bookmark or send
// it: ?M=12&P=1.5&gwint=wewnetrzny&rodzaj=podciecie&xy=normalne&aef=krotkie

import {handedText} from './core.js';
import {text} from './language.js';

// The words of the address, in the order of the radio buttons of a group.
export const WORDS = {
  gwint: ['zewnetrzny', 'wewnetrzny'],
  rodzaj: ['wyjscie', 'podciecie'],
  xy: ['normalne', 'krotkie', 'dlugie'],
  aef: ['normalne', 'krotkie', 'dlugie'],
};

// The address of a case: `size` and `pitch` are list texts (or null),
// written with a point in any language, as the fine pitches are; `picks`
// gives each group's checked button by its place; `language` the page's
// language, last, or null for an address without it. The words are the same
// in every language, so that a link names its case whatever the language.
export function caseAddress({size, pitch, picks}, separator, language = null) {
  const params = new URLSearchParams();
  const pointed = (text) => text.split(separator).join('.');
  if (size !== null) params.set('M', pointed(size));
  if (size !== null && pitch !== null) params.set('P', pointed(pitch));
  for (const group of Object.keys(WORDS)) params.set(group, WORDS[group][picks[group]]);
  if (language !== null) params.set('lang', language);
  return '?' + params.toString();
}

// The page's own parameters, by their names in small letters: an address
// names them in any letter case (m=12 is M=12), and the page writes them
// back as here.
const NAMES = {
  m: 'M',
  p: 'P',
  gwint: 'gwint',
  rodzaj: 'rodzaj',
  xy: 'xy',
  aef: 'aef'
};

// The case an address names, as { picks, size, pitch } with the list texts
// of the size and pitch (or null); { fault } with the reason in the page's
// language when it names none the tables list; null for an address without
// a case (lang= alone names none). The
// rules, each said in the README: a parameter that is none of the page's
// (fbclid, utm_source ... that mail and messengers add) is passed over, and
// dropped when the page writes its address; the page's own are read in any
// letter case, names and words alike; one given without a value, or more
// than once, is refused, saying which. Reads the tables, so the core's I/O
// errors are raised as in any handler.
export function readAddress(search, core) {
  const given = new Map();
  for (const [key, value] of new URLSearchParams(search)) {
    const lower = key.toLowerCase();
    if (!Object.hasOwn(NAMES, lower)) continue;
    const name = NAMES[lower];
    if (given.has(name)) return {fault: text('page.addressRepeated', {name})};
    // Read as the core is handed them, so that a message shows a NUL too.
    given.set(name, handedText(value));
  }
  if (given.size === 0) return null;
  for (const [name, value] of given)
    if (value === '') return {fault: text('page.addressEmpty', {name})};
  const picks = {};
  for (const group of Object.keys(WORDS)) {
    const word = given.get(group);
    if (word === undefined) {
      picks[group] = 0;
      continue;
    }
    picks[group] = WORDS[group].indexOf(word.toLowerCase());
    if (picks[group] < 0)
      return {fault: text('page.addressUnknownValue', {key: group, value: word})};
  }
  // The core's rules say which variants a thread has.
  if (!core.choices(picks.gwint, picks.rodzaj, picks.xy, picks.aef).runOutEnabled[picks.xy])
    return {fault: text('page.addressLongRunOut')};
  const sizeWanted = given.get('M') ?? null;
  const pitchWanted = given.get('P') ?? null;
  if (sizeWanted === null) {
    if (pitchWanted !== null) return {fault: text('page.addressPitchWithoutSize')};
    return {picks, size: null, pitch: null};
  }
  // The core finds the list texts, as it does for a typed designation.
  const listed = core.addressed(sizeWanted, pitchWanted);
  if (listed.fault !== undefined) return {fault: listed.fault};
  return {picks, size: listed.M, pitch: listed.P ?? null};
}
