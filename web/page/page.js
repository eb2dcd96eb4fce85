// The page's controls and their handlers: the same controls, handlers and
// texts as the desktop window, over the same core.
import {caseAddress, readAddress} from './address.js';
import {loadCore} from './core.js';
import {connectDesignation} from './designation.js';
import {offerDownload} from './download.js';
import {guarded, showErrorBox} from './errorbox.js';
import {compileModule, fetchDeadlineMs} from './first.js';
import {addressed, language, linkLanguages, OWN, showLanguage, text} from './language.js';
import {listedSeparator} from './numbers.js';
import {keepOffline, newerBuild, servedAsLoaded} from './offline.js';
import {SEPARATORS} from './separators.js';

const $ = (id) => document.getElementById(id);
// Each group's radio buttons, in the order of the address's words.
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
// What the shown case offers: copied, or downloaded as a drawing.
const caseButtons = [copyButton, $('DownloadSvg'), $('DownloadDxf')];

let core = null;
let shown = null;  // the case the value labels show, for the copy line
let selectedAtPress = -1;
let separator = '.';  // the decimal separator the lists are written with
// Writes into the designation field what the lists show, once connected.
let followLists = () => {};

const say = (text) => {
  $('Message').textContent = text;
};

// --- what the controls say -------------------------------------------------

const picked = (group) => groups[group].findIndex((button) => button.checked);

function picks() {
  return Object.fromEntries(Object.keys(groups).map((group) => [group, picked(group)]));
}

const selectedSize = () => (sizeList.selectedIndex > 0 ? sizeList.value : null);
const selectedPitch = () => (pitchList.selectedIndex >= 0 ? pitchList.value : null);

function fillList(list, texts) {
  list.replaceChildren(
      ...texts.map((text) => {
        const option = document.createElement('option');
        option.value = option.textContent = text;
        return option;
      }),
  );
}

// --- the handlers ----------------------------------------------------------

function fillSizes() {
  fillList(sizeList, core.sizes());
  // No size is picked until the user picks one.
  const none = document.createElement('option');
  none.value = '';
  none.hidden = true;
  sizeList.prepend(none);
}

function formCreate() {
  fillSizes();
  sizeList.selectedIndex = 0;
  rodzaj();
  wynikiReset();
}

// The decimal separator of the browser's language.
const languageSeparator = () => listedSeparator(navigator.language, SEPARATORS);

// Writes the lists and the shown values again with the decimal separator
// of the browser's language, once the user has chosen another: the same
// size, pitch and values, in its numbers.
function showSeparator() {
  const wanted = languageSeparator();
  if (wanted === separator) return;
  separator = wanted;
  core.setDecimalSeparator(separator);
  const {selectedIndex: sizeAt} = sizeList;
  const {selectedIndex: pitchAt} = pitchList;
  fillSizes();
  sizeList.selectedIndex = sizeAt;
  if (sizeAt <= 0) return;
  fillList(pitchList, core.pitches(sizeList.value));
  pitchList.selectedIndex = pitchAt;
  if (shown) wynikiWypis();
}

// Shows what the core says of the choices: the value names, the variants
// that can be picked, and the variant a rule picked instead of the user's.
function showChoices(view) {
  view.names.forEach((name, i) => {
    names[i].textContent = name + ' = ';
  });
  $('Row3').hidden = $('Row4').hidden = view.names.length < 3;
  groups.xy.forEach((button, i) => {
    button.disabled = !view.runOutEnabled[i];
  });
  groups.aef.forEach((button, i) => {
    button.disabled = !view.aefEnabled[i];
  });
  if (view.backToNormal) groups.xy[view.choices[2]].checked = true;
}

// Whatever of it fails, no value is shown under another case's names or
// beside another case's drawing: first the names, the variants and clearing
// the values, then the drawing and the recomputation.
function rodzaj() {
  const {gwint, rodzaj, xy, aef} = picks();
  const view = core.choices(gwint, rodzaj, xy, aef);
  showChoices(view);
  wynikiReset();

  const image = $('Image1');
  image.src = view.drawing + '.svg';
  image.alt = view.drawingText;
  image.hidden = false;
  if (view.backToNormal) {
    // Checked from here it counts as the user's click: the values are
    // computed with the new choices, and cleared again at once.
    wynikiWypis();
    wynikiReset();
  }
}

