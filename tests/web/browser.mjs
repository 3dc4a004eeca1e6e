#!/usr/bin/env node
// The web build in a real browser on a phone-shaped screen: it reaches the
// anvil, forges a knife by taps, sharpens it by swipes, keeps it across a
// reload, and takes a picture of each screen on the way.
// usage: node tests/web/browser.mjs SITE_DIR [SHOTS_DIR]
import { mkdirSync } from 'node:fs';
import { join, resolve } from 'node:path';
import { Phone, launch, serveSite } from './game_page.mjs';

const [siteArg, shotsArg] = process.argv.slice(2);
if (!siteArg) {
  console.error('usage: browser.mjs SITE_DIR [SHOTS_DIR]');
  process.exit(2);
}
const site = resolve(siteArg);
const shots = shotsArg ? resolve(shotsArg) : null;
if (shots) mkdirSync(shots, { recursive: true });

const { url, close: stopServing } = await serveSite(site);

const browser = await launch();
const failures = [];
const check = (ok, what) => {
  if (!ok) failures.push(what);
  console.log(`${ok ? 'ok  ' : 'FAIL'} ${what}`);
};

try {
  const page = await browser.newPage();
  await page.setViewport(Phone);
  const errors = [];
  page.on('pageerror', (e) => errors.push(e.message));
  page.on('dialog', (d) => d.accept());

  const cmd = async (line) => JSON.parse(await page.evaluate((l) => Module.ccall('ew_command', 'string', ['string'], [l]), line));
  const started = () => page.waitForFunction(() => window.ewPage?.status.started && ewPage.status.frames > 0, { timeout: 30000 });
  // The centre of an object in CSS pixels, from the game's logical canvas.
  const toCss = async (x, y) => page.evaluate(([lx, ly]) => {
    const c = document.getElementById('canvas');
    const r = window.devicePixelRatio;
    const scale = Math.min(c.width / 480, c.height / 800);
    const w = Math.round(480 * scale), h = Math.round(800 * scale);
    return [((c.width - w) / 2 / 1 | 0) / r + (lx * scale) / r, (((c.height - h) / 2) | 0) / r + (ly * scale) / r];
  }, [x, y]);
  const objects = async () => (await cmd('objects')).objects;
  const find = async (name, index = 0) => (await objects()).filter((o) => o.name === name)[index];
  const frames = (n) => page.evaluate((k) => new Promise((res) => {
    const step = () => (k-- > 0 ? requestAnimationFrame(step) : res());
    step();
  }), n);
  const tap = async (o) => {
    const [x, y] = await toCss(o.x, o.y);
    await page.touchscreen.touchStart(x, y);
    await frames(3);
    await page.touchscreen.touchEnd();
    await frames(20);
  };
  const shot = async (name) => {
    if (shots) await page.screenshot({ path: join(shots, `${name}.png`) });
  };

  const t0 = Date.now();
  await page.goto(url);
  await started();
  const firstFrame = await page.evaluate(() => ewPage.status.firstFrameMs);
  console.log(`load to first frame: ${Math.round(firstFrame)} ms (${Date.now() - t0} ms with the browser's start)`);
  await frames(60);
  check((await cmd('screen')).screen === 'smith', 'the game opens on the anvil');
  // Every sound is made in a worker; the audio waits for a touch.
  const made = await page.waitForFunction(() => ewAudio.status().of > 0 && ewAudio.status().made === ewAudio.status().of,
    { timeout: 10000 }).then(() => true, () => false);
  const untouched = await page.evaluate(() => ewAudio.status());
  check(made && untouched.context === 'none' && untouched.played === 0,
    `its sounds are made beside the frames, none heard before a touch (${JSON.stringify(untouched)})`);
  await shot('smith');

  // Forging, the tutorial's pages turned as they come. What to tap is read
  // from what is awake each time, so a touch the game did not take (a slow
  // frame, a step rolled back) is simply made again.
  const Pages = ['nextButton', 'okButton'];
  const route = ['confirmButton', 'copperBarButtonChoose', 'knifeChoose', 'newWeaponButton'];
  const seen = new Set();
  for (let i = 0; i < 60; ++i) {
    const screen = (await cmd('screen')).screen;
    if (!seen.has(screen)) {
      seen.add(screen);
      await shot(screen);
    }
    const all = await objects();
    if (screen === 'smith' && all.some((o) => o.name === 'edge')) break;
    const ready = (n) => all.find((o) => o.name === n && o.active === 1 && o.w > 0);
    let next = Pages.map(ready).find(Boolean);
    if (!next) next = route.map(ready).find(Boolean);
    if (!next) {
      await frames(30);
      continue;
    }
    await tap(next);
  }
  const forged = (await cmd('ini weapon type')).value === 'knife';
  check(forged, 'a knife is forged by taps');
  if (!forged) {
    const awake = (await objects()).filter((o) => o.active === 1 && o.w > 0).map((o) => o.name);
    console.log(`  on ${(await cmd('screen')).screen} at tutorial step ${(await cmd('get TutorialStep')).value}, awake: ${awake.join(' ')}`);
  }

  // Sharpening: finger strokes from one edge marker to the other.
  const before = Number((await cmd('ini edges sharp')).value ?? 0);
  const timings = [];
  await page.evaluate(() => {
    window.ewIntervals = [];
    let last = performance.now();
    const step = (t) => {
      ewIntervals.push(t - last);
      last = t;
      if (ewIntervals.length < 100000) requestAnimationFrame(step);
    };
    requestAnimationFrame(step);
  });
  for (let stroke = 0; stroke < 8; ++stroke) {
    const all = await objects();
    const edges = all.filter((o) => o.name === 'edge');
    if (edges.length < 2) break;
    const [ax, ay] = await toCss(edges[0].x, edges[0].y);
    const [bx, by] = await toCss(edges[1].x, edges[1].y);
    await page.touchscreen.touchStart(ax, ay);
    for (let k = 1; k <= 12; ++k) {
      await page.touchscreen.touchMove(ax + ((bx - ax) * k) / 12, ay + ((by - ay) * k) / 12);
      timings.push(await page.evaluate(() => Module.ccall('ew_frame_ms', 'number', [], [])));
    }
    await page.touchscreen.touchEnd();
    await frames(10);
    // Tutorial pages between strokes.
    const nextButton = (await objects()).find((o) => o.name === 'nextButton' && o.active === 1);
    if (nextButton) await tap(nextButton);
  }
  await shot('smith_sharpening');
  await frames(30);
  const sharp = Number((await cmd('ini edges sharp')).value ?? 0);
  check(sharp > before, `swipes sharpen the knife (${before} to ${sharp})`);
  const heard = await page.evaluate(() => ewAudio.status());
  check(heard.context === 'running' && heard.played > 0, `and from the first touch they are heard (${JSON.stringify(heard)})`);
  // Measured, never asserted: the game's share of a frame, and the browser's
  // frame interval with the canvas's own drawing in it.
  const intervals = (await page.evaluate(() => ewIntervals.splice(0))).slice(1);
  const median = (v) => [...v].sort((a, b) => a - b)[v.length >> 1] ?? NaN;
  console.log(`while sharpening: game and drawing calls ${median(timings).toFixed(1)} ms a frame (worst ${Math.max(...timings).toFixed(1)}), ` +
    `frame interval ${median(intervals).toFixed(1)} ms (worst ${Math.max(...intervals).toFixed(1)}) over ${intervals.length} frames`);

  // The save survives a reload: the page hides, the files go to storage.
  await page.evaluate(() => ewPage.persisted());
  await page.reload();
  await started();
  await frames(30);
  check((await cmd('ini weapon type')).value === 'knife', 'the knife is there after a reload');
  const after = Number((await cmd('ini edges sharp')).value ?? 0);
  check(after === sharp, `and so is its edge (${sharp}, ${after} after the reload)`);
  await shot('smith_after_reload');
  check(errors.length === 0, `no script errors${errors.length ? `: ${errors.join('; ')}` : ''}`);
} finally {
  await browser.close();
  stopServing();
}
if (failures.length) process.exit(1);
