#!/usr/bin/env node
// The web build's frames in headless chromium on a phone (390 x 844 CSS px at
// pixel ratio 3, touch), with the processor slowed down as a mid-range and a
// low-end phone are (DevTools CPU throttling), beside a bare canvas page that
// fills the same canvas each frame: while a finger sharpens a glowing
// greatsword, and while the taps change screens. Prints frames a second, the
// share of frames over 33 ms and the worst frame, per rate. Measures only.
// usage: node scripts/browser-frames.mjs SITE_DIR [SECONDS] [RATES]
import { createServer } from 'node:http';
import { existsSync, readFileSync } from 'node:fs';
import { extname, join, normalize, resolve } from 'node:path';
import puppeteer from 'puppeteer-core';

const [siteArg, secondsArg, ratesArg] = process.argv.slice(2);
if (!siteArg) {
  console.error('usage: browser-frames.mjs SITE_DIR [SECONDS] [RATES]');
  process.exit(2);
}
const site = resolve(siteArg);
const seconds = Number(secondsArg ?? 4);
const rates = (ratesArg ?? '1,4,6').split(',').map(Number);

const Bare = `<!doctype html><meta name="viewport" content="width=device-width">
<style>html,body{margin:0;height:100%;background:#000}canvas{width:100%;height:100%;display:block}</style>
<canvas id="c"></canvas><script>
const c = document.getElementById('c'), x = c.getContext('2d', { alpha: false });
let n = 0;
const step = () => {
  c.width = Math.round(c.clientWidth * devicePixelRatio); c.height = Math.round(c.clientHeight * devicePixelRatio);
  x.fillStyle = '#2a1e14'; x.fillRect(0, 0, c.width, c.height);
  x.fillStyle = '#c87828'; x.fillRect((n++ * 4) % c.width, c.height / 4, c.width / 2, c.height / 2);
  requestAnimationFrame(step);
};
requestAnimationFrame(step);
</script>`;
const Types = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm', '.svg': 'image/svg+xml',
  '.json': 'application/json', '.woff2': 'font/woff2' };
const server = createServer((req, res) => {
  const path = normalize(decodeURIComponent(new URL(req.url, 'http://x').pathname)).replace(/^(\.\.[/\\])+/, '');
  if (path === '/bare.html') return res.writeHead(200, { 'Content-Type': 'text/html' }).end(Bare);
  const file = join(site, path.endsWith('/') ? `${path}index.html` : path);
  if (!file.startsWith(site) || !existsSync(file)) return res.writeHead(404).end();
  res.writeHead(200, { 'Content-Type': Types[extname(file)] ?? 'application/octet-stream' }).end(readFileSync(file));
});
await new Promise((r) => server.listen(0, '127.0.0.1', r));
const url = `http://127.0.0.1:${server.address().port}/`;

const Greatsword = '[game]\ntutorial=22\nfirsttimebonus=0\nfirsttimeshop=0\nfirsttimemines=0\nfirsttimedocks=0\n' +
  '[weapon]\ntype="greatsword"\nmaterial="mithril"\nmatquality=6\ngrade="B"\ngradequality=5\n' +
  '[edges]\nedges=8\nsharp=2000\ne1sharp=250\ne2sharp=250\ne3sharp=250\ne4sharp=250\n' +
  'e5sharp=250\ne6sharp=250\ne7sharp=250\ne8sharp=250\n[resources]\ngold=500\n';
const Phone = { width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true };

const browser = await puppeteer.launch({
  executablePath: process.env.CHROMIUM ?? '/usr/bin/chromium',
  headless: true,
  args: [...(process.getuid?.() === 0 ? ['--no-sandbox'] : []), '--disable-gpu', '--disable-background-networking',
    '--disable-component-update', '--no-first-run'],
});

// Frame intervals while `act` runs, from requestAnimationFrame in the page.
async function measure(page, act) {
  await page.evaluate(() => {
    window.ewIntervals = [];
    let last = performance.now();
    const step = (t) => {
      ewIntervals.push(t - last);
      last = t;
      if (window.ewIntervals) requestAnimationFrame(step);
    };
    requestAnimationFrame(step);
  });
  await act();
  const v = (await page.evaluate(() => { const v = ewIntervals; window.ewIntervals = null; return v; })).slice(2);
  const total = v.reduce((a, b) => a + b, 0);
  return { fps: (1000 * v.length) / total, slow: v.filter((d) => d > 33.4).length / v.length, worst: Math.max(...v) };
}

async function stroke(page, seconds) {
  const until = Date.now() + seconds * 1000;
  // Up and down the blade's right edges, in CSS pixels of the 390-wide view.
  const x = 209, top = 140, bottom = 360;
  while (Date.now() < until) {
    await page.touchscreen.touchStart(x, bottom);
    for (let k = 1; k <= 10; ++k) await page.touchscreen.touchMove(x, bottom - ((bottom - top) * k) / 10);
    await page.touchscreen.touchEnd();
  }
}

const row = (what, m) => console.log(`${what.padEnd(38)} ${m.fps.toFixed(1).padStart(6)} fps  ` +
  `${(100 * m.slow).toFixed(1).padStart(5)} % over 33 ms  worst ${m.worst.toFixed(0).padStart(4)} ms`);

try {
  for (const rate of rates) {
    console.log(`== CPU ${rate}x`);
    const page = await browser.newPage();
    await page.setViewport(Phone);
    const cdp = await page.createCDPSession();
    await page.evaluateOnNewDocument((ini) => {
      window.ewBeforeStart = (files) => {
        files.writeFile('/save/config.ini', ini);
        return {};
      };
    }, Greatsword);
    await page.goto(url);
    await page.waitForFunction(() => window.ewPage?.status.started && ewPage.status.frames > 0, { timeout: 60000 });
    await cdp.send('Emulation.setCPUThrottlingRate', { rate });
    const cmd = async (line) => JSON.parse(await page.evaluate((l) => Module.ccall('ew_command', 'string', ['string'], [l]), line));
    await new Promise((r) => setTimeout(r, 1500));
    row('game, a finger sharpening', await measure(page, () => stroke(page, seconds)));
    row('game, the glowing anvil left still', await measure(page, () => new Promise((r) => setTimeout(r, seconds * 1000))));
    const taps = ['backButton', 'townButton', 'backButton', 'furnaceButton', 'backButton', 'smithButton'];
    row('game, six screen changes', await measure(page, async () => {
      for (const name of taps) {
        const o = (await cmd('objects')).objects.find((x) => x.name === name && x.active === 1);
        if (o) await cmd(`tap ${name}`);
        await new Promise((r) => setTimeout(r, (seconds * 1000) / taps.length));
      }
    }));
    const kept = await page.evaluate(() => window.ewPictures?.status());
    if (kept) console.log(`kept pictures: ${kept.pictures}, ${(kept.pixels / 1e6).toFixed(1)} million pixels`);
    await page.close();
    const bare = await browser.newPage();
    await bare.setViewport(Phone);
    await bare.goto(`${url}bare.html`);
    await (await bare.createCDPSession()).send('Emulation.setCPUThrottlingRate', { rate });
    await new Promise((r) => setTimeout(r, 500));
    row('bare canvas page', await measure(bare, () => new Promise((r) => setTimeout(r, seconds * 1000))));
    await bare.close();
  }
} finally {
  await browser.close();
  server.close();
}
