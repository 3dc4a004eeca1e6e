#!/usr/bin/env node
// The save in the browser, in every way a phone player could lose it: a
// change followed at once by a reload, a closed tab or a killed browser (at
// full speed and with the processor slowed 4x), two tabs on one save, a
// storage that will not open, no IndexedDB, storage cleared while playing, a
// tab whose copy another tab overtook, and a save lost with its durable copy
// while the day's backup is kept (offered before anything is written). Each
// case ends with the save holding
// the last change, or the player told why not, and never a new player over
// progress. Prints the table of what was kept.
// usage: node tests/web/save.mjs SITE_DIR [SHOTS_DIR] [CASE...]
import { mkdirSync, mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import { GameTab, launch, serveSite, sleep } from './game_page.mjs';

const [siteArg, shotsArg, ...only] = process.argv.slice(2);
if (!siteArg) {
  console.error('usage: save.mjs SITE_DIR [SHOTS_DIR] [CASE...]');
  process.exit(2);
}
const shots = shotsArg && shotsArg !== '-' ? resolve(shotsArg) : null;
if (shots) mkdirSync(shots, { recursive: true });
const site = await serveSite(siteArg);
const url = site.url;
const profiles = mkdtempSync(join(tmpdir(), 'ew-save-'));
const table = [];
const failures = [];

// Ways to take from the page what the browser offers, run before its scripts.
const Without = {
  locks: () => {
    Object.defineProperty(navigator, 'locks', { value: undefined });
  },
  locksAndChannel: () => {
    Object.defineProperty(navigator, 'locks', { value: undefined });
    delete window.BroadcastChannel;
  },
  indexedDB: () => {
    Object.defineProperty(window, 'indexedDB', { value: undefined });
  },
  // The first indexedDB.open throws, as some private windows make it.
  openThrows: () => {
    const open = IDBFactory.prototype.open;
    let first = true;
    IDBFactory.prototype.open = function (...args) {
      if (!first) return open.apply(this, args);
      first = false;
      throw new DOMException('The operation is insecure.', 'SecurityError');
    };
  },
  // The first indexedDB.open fails later, through its error event.
  openErrors: () => {
    const open = IDBFactory.prototype.open;
    let first = true;
    IDBFactory.prototype.open = function (...args) {
      if (!first) return open.apply(this, args);
      first = false;
      const req = new EventTarget();
      Object.defineProperty(req, 'error', { value: new DOMException('Internal error opening backing store', 'UnknownError') });
      Object.defineProperty(req, 'result', { get() { throw new DOMException('not done', 'InvalidStateError'); } });
      setTimeout(() => {
        const e = new Event('error');
        req.onerror?.(e);
        req.dispatchEvent(e);
      }, 20);
      return req;
    };
  },
};

async function shot(tab, name) {
  if (shots) await tab.shot(join(shots, `${name}.png`));
}

// The step the save holds, read in a fresh tab of the context.
async function storedStep(context, before) {
  const tab = await GameTab.open(context, url, { before });
  const step = await tab.step();
  await tab.page.close();
  return step;
}

// One row of the table: what the case expects, what came of it.
function record(name, { kept, told = null, expected = 'kept', note = '' }) {
  const ok = kept || (expected === 'told' && told);
  table.push({ name, kept, told, note });
  if (!ok) failures.push(name);
  console.log(`${ok ? 'ok  ' : 'FAIL'} ${name}: ${kept ? 'kept' : 'LOST'}${told ? `, told "${told}"` : ''}${note ? ` (${note})` : ''}`);
}

// The tutorial's first pages turned, and everything in the database.
async function freshGame(tab, steps = 1) {
  for (let i = 0; i < steps; ++i) if ((await tab.nextStep()) === null) throw new Error('no tutorial page to turn');
  await tab.persisted();
  return tab.step();
}

// A change (a page of the tutorial turned by touch), then after `delay` ms the
// page reloads, the tab closes or the browser is killed.
async function lossCase(browser, dir, { how, delay, cpu }) {
  try {
    let tab = await GameTab.open(browser.defaultBrowserContext(), url);
    await freshGame(tab);
    if (cpu !== 1) await tab.throttle(cpu);
    const changed = await tab.nextStep();
    if (delay) await sleep(delay);
    if (how === 'reload') {
      await tab.page.reload();
      await tab.started();
    } else if (how === 'close') {
      await tab.page.close();
      tab = await GameTab.open(browser.defaultBrowserContext(), url);
    } else {
      const gone = new Promise((r) => browser.process().once('exit', r));
      browser.process().kill('SIGKILL');
      await gone;
      browser = await launch(dir);
      tab = await GameTab.open(browser.defaultBrowserContext(), url);
    }
    const step = await tab.step();
    return { kept: step === changed, note: `step ${changed} made, ${step} after` };
  } finally {
    await browser.close().catch(() => {});
  }
}

// Tab A plays; tab B opens on the same save and is told; the player takes the
// forge to B right after A's last change; A, shown again (or woken from
// frozen), must not write its older copy over B's.
// A touch reaches only the tab in front, so each is brought there first.
async function twoTabs(browser, { without, frozen }) {
  const before = without && Without[without];
  const context = await browser.createBrowserContext();
  try {
    const a = await GameTab.open(context, url, { before });
    await freshGame(a);
    let aLast = await a.step();
    let cdp = null;
    if (frozen) {
      cdp = await a.page.createCDPSession();
      await cdp.send('Page.setWebLifecycleState', { state: 'frozen' });
    }
    const b = await GameTab.open(context, url, { before, wait: false });
    const waiting = await b.waitMessage('elsewhere', 4000);
    let bStarted = await b.page.evaluate(() => !!window.ewPage?.status.started);
    const told = [];
    if (waiting) {
      told.push(waiting.kind);
      await shot(b, 'two_tabs_elsewhere');
      if (!frozen) {
        // A reload of the playing tab keeps the game there.
        await a.page.bringToFront();
        await a.page.reload();
        await a.started(10000);
        const still = await b.message();
        if (still?.kind !== 'elsewhere') return { kept: false, note: `A reloaded while B waited: B shows ${still?.kind ?? 'the game'}` };
        aLast = (await a.nextStep()) ?? aLast;
        await b.page.bringToFront();
      }
      await b.choose('here');
    }
    await b.started();
    bStarted = true;
    const bLoaded = await b.step();
    await freshGame(b, 2);
    const bLast = await b.step();
    if (cdp) await cdp.send('Page.setWebLifecycleState', { state: 'active' });
    await a.page.bringToFront();
    // A's own touch, as a player back on it would make.
    await a.nextStep(3000).catch(() => null);
    await sleep(3000);
    const moved = await a.message();
    if (moved) {
      told.push(moved.kind);
      await shot(a, frozen ? 'two_tabs_moved_frozen' : 'two_tabs_moved');
    }
    await a.page.close();
    await b.page.close();
    const step = await storedStep(context, before);
    return {
      kept: step === bLast && bLoaded >= aLast,
      told: told.join(', ') || null,
      note: `A at ${aLast}, B loaded ${bLoaded}, played to ${bLast}, ${step} stored${bStarted && !waiting ? '; B was let in at once' : ''}`,
    };
  } finally {
    await context.close();
  }
}

// Progress stored, then a load whose first storage open fails: the player is
// told and offered Retry, and nothing is written until it works.
async function refusedOpen(browser, { fault, choose }) {
  const context = await browser.createBrowserContext();
  try {
    const a = await GameTab.open(context, url);
    const saved = await freshGame(a, 2);
    await a.page.close();
    const b = await GameTab.open(context, url, { before: Without[fault], wait: false });
    const m = await b.waitMessage(null, 5000);
    let note = '';
    if (m) await shot(b, `refused_${fault}`);
    if (m && choose === 'retry') {
      await sleep(1500);
      await b.choose('retry');
      await b.started();
      note = `step ${await b.step()} after Retry`;
    } else if (m && choose === 'unsaved') {
      await b.choose('unsaved');
      await b.started();
      const marked = await b.page.evaluate(() => {
        const mark = document.getElementById('ew-unsaved-mark');
        return !!mark && !mark.hidden && mark.getBoundingClientRect().width > 0;
      });
      await shot(b, `unsaved_${fault}`);
      await b.nextStep();
      note = `played without saving to ${await b.step()}${marked ? ', marked on screen' : ', NOT MARKED'}`;
      if (!marked) return { kept: false, told: m.kind, note };
    } else {
      // Nothing said: the player plays on whatever the tab shows.
      await b.started();
      note = `started at step ${await b.step()} untold`;
      await b.nextStep();
      await b.persisted();
    }
    await b.page.close();
    const step = await storedStep(context);
    return { kept: step === saved, told: m?.kind ?? null, note: `step ${saved} saved, ${step} stored; ${note}` };
  } finally {
    await context.close();
  }
}

// No IndexedDB at all: the game plays, the player knows where it is kept, and
// a change survives a reload.
async function noDatabase(browser) {
  const context = await browser.createBrowserContext();
  try {
    const a = await GameTab.open(context, url, { before: Without.indexedDB, wait: false });
    const m = await a.waitMessage(null, 5000);
    if (m) {
      await shot(a, 'no_database');
      await a.choose(m.choices[0]);
    }
    await a.started();
    const changed = await freshGame(a, 2);
    await a.page.reload();
    const m2 = await a.waitMessage(null, 3000);
    await a.started();
    const step = await a.step();
    return { kept: step === changed, told: m?.kind ?? null, note: `step ${changed} made, ${step} after a reload${m2 ? `; told again: ${m2.kind}` : ''}` };
  } finally {
    await context.close();
  }
}

// The browser clears the site's storage while the game plays: the next change
// writes the whole save again and the player is told.
async function clearedMidPlay(browser) {
  const context = await browser.createBrowserContext();
  try {
    const a = await GameTab.open(context, url);
    await freshGame(a, 2);
    const cdp = await a.page.createCDPSession();
    await cdp.send('Storage.clearDataForOrigin', { origin: new URL(url).origin, storageTypes: 'all' });
    const changed = await a.nextStep();
    await a.persisted();
    const m = await a.waitMessage(null, 3000);
    if (m) await shot(a, 'cleared');
    await a.page.close();
    const step = await storedStep(context);
    return { kept: step === changed, told: m?.kind ?? null, note: `step ${changed} made after the clearing, ${step} stored` };
  } finally {
    await context.close();
  }
}

// The page's earlier versions kept the folder in emscripten's IDBFS: a
// player's save there is taken over at the first start.
async function earlierSave(browser) {
  const context = await browser.createBrowserContext();
  try {
    const page = await context.newPage();
    await page.goto(`${url}icons/list.json`);
    await page.evaluate(() => new Promise((res, rej) => {
      const r = indexedDB.open('/save', 21);
      r.onupgradeneeded = () => r.result.createObjectStore('FILE_DATA').createIndex('timestamp', 'timestamp');
      r.onerror = () => rej(r.error);
      r.onsuccess = () => {
        const tx = r.result.transaction('FILE_DATA', 'readwrite');
        const st = tx.objectStore('FILE_DATA');
        const now = new Date();
        st.put({ timestamp: now, mode: 16877 }, '/save');
        st.put({ timestamp: now, mode: 33206, contents: new TextEncoder().encode('[game]\ntutorial=4\n[resources]\ngold=777\n') },
          '/save/config.ini');
        tx.oncomplete = () => res();
      };
    }));
    await page.close();
    const a = await GameTab.open(context, url);
    const loaded = { step: await a.step(), gold: Number((await a.cmd('ini resources gold')).value) };
    await a.persisted();
    await a.page.close();
    const step = await storedStep(context);
    return { kept: loaded.step === 4 && loaded.gold === 777 && step === 4,
      note: `step ${loaded.step} and ${loaded.gold} gold loaded, ${step} stored in the new copies` };
  } finally {
    await context.close();
  }
}

// Both copies damaged (a changed byte): the player is told and nothing is
// written over them.
async function damagedCopies(browser) {
  const context = await browser.createBrowserContext();
  try {
    const a = await GameTab.open(context, url);
    await freshGame(a, 2);
    await a.page.close();
    const other = await context.newPage();
    await other.goto(`${url}icons/list.json`);
    const spoilt = await other.evaluate(() => new Promise((res) => {
      const spoil = (t) => t.replace('tutorial=3', 'tutorial=8');
      const text = spoil(localStorage.getItem('edgewright-save'));
      localStorage.setItem('edgewright-save', text);
      const r = indexedDB.open('edgewright');
      r.onsuccess = () => {
        const tx = r.result.transaction('save', 'readwrite');
        const st = tx.objectStore('save');
        const get = st.get('copy');
        get.onsuccess = () => st.put({ ...get.result, text: spoil(get.result.text) }, 'copy');
        tx.oncomplete = () => res(text);
      };
    }));
    await other.close();
    const b = await GameTab.open(context, url, { wait: false });
    const m = await b.waitMessage(null, 8000);
    if (m) await shot(b, 'damaged');
    await sleep(1500);
    const kept = await b.page.evaluate(() => localStorage.getItem('edgewright-save'));
    return { kept: kept === spoilt && m?.kind === 'damaged', told: m?.kind ?? null,
      note: kept === spoilt ? 'the damaged copy is as it was' : 'the damaged copy was written over' };
  } finally {
    await context.close();
  }
}

// The folder each store holds, read in a tab of the site; `change` (run in
// the page) rewrites it in both, its head line kept and checksum made again.
async function storedFolders(page, change = null) {
  return page.evaluate((changeText) => new Promise((res, rej) => {
    const sum = (t) => {
      let h = 0x811c9dc5;
      for (let i = 0; i < t.length; ++i) h = Math.imul(h ^ t.charCodeAt(i), 0x01000193);
      return (h >>> 0).toString(16).padStart(8, '0');
    };
    const change = changeText && new Function('folder', changeText);
    const rewrite = (text) => {
      const [format, n, tab] = text.slice(0, text.indexOf('\n')).split(' ');
      const folder = JSON.parse(text.slice(text.indexOf('\n') + 1));
      if (!change) return { folder, text };
      change(folder);
      const body = JSON.stringify(folder);
      return { folder, text: `${format} ${n} ${tab} ${sum(body)}\n${body}` };
    };
    const local = rewrite(localStorage.getItem('edgewright-save'));
    if (change) localStorage.setItem('edgewright-save', local.text);
    const r = indexedDB.open('edgewright');
    r.onerror = () => rej(r.error);
    r.onsuccess = () => {
      const tx = r.result.transaction('save', change ? 'readwrite' : 'readonly');
      const st = tx.objectStore('save');
      const get = st.get('copy');
      let db = null;
      get.onsuccess = () => {
        db = rewrite(get.result.text);
        if (change) st.put({ ...get.result, text: db.text }, 'copy');
      };
      tx.oncomplete = () => {
        r.result.close();
        res({ local: local.folder, db: db.folder });
      };
    };
  }), change && `(${change})(folder)`);
}

const backupsOf = (folder) => JSON.stringify(Object.entries(folder).filter(([p]) => p.startsWith('backups/')));

// A player's forge whose save and durable copy are then lost or spoilt in
// the browser's stores, the day's backup kept: the page offers the backup
// with what it holds and writes nothing until the player answers.
async function lostSave(browser, { spoil, choose }) {
  const context = await browser.createBrowserContext();
  try {
    const player = () => {
      window.ewBeforeStart = (files) => files.writeFile('/save/config.ini', '[game]\ntutorial=4\n[resources]\ngold=777\n');
    };
    const a = await GameTab.open(context, url, { before: player });
    await a.page.waitForFunction(() => localStorage.getItem('edgewright-save')?.includes('"backups/'), { timeout: 20000 });
    await a.persisted();
    await a.page.close();
    const other = await context.newPage();
    await other.goto(`${url}icons/list.json`);
    const spoilt = await storedFolders(other, spoil);
    await other.close();
    if (!Object.keys(spoilt.db).some((p) => p.startsWith('backups/'))) return { kept: false, note: 'no backup was made to offer' };
    const b = await GameTab.open(context, url, { wait: false });
    const m = await b.waitMessage('offer', 10000);
    if (m?.kind !== 'offer') {
      await b.started().catch(() => {});
      return { kept: false, told: m?.kind ?? null, note: `no offer; the game began with ${(await b.cmd('ini resources gold').catch(() => ({}))).value} gold` };
    }
    await shot(b, `offer_${choose}`);
    const offered = /777 gold/.test(m.text) && /renown 0, 0 unlocks/.test(m.text) && m.choices.join() === 'quit,newgame,restore';
    await sleep(1500);
    const waiting = await storedFolders(b.page);
    const untouched = JSON.stringify(waiting.local) === JSON.stringify(spoilt.local) &&
      JSON.stringify(waiting.db) === JSON.stringify(spoilt.db);
    await b.choose(choose);
    let after = '';
    let ok = offered && untouched;
    if (choose === 'quit') {
      const left = await b.waitMessage('left', 5000);
      await sleep(1500);
      const now = await storedFolders(b.page);
      const same = JSON.stringify(now.db) === JSON.stringify(spoilt.db) && JSON.stringify(now.local) === JSON.stringify(spoilt.local);
      const started = await b.page.evaluate(() => !!window.ewPage?.status.started);
      ok &&= left?.kind === 'left' && same && !started;
      after = `${left?.kind === 'left' ? 'told it is left as it was' : 'NOT TOLD'}, stores ${same ? 'as they were' : 'WRITTEN'}${started ? ', the game STARTED' : ''}`;
      await shot(b, 'offer_left');
    } else {
      await b.started();
      await b.nextStep();
      const gold = Number((await b.cmd('get Gold')).value);
      await b.persisted();
      const now = await storedFolders(b.page);
      const want = choose === 'restore' ? 777 : 100;
      const aside = Object.keys(now.db).filter((p) => p.includes('.unreadable-'));
      ok &&= gold === want && backupsOf(now.db) === backupsOf(spoilt.db) && /gold=777/.test(now.db['config.ini'] ?? '') === (want === 777);
      after = `${gold} gold after ${choose}, the backups ${backupsOf(now.db) === backupsOf(spoilt.db) ? 'kept' : 'CHANGED'}` +
        (aside.length ? `, ${aside.join(' ')} kept aside` : '');
    }
    return { kept: ok, told: m.kind, note: `${offered ? 'offered the backup with 777 gold' : `OFFER TEXT WRONG: ${m.text}`}; ` +
      `${untouched ? 'nothing written while it waited' : 'the stores were WRITTEN while it waited'}; ${after}` };
  } finally {
    await context.close();
  }
}

const cases = [];
for (const cpu of [1, 4])
  for (const how of ['reload', 'close', 'kill'])
    for (const delay of [0, 50, 100])
      cases.push({ name: `${how} ${delay} ms after a change at ${cpu}x`, run: (b, dir) => lossCase(b, dir, { how, delay, cpu }) });
cases.push(
  { name: 'two tabs', run: (b) => twoTabs(b, {}) },
  { name: 'two tabs, the first frozen in the background', run: (b) => twoTabs(b, { frozen: true }) },
  { name: 'two tabs without Web Locks', run: (b) => twoTabs(b, { without: 'locks' }) },
  { name: 'two tabs without Web Locks or BroadcastChannel (a stale tab writes)', expected: 'told',
    run: (b) => twoTabs(b, { without: 'locksAndChannel' }) },
  { name: 'first indexedDB.open throws, then Retry', run: (b) => refusedOpen(b, { fault: 'openThrows', choose: 'retry' }) },
  { name: 'first indexedDB.open errors, then Retry', run: (b) => refusedOpen(b, { fault: 'openErrors', choose: 'retry' }) },
  { name: 'first indexedDB.open errors, then Play without saving', expected: 'told',
    run: (b) => refusedOpen(b, { fault: 'openErrors', choose: 'unsaved' }) },
  { name: 'no IndexedDB', run: noDatabase },
  { name: 'storage cleared mid-play', run: clearedMidPlay },
  { name: 'a save of the page before these copies', run: earlierSave },
  { name: 'every copy damaged', expected: 'told', run: damagedCopies },
);
// What becomes of the save and its durable copy, and the player's answer to the offer of the backup.
for (const [what, spoil, choose] of [
  ['save and durable copy gone, Load the copy', (f) => { delete f['config.ini']; delete f['config.ini.good']; }, 'restore'],
  ['save emptied and durable copy gone, New game', (f) => { f['config.ini'] = ''; delete f['config.ini.good']; }, 'newgame'],
  ['save cut short and durable copy zero-filled, Quit',
    (f) => { f['config.ini'] = f['config.ini'].slice(0, 200); f['config.ini.good'] = '\0'.repeat(900); }, 'quit'],
])
  cases.push({ name: `${what}`, run: (b) => lostSave(b, { spoil, choose }) });

try {
  for (const [i, c] of cases.entries()) {
    if (only.length && !only.some((o) => c.name.includes(o))) continue;
    // Each case in a browser of its own, so that one that hangs spoils no other.
    const dir = join(profiles, `case-${i}`);
    const browser = await launch(dir);
    try {
      record(c.name, { expected: c.expected, ...(await c.run(browser, dir)) });
    } catch (e) {
      record(c.name, { kept: false, note: `the scene broke: ${e.message.split('\n')[0]}` });
    } finally {
      await browser.close().catch(() => {});
    }
  }
} finally {
  site.close();
  rmSync(profiles, { recursive: true, force: true });
}
console.log('\n| case | kept | told |\n|---|---|---|');
for (const r of table) console.log(`| ${r.name} | ${r.kept ? 'kept' : 'lost'} | ${r.told ?? ''} |`);
if (failures.length) {
  console.log(`\n${failures.length} failed: ${failures.join('; ')}`);
  process.exit(1);
}
