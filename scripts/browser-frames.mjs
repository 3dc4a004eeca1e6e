#!/usr/bin/env node
// The web build's frames in headless chromium on a phone (390 x 844 CSS px at
// pixel ratio 3, touch), with the processor slowed down as a mid-range and a
// low-end phone are (DevTools CPU throttling), beside a bare canvas page that
// fills the same canvas each frame and follows the finger: while a finger
// sharpens a glowing greatsword, with the anvil left still, and while taps
// change screens. Per rate: frames a second, the share of frames over 33 ms,
// the worst frame, the main thread's busy share, and the median wait of a
// touch for its handler. Several sites (a comma-separated list, e.g. a build
// before and after a change) are measured in turn in each round; with RUNS=N
// the rounds repeat and the medians follow. Measures only.
// PROFILE=FILE also writes a DevTools CPU profile of the first site's
// sharpening at PROFILE_RATE (4x unless set) and prints its heaviest functions.
// usage: node scripts/browser-frames.mjs SITE_DIR[,SITE_DIR...] [SECONDS] [RATES]
import { writeFileSync } from 'node:fs';
import { basename, resolve } from 'node:path';
import { Phone, Quiet, fileIn, launch, serveSite } from '../tests/web/game_page.mjs';

const [siteArg, secondsArg, ratesArg] = process.argv.slice(2);
if (!siteArg) {
  console.error('usage: browser-frames.mjs SITE_DIR[,SITE_DIR...] [SECONDS] [RATES]');
  process.exit(2);
}
const sites = siteArg.split(',').map((s) => resolve(s));
const seconds = Number(secondsArg ?? 4);
const rates = (ratesArg ?? '1,4,6').split(',').map(Number);
const runs = Number(process.env.RUNS ?? 1);
const profile = process.env.PROFILE;
const profileRate = Number(process.env.PROFILE_RATE ?? 4);
const label = (i) => (sites.length > 1 ? `${basename(sites[i])}: ` : '');

// The peer: a canvas of the same size filled each frame, a block following
// the finger, its touch handlers taking the touch as the game's do.
const Bare = `<!doctype html><meta name="viewport" content="width=device-width">
<style>html,body{margin:0;height:100%;background:#000}canvas{width:100%;height:100%;display:block}</style>
<canvas id="c"></canvas><script>
const c = document.getElementById('c'), x = c.getContext('2d', { alpha: false });
let n = 0, fy = 0;
const step = () => {
  const w = Math.round(c.clientWidth * devicePixelRatio), h = Math.round(c.clientHeight * devicePixelRatio);
  if (c.width !== w || c.height !== h) { c.width = w; c.height = h; }
  x.fillStyle = '#2a1e14'; x.fillRect(0, 0, c.width, c.height);
  x.fillStyle = '#c87828'; x.fillRect((n++ * 4) % c.width, fy || c.height / 4, c.width / 2, c.height / 2);
  requestAnimationFrame(step);
};
const touch = (e) => { e.preventDefault(); if (e.touches[0]) fy = e.touches[0].clientY * devicePixelRatio; };
for (const t of ['touchstart', 'touchmove', 'touchend']) c.addEventListener(t, touch, { passive: false });
requestAnimationFrame(step);
</script>`;
// Site i is served under /i/.
const server = await serveSite(null, {
  locate: (path) => {
    const [, index, rest] = path.match(/^\/(\d+)(\/.*)$/) ?? [];
    const site = sites[Number(index)];
    return site ? fileIn(site, rest) : null;
  },
  answer: ({ path, res }) => {
    if (path !== '/bare.html') return false;
    res.writeHead(200, { 'Content-Type': 'text/html' }).end(Bare);
    return true;
  },
});
const url = server.url;

const Greatsword = '[game]\ntutorial=22\nfirsttimebonus=0\nfirsttimeshop=0\nfirsttimemines=0\nfirsttimedocks=0\n' +
  '[weapon]\ntype="greatsword"\nmaterial="mithril"\nmatquality=6\ngrade="B"\ngradequality=5\n' +
  '[edges]\nedges=8\nsharp=2000\ne1sharp=250\ne2sharp=250\ne3sharp=250\ne4sharp=250\n' +
  'e5sharp=250\ne6sharp=250\ne7sharp=250\ne8sharp=250\n[resources]\ngold=500\n';

