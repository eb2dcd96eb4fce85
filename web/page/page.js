// The page over the calculating core: the same controls, handlers and texts
// as the desktop window. Every number, name and message it shows comes from
// the core, compiled to WebAssembly from the desktop program's sources.
'use strict';

(() => {
  // The three tables, and the standards behind their values.
  const TABLES = ['metryczne.dan', 'gw_zewn.dan', 'gw_wewn.dan', 'zrodla.txt'];

  // The drawing of each case, by thread kind and ending kind.
  const DRAWINGS = [
    [
      { file: 'zewn1.svg', alt: 'Rysunek: wyjście gwintu zewnętrznego, x i a' },
      { file: 'zewn2.svg', alt: 'Rysunek: podcięcie gwintu zewnętrznego, df, f1, f2 i R' },
    ],
    [
      { file: 'wewn1.svg', alt: 'Rysunek: wyjście gwintu wewnętrznego, y i e' },
      { file: 'wewn2.svg', alt: 'Rysunek: podcięcie gwintu wewnętrznego, Df, f1, f2 i R' },
    ],
  ];

  // The words of the address, in the order of the radio buttons of a group.
  const ADDRESS = {
    gwint: ['zewnetrzny', 'wewnetrzny'],
    rodzaj: ['wyjscie', 'podciecie'],
    xy: ['normalne', 'krotkie', 'dlugie'],
    aef: ['normalne', 'krotkie', 'dlugie'],
  };

  const $ = (id) => document.getElementById(id);
  const groups = {
    gwint: [$('RadioButton1'), $('RadioButton2')],
    rodzaj: [$('RadioButton3'), $('RadioButton4')],
    xy: [$('RadioButton5'), $('RadioButton6'), $('RadioButton7')],
    aef: [$('RadioButton8'), $('RadioButton9'), $('RadioButton10')],
  };
  const names = [$('Label1'), $('Label2'), $('Label3'), $('Label4')];
  const values = [$('Label5'), $('Label6'), $('Label7'), $('Label8')];
  const tips = [$('Tip5'), $('Tip6'), $('Tip7'), $('Tip8')];
  const sizeList = $('ComboBox1');
  const pitchList = $('ListBox1');
  const copyButton = $('CopyResults');

  // An error the core reports, with its message as the desktop shows it.
  class CoreError extends Error {}

  // The core's functions, each answering one JSON text.
  function Core(module) {
    const call = (name, types, args) => {
      const pointer = module.ccall(name, 'number', types, args);
      const text = module.UTF8ToString(pointer);
      module._free(pointer);
      return text;
    };
    const answer = (text) => {
      const value = JSON.parse(text);
      if (value.error !== undefined) throw new CoreError(value.error);
      return value;
    };
    const S = 'string';
    const N = 'number';
    this.sizesJson = () => call('velkaro_sizes', [], []);
    this.pitchesJson = (size) => call('velkaro_pitches', [S], [size]);
    this.namesJson = (kind, ending) => call('velkaro_names', [N, N], [kind, ending]);
    this.caseJson = (size, pitch, kind, ending, runOut, aef) =>
      call('velkaro_case', [S, S, N, N, N, N], [size, pitch, kind, ending, runOut, aef]);
    this.sizes = () => answer(this.sizesJson()).list;
    this.pitches = (size) => answer(this.pitchesJson(size)).list;
    this.names = (kind, ending) => answer(this.namesJson(kind, ending)).names;
    this.shownCase = (...args) => answer(this.caseJson(...args));
    this.setDecimalSeparator = (separator) =>
      module.ccall('velkaro_set_separator', null, [S], [separator]);
    this.textToReal = (text) => module.ccall('velkaro_text_to_real', N, [S], [text]);
  }

  let core = null;
  let shown = null; // the case the value labels show, for the copy line
  let selectedAtPress = -1;
  let separator = '.'; // the decimal separator the lists are written with

  // --- the error box -------------------------------------------------------

  // A full stop is added to a message that ends in a letter or a digit, as
  // the desktop's error box does.
  function errorBoxText(message) {
    return message && message.slice(-1) > '.' ? message + '.' : message;
  }

  function showErrorBox(message) {
    const box = $('ErrorBox');
    $('ErrorText').textContent = errorBoxText(message);
    if (!box.open) box.showModal();
    $('ErrorOk').focus();
  }

  // Every handler runs through here: an error ends the handler and is shown
  // in the error box, and the page stays usable.
  function guarded(handler) {
    try {
      handler();
    } catch (error) {
      if (!(error instanceof CoreError)) console.error(error);
      showErrorBox(error instanceof CoreError ? error.message : 'Unexpected error');
    }
  }

  // --- what the controls say ----------------------------------------------

  const picked = (group) => groups[group].findIndex((button) => button.checked);

  function choices() {
    return { kind: picked('gwint'), ending: picked('rodzaj'), runOut: picked('xy'), aef: picked('aef') };
  }

  const selectedSize = () => (sizeList.selectedIndex > 0 ? sizeList.value : null);
  const selectedPitch = () => (pitchList.selectedIndex >= 0 ? pitchList.value : null);

  function readDecimalSeparator() {
    const parts = new Intl.NumberFormat(navigator.language).formatToParts(1.5);
    const decimal = parts.find((part) => part.type === 'decimal');
    separator = decimal ? decimal.value : '.';
    core.setDecimalSeparator(separator);
  }

  function fillList(list, texts) {
    list.replaceChildren(
      ...texts.map((text) => {
        const option = document.createElement('option');
        option.value = option.textContent = text;
        return option;
      }),
    );
  }

  // --- the handlers --------------------------------------------------------

  function formCreate() {
    const sizes = core.sizes();
    fillList(sizeList, sizes);
    // No size is picked until the user picks one.
    const none = document.createElement('option');
    none.value = '';
    none.hidden = true;
    none.textContent = '';
    sizeList.prepend(none);
    sizeList.selectedIndex = 0;
    rodzaj();
    wynikiReset();
  }

  // Whatever of it fails, no value is shown under another case's names or
  // beside another case's drawing: first the names, the bolt's run-out and
  // clearing the values, then the drawing and the recomputation.
  function rodzaj() {
    const { kind, ending } = choices();
    const external = kind === 0;
    const shownNames = core.names(kind, ending);
    shownNames.forEach((name, i) => {
      names[i].textContent = name + ' = ';
    });
    $('Row3').hidden = $('Row4').hidden = shownNames.length < 3;
    // A bolt has no long run-out.
    $('RadioButton7').disabled = external;
    const backToNormal = external && !groups.xy[0].checked;
    if (backToNormal) groups.xy[0].checked = true;
    wynikiReset();

    const drawing = DRAWINGS[kind][ending];
    const image = $('Image1');
    image.src = drawing.file;
    image.alt = drawing.alt;
    image.hidden = false;
    if (backToNormal) {
      // Checked from here it counts as the user's click: the values are
      // computed with the new choices, and cleared again at once.
      wynikiWypis();
      wynikiReset();
    }
  }

  function comboBox1Change() {
    const pitches = core.pitches(sizeList.value);
    fillList(pitchList, pitches);
    pitchList.selectedIndex = -1;
    wynikiReset();
  }

  function wynikiWypis() {
    const pitch = selectedPitch();
    if (pitch === null) {
      wynikiReset();
      return;
    }
    const { kind, ending, runOut, aef } = choices();
    const answer = core.shownCase(sizeList.value, pitch, kind, ending, runOut, aef);
    answer.texts.forEach((text, i) => {
      values[i].textContent = text;
      values[i].tabIndex = 0;
      tips[i].textContent = answer.sources[i];
    });
    shown = answer;
    copyButton.disabled = false;
  }

  function wynikiReset() {
    values.forEach((value, i) => {
      value.textContent = '';
      value.removeAttribute('tabindex');
      tips[i].textContent = '';
    });
    shown = null;
    copyButton.disabled = true;
  }

  // --- copying the shown case ---------------------------------------------

  function copyResults() {
    if (!shown) return;
    const line = shown.line;
    // The clipboard is offered to pages of a secure origin only.
    const refused = () => say('Przeglądarka nie pozwoliła skopiować wyników.');
    if (!navigator.clipboard) {
      refused();
      return;
    }
    navigator.clipboard.writeText(line).then(
      () => say('Skopiowano: ' + line),
      refused,
    );
  }

  // --- the address ---------------------------------------------------------

  const say = (text) => {
    $('Message').textContent = text;
  };

  function writeAddress() {
    const params = new URLSearchParams();
    const size = selectedSize();
    const pitch = selectedPitch();
    // With a point, as the fine pitches are written, in any language.
    const pointed = (text) => text.split(separator).join('.');
    if (size !== null) params.set('M', pointed(size));
    if (size !== null && pitch !== null) params.set('P', pointed(pitch));
    for (const group of Object.keys(ADDRESS)) params.set(group, ADDRESS[group][picked(group)]);
    history.replaceState(null, '', location.pathname + '?' + params.toString());
  }

  // Why the address names no case the tables list, or null when it is one.
  // Reads the tables, so an I/O error is raised as in any handler.
  function addressFault(params) {
    for (const [key, value] of params) {
      if (key in ADDRESS ? !ADDRESS[key].includes(value) : key !== 'M' && key !== 'P')
        return `Adres strony zawiera nieznaną wartość ${key}=${value}.`;
    }
    if (params.get('gwint') !== 'wewnetrzny' && params.get('xy') === 'dlugie')
      return 'Gwint zewnętrzny nie ma wyjścia długiego (xy=dlugie).';
    const number = /^[0-9]+(\.[0-9]+)?$/;
    const size = params.get('M');
    const pitch = params.get('P');
    if (size === null) return pitch === null ? null : 'Adres strony podaje skok P bez rozmiaru M.';
    const sizeIndex = findText(core.sizes(), size, number);
    if (sizeIndex < 0) return `W tabeli rozmiarów nie ma gwintu M${size}.`;
    if (pitch === null) return null;
    const pitches = core.pitches(core.sizes()[sizeIndex]);
    if (findText(pitches, pitch, number) < 0) return `Gwint M${size} nie ma w tabelach skoku ${pitch}.`;
    return null;
  }

  // The first list text that reads as the same number as the address's text.
  function findText(texts, wanted, shape) {
    if (!shape.test(wanted)) return -1;
    const value = core.textToReal(wanted);
    return texts.findIndex((text) => core.textToReal(text) === value);
  }

  // Opens the case the address names, as if the user had picked it.
  function openAddress() {
    const params = new URLSearchParams(location.search);
    if ([...params.keys()].length === 0) return;
    const fault = addressFault(params);
    if (fault) {
      say(fault + ' Wybierz gwint z list; pokazano stan początkowy.');
      return;
    }
    const pick = (group) => {
      const index = ADDRESS[group].indexOf(params.get(group));
      if (index >= 0) groups[group][index].checked = true;
    };
    pick('gwint');
    pick('rodzaj');
    rodzaj();
    pick('xy');
    pick('aef');
    if (params.has('M')) {
      sizeList.selectedIndex = 1 + findText(core.sizes(), params.get('M'), /./);
      comboBox1Change();
    }
    if (params.has('P')) {
      pitchList.selectedIndex = findText(core.pitches(sizeList.value), params.get('P'), /./);
      wynikiWypis();
    }
  }

  // --- wiring --------------------------------------------------------------

  // Runs a handler for the user's action, then shows the case in the address.
  function onUser(handler) {
    return () => {
      say('');
      guarded(handler);
      writeAddress();
    };
  }

  function connectHandlers() {
    const onChecked = (button, handler) => {
      button.addEventListener('change', () => {
        if (button.checked) onUser(handler)();
      });
    };
    [...groups.gwint, ...groups.rodzaj].forEach((button) => onChecked(button, rodzaj));
    [...groups.xy, ...groups.aef].forEach((button) => onChecked(button, wynikiWypis));
    sizeList.addEventListener('change', onUser(comboBox1Change));
    pitchList.addEventListener('change', onUser(wynikiWypis));
    // A click on the pitch already selected changes nothing, yet must show
    // its values again after a switch of the thread or ending kind.
    pitchList.addEventListener('mousedown', () => {
      selectedAtPress = pitchList.selectedIndex;
    });
    pitchList.addEventListener('click', () => {
      if (pitchList.selectedIndex >= 0 && pitchList.selectedIndex === selectedAtPress)
        onUser(wynikiWypis)();
    });
    copyButton.addEventListener('click', () => guarded(copyResults));
    // Ctrl+C copies the shown case, unless the user has selected text to copy.
    document.addEventListener('keydown', (event) => {
      const copyKey = (event.ctrlKey || event.metaKey) && !event.altKey && event.key.toLowerCase() === 'c';
      const selection = window.getSelection();
      if (copyKey && shown && (!selection || selection.isCollapsed)) {
        event.preventDefault();
        guarded(copyResults);
      }
    });
    $('ErrorOk').addEventListener('click', () => $('ErrorBox').close());
    window.addEventListener('languagechange', () => guarded(readDecimalSeparator));
  }

  // --- start ---------------------------------------------------------------

  // The tables are put into the module's file system beside the program; one
  // that cannot be fetched is left out, and the core then reports it missing
  // with its own message when it is first read.
  async function putTables(module) {
    await Promise.all(
      TABLES.map(async (name) => {
        try {
          const response = await fetch(name);
          if (response.ok) module.FS.writeFile(name, new Uint8Array(await response.arrayBuffer()));
        } catch {
          // Not reachable: as if the file were not there.
        }
      }),
    );
  }

  async function start() {
    let module;
    try {
      module = await createVelkaro();
    } catch (error) {
      console.error(error);
      showErrorBox('Nie udało się wczytać modułu obliczeń strony');
      return;
    }
    await putTables(module);
    core = new Core(module);
    readDecimalSeparator();
    connectHandlers();
    guarded(formCreate);
    guarded(openAddress);
    // For tests and scripts: the same answers the page shows.
    window.velkaro = core;
    document.body.dataset.state = 'ready';
    if ('serviceWorker' in navigator) navigator.serviceWorker.register('sw.js').catch(() => {});
  }

  start();
})();
