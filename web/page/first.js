// What the page needs first, asked for from the first moment it can ask:
// this script runs as soon as it has come, before the page is read to its
// end and before the loader and the page's scripts run. The module compiles
// off the page's thread meanwhile, and a page the offline cache answered
// learns meanwhile whether the server has a newer build.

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