const browser = await launch(undefined, Quiet);

// Every page records, before any of its own scripts, how long each touch
// waited for its handlers: from the event's moment to the first listener
// (on the window, in the capture phase, so before the page's own).
const TouchClock = () => {
  window.ewTouchWaits = [];
  for (const t of ['touchstart', 'touchmove', 'touchend'])
    window.addEventListener(t, (e) => ewTouchWaits.push(performance.now() - e.timeStamp), { capture: true, passive: true });
};

const median = (v) => {
  if (!v.length) return NaN;
  const s = [...v].sort((a, b) => a - b);
  return s.length % 2 ? s[(s.length - 1) / 2] : (s[s.length / 2 - 1] + s[s.length / 2]) / 2;
};
const metric = async (cdp, name) =>
  (await cdp.send('Performance.getMetrics')).metrics.find((m) => m.name === name)?.value ?? 0;
const still = (s) => new Promise((r) => setTimeout(r, s * 1000));

// While `act` runs: frame intervals from requestAnimationFrame in the page,
// the main thread's busy share (its tasks' time over the time passed, from
// the DevTools performance metrics) and the touches' waits.
async function measure(page, cdp, act) {
  await page.evaluate(() => {
    window.ewIntervals = [];
    window.ewTouchWaits.length = 0;
    let last = performance.now();
    const step = (t) => {
      ewIntervals.push(t - last);
      last = t;
      if (window.ewIntervals) requestAnimationFrame(step);
    };
    requestAnimationFrame(step);
  });
  const busy0 = await metric(cdp, 'TaskDuration'), at0 = await metric(cdp, 'Timestamp');
  await act();
  const busy1 = await metric(cdp, 'TaskDuration'), at1 = await metric(cdp, 'Timestamp');
  const [all, waits] = await page.evaluate(() => {
    const v = [ewIntervals, [...ewTouchWaits]];
    window.ewIntervals = null;
    return v;
  });
  const v = all.slice(2);
  const total = v.reduce((a, b) => a + b, 0);
  return { fps: (1000 * v.length) / total, slow: v.filter((d) => d > 33.4).length / v.length, worst: Math.max(...v),
    busy: (busy1 - busy0) / (at1 - at0), touch: median(waits) };
}

async function stroke(page, s) {
  const until = Date.now() + s * 1000;
  // Up and down the blade's right edges, in CSS pixels of the 390-wide view.
  const x = 209, top = 140, bottom = 360;
  while (Date.now() < until) {
    await page.touchscreen.touchStart(x, bottom);
    for (let k = 1; k <= 10; ++k) await page.touchscreen.touchMove(x, bottom - ((bottom - top) * k) / 10);
    await page.touchscreen.touchEnd();
  }
}

// A CPU profile of `act`: written whole, and its heaviest functions by their own time.
async function profiled(cdp, file, act) {
  await cdp.send('Profiler.enable');
  await cdp.send('Profiler.setSamplingInterval', { interval: 200 });
  await cdp.send('Profiler.start');
  const m = await act();
  const { profile: p } = await cdp.send('Profiler.stop');
  writeFileSync(file, JSON.stringify(p));
  const self = new Map();
  const byId = new Map(p.nodes.map((n) => [n.id, n]));
  p.samples.forEach((id, i) => {
    const f = byId.get(id).callFrame;
    const key = `${f.functionName || '(anonymous)'} ${f.url.split('/').pop()}:${f.lineNumber + 1}`;
    self.set(key, (self.get(key) ?? 0) + (p.timeDeltas[i] ?? 0));
  });
  const all = [...self.values()].reduce((a, b) => a + b, 0);
  console.log(`profile written to ${file}; by own time:`);
  for (const [k, t] of [...self].sort((a, b) => b[1] - a[1]).slice(0, 25))
    console.log(`  ${((100 * t) / all).toFixed(1).padStart(5)} %  ${k}`);
  return m;
}

// Real taps on each sign's centre, in CSS pixels of the canvas.
async function tapSigns(page, cmd, names, s) {
  for (const name of names) {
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
    await still(s / names.length);
  }
}

