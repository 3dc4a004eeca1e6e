#!/usr/bin/env node
// Where the page's slow frames go while the screens change: the six taps of
// scripts/browser-frames.mjs at a CPU rate, each frame's callback timed with
// the parts the page spends in making the front picture, making kept
// pictures and showing the frame (drawing lazily recorded canvases happens
// where they are used, so a picture's pixels may be paid in "show"), and
// the heaviest canvas calls by their callers from a CPU profile. Measures only.
// usage: node scripts/frame-costs.mjs SITE_DIR [RATE]
import { resolve } from 'node:path';
import { Phone, Quiet, launch, serveSite } from '../tests/web/game_page.mjs';

const [siteArg, rateArg] = process.argv.slice(2);
if (!siteArg) {
  console.error('usage: frame-costs.mjs SITE_DIR [RATE]');
  process.exit(2);
}
const rate = Number(rateArg ?? 4);
const Greatsword = '[game]\ntutorial=22\nfirsttimebonus=0\nfirsttimeshop=0\nfirsttimemines=0\nfirsttimedocks=0\n' +
  '[weapon]\ntype="greatsword"\nmaterial="mithril"\nmatquality=6\ngrade="B"\ngradequality=5\n' +
  '[edges]\nedges=8\nsharp=2000\ne1sharp=250\ne2sharp=250\ne3sharp=250\ne4sharp=250\n' +
  'e5sharp=250\ne6sharp=250\ne7sharp=250\ne8sharp=250\n[resources]\ngold=500\n';

// Installed before the page's scripts: every animation frame timed, and the
// page's parts timed once they are there.
const Timing = (ini) => {
  window.ewBeforeStart = (files) => {
    files.writeFile('/save/config.ini', ini);
    return {};
  };
  window.ewFrameCosts = [];
  const raf = window.requestAnimationFrame.bind(window);
  window.requestAnimationFrame = (cb) => raf((t) => {
    const f = { start: performance.now(), front: 0, pictures: 0, picturesMs: 0, show: 0 };
    window.ewFrameNow = f;
    cb(t);
    f.total = performance.now() - f.start;
    window.ewFrameCosts.push(f);
    window.ewFrameNow = null;
  });
  const timed = (object, name, add) => {
    const was = object[name];
    object[name] = (...args) => {
      const from = performance.now();
      const r = was(...args);
      if (window.ewFrameNow) add(window.ewFrameNow, performance.now() - from);
      return r;
    };
  };
  const wrap = () => {
    if (!window.ewPage || !window.ewPictures) return setTimeout(wrap, 1);
    let frontFrom = 0;
    const begin = ewPage.beginFront;
    ewPage.beginFront = (...args) => {
      frontFrom = performance.now();
      return begin(...args);
    };
    timed(ewPage, 'endFront', (f) => (f.front += performance.now() - frontFrom));
    timed(ewPage, 'endFrame', (f, ms) => (f.show += ms));
    timed(ewPictures, 'end', (f, ms) => {
      ++f.pictures;
      f.picturesMs += ms;
    });
  };
  wrap();
};

const { url, close } = await serveSite(resolve(siteArg));
const browser = await launch(undefined, Quiet);
try {
  const page = await browser.newPage();
  await page.setViewport(Phone);
  const cdp = await page.createCDPSession();
  await page.evaluateOnNewDocument(Timing, Greatsword);
  await page.goto(url);
  await page.waitForFunction(() => window.ewPage?.status.started && ewPage.status.frames > 0, { timeout: 60000 });
  await cdp.send('Emulation.setCPUThrottlingRate', { rate });
  const still = (s) => new Promise((r) => setTimeout(r, s * 1000));
  const cmd = async (line) => JSON.parse(await page.evaluate((l) => Module.ccall('ew_command', 'string', ['string'], [l]), line));
  await still(1.5);
  await page.evaluate(() => (ewFrameCosts.length = 0));
  await cdp.send('Profiler.enable');
  await cdp.send('Profiler.setSamplingInterval', { interval: 200 });
  await cdp.send('Profiler.start');
  for (const name of ['backButton', 'townButton', 'backButton', 'furnaceButton', 'backButton', 'smithButton']) {
    const o = (await cmd('objects')).objects.find((x) => x.name === name && x.active === 1);
    if (o) {
      const [x, y] = await page.evaluate(([lx, ly]) => {
        const c = document.getElementById('canvas'), r = window.devicePixelRatio;
        const scale = Math.min(c.width / 480, c.height / 800);
        const w = Math.round(480 * scale), h = Math.round(800 * scale);
        return [(((c.width - w) / 2) | 0) / r + (lx * scale) / r, (((c.height - h) / 2) | 0) / r + (ly * scale) / r];
      }, [o.x, o.y]);
      await page.touchscreen.touchStart(x, y);
      await page.touchscreen.touchEnd();
    }
    await still(0.6);
  }
  const { profile } = await cdp.send('Profiler.stop');
  const frames = await page.evaluate(() => ewFrameCosts);

  const ms = (v) => v.toFixed(1).padStart(6);
  console.log(`CPU ${rate}x, frames of the callback over 12 ms (of ${frames.length}):`);
  for (const f of frames.filter((f) => f.total > 12))
    console.log(`total ${ms(f.total)}  front ${ms(f.front)}  pictures ${f.pictures} in ${ms(f.picturesMs)}  show ${ms(f.show)}`);
  const sum = (key) => frames.reduce((a, f) => a + f[key], 0).toFixed(0);
  const slow = frames.filter((f) => f.total > 33);
  console.log(`all frames: ${sum('total')} ms, front ${sum('front')}, pictures ${sum('picturesMs')}, show ${sum('show')}; ` +
    `${slow.length} over 33 ms, ${slow.reduce((a, f) => a + f.total, 0).toFixed(0)} ms in them`);

  // The canvas calls that cost most, by the page's functions that made them.
  const byId = new Map(profile.nodes.map((n) => [n.id, n]));
  const parent = new Map();
  for (const n of profile.nodes) for (const c of n.children ?? []) parent.set(c, n);
  const costs = new Map();
  profile.samples.forEach((id, i) => {
    const n = byId.get(id);
    if (n.callFrame.url) return;
    let chain = n.callFrame.functionName;
    if (!chain || chain.startsWith('(')) return;
    for (let q = parent.get(n.id), d = 0; q && d < 3; q = parent.get(q.id), ++d)
      chain += ` < ${q.callFrame.functionName || '(anonymous)'}:${q.callFrame.lineNumber + 1}`;
    costs.set(chain, (costs.get(chain) ?? 0) + (profile.timeDeltas[i] ?? 0));
  });
  console.log('heaviest browser calls by caller:');
  for (const [chain, us] of [...costs].sort((a, b) => b[1] - a[1]).slice(0, 10)) console.log(`${(us / 1000).toFixed(0).padStart(6)} ms  ${chain}`);
} finally {
  await browser.close();
  await close();
}