function comboBox1Change() {
  fillList(pitchList, core.pitches(sizeList.value));
  pitchList.selectedIndex = -1;
  wynikiReset();
}

function wynikiWypis() {
  const pitch = selectedPitch();
  if (pitch === null) {
    wynikiReset();
    return;
  }
  const {gwint, rodzaj, xy, aef} = picks();
  const answer = core.shownCase(sizeList.value, pitch, gwint, rodzaj, xy, aef);
  answer.texts.forEach((text, i) => {
    // A value that is not settled carries the core's mark, which its source explains.
    values[i].textContent = text + answer.marks[i];
    values[i].tabIndex = 0;
    tips[i].textContent = answer.sources[i];
  });
  shown = answer;
  // Said once a change: the same case shown again is not read out again.
  if ($('Summary').textContent !== answer.line) $('Summary').textContent = answer.line;
  caseButtons.forEach((button) => {
    button.disabled = false;
  });
  // The core gives no line where no value is known: nothing to copy.
  copyButton.disabled = !answer.line;
}

function wynikiReset() {
  values.forEach((value, i) => {
    value.textContent = '';
    value.removeAttribute('tabindex');
    tips[i].textContent = '';
  });
  shown = null;
  $('Summary').textContent = '';
  caseButtons.forEach((button) => {
    button.disabled = true;
  });
}

// --- copying the shown case ------------------------------------------------

function copyResults() {
  if (!shown || !shown.line) return;
  const line = shown.line;
  // The clipboard is offered to pages of a secure origin only.
  const refused = () => say(text('page.copyRefused'));
  if (!navigator.clipboard) {
    refused();
    return;
  }
  navigator.clipboard.writeText(line).then(() => say(text('page.copied', {line})), refused);
}

// --- the drawing of the shown case ------------------------------------------

// The same bytes the desktop saves for the case; a pitch without a row has
// none, and the error box says why.
function downloadDrawing(dxf) {
  if (!shown) return;
  const {gwint, rodzaj, xy, aef} = picks();
  const drawing =
      core.drawing(sizeList.value, selectedPitch(), gwint, rodzaj, xy, aef, dxf ? 1 : 0);
  offerDownload(drawing.name, drawing.bytes, drawing.type);
}

// --- the address -----------------------------------------------------------

// The language stays in the address once it is there, and a language other
// than the program's own is written into it, so that a shared link opens
// in it.
const addressLanguage = addressed || language !== OWN ? language : null;

// The shown case's address, as the page writes it: its own parameters
// only, in their order, with points.
const canonicalAddress = () => caseAddress(
    {size: selectedSize(), pitch: selectedPitch(), picks: picks()}, separator, addressLanguage);

function writeAddress() {
  history.replaceState(null, '', location.pathname + canonicalAddress());
  linkLanguages(location.search);
}

// The link to the shown case, shared where the browser has a share sheet
// (a phone, an installed page without an address bar), else copied.
function shareLink() {
  const url = location.origin + location.pathname + canonicalAddress();
  const refused = () => say(text('page.linkRefused'));
  const copy = () => {
    if (!navigator.clipboard) {
      refused();
      return;
    }
    navigator.clipboard.writeText(url).then(
        () => say(text('page.linkCopied', {link: url})), refused);
  };
  if (!navigator.share) {
    copy();
    return;
  }
  // A share sheet closed by the user is no failure.
  navigator.share({url}).catch((error) => {
    if (error.name !== 'AbortError') copy();
  });
}

// Picks a size and a pitch by their list texts, as the user's clicks would.
function pickThread(size, pitch) {
  // The case shown already stays as it is, and is not read out again.
  if (shown && size === sizeList.value && pitch === selectedPitch()) return;
  sizeList.value = size;
  comboBox1Change();
  if (pitch === null) return;
  pitchList.value = pitch;
  wynikiWypis();
}

// Picks what a typed designation names: the kind of thread its tolerance
// class names, as if its button were clicked, then the size and pitch.
function pickDesignated(size, pitch, kind) {
  if (kind !== undefined && picked('gwint') !== kind) {
    groups.gwint[kind].checked = true;
    rodzaj();
  }
  pickThread(size, pitch);
}

