// One tab plays: the forge is a Web Lock held for the life of the tab (or,
// where the browser has none, a claim answered over a BroadcastChannel). A
// second tab waits until the player asks to play there, never on its own (the
// first may only be reloading); the tab that holds the forge is then asked to
// yield, makes its last change durable and stops, and only then does the new
// one load the save. A tab that does not answer (frozen in the background)
// has the forge taken from it.
'use strict';
window.ewOneTab = (() => {
  const Name = 'edgewright-forge';
  // How long a tab that is reloading may still hold the forge, and how long
  // the holder has to yield before the forge is taken.
  const GraceMs = 700, YieldMs = 3000;
  // Kept by the tab across its reloads: it held the forge before.
  const HeldHere = 'ew-forge-held';
  const tab = `${Date.now().toString(36)}-${Math.random().toString(36).slice(2)}`;
  const locks = navigator.locks;
  const channel = typeof BroadcastChannel === 'function' ? new BroadcastChannel(Name) : null;
  let holding = false, release = null;
  let onYield = null, onLost = null;
  const heard = new Set();

  const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
  const post = (type) => channel?.postMessage({ type, tab });
  function heldHere(now) {
    try {
      if (now === undefined) return sessionStorage.getItem(HeldHere) === '1';
      if (now) sessionStorage.setItem(HeldHere, '1');
      else sessionStorage.removeItem(HeldHere);
    } catch {}
    return false;
  }

  async function yieldForge() {
    if (!holding) return;
    holding = false;
    heldHere(false);
    await onYield?.();
    release?.();
    release = null;
    post('released');
  }

  if (channel) {
    channel.onmessage = ({ data }) => {
      if (!data || data.tab === tab) return;
      if (data.type === 'hello' && holding) post('here');
      else if (data.type === 'takeover') yieldForge();
      else heard.forEach((listener) => listener(data.type));
    };
  }
  const hear = (type, ms) => new Promise((res) => {
    const listener = (t) => {
      if (t !== type) return;
      heard.delete(listener);
      res(true);
    };
    heard.add(listener);
    sleep(ms).then(() => {
      heard.delete(listener);
      res(false);
    });
  });

  // Resolves true once this tab holds the lock, false when it is aborted.
  function request(options) {
    return new Promise((granted) => {
      let held = false;
      locks.request(Name, options, (lock) => {
        if (!lock) {
          granted(false);
          return undefined;
        }
        held = true;
        holding = true;
        heldHere(true);
        granted(true);
        return new Promise((r) => (release = r));
      }).catch(() => {
        if (!held) granted(false);
        else if (holding) {
          holding = false;
          heldHere(false);
          release = null;
          onLost?.();
        }
      });
    });
  }

  // The lock within ms, or false.
  async function requestWithin(ms) {
    const ctl = new AbortController();
    const queued = request({ signal: ctl.signal });
    if (await Promise.race([queued, sleep(ms).then(() => false)])) return true;
    ctl.abort();
    return queued;
  }

  // Only a tab that held the forge waits for it a moment, as its page before
  // the reload may not have let go yet: another tab queued behind the lock
  // would take it from a tab merely reloading.
  async function claimLock(waiting) {
    if (await (heldHere() ? requestWithin(GraceMs) : request({ ifAvailable: true }))) return;
    await waiting();
    if (await request({ ifAvailable: true })) return;
    post('takeover');
    if (await requestWithin(YieldMs)) return;
    await request({ steal: true });
  }

  async function claimByMessage(waiting) {
    post('hello');
    if (await hear('here', GraceMs)) {
      await waiting();
      post('hello');
      if (await hear('here', GraceMs)) {
        post('takeover');
        await hear('released', YieldMs);
      }
    }
    holding = true;
    heldHere(true);
  }

  return {
    tab,
    // Resolves when this tab may play. waiting() is called when another tab
    // plays: it shows the player so, and resolves when they ask to play here.
    async claim(waiting) {
      if (holding) return;
      if (locks) await claimLock(waiting);
      else if (channel) await claimByMessage(waiting);
      else holding = true;
    },
    // yielded: what to do before another tab takes over (resolves when done);
    // lost: the forge was taken without asking.
    handlers(yielded, lost) {
      onYield = yielded;
      onLost = lost;
    },
    holding: () => holding,
  };
})();
