// The calculating core, compiled to WebAssembly from the desktop program's
// sources: every number, name and message the page shows comes from here.

import {fetchDeadlineMs, fetchWithin, firstCompiled} from './first.js';
import {language, numberText, text} from './language.js';
import {listedHash} from './sitecheck.js';

// An error the core reports: its message, and `box`, the text the error box
// shows, by the core's rule as on the desktop.
export class CoreError extends Error {
  constructor(message, box) {
    super(message);
    this.box = box;
  }
}

// A text reaches the core as a C string, which ends at its first NUL: a
// pasted 'M12\0x1,5' would be read there as M12, an address's M=12%00 as 12.
// Each NUL is handed over as ␀ (U+2400, the symbol for it), which the core
// reads as part of no number and no designation, and which a message then
// shows where the NUL stood.
export const handedText = (text) => text.replaceAll('\0', '\u2400');

// The core's functions, each answering one JSON text; the *Json forms are
// for tests that compare the page's answers with the desktop's.
class Core {
  constructor(module) {
    const ccall = (name, type, types, args) => module.ccall(
        name, type, types, args.map((arg, i) => (types[i] === 'string' ? handedText(arg) : arg)));
    const call = (name, types, args) => {
      const pointer = ccall(name, 'number', types, args);
      const text = module.UTF8ToString(pointer);
      module._free(pointer);
      return text;
    };
    const answer = (text) => {
      const value = JSON.parse(text);
      if (value.error !== undefined) throw new CoreError(value.error, value.box);
      return value;
    };
    const S = 'string';
    const N = 'number';
    // How the page writes texts, handed to every function that writes or
    // reads a number's text or writes words: its decimal separator and its
    // language.
    let separator = '.';
    this.tables = () => answer(call('velkaro_tables', [], [])).list;
    this.sizesJson = () => call('velkaro_sizes', [S, S], [separator, language]);
    this.pitchesJson = (size) => call('velkaro_pitches', [S, S, S], [size, separator, language]);
    this.choicesJson = (kind, ending, runOut, aef) =>
        call('velkaro_choices', [N, N, N, N, S], [kind, ending, runOut, aef, language]);
    this.caseJson = (size, pitch, kind, ending, runOut, aef) => call(
        'velkaro_case', [S, S, N, N, N, N, S, S],
        [size, pitch, kind, ending, runOut, aef, separator, language]);
    // dxf: 1 the DXF, 0 the SVG.
    this.drawingJson = (size, pitch, kind, ending, runOut, aef, dxf) => call(
        'velkaro_drawing', [S, S, N, N, N, N, N, S, S],
        [size, pitch, kind, ending, runOut, aef, dxf, separator, language]);
    this.sizes = () => answer(this.sizesJson()).list;
    this.pitches = (size) => answer(this.pitchesJson(size)).list;
    this.shownCase = (...args) => answer(this.caseJson(...args));
    // What the core shows of the choices before a pitch is picked:
    // { names: ['df', 'f1', 'f2', 'R'], drawing: 'zewn2', drawingText,
    //   runOutEnabled: [1, 1, 0], aefEnabled, choices: [0, 1, 0, 0], backToNormal }
    this.choices = (...args) => answer(this.choicesJson(...args));
    // { name: 'M12x1,5-zewnetrzny-podciecie.dxf', type: 'image/vnd.dxf', bytes: Uint8Array }
    this.drawing = (...args) => {
      const drawing = answer(this.drawingJson(...args));
      // One character a byte, as the core writes them.
      drawing.bytes = Uint8Array.from(drawing.bytes, (c) => c.charCodeAt(0));
      return drawing;
    };
    // { M: '12', P: '1,75' }, the list texts of a typed designation, or
    // { fault } saying in the page's language what the lists do not hold.
    this.designation = (typed) =>
        answer(call('velkaro_designation', [S, S, S], [typed, separator, language]));
    // { M: '12', P: '1.5' }, the list texts of the thread an address names
    // by its M and P (`pitch` null for an address without P, and then no P
    // in the answer), or { fault } saying in the page's language what the
    // lists lack.
    this.addressed = (size, pitch) => answer(call(
        'velkaro_address', [S, S, N, S, S],
        [size, pitch ?? '', pitch === null ? 0 : 1, separator, language]));
    this.setDecimalSeparator = (wanted) => {
      separator = wanted;
    };
  }
}

// The messages of a table refused: not the one the site was built with, or
// not come within the page's wait, given in seconds (the number and its unit
// on one line).
const notTheBuiltTable = (name) => text('page.tableNotBuilt', {table: name});
const notArrived = (name, deadlineMs) =>
    text('page.fileLate', {file: name, seconds: numberText(deadlineMs / 1000)});

// The SHA-256 of `bytes`: the browser's own where it offers one (over HTTPS
// or from localhost), which hashes off the page's thread; elsewhere the copy
// of the one the build hashes with, asked for only then, so that a start
// over HTTPS neither fetches nor compiles it.
async function sha256Of(bytes) {
  if (globalThis.crypto?.subtle)
    return new Uint8Array(await crypto.subtle.digest('SHA-256', bytes));
  const {sha256} = await import('./sha2.js');
  return sha256(bytes);
}

// The module's memory can grow during the call that makes room for the file,
// which leaves an earlier view of it empty: the bytes go into a view taken
// after it.
function putFile(module, name, bytes) {
  const at = module.ccall('velkaro_put_file', 'number', ['string', 'number'], [name, bytes.length]);
  module.HEAPU8.set(bytes, at);
}

// The tables are put into the module's files beside the program; one
// that cannot be fetched is left out, and the core then reports it missing
// with its own message when it is first read. One whose bytes have not the
// hash the site's list records is left out too, and named in the answer,
// as is one that did not come in time: the messages for the error box.
async function putTables(module, names) {
  const [list, ...tables] = await Promise.all(['site-files.json', ...names].map(fetchWithin));
  let built = {};
  try {
    if (list instanceof Uint8Array) built = JSON.parse(new TextDecoder().decode(list)).tables ?? {};
  } catch {
    // No list to check against: no table can be trusted.
  }
  const messages = list === 'late' ? [notArrived('site-files.json', fetchDeadlineMs())] : [];
  const hashes = await Promise.all(
      tables.map((bytes) => (bytes instanceof Uint8Array ? sha256Of(bytes) : null)));
  names.forEach((name, i) => {
    const bytes = tables[i];
    if (bytes === 'late')
      messages.push(notArrived(name, fetchDeadlineMs()));
    else if (bytes === 'failed')
      return;  // not reachable: as if the file were not there
    else if (Object.hasOwn(built, name) && built[name] === listedHash(hashes[i]))
      putFile(module, name, bytes);
    else
      messages.push(notTheBuiltTable(name));
  });
  return messages;
}

// The core with the tables fetched beside the page, and the messages for
// the tables refused. createVelkaro is the module's loader, from velkaro.js;
// `compiling` the compiled module, by default the one the page began to
// compile as it was read, which the loader instantiates rather than
// compiling one of its own after it has set its runtime up.
export async function loadCore({compiling = firstCompiled} = {}) {
  let instantiated = null;
  const loading = createVelkaro({
    instantiateWasm(imports, receive) {
      instantiated = compiling.then((compiled) => WebAssembly.instantiate(compiled, imports))
                         .then((instance) => receive(instance));
      return {};
    },
  });
  await instantiated;
  const module = await loading;
  const core = new Core(module);
  const refused = await putTables(module, core.tables());
  return {core, refused};
}
