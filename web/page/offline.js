import {offlineState} from './first.js';
import {siteVersionOf} from './sitecheck.js';

// The service worker that keeps the site offline (sw.js). The browser
// checks the worker's scripts at every visit, past its own cache, and a new
// build's worker takes over at once: the page is then loaded again from the
// new build, with the case its address holds.
const offered = 'serviceWorker' in navigator;
const hadWorker = offered && navigator.serviceWorker.controller !== null;
// The worker this page came from, if any.
const servedBy = offered ? navigator.serviceWorker.controller : null;
if (offered) {
  navigator.serviceWorker.addEventListener('controllerchange', () => {
    if (hadWorker) location.reload();
  });
}

// Whether what the page fetches now still comes through the worker it came
// from: not once a newer build's worker has taken over, which then answers
// with its own files.
export const servedAsLoaded = () => !hadWorker || navigator.serviceWorker.controller === servedBy;

// Registers the worker once the page has loaded and painted its first
// values, so that neither its start nor the files it keeps compete with
// the first visit's downloads and the page's own start.
export function keepOffline() {
  if (!offered) return;
  const register = () => requestAnimationFrame(
      () => setTimeout(() => {
        navigator.serviceWorker.register('sw.js', {updateViaCache: 'none'}).catch(() => {});
      }));
  if (document.readyState === 'complete')
    register();
  else
    window.addEventListener('load', register, {once: true});
}

// Whether the server's list of the site's files (asked for past every
// cache as the page started: the worker keeps no copy of it) names the
// version whose cache is the one the worker keeps, the one this page came
// from. One small answer, where the browser's own check of the worker costs
// about a second in Firefox; anything else (no answer, another version, a
// version being installed beside the one in use, a worker other than the
// one this page came from, which a newer build's may have replaced since)
// leaves it to that check.
async function keptIsServed() {
  try {
    const [answer, kept, registration] =
        await Promise.all([offlineState.served, offlineState.kept, offlineState.registered]);
    const version = answer?.ok ? siteVersionOf(await answer.text()) : null;
    return version !== null && kept?.length === 1 && kept[0].endsWith('-' + version) &&
        registration?.active === servedBy && navigator.serviceWorker.controller === servedBy;
  } catch {
    return false;
  }
}

// A page answered from the offline cache asks the server first whether it
// has a newer build, so that it shows no value of a build the server has
// replaced. 'current': none, or the server gave no answer within
// `deadlineMs` (offline, most often). 'refused': a newer build that cannot
// be had whole yet, a site being published; the version kept stays in use.
// While a newer build is fetched, `onFetching()` is called; once it is kept,
// the page is loaded again from it, and the promise never settles.
export async function newerBuild(deadlineMs, onFetching) {
  if (!hadWorker) return 'current';
  // All of it was asked for as the page started.
  const served = keptIsServed();
  const registration = await offlineState.registered;
  if (!registration) return 'current';
  if (await served) return 'current';
  let timer;
  const late = new Promise((done) => {
    timer = setTimeout(() => done('late'), deadlineMs);
  });
  const asked = await Promise.race([registration.update().catch(() => 'failed'), late]);
  clearTimeout(timer);
  if (asked === 'late' || asked === 'failed') return 'current';
  const worker = registration.installing || registration.waiting;
  if (!worker) {
    if (registration.active === servedBy) return 'current';
    // The browser's own check, at this visit's navigation, has installed a
    // newer build's worker already: it takes this page over, which loads
    // the page again from its cache, so nothing of the old build is shown
    // meanwhile, unless it never does.
    return new Promise((done) => setTimeout(() => done('current'), deadlineMs));
  }
  onFetching();
  return new Promise((done) => {
    const check = () => {
      if (worker.state === 'redundant') done('refused');
    };
    worker.addEventListener('statechange', check);
    check();
  });
}
