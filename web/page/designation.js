// The field "Oznaczenie": a designer types or pastes a thread as written on
// a drawing (M12x1,5, m12 × 1.5, M12 for the coarse pitch, M12x1,5-6g LH),
// and the page selects its size and pitch as if they were clicked. The core
// reads the text, with the same reader as the table tool's lookup.
import {guarded} from './errorbox.js';

// The designation of a size and pitch as the lists show them, "M" and "x"
// beside them: M16x1.5, or M17 while no pitch is picked.
export const listedDesignation = (size, pitch) =>
    size === null ? '' : 'M' + size + (pitch === null ? '' : 'x' + pitch);

// `select(size, pitch, kind)` picks the list texts the core found, and the
// kind of thread a tolerance class names (0 a bolt's 6g, 1 a nut's 6H;
// undefined without one, or for a fit); `say(text)`
// shows why a text selects nothing, which then changes nothing, or what
// else a designation carries. Returns `follow(size, pitch)`, which writes
// into the field the designation of what the lists show after a pick.
export function connectDesignation(core, select, say) {
  const field = document.getElementById('Designation');
  let applied = '';
  // Whether the text selected a thread.
  const apply = () => {
    applied = field.value;
    if (field.value.trim() === '') return false;
    let selected = false;
    guarded(() => {
      const found = core.designation(field.value);
      if (found.fault !== undefined) {
        say(found.fault);
        return;
      }
      select(found.M, found.P, found.gwint);
      if (found.said !== undefined) say(found.said);
      selected = true;
    });
    return selected;
  };
  field.addEventListener('keydown', (event) => {
    if (event.key !== 'Enter') return;
    event.preventDefault();
    // A phone's keyboard then gives way to the values; a refused text
    // keeps the field, to be mended.
    if (apply()) field.blur();
  });
  // Leaving the field applies what was typed since Enter, not twice.
  field.addEventListener('blur', () => {
    if (field.value !== applied) apply();
  });
  return (size, pitch) => {
    field.value = applied = listedDesignation(size, pitch);
  };
}
