#!/usr/bin/env node
// What a phone pays to start the web build: the gzip -9 size of the wasm, its
// glue and the page scripts, and, in headless chromium on a phone-shaped page
// with the processor slowed down (DevTools CPU throttling, set before the
// navigation), the time from navigation to the last file in, the first frame,
// and a finger's tap on the anvil answered (the town screen shown). Each run
// starts in a fresh profile, so nothing comes from a cache. Measures only.
// usage: node scripts/web-load.mjs SITE_DIR [RUNS] [RATES]
import { readFileSync, readdirSync } from 'node:fs';
import { join, resolve } from 'node:path';
import { gzipSync } from 'node:zlib';
import { Phone, Quiet, launch, serveSite } from '../tests/web/game_page.mjs';

const [siteArg, runsArg, ratesArg] = process.argv.slice(2);
if (!siteArg) {
  console.error('usage: web-load.mjs SITE_DIR [RUNS] [RATES]');
  process.exit(2);
}
const site = resolve(siteArg);
const runs = Number(runsArg ?? 3);
const rates = (ratesArg ?? '1,4,6').split(',').map(Number);

const gz = (file) => gzipSync(readFileSync(join(site, file)), { level: 9 }).length;
const kb = (n) => `${(n / 1024).toFixed(1)} KB`;
const scripts = readdirSync(site).filter((f) => f.endsWith('.js') && f !== 'index.js' && f !== 'sw.js');
const sizes = { wasm: gz('index.wasm'), glue: gz('index.js'), sounds: gz('sounds.wasm'), scripts: scripts.reduce((a, f) => a + gz(f), 0) };
const fonts = readdirSync(join(site, 'fonts')).reduce((a, f) => a + readFileSync(join(site, 'fonts', f)).length, 0);
console.log(`gzip -9: wasm ${kb(sizes.wasm)} + glue ${kb(sizes.glue)} = ${kb(sizes.wasm + sizes.glue)}; sound worker's wasm ${kb(sizes.sounds)}; ` +
  `page scripts ${kb(sizes.scripts)}; page html ${kb(gz('index.html'))}; fonts ${kb(fonts)} (woff2)`);

const server = await serveSite(site);
const url = server.url;

// A weapon on the anvil past the tutorial, so that the first screen is the anvil.
const OnTheAnvil = '[game]\ntutorial=22\nfirsttimebonus=0\nfirsttimeshop=0\nfirsttimemines=0\nfirsttimedocks=0\n' +
  '[weapon]\ntype="greatsword"\nmaterial="mithril"\nmatquality=6\ngrade="B"\ngradequality=5\n' +
  '[edges]\nedges=8\nsharp=2000\ne1sharp=250\ne2sharp=250\ne3sharp=250\ne4sharp=250\n' +
  'e5sharp=250\ne6sharp=250\ne7sharp=250\ne8sharp=250\n[resources]\ngold=500\n';

const browser = await launch(undefined, Quiet);

async function once(rate) {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  await page.setViewport(Phone);
  await (await page.createCDPSession()).send('Emulation.setCPUThrottlingRate', { rate });
  await page.evaluateOnNewDocument((ini) => {
    window.ewBeforeStart = (files) => {
      files.writeFile('/save/config.ini', ini);
      return {};
    };
  }, OnTheAnvil);
  await page.goto(url, { waitUntil: 'domcontentloaded' });
  await page.waitForFunction(() => window.ewPage?.status.frames > 0 && document.getElementById('ew-loading').hidden,
    { polling: 'raf', timeout: 120000 });
  const first = await page.evaluate(() => performance.now());
  // The back button of the anvil (to the town), in CSS pixels, tapped by a finger as soon as it is there.
  const at = await (await page.waitForFunction(() => {
    const o = JSON.parse(Module.ccall('ew_command', 'string', ['string'], ['objects'])).objects
      .find((x) => x.name === 'backButton' && x.active === 1);
    const c = document.getElementById('canvas'), box = c.getBoundingClientRect(), r = devicePixelRatio;
    const k = Math.min(c.width / 480, c.height / 800);
    const left = box.left + ((c.width - Math.round(480 * k)) / 2 | 0) / r, top = box.top + ((c.height - Math.round(800 * k)) / 2 | 0) / r;
    return o && { x: left + (o.x * k) / r, y: top + (o.y * k) / r };
  }, { polling: 'raf', timeout: 60000 })).jsonValue();
  const shown = await page.evaluate(() => performance.now());
  await page.touchscreen.tap(at.x, at.y);
  await page.waitForFunction(() => JSON.parse(Module.ccall('ew_command', 'string', ['string'], ['screen'])).screen !== 'smith',
    { polling: 'raf', timeout: 60000 });
  const answered = await page.evaluate(() => performance.now());
  // The files the start fetched, not those fetched once it is playing.
  const filesIn = await page.evaluate((t) => Math.max(...performance.getEntriesByType('resource')
    .filter((e) => e.startTime < t).map((e) => e.responseEnd)), first);
  await context.close();
  return { filesIn, first, shown, answered };
}

const median = (v) => [...v].sort((a, b) => a - b)[Math.floor(v.length / 2)];
try {
  for (const rate of rates) {
    const all = [];
    for (let i = 0; i < runs; ++i) all.push(await once(rate));
    const col = (key) => `${(median(all.map((r) => r[key])) / 1000).toFixed(2)} s`;
    const span = `${(Math.min(...all.map((r) => r.answered)) / 1000).toFixed(2)}-${(Math.max(...all.map((r) => r.answered)) / 1000).toFixed(2)} s`;
    console.log(`CPU ${rate}x: files in ${col('filesIn')}, first frame ${col('first')}, ` +
      `anvil shown ${col('shown')}, a tap on it answered ${col('answered')} (median of ${runs}, ${span})`);
  }
} finally {
  await browser.close();
  server.close();
}
