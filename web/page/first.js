// What the page needs first, asked for from the first moment it can ask:
// this script runs as soon as it has come, before the page is read to its
// end and before the loader and the page's scripts run. The module compiles
// off the page's thread meanwhile, and the files preloaded beside it are in
// the page's hands by the time its scripts want them.

// How long the page waits for a file of the server before it goes on
// without it: a table that has not come by then is named in the error box.
// Tests set a shorter wait before the page's scripts run.
export const fetchDeadlineMs = () => globalThis.velkaroFetchDeadlineMs ?? 20000;

// `name` from the server, or the reason it is not there: 'late' when it has
// not come within the deadline, 'failed' when it cannot be fetched.
export async function fetchWithin(name) {
  try {
    const response = await fetch(name, {signal: AbortSignal.timeout(fetchDeadlineMs())});
    if (!response.ok) return 'failed';
    return new Uint8Array(await response.arrayBuffer());
  } catch (error) {
    return error.name === 'TimeoutError' ? 'late' : 'failed';
  }
}

// velkaro.wasm compiled as its bytes arrive; a host that serves it as
// another type than application/wasm has it read whole first.
export async function compileModule() {
  const response = await fetch('velkaro.wasm');
  if (!response.ok) throw new Error(`velkaro.wasm: ${response.status}`);
  if (response.headers.get('Content-Type')?.split(';')[0].trim() === 'application/wasm')
    return WebAssembly.compileStreaming(response);
  return WebAssembly.compile(await response.arrayBuffer());
}

// The page's first compilation; a failure is said when the core is loaded.
export const firstCompiled = compileModule();
firstCompiled.catch(() => {});

// The other files the page preloads, the tables and their list of hashes,
// fetched at once: the links above this script name them.
const firstFetches = new Map([...document.querySelectorAll('link[rel="preload"][as="fetch"]')]
                                 .map((link) => link.getAttribute('href'))
                                 .filter((name) => name !== 'velkaro.wasm')
                                 .map((name) => [name, fetchWithin(name)]));

// `name` as fetchWithin answers it, from the fetch begun as the page started.
export const fetchedFirst = (name) => firstFetches.get(name) ?? fetchWithin(name);

// A page the offline cache answered asks at once whether the build kept is
// the server's: what offline.js judges by, each null where it cannot be had.
const keptBy = navigator.serviceWorker?.controller;
const asked = (ask) => (keptBy ? ask().catch(() => null) : Promise.resolve(null));
export const offlineState = {
  // The server's list of the site's files, past every cache, within the
  // page's wait.
  served: asked(
      () => fetch(
          'site-files.js', {cache: 'no-store', signal: AbortSignal.timeout(fetchDeadlineMs())})),
  // The names of the caches the worker keeps.
  kept: asked(() => caches.keys()),
  // The worker's registration.
  registered: asked(() => navigator.serviceWorker.getRegistration()),
};