async function game(index, rate) {
  const page = await browser.newPage();
  await page.setViewport(Phone);
  const cdp = await page.createCDPSession();
  await cdp.send('Performance.enable');
  await page.evaluateOnNewDocument(TouchClock);
  await page.evaluateOnNewDocument((ini) => {
    window.ewBeforeStart = (files) => {
      files.writeFile('/save/config.ini', ini);
      return {};
    };
  }, Greatsword);
  await page.goto(`${url}${index}/`);
  await page.waitForFunction(() => window.ewPage?.status.started && ewPage.status.frames > 0, { timeout: 60000 });
  await cdp.send('Emulation.setCPUThrottlingRate', { rate });
  const cmd = async (line) => JSON.parse(await page.evaluate((l) => Module.ccall('ew_command', 'string', ['string'], [l]), line));
  await still(1.5);
  const out = {};
  const sharpen = () => measure(page, cdp, () => stroke(page, seconds));
  out.sharpening = profile && index === 0 && rate === profileRate ? await profiled(cdp, profile, sharpen) : await sharpen();
  out.still = await measure(page, cdp, () => still(seconds));
  const taps = ['backButton', 'townButton', 'backButton', 'furnaceButton', 'backButton', 'smithButton'];
  out.changes = await measure(page, cdp, () => tapSigns(page, cmd, taps, seconds));
  out.kept = await page.evaluate(() => window.ewPictures?.status());
  await page.close();
  return out;
}

async function bare(rate) {
  const page = await browser.newPage();
  await page.setViewport(Phone);
  await page.evaluateOnNewDocument(TouchClock);
  const cdp = await page.createCDPSession();
  await cdp.send('Performance.enable');
  await page.goto(`${url}bare.html`);
  await cdp.send('Emulation.setCPUThrottlingRate', { rate });
  await still(0.5);
  const out = { finger: await measure(page, cdp, () => stroke(page, seconds)), still: await measure(page, cdp, () => still(seconds)) };
  await page.close();
  return out;
}

const row = (what, m) => console.log(`${what.padEnd(44)} ${m.fps.toFixed(1).padStart(5)} fps ` +
  `${(100 * m.slow).toFixed(1).padStart(5)} % >33 ms  worst ${m.worst.toFixed(0).padStart(4)} ms  ` +
  `main ${(100 * m.busy).toFixed(0).padStart(3)} % busy` + (Number.isNaN(m.touch) ? '' : `  touch ${m.touch.toFixed(1).padStart(5)} ms`));
const Rows = [['sharpening', 'a finger sharpening'], ['still', 'the glowing anvil left still'], ['changes', 'six screen changes']];

// results[rate][name] = [measures of each round]
const results = new Map();
const keep = (rate, name, m) => {
  if (!results.has(rate)) results.set(rate, new Map());
  const r = results.get(rate);
  if (!r.has(name)) r.set(name, []);
  r.get(name).push(m);
};
try {
  for (let run = 0; run < runs; ++run) {
    for (const rate of rates) {
      console.log(`== CPU ${rate}x${runs > 1 ? `, round ${run + 1}` : ''}`);
      for (let i = 0; i < sites.length; ++i) {
        const g = await game(i, rate);
        for (const [key, what] of Rows) {
          row(`${label(i)}game, ${what}`, g[key]);
          keep(rate, `${label(i)}game, ${what}`, g[key]);
        }
        if (g.kept) console.log(`${label(i)}kept pictures: ${g.kept.pictures}, ${(g.kept.pixels / 1e6).toFixed(1)} million pixels`);
      }
      const b = await bare(rate);
      row('bare canvas page, a finger on it', b.finger);
      row('bare canvas page, left still', b.still);
      keep(rate, 'bare canvas page, a finger on it', b.finger);
      keep(rate, 'bare canvas page, left still', b.still);
    }
  }
  if (runs > 1) {
    console.log(`== medians of ${runs} rounds`);
    for (const [rate, r] of results) {
      console.log(`-- CPU ${rate}x`);
      for (const [name, ms] of r) {
        const m = {};
        for (const k of Object.keys(ms[0])) m[k] = median(ms.map((x) => x[k]).filter((x) => !Number.isNaN(x)));
        row(name, m);
      }
    }
  }
} finally {
  await browser.close();
  server.close();
}
