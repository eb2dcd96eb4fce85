// The decimal separator the page writes its numbers with: the one of the
// browser's language, as its number format writes 1.5.

// The separator of the language tag `tag` by the browser's own number
// format. Its first use costs a start about 20 ms of the page's thread.
export function separatorOf(tag) {
  const parts = new Intl.NumberFormat(tag).formatToParts(1.5);
  const decimal = parts.find((part) => part.type === 'decimal');
  return decimal ? decimal.value : '.';
}

// The separator of the language tag `tag` by `table`, the build's list of
// the separators of the locale data (separators.js): that of its language
// in its script, else in its region, else its language's, else a point. A
// tag that says more, such as the digits to write in (-u-nu-), is asked of
// the browser's number format.
export function listedSeparator(tag, table) {
  const subtags = String(tag).toLowerCase().split('-');
  if (subtags.some((subtag, i) => i > 0 && subtag.length === 1)) return separatorOf(tag);
  const [language, ...rest] = subtags;
  const script = rest.find((subtag) => /^[a-z]{4}$/.test(subtag));
  const region = rest.find((subtag) => /^([a-z]{2}|[0-9]{3})$/.test(subtag));
  return table[`${language}-${script}`] || table[`${language}-${region}`] || table[language] || '.';
}