// Opens the case the address names, as if the user had picked it, and
// writes it back as the page writes it: without what others added to the
// link, and with points.
function openAddress() {
  const wanted = readAddress(location.search, core);
  if (wanted === null) {
    // Nothing of the page's: what others added is dropped all the same.
    if (location.search !== '') history.replaceState(null, '', location.pathname);
    return;
  }
  if (wanted.fault) {
    say(text('page.addressIgnored', {fault: wanted.fault}));
    return;
  }
  groups.gwint[wanted.picks.gwint].checked = true;
  groups.rodzaj[wanted.picks.rodzaj].checked = true;
  rodzaj();
  groups.xy[wanted.picks.xy].checked = true;
  groups.aef[wanted.picks.aef].checked = true;
  if (wanted.size !== null) pickThread(wanted.size, wanted.pitch);
  followLists();
  writeAddress();
}

// --- wiring ----------------------------------------------------------------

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
  const follow = connectDesignation(
      core, (size, pitch, kind) => onUser(() => pickDesignated(size, pitch, kind))(), say);
  followLists = () => follow(selectedSize(), selectedPitch());
  // A pick from the lists shows its designation in the field.
  const onPick = (handler) => () => {
    onUser(handler)();
    followLists();
  };
  sizeList.addEventListener('change', onPick(comboBox1Change));
  pitchList.addEventListener('change', onPick(wynikiWypis));
  // A click on the pitch already selected changes nothing, yet must show
  // its values again after a switch of the thread or ending kind.
  pitchList.addEventListener('mousedown', () => {
    selectedAtPress = pitchList.selectedIndex;
  });
  pitchList.addEventListener('click', () => {
    if (pitchList.selectedIndex >= 0 && pitchList.selectedIndex === selectedAtPress)
      onPick(wynikiWypis)();
  });
  // Space or Enter on it does the same from the keyboard, as in the window.
  const pressesPitch = (event) => event.key === ' ' || event.key === 'Enter';
  pitchList.addEventListener('keydown', (event) => {
    if (pressesPitch(event)) selectedAtPress = pitchList.selectedIndex;
  });
  pitchList.addEventListener('keyup', (event) => {
    if (pressesPitch(event) && pitchList.selectedIndex >= 0 &&
        pitchList.selectedIndex === selectedAtPress)
      onUser(wynikiWypis)();
  });
  copyButton.addEventListener('click', () => guarded(copyResults));
  $('DownloadSvg').addEventListener('click', () => guarded(() => downloadDrawing(false)));
  $('DownloadDxf').addEventListener('click', () => guarded(() => downloadDrawing(true)));
  // Ctrl+C copies the shown case, unless the user has selected text to copy.
  document.addEventListener('keydown', (event) => {
    const copyKey =
        (event.ctrlKey || event.metaKey) && !event.altKey && event.key.toLowerCase() === 'c';
    const selection = window.getSelection();
    if (copyKey && shown && (!selection || selection.isCollapsed)) {
      event.preventDefault();
      guarded(copyResults);
    }
  });
  window.addEventListener('languagechange', () => guarded(showSeparator));
  $('ShareLink').addEventListener('click', () => guarded(shareLink));
  $('ShareLink').disabled = false;
}

// --- start -----------------------------------------------------------------

async function start() {
  // The server is asked whether a newer build is there, and the core
  // loaded, at once: the page writes its texts meanwhile.
  // No value of a build the server has replaced is shown: a newer one is
  // fetched first, and the page loaded again from it.
  const answer = newerBuild(fetchDeadlineMs(), () => say(text('page.fetchingBuild')));
  const loading = loadCore();
  loading.catch(() => {});  // said below, once the server has answered
  showLanguage();
  const build = await answer;
  say('');
  let refused = [];
  try {
    // A newer build's worker that took over meanwhile answers with its own
    // module and tables: they are asked for again, through it.
    ({core, refused} = await (servedAsLoaded() ? loading : loadCore({compiling: compileModule()})));
  } catch (error) {
    console.error(error);
    showErrorBox(text('page.moduleFailed'));
    return;
  }
  separator = languageSeparator();
  core.setDecimalSeparator(separator);
  connectHandlers();
  guarded(formCreate);
  guarded(openAddress);
  if (build === 'refused') {
    say([$('Message').textContent, text('page.buildKept')].filter(Boolean).join(' '));
  }
  // Said last, over whatever a refused table then made fail.
  if (refused.length > 0) showErrorBox(refused.join(' '));
  // For tests and scripts: the same answers the page shows.
  window.velkaro = core;
  document.body.dataset.state = 'ready';
}

start().finally(keepOffline);
