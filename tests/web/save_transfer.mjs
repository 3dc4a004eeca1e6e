#!/usr/bin/env node
// Export and import in a real browser on a phone-shaped screen, by touch: the
// export as a download and on the clipboard, the code shown selected when the
// clipboard refuses it, a damaged code and a foreign file refused with the save
// unchanged, and an import by the paste box and by the file picker into a new
// player's browser, every key of the save as it was after the restart and
// after a reload.
// usage: node tests/web/save_transfer.mjs SITE_DIR [SHOTS_DIR]
import { mkdirSync, mkdtempSync, readdirSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import { Phone, launch, serveSite } from './game_page.mjs';

const [siteArg, shotsArg] = process.argv.slice(2);
if (!siteArg) {
  console.error('usage: save_transfer.mjs SITE_DIR [SHOTS_DIR]');
  process.exit(2);
}
const site = resolve(siteArg);
const shots = shotsArg ? resolve(shotsArg) : null;
if (shots) mkdirSync(shots, { recursive: true });
const scratch = mkdtempSync(join(tmpdir(), 'ew-transfer-'));
const downloads = join(scratch, 'downloads');
mkdirSync(downloads);

const { url, close: stopServing } = await serveSite(site);

// A player well on: a weapon, ore in the furnace, unlocks, a market's clients.
const Seasoned = `[game]
tutorial=22
revivals=1
creditedpurchase="token-42"
[weapon]
type="rapier"
material="iron"
matquality=3
grade="D"
gradequality=1
mass=6
stone=3
[resources]
gold=4321
gems=17
iron=7
orefurnacetype="steel"
orefurnaceamount=3
[stats]
renown=98765
[market]
reset1=0
[unlocks]
spade=1
bronze=1
iron=1
[client1_1]
type=2
material=3
grade=4
`;
const NewPlayer = '[game]\ntutorial=22\n';

const browser = await launch();
const failures = [];
const check = (ok, what) => {
  if (!ok) failures.push(what);
  console.log(`${ok ? 'ok  ' : 'FAIL'} ${what}`);
};
const errors = [];
const until = async (test, ms = 10000) => {
  for (const end = Date.now() + ms; Date.now() < end; await new Promise((r) => setTimeout(r, 50))) {
    const v = await test();
    if (v) return v;
  }
  return null;
};

// A browser of its own (its own storage) holding `ini` as its save at the first start.
async function player(ini) {
  const context = await browser.createBrowserContext();
  await context.overridePermissions(url, ['clipboard-read', 'clipboard-write', 'clipboard-sanitized-write']);
  const page = await context.newPage();
  await page.setViewport(Phone);
  page.on('pageerror', (e) => errors.push(e.message));
  page.on('dialog', (d) => d.accept());
  const cdp = await page.createCDPSession();
  await cdp.send('Browser.setDownloadBehavior', { behavior: 'allow', downloadPath: downloads,
    browserContextId: context.id });
  await page.evaluateOnNewDocument((save) => {
    if (localStorage.getItem('ew-test-seeded')) return;
    window.ewBeforeStart = (files) => {
      files.writeFile('/save/config.ini', save);
      localStorage.setItem('ew-test-seeded', '1');
      return {};
    };
  }, ini);

  const cmd = async (line) => JSON.parse(await page.evaluate((l) => Module.ccall('ew_command', 'string', ['string'], [l]), line));
  const frames = (n) => page.evaluate((k) => new Promise((res) => {
    const step = () => (k-- > 0 ? requestAnimationFrame(step) : res());
    step();
  }), n);
  const toCss = async (x, y) => page.evaluate(([lx, ly]) => {
    const c = document.getElementById('canvas');
    const r = window.devicePixelRatio;
    const scale = Math.min(c.width / 480, c.height / 800);
    const w = Math.round(480 * scale), h = Math.round(800 * scale);
    return [(((c.width - w) / 2) | 0) / r + (lx * scale) / r, (((c.height - h) / 2) | 0) / r + (ly * scale) / r];
  }, [x, y]);
  const find = async (name) => (await cmd('objects')).objects.find((o) => o.name === name && o.w > 0);
  // A finger on the game's object, as a player taps it.
  const tap = async (name) => {
    const o = await find(name);
    if (!o) return false;
    const [x, y] = await toCss(o.x, o.y);
    await page.touchscreen.touchStart(x, y);
    await frames(3);
    await page.touchscreen.touchEnd();
    await frames(20);
    return true;
  };
  const texts = async () => (await cmd('texts')).texts;
  const shows = async (text) => (await texts()).some((t) => t.includes(text));
  const start = async () => {
    await page.waitForFunction(() => window.ewPage?.status.started && ewPage.status.frames > 0, { timeout: 30000 });
    await frames(90);
  };
  const shot = async (name) => {
    if (shots) await page.screenshot({ path: join(shots, `${name}.png`) });
  };
  // The settings page with the export row.
  const toTransferRow = async () => {
    await tap('settingsButton');
    for (let i = 0; i < 4 && !(await find('exportButton')); ++i) await tap('moreButton');
    return Boolean(await find('exportButton'));
  };
  const files = () => page.evaluate(() => Module.FS.readdir('/save'));
  await page.goto(url);
  await start();
  return { context, page, cmd, frames, tap, texts, shows, start, shot, toTransferRow, files };
}

// The save a code holds: { section: { key: value } }.
function decode(code) {
  const [, , body] = code.trim().split('.');
  return JSON.parse(Buffer.from(body, 'base64url').toString('utf8'));
}

// Every key of the code's save as the game's file holds it now; the keys that differ.
async function differences(p, save, skip = []) {
  const wrong = [];
  for (const [section, keys] of Object.entries(save)) {
    for (const [key, value] of Object.entries(keys)) {
      if (skip.includes(`${section}/${key}`)) continue;
      const held = (await p.cmd(`ini ${section} ${key}`)).value;
      const same = typeof value === 'number' ? Number(held) === value : held === value;
      if (!same) wrong.push(`${section}/${key}: ${held} for ${value}`);
    }
  }
  return wrong;
}

try {
  // Out: the download and the clipboard.
  const a = await player(Seasoned);
  check(await a.toTransferRow(), 'the settings screen shows Export and Import');
  await a.shot('settings_transfer');
  await a.tap('exportButton');
  const name = await until(() => readdirSync(downloads).find((f) => f.endsWith('.txt')));
  check(Boolean(name), `the export downloads a file (${name})`);
  const file = name ? readFileSync(join(downloads, name), 'utf8') : '';
  const code = await a.page.evaluate(() => navigator.clipboard.readText());
  check(code.startsWith('EDGEWRIGHT1.') && file.trim() === code, 'the clipboard holds the code the file holds');
  check(await until(() => a.shows('The code is on the clipboard.')), 'and the row says so');
  const save = code ? decode(code) : {};
  check(save.stats?.renown === 98765 && save.weapon?.type === 'rapier' && save.client1_1?.grade === 4,
    'the code holds the save');
  const sameKeys = await differences(a, save, ['time/closetime']);
  check(sameKeys.length === 0, `the code holds every key as the file does${sameKeys.length ? `: ${sameKeys.join(', ')}` : ''}`);

  // A clipboard that refuses: the code is shown, selected, to copy by hand.
  await a.page.evaluate(() => {
    navigator.clipboard.writeText = () => Promise.reject(new DOMException('refused', 'NotAllowedError'));
  });
  await a.tap('exportButton');
  const shown = await until(() => a.page.evaluate(() => {
    const area = document.getElementById('ew-code');
    return area && document.activeElement === area && area.selectionStart === 0 &&
      area.selectionEnd === area.value.length ? area.value : null;
  }));
  check(shown === code, 'a refused clipboard shows the code selected');
  check(await until(() => a.shows('Copy the code shown to keep it.')), 'and the row says to copy it');
  await a.shot('settings_code_shown');
  await a.page.tap('#ew-done');
  check(!(await a.page.$('#ew-transfer')), 'Done closes the code');

  // In, refused: a damaged code pasted, a picture picked. Nothing changes.
  const before = await differences(a, save, ['time/closetime']);
  const damaged = code.slice(0, 40) + (code[40] === 'A' ? 'B' : 'A') + code.slice(41);
  const picture = join(scratch, 'picture.png');
  writeFileSync(picture, Buffer.concat([Buffer.from([0x89, 0x50, 0x4e, 0x47, 13, 10, 26, 10]), Buffer.alloc(4000)]));
  const refusals = [
    { what: 'a damaged code', message: 'This save is damaged', give: async () => {
      await a.page.$eval('#ew-import-code', (t, v) => { t.value = v; }, damaged);
      await a.page.tap('#ew-import-paste');
    } },
    { what: 'a foreign file', message: 'This is not a save', give: async () => {
      await (await a.page.$('#ew-import-file')).uploadFile(picture);
    } },
  ];
  for (const r of refusals) {
    await a.tap('importButton');
    check(Boolean(await until(() => a.page.$('#ew-import-code'))), `Import opens the picker and the paste box (${r.what})`);
    if (r.what === 'a damaged code') await a.shot('settings_import_panel');
    await r.give();
    check(await until(() => a.shows(r.message)), `${r.what} is refused: "${r.message}"`);
    check(await a.shows('Nothing was changed.'), '  and nothing was changed');
    await a.shot(`settings_refused_${r.what.replace(/ /g, '_')}`);
    await a.tap('okButton');
    const now = await differences(a, save, ['time/closetime']);
    check(now.length === before.length && !(await a.files()).includes('config.ini.before-import'),
      '  the save is as it was');
  }

  // In, taken: a new player's browser imports by each way, restarts into it,
  // and keeps it across a reload.
  const routes = [
    { what: 'the paste box', give: async (p) => {
      await p.page.$eval('#ew-import-code', (t, v) => { t.value = v; }, code);
      await p.page.tap('#ew-import-paste');
    } },
    { what: 'the file picker', give: async (p) => {
      const [chooser] = await Promise.all([p.page.waitForFileChooser(), p.page.tap('#ew-import-choose')]);
      // A phone's picker hides the page meanwhile: the game waits on the settings for the file.
      const seen = (hidden) => p.page.evaluate((h) => {
        Object.defineProperty(document, 'hidden', { configurable: true, get: () => h });
        Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => (h ? 'hidden' : 'visible') });
        document.dispatchEvent(new Event('visibilitychange'));
      }, hidden);
      await seen(true);
      await p.frames(30);
      await seen(false);
      await p.frames(30);
      check((await p.cmd('screen')).screen === 'settings', 'the file picker: the game stays on the settings while it is up');
      await chooser.accept([join(downloads, name)]);
    } },
  ];
  for (const r of routes) {
    const b = await player(NewPlayer);
    await b.toTransferRow();
    await b.tap('importButton');
    await r.give(b);
    check(await until(() => b.shows('This save has 98765 Renown,')), `${r.what}: the confirmation shows the renown`);
    check(await b.shows('4321 gold and 3 of 33 unlocks.'), `${r.what}: and the gold and unlocks`);
    await b.shot(`settings_import_confirm_${r.what.replace(/ /g, '_')}`);
    await b.tap('importConfirmButton');
    await b.frames(120);
    check((await b.cmd('screen')).screen === 'smith', `${r.what}: the game starts again on the anvil`);
    const afterRestart = await differences(b, save, ['time/closetime']);
    check(afterRestart.length === 0, `${r.what}: every key as exported after the restart${afterRestart.length ? `: ${afterRestart.join(', ')}` : ''}`);
    check((await b.files()).includes('config.ini.before-import'), `${r.what}: the new player's save is kept aside`);
    await b.page.evaluate(() => ewPage.persisted());
    await b.page.reload();
    await b.start();
    // The once-a-second weapon save settles what the load held.
    await b.frames(150);
    const afterReload = await differences(b, save, ['time/closetime']);
    check(afterReload.length === 0, `${r.what}: and after a reload${afterReload.length ? `: ${afterReload.join(', ')}` : ''}`);
    await b.context.close();
  }
  check(errors.length === 0, `no script errors${errors.length ? `: ${errors.join('; ')}` : ''}`);
} finally {
  await browser.close();
  stopServing();
  rmSync(scratch, { recursive: true, force: true });
}
if (failures.length) process.exit(1);
