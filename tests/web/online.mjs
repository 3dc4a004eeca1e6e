#!/usr/bin/env node
// The page's cloud save on the game's server, in a real browser by touch: a
// first browser links its forge and its save goes up; a second one joins with
// the code through the paste box, loads the cloud save and plays on, its next
// upload the newer version.
// usage: node tests/web/online.mjs SITE_DIR SERVER_BINARY
import { createServer } from 'node:http';
import { spawn } from 'node:child_process';
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import { Phone, launch, serveSite } from './game_page.mjs';

const [siteArg, serverArg] = process.argv.slice(2);
if (!siteArg || !serverArg) {
  console.error('usage: online.mjs SITE_DIR SERVER_BINARY');
  process.exit(2);
}
const serverBinary = resolve(serverArg);
const pages = await serveSite(siteArg);
const url = pages.url;

// The game's own service on a SQLite file, letting this page's origin call it.
const free = await new Promise((r) => {
  const probe = createServer().listen(0, '127.0.0.1', () => {
    const { port } = probe.address();
    probe.close(() => r(port));
  });
});
const scratch = mkdtempSync(join(tmpdir(), 'ew-online-'));
const service = spawn(serverBinary, ['--db', join(scratch, 'forges.sqlite'), '--port', String(free), '--origin',
  url.slice(0, -1)], { stdio: ['ignore', 'ignore', 'pipe'] });
const server = `http://127.0.0.1:${free}`;
const ask = async (path, code) => {
  const r = await fetch(server + path, { headers: { Authorization: `Sync ${code}` } }).catch(() => null);
  return r?.ok ? r.json() : null;
};
const up = async () => (await fetch(`${server}/v1/health`).catch(() => null))?.ok;
for (const end = Date.now() + 10000; Date.now() < end && !(await up()); await new Promise((r) => setTimeout(r, 50)));

const browser = await launch();
const failures = [];
const check = (ok, what) => {
  if (!ok) failures.push(what);
  console.log(`${ok ? 'ok  ' : 'FAIL'} ${what}`);
};
const errors = [];

async function player(ini) {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  await page.setViewport(Phone);
  page.on('pageerror', (e) => errors.push(e.message));
  page.on('dialog', (d) => d.accept());
  await page.evaluateOnNewDocument((save) => {
    // Frames run by the test's commands: the two minutes between uploads pass at once.
    window.ewBeforeStart = (files) => {
      if (!localStorage.getItem('ew-test-seeded')) files.writeFile('/save/config.ini', save);
      localStorage.setItem('ew-test-seeded', '1');
      return { clock: '2026-03-10T14:30:00Z', seed: 1, framesByCommand: true };
    };
  }, ini);
  const cmd = async (line) => JSON.parse(await page.evaluate((l) => Module.ccall('ew_command', 'string', ['string'], [l]), line));
  // Frames a few at a time, the page's fetches answered in between.
  const frames = async (n) => {
    for (let k = 0; k < n; k += 10) {
      await cmd(`frames ${Math.min(10, n - k)}`);
      await new Promise((r) => setTimeout(r, 5));
    }
  };
  const toCss = async (x, y) => page.evaluate(([lx, ly]) => {
    const c = document.getElementById('canvas');
    const r = window.devicePixelRatio;
    const scale = Math.min(c.width / 480, c.height / 800);
    const w = Math.round(480 * scale), h = Math.round(800 * scale);
    return [(((c.width - w) / 2) | 0) / r + (lx * scale) / r, (((c.height - h) / 2) | 0) / r + (ly * scale) / r];
  }, [x, y]);
  const find = async (name) => (await cmd('objects')).objects.find((o) => o.name === name && o.w > 0);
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
  const shows = async (text) => (await cmd('texts')).texts.some((t) => t.includes(text));
  const toRow = async (control) => {
    if ((await cmd('screen')).screen !== 'settings') await tap('settingsButton');
    for (let i = 0; i < 4 && !(await find(control)); ++i) await tap('moreButton');
    return Boolean(await find(control));
  };
  await page.goto(`${url}?server=${encodeURIComponent(server)}`);
  await page.waitForFunction(() => window.ewPage?.status.started, { timeout: 30000 });
  await frames(90);
  return { context, page, cmd, frames, tap, shows, toRow, find };
}

// Shown on two lines: four groups, then three.
const Code = /[2-9A-HJ-NP-Z]{4}(-[2-9A-HJ-NP-Z]{4}){6}/;
// Asking the service itself goes less often, under its limit for one address.
const until = async (p, test, frames = 600, step = 10) => {
  for (let i = 0; i < frames; i += step) {
    const v = await test();
    if (v) return v;
    await p.frames(step);
    // Frames run by command leave the page no turn for the service's answers: give it one.
    await new Promise((r) => setTimeout(r, 50));
  }
  return test();
};
try {
  const a = await player('[game]\ntutorial=22\n[stats]\nrenown=40\n');
  check(await a.toRow('linkButton'), 'the settings show "Link this forge"');
  await a.tap('linkButton');
  const code = await until(a, async () => (await a.cmd('texts')).texts.join('').match(Code)?.[0]);
  check(Boolean(code), `linked, the panel shows the code large (${code})`);
  const first = await until(a, async () => (await ask('/v1/save', code))?.version === 1 && ask('/v1/save', code), 600, 60);
  check(first?.payload?.renown === 40, 'and the forge\'s save goes up');
  await a.tap('copyCodeButton');
  check(Boolean(await until(a, () => a.shows('The code is on the clipboard.') || a.page.$('#ew-code'))),
    'the copy button copies the code, or shows it to copy by hand');

  const b = await player('[game]\ntutorial=22\n[stats]\nrenown=5\n');
  check(await b.toRow('useCodeButton'), 'a second browser offers "Use a code from another device"');
  await b.tap('useCodeButton');
  check(Boolean(await until(b, () => b.page.$('#ew-import-code'))), 'which asks for the code in the paste box');
  await b.page.$eval('#ew-import-code', (t, v) => { t.value = v; }, code.toLowerCase().replaceAll('-', ' '));
  await b.page.tap('#ew-import-paste');
  check(Boolean(await until(b, () => b.find('loadButton'))), 'the code, typed any way, links the second browser');
  await b.frames(60);
  check((await ask('/v1/save', code))?.payload?.renown === 40, 'whose smaller forge never goes up over the cloud\'s');
  await b.tap('loadButton');
  check(Boolean(await until(b, () => b.find('loadConfirmButton'))), 'the load offers the cloud save');
  check(await b.shows('Cloud save file has 40'), 'with its renown');
  await b.tap('loadConfirmButton');
  check(Boolean(await until(b, async () => (await b.cmd('get Renown')).value === 40, 1200)),
    'the second browser plays on from it');
  const newer = await until(b, async () => (await ask('/v1/save', code))?.version === 2, 130 * 60, 60);
  check(Boolean(newer), 'and its next upload is the newer version');
} finally {
  await browser.close();
  pages.close();
  service.kill('SIGTERM');
  rmSync(scratch, { recursive: true, force: true });
}
for (const e of errors) console.log(`page error: ${e}`);
if (failures.length || errors.length) {
  console.log(`${failures.length} failed`);
  process.exit(1);
}
console.log('online: all passed');
