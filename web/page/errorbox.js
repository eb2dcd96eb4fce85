// The error box, as the desktop shows a failed handler's message: the page
// stays usable behind it.
import {CoreError} from './core.js';

const $ = (id) => document.getElementById(id);

// The message with a full stop added, as the desktop's error box adds it:
// unless it is empty or already ends in a character that sorts at or below
// "." (a full stop, a space, a closing bracket ...).
function errorBoxText(message) {
  return message && message.slice(-1) > '.' ? message + '.' : message;
}

export function showErrorBox(message) {
  const box = $('ErrorBox');
  $('ErrorText').textContent = errorBoxText(message);
  if (!box.open) box.showModal();
  $('ErrorOk').focus();
}

// Every handler runs through here: an error ends the handler and is shown
// in the error box.
export function guarded(handler) {
  try {
    handler();
  } catch (error) {
    if (!(error instanceof CoreError)) console.error(error);
    showErrorBox(error instanceof CoreError ? error.message : 'Unexpected error');
  }
}

$('ErrorOk').addEventListener('click', () => $('ErrorBox').close());
