// The page's language, and its words in it. The words come from the
// program's catalogue, written into pagetexts.js by the build in every
// language, so a page in any language, offline too, needs nothing more.
//
// The language is the address's lang= (pl, en or de), so that a shared
// link opens in the sender's language; else the first of the browser's
// preferred languages the page speaks; else Polish, the program's own.
import {LANGUAGES, TEXTS} from './pagetexts.js';

// The program's own language, the first of the list.
export const [OWN] = LANGUAGES;
const known = (tag) => {
  const code = String(tag).toLowerCase().split('-')[0];
  return LANGUAGES.includes(code) ? code : null;
};

// The language the address names, or null.
export const addressedLanguage = (search) => known(new URLSearchParams(search).get('lang') ?? '');

// The page's language for the address `search` and the browser's preferred
// languages `preferred`, best first.
export function languageOf(search, preferred) {
  return addressedLanguage(search) ?? preferred.map(known).find(Boolean) ?? OWN;
}

export const language = languageOf(location.search, navigator.languages ?? []);
// Whether the address names the language: the page then keeps it there.
export const addressed = addressedLanguage(location.search) !== null;

// The page's text of `key` with each "{name}" replaced by `fillings[name]`,
// as the core fills its own: a filling's own braces are not read again.
export function text(key, fillings = {}) {
  const wording = TEXTS[language][key];
  if (wording === undefined) throw new Error(`no text for ${key}`);
  return wording.replace(
      /\{([^{}]*)\}/g, (whole, name) => (Object.hasOwn(fillings, name) ? fillings[name] : whole));
}

// A number written for a message in the page's language: seconds, say.
export const numberText = (number) =>
    new Intl.NumberFormat(language, {useGrouping: false, maximumFractionDigits: 3}).format(number);

// The page's manifest in `code`: the program's own language has the plain
// name.
export const manifestOf = (code) =>
    code === OWN ? 'velkaro.webmanifest' : `velkaro-${code}.webmanifest`;

// The address `search` with the language `code` in it, the page's own
// language too, for a link that keeps it.
export function withLanguage(search, code) {
  const params = new URLSearchParams(search);
  params.delete('lang');
  params.set('lang', code);
  return '?' + params.toString();
}

// Writes the page's texts in its language: each element's data-text as its
// text, data-text-NAME as its attribute NAME; the language in <html lang>,
// the manifest's link, and the current language in the switch between the
// languages, each a link to the same case in that language. A page in the
// program's own language is as the build wrote it: it only points the
// links at the case of its address. In another, a text the same in both is
// left as it is: rewritten, it would only cost the first paint a layout.
export function showLanguage() {
  if (language !== OWN) {
    for (const element of document.querySelectorAll('*')) {
      for (const {name, value} of [...element.attributes]) {
        if (name === 'data-text') {
          const wanted = text(value);
          if (element.textContent !== wanted) element.textContent = wanted;
        } else if (name.startsWith('data-text-')) {
          const attribute = name.slice('data-text-'.length);
          const wanted = text(value);
          if (element.getAttribute(attribute) !== wanted) element.setAttribute(attribute, wanted);
        }
      }
    }
    document.documentElement.lang = language;
    document.querySelector('link[rel="manifest"]').href = manifestOf(language);
    for (const link of document.querySelectorAll('#Languages a')) {
      if (link.dataset.language === language)
        link.setAttribute('aria-current', 'true');
      else
        link.removeAttribute('aria-current');
    }
  }
  linkLanguages(location.search);
}

// Points each link of the switch at the case of the address `search`.
export function linkLanguages(search) {
  for (const link of document.querySelectorAll('#Languages a'))
    link.href = location.pathname + withLanguage(search, link.dataset.language);
}
