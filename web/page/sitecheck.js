// The tables are part of the site the build made: site-files.json records
// each table's hash, the one the service worker installs every file by, and
// the page reads only a table whose bytes have it. A host that answers a
// missing file with its index.html, or sends a table cut short, is caught
// here. The page hashes with the browser's own SHA-256 where it has one,
// and else with a copy of the one the build hashes with (the npm package
// web/package-lock.json pins): a browser offers its own only over HTTPS or
// from localhost, and a workshop may serve the page over plain HTTP on its
// own network.

// The hash the list records of a file: the first 16 hex digits of the
// SHA-256 `digest` of its bytes.
export const listedHash = (digest) =>
    Array.from(digest.subarray(0, 8), (byte) => byte.toString(16).padStart(2, '0')).join('');

// The line of site-files.js that names the site's version, the hash of its
// list: the service worker keeps the version's files in a cache of that
// name, and a page asks the server's list for it to learn whether a newer
// build is there.
export const versionLine = (version) => `self.siteVersion = '${version}';`;

// The version a site-files.js names; null for a text that names none.
export const siteVersionOf = (script) => {
  const found = /^self\.siteVersion = '([0-9a-f]+)';$/m.exec(script);
  return found ? found[1] : null;
};
