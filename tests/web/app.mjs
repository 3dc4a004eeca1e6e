#!/usr/bin/env node
// The web build as a phone app in chromium: installable, playing with the
// network off after one visit, a new version taken whole at the next start,
// the loading screen and a message with a working Retry for each file that
// is missing or damaged, and the game clear of the screen's unsafe edges.
// usage: node tests/web/app.mjs SITE_DIR [SHOTS_DIR] [--measure] [--only=PART]
//   --measure: only times navigation to the loading screen and to the first
//   frame at 1x, 4x and 6x processor slow-down.
import { execFileSync } from 'node:child_process';
import { appendFileSync, cpSync, mkdirSync, mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { Phone, fileIn, launch, serveSite, sleep } from './game_page.mjs';

const args = process.argv.slice(2);
const measureOnly = args.includes('--measure');
const only = args.find((a) => a.startsWith('--only='))?.slice('--only='.length);
const [siteArg, shotsArg] = args.filter((a) => !a.startsWith('--'));
if (!siteArg) {
  console.error('usage: app.mjs SITE_DIR [SHOTS_DIR] [--measure] [--only=PART]');
  process.exit(2);
}
const source = resolve(dirname(fileURLToPath(import.meta.url)), '../..');
const shots = shotsArg ? resolve(shotsArg) : null;
if (shots) mkdirSync(shots, { recursive: true });

// Versions of the site made by the test: a copy of the build, the same with
// one file changed and finished again, and a server caught half-way through
// putting the second up (its page and worker, the first's audio.js).
const work = mkdtempSync(join(tmpdir(), 'ew-app-'));
const first = join(work, 'v1'), second = join(work, 'v2'), mixed = join(work, 'mixed');
cpSync(resolve(siteArg), first, { recursive: true });
cpSync(first, second, { recursive: true });
appendFileSync(join(second, 'audio.js'), '// the second version\n');
execFileSync('node', [join(source, 'web/finish-site.mjs'), second], { stdio: 'ignore' });
cpSync(second, mixed, { recursive: true });
cpSync(join(first, 'audio.js'), join(mixed, 'audio.js'));

// What the server does: which folder it serves, files it answers wrongly
// ('missing', 'damaged', 'down' for a dropped connection, 'hold' until let go,
// 'untyped' for a server that names no type),
// and whether the network is down altogether.
const serve = { root: first, faults: new Map(), down: false, held: [] };
const server = await serveSite(null, {
  locate: (path) => fileIn(serve.root, path),
  answer: ({ path, file, req, res, send }) => {
    const fault = serve.faults.get((path.endsWith('/') ? `${path}index.html` : path).slice(1));
    if (serve.down || fault === 'down') {
      req.socket.destroy();
      return true;
    }
    if (!file || fault === 'missing') {
      res.writeHead(404).end();
      return true;
    }
    const body = readFileSync(file);
    if (fault === 'damaged') send(body.subarray(0, body.length >> 1));
    else if (fault === 'untyped') res.writeHead(200, { 'Content-Type': 'application/octet-stream' }).end(body);
    else if (fault === 'hold') serve.held.push(() => send(body));
    else send(body);
    return true;
  },
});
const url = server.url;

const browser = await launch();
const failures = [];
const check = (ok, what) => {
  if (!ok) failures.push(what);
  console.log(`${ok ? 'ok  ' : 'FAIL'} ${what}`);
};

// A fresh browser profile (no storage, no worker) with one phone page in it.
async function fresh(viewport = Phone, own = null) {
  const context = own ?? (await browser.createBrowserContext());
  const page = await context.newPage();
  await page.setViewport(viewport);
  const errors = [];
  page.on('pageerror', (e) => errors.push(e.message));
  page.on('dialog', (d) => d.accept());
  return { context, page, errors };
}

const cmd = async (page, line) =>
  JSON.parse(await page.evaluate((l) => Module.ccall('ew_command', 'string', ['string'], [l]), line));
const started = (page, timeout = 30000) =>
  page.waitForFunction(() => window.ewPage?.status.started && ewPage.status.frames > 0, { timeout, polling: 50 });
const frames = (page, n) => page.evaluate((k) => new Promise((res) => {
  const step = () => (k-- > 0 ? requestAnimationFrame(step) : res());
  step();
}), n);
const shown = (page, id) => page.evaluate((i) => {
  const e = document.getElementById(i);
  return !!e && getComputedStyle(e).display !== 'none' && e.getClientRects().length > 0;
}, id);
const shot = async (page, name) => {
  if (shots) await page.screenshot({ path: join(shots, `${name}.png`) });
};
// The game's logical canvas (480 x 800) as CSS pixels of the page.
const placement = (page) => page.evaluate(() => {
  const c = document.getElementById('canvas');
  const box = c.getBoundingClientRect();
  const r = window.devicePixelRatio;
  const scale = Math.min(c.width / 480, c.height / 800);
  const w = Math.round(480 * scale), h = Math.round(800 * scale);
  return { left: box.left + ((c.width - w) / 2 | 0) / r, top: box.top + ((c.height - h) / 2 | 0) / r, k: scale / r };
});
const awake = async (page) => (await cmd(page, 'objects')).objects.filter((o) => o.active === 1 && o.w > 0);
// What the tutorial asks for next, tapped by a finger: the game plays.
const Asked = ['nextButton', 'okButton', 'confirmButton', 'copperBarButtonChoose', 'knifeChoose', 'newWeaponButton'];
async function playsATap(page) {
  const where = async () => `${(await cmd(page, 'screen')).screen} ${(await cmd(page, 'get TutorialStep')).value}`;
  let next;
  for (let i = 0; i < 100 && !next; ++i) {
    const all = await awake(page);
    next = Asked.map((n) => all.find((o) => o.name === n)).find(Boolean);
    if (!next) await frames(page, 6);
  }
  if (!next) return false;
  const before = await where();
  const p = await placement(page);
  await page.touchscreen.touchStart(p.left + next.x * p.k, p.top + next.y * p.k);
  await frames(page, 3);
  await page.touchscreen.touchEnd();
  for (let i = 0; i < 30; ++i) {
    await frames(page, 4);
    if ((await where()) !== before) return true;
  }
  return false;
}
const throttle = async (page, rate) => (await page.createCDPSession()).send('Emulation.setCPUThrottlingRate', { rate });
const timings = (page) => page.evaluate(() => ({
  loading: performance.getEntriesByName('first-contentful-paint')[0]?.startTime ?? NaN,
  frame: ewPage.status.firstFrameMs,
}));

async function measure() {
  for (const rate of [1, 4, 6]) {
    const { context, page } = await fresh();
    await throttle(page, rate);
    await page.goto(url);
    await started(page, 60000);
    const t = await timings(page);
    console.log(`${rate}x processor: loading screen at ${Math.round(t.loading)} ms, first frame at ${Math.round(t.frame)} ms`);
    await context.close();
  }
}

async function installable() {
  // An incognito profile is never offered the install: this one is the browser's own.
  const { context, page, errors } = await fresh(Phone, browser.defaultBrowserContext());
  await page.goto(url);
  await started(page);
  const cdp = await page.createCDPSession();
  const { installabilityErrors } = await cdp.send('Page.getInstallabilityErrors');
  check(installabilityErrors.length === 0,
    `the browser finds the game installable${installabilityErrors.map((e) => `: ${e.errorId}`).join('')}`);
  const { errors: manifestErrors, data } = await cdp.send('Page.getAppManifest');
  const manifest = JSON.parse(data ?? '{}');
  check(manifestErrors.length === 0 && manifest.display === 'standalone' && manifest.orientation === 'portrait' &&
    manifest.icons.some((i) => i.purpose === 'maskable'), 'its manifest asks for a standalone portrait app with a maskable icon');
  const sizes = await page.evaluate(async (names) => Promise.all(names.map(async (n) => {
    const r = await fetch(n);
    const img = new Image();
    img.src = URL.createObjectURL(await r.blob());
    await img.decode().catch(() => {});
    return `${n} ${r.status} ${img.naturalWidth}x${img.naturalHeight}`;
  })), ['icon-192.png', 'icon-512.png', 'icon-maskable-512.png', 'apple-touch-icon.png', 'favicon.ico']);
  check(sizes.join(', ') === 'icon-192.png 200 192x192, icon-512.png 200 512x512, icon-maskable-512.png 200 512x512, ' +
    'apple-touch-icon.png 200 180x180, favicon.ico 200 32x32', `its icons are drawn at their sizes (${sizes.join(', ')})`);
  check(errors.length === 0, `no script errors${errors.length ? `: ${errors.join('; ')}` : ''}`);
  await page.close();
}

async function loadingScreen() {
  const { context, page } = await fresh();
  // What the canvas shows when the loading screen goes: how many of its
  // pixels, seen small, are lit.
  await page.evaluateOnNewDocument(() => document.addEventListener('DOMContentLoaded', () => {
    const loading = document.getElementById('ew-loading');
    new MutationObserver(() => {
      if (!loading.hidden || window.ewUncovered) return;
      const small = document.createElement('canvas');
      small.width = 48;
      small.height = 80;
      const x = small.getContext('2d');
      x.drawImage(document.getElementById('canvas'), 0, 0, small.width, small.height);
      const d = x.getImageData(0, 0, small.width, small.height).data;
      let lit = 0;
      for (let i = 0; i < d.length; i += 4) if (d[i] + d[i + 1] + d[i + 2] > 30) ++lit;
      window.ewUncovered = lit / (small.width * small.height);
    }).observe(loading, { attributes: true, attributeFilter: ['hidden'] });
  }));
  serve.faults.set('index.wasm', 'hold');
  await page.goto(url, { waitUntil: 'domcontentloaded' });
  await page.waitForFunction(() => performance.getEntriesByName('first-contentful-paint').length > 0, { polling: 20 });
  const painted = await page.evaluate(() => performance.getEntriesByName('first-contentful-paint')[0].startTime);
  console.log(`the loading screen is painted ${Math.round(painted)} ms after navigation`);
  await new Promise((r) => setTimeout(r, 300));
  const screen = await page.evaluate(() => ({
    title: document.querySelector('#ew-loading .ew-title')?.textContent,
    bar: document.getElementById('ew-bar-fill')?.getBoundingClientRect().width,
    frames: window.ewPage?.status.frames ?? 0,
  }));
  check(await shown(page, 'ew-loading') && screen.title === 'Edgewright' && screen.frames === 0,
    'while the game\'s heart is on its way the loading screen shows the name');
  check(screen.bar > 0, `and its bar has moved for the bytes already in (${screen.bar?.toFixed(0)} px)`);
  await shot(page, 'loading');
  serve.faults.clear();
  for (const send of serve.held.splice(0)) send();
  await started(page);
  await frames(page, 2);
  check(!(await shown(page, 'ew-loading')), 'the first frame takes the loading screen away');
  const uncovered = await page.evaluate(() => window.ewUncovered);
  check(uncovered > 0.5, `and shows the game's entry screen, not a blank canvas (${Math.round(100 * uncovered)} % of it lit)`);
  await context.close();
}

// Each file the game cannot start without, missing or damaged.
const Faults = [
  { file: 'index.wasm', fault: 'missing', title: 'The forge will not light' },
  { file: 'index.wasm', fault: 'damaged', title: 'The forge will not light' },
  { file: 'index.wasm', fault: 'down', title: 'The road to the smithy is closed' },
  { file: 'index.js', fault: 'missing', title: 'The smith has lost his notes' },
  { file: 'index.js', fault: 'damaged', title: 'The smith has lost his notes' },
  { file: 'page.js', fault: 'damaged', title: 'The smith has lost his notes' },
  { file: 'sounds.wasm', fault: 'missing', title: 'The smith has lost his notes' },
  { file: 'sounds.wasm', fault: 'damaged', title: 'The smith has lost his notes' },
  { file: 'icons/list.json', fault: 'missing', title: 'The sign-painter\u2019s list is lost' },
  { file: 'icons/list.json', fault: 'damaged', title: 'The sign-painter\u2019s list is lost' },
  { file: 'icons/anvil.svg', fault: 'missing', title: 'Some shop signs are missing' },
  { file: 'icons/anvil.svg', fault: 'damaged', title: 'Some shop signs are missing' },
  // One the entry screen does not draw: its message comes over the game, which waits for it.
  { file: 'icons/cog.svg', fault: 'missing', title: 'Some shop signs are missing' },
  { file: 'icons/cog.svg', fault: 'damaged', title: 'Some shop signs are missing' },
];

async function brokenFiles() {
  for (const { file, fault, title } of Faults) {
    const { context, page, errors } = await fresh();
    serve.faults.set(file, fault);
    await page.goto(url);
    await page.waitForFunction(() => !document.getElementById('ew-problem').hidden, { timeout: 15000 }).catch(() => {});
    const said = await page.evaluate(() => ({
      title: document.getElementById('ew-problem-title').textContent,
      text: document.getElementById('ew-problem-text').textContent,
    }));
    const what = `${file} ${fault}`;
    check(await shown(page, 'ew-problem') && said.title === title && (fault === 'down' || said.text.includes(file)),
      `${what}: "${said.title}" (${said.text})`);
    await shot(page, `problem-${file.replace(/\W+/g, '_')}-${fault}`);
    serve.faults.clear();
    await page.click('#ew-retry');
    const back = await started(page, 15000).then(() => true, () => false);
    await page.waitForFunction(() => document.getElementById('ew-loading').hidden, { timeout: 5000 }).catch(() => {});
    const after = back ? '' : ` (${await page.evaluate(() => document.getElementById('ew-problem').hidden ? `frames ${window.ewPage?.status.frames}` : document.getElementById('ew-problem-text').textContent)})`;
    check(back && !(await shown(page, 'ew-loading')), `${what}: Retry starts the game once the file is back${after}`);
    check(errors.length === 0, `${what}: no script errors${errors.length ? `: ${errors.join('; ')}` : ''}`);
    await context.close();
  }
}

// The game starts with the entry screen's icons and takes the others while
// that screen shows; it goes on only once every icon is in, and no frame asks
// for one that is not.
async function lateIcons() {
  const { context, page, errors } = await fresh();
  const names = JSON.parse(readFileSync(join(first, 'icons/list.json'), 'utf8'));
  for (const n of names) if (n !== 'anvil') serve.faults.set(`icons/${n}.svg`, 'hold');
  await page.goto(url);
  await started(page);
  await frames(page, 150);
  const waiting = await page.evaluate(() => ({ missed: ewPage.status.iconsMissed, loading: !document.getElementById('ew-loading').hidden }));
  const screen = (await cmd(page, 'screen')).screen;
  check(screen === 'first' && waiting.missed === 0 && !waiting.loading,
    `with the other icons on their way the game shows its entry screen and waits there (${screen}, ${waiting.missed} icons missed)`);
  serve.faults.clear();
  for (const send of serve.held.splice(0)) send();
  const onward = await page.waitForFunction(() => JSON.parse(Module.ccall('ew_command', 'string', ['string'], ['screen'])).screen !== 'first',
    { polling: 50, timeout: 15000 }).then(() => true, () => false);
  await frames(page, 10);
  const missed = await page.evaluate(() => ewPage.status.iconsMissed);
  check(onward && missed === 0 && (await playsATap(page)), `once they are in it goes on and plays, no icon missed (${missed})`);
  check(errors.length === 0, `no script errors${errors.length ? `: ${errors.join('; ')}` : ''}`);
  await context.close();
}

// A server that does not say the wasm is wasm: it is compiled from its checked bytes instead.
async function untypedWasm() {
  const { context, page, errors } = await fresh();
  serve.faults.set('index.wasm', 'untyped');
  await page.goto(url);
  // Compiled from its bytes after the whole download: slower to start than streamed.
  const played = await started(page).then(() => true, () => false);
  serve.faults.clear();
  check(played, 'with the wasm served as plain bytes the game starts');
  check(played && (await playsATap(page)), 'and plays');
  check(errors.length === 0, `no script errors${errors.length ? `: ${errors.join('; ')}` : ''}`);
  await context.close();
}

async function missingFont() {
  const { context, page, errors } = await fresh();
  serve.faults.set('fonts/bold.woff2', 'missing');
  await page.goto(url);
  const played = await started(page).then(() => true, () => false);
  const boldFaces = () => page.evaluate(() => [...document.fonts].filter((f) => f.family === 'EwBold' && f.status === 'loaded').length);
  check(played && (await boldFaces()) === 0 && (await shown(page, 'ew-notice')),
    'with the bold font missing the game starts in the system\'s letters and says so');
  check(played && (await playsATap(page)), 'and plays');
  await shot(page, 'font-missing');
  serve.faults.clear();
  await page.click('#ew-notice-retry');
  await page.waitForFunction(() => !document.getElementById('ew-notice').hidden ||
    [...document.fonts].some((f) => f.family === 'EwBold' && f.status === 'loaded'), { timeout: 5000 }).catch(() => {});
  check((await boldFaces()) === 1 && !(await shown(page, 'ew-notice')), 'Retry brings the font in once it is back');
  check(errors.length === 0, `no script errors${errors.length ? `: ${errors.join('; ')}` : ''}`);
  await context.close();
}

const siteBuild = (dir) => JSON.parse(/window\.ewSite = (.*?);<\/script>/.exec(readFileSync(join(dir, 'index.html'), 'utf8'))[1]).build;
const runningBuild = (page) => page.evaluate(() => window.ewSite.build);
const keptVersions = (page) => page.evaluate(async () => caches.keys());
const workerVersion = (dir) => /const Site = (\{.*\});/.exec(readFileSync(join(dir, 'sw.js'), 'utf8'))[1];

async function offlineAndVersions() {
  const { context, page, errors } = await fresh();
  serve.root = first;
  await page.goto(url);
  await started(page);
  await page.evaluate(() => navigator.serviceWorker.ready);
  const v1 = JSON.parse(workerVersion(first)).version, v2 = JSON.parse(workerVersion(second)).version;
  check((await keptVersions(page)).join() === `edgewright-${v1}`, 'after one visit the whole site is kept');

  serve.down = true;
  await page.reload();
  const offline = await started(page).then(() => true, () => false);
  check(offline && (await playsATap(page)), 'with the network down a reload starts the game and it plays');
  serve.down = false;

  // A server half-way through an update: the new worker refuses to install.
  serve.root = mixed;
  await page.evaluate(() => window.ewStillHere = true);
  await page.evaluate(async () => {
    const reg = await navigator.serviceWorker.getRegistration();
    await reg.update().catch(() => {});
    for (let i = 0; i < 200 && reg.installing; ++i) await new Promise((r) => setTimeout(r, 25));
  });
  await page.reload();
  await started(page);
  // The started page asks for the new version again; that attempt fails too, in its own time.
  let kept = '';
  for (const end = Date.now() + 10000; Date.now() < end; await sleep(100))
    if ((kept = (await keptVersions(page)).join()) === `edgewright-${v1}`) break;
  check((await runningBuild(page)) === siteBuild(first) && kept === `edgewright-${v1}` &&
    !(await page.evaluate(async () => (await (await fetch('audio.js')).text()).includes('the second version'))),
  `a new version with a file of the old one is not taken: the old one plays on whole (kept: ${kept})`);

  // The whole new version: fetched during play, taken at the next start.
  serve.root = second;
  await page.evaluate(() => window.ewStillHere = true);
  const waiting = await page.evaluate(async () => {
    const reg = await navigator.serviceWorker.getRegistration();
    await reg.update();
    for (let i = 0; i < 200 && !reg.waiting; ++i) await new Promise((r) => setTimeout(r, 25));
    return !!reg.waiting;
  });
  await frames(page, 30);
  check(waiting && (await page.evaluate(() => window.ewStillHere)) && (await runningBuild(page)) === siteBuild(first) &&
    (await playsATap(page)), 'a new version comes in during play and the game plays on the old one');
  // A start while another page of the game is open keeps to the old version.
  const other = await context.newPage();
  await other.setViewport(Phone);
  await other.goto(url);
  // One tab plays: the other waits, offering to play there, before this one
  // reloads (else it would find the game free and take it).
  await other.waitForFunction(() => document.getElementById('ew-save-message')?.dataset.kind === 'elsewhere', { timeout: 30000 });
  await page.bringToFront();
  await page.reload();
  await started(page);
  const builds = `${await runningBuild(other)} there, ${await runningBuild(page)} here`;
  check((await runningBuild(page)) === siteBuild(first), `a start while another page plays keeps the old version (${builds})`);
  await other.close();
  await page.reload();
  await started(page);
  check((await runningBuild(page)) === siteBuild(second) && (await keptVersions(page)).join() === `edgewright-${v2}` &&
    (await page.evaluate(async () => (await (await fetch('audio.js')).text()).includes('the second version'))),
  'the next start takes the new version whole and drops the old');
  check(await playsATap(page), 'and plays');
  check(errors.length === 0, `no script errors${errors.length ? `: ${errors.join('; ')}` : ''}`);
  serve.root = first;
  await context.close();
}

// Viewports with the screen's unsafe edges (notch, rounded corners, home bar).
const Edges = [
  { what: 'a small phone with a status bar and a home bar', viewport: { ...Phone, width: 360, height: 640 }, insets: { top: 24, bottom: 34 } },
  { what: 'a tall phone with a notch', viewport: Phone, insets: { top: 59, bottom: 34 } },
  { what: 'a tablet on its side', viewport: { width: 1180, height: 820, deviceScaleFactor: 2, isMobile: true, hasTouch: true },
    insets: { top: 24, bottom: 20, left: 0, right: 0 } },
];

async function safeEdges() {
  for (const { what, viewport, insets } of Edges) {
    const { context, page } = await fresh(viewport);
    await (await page.createCDPSession()).send('Emulation.setSafeAreaInsetsOverride',
      { insets: { top: 0, bottom: 0, left: 0, right: 0, ...insets } });
    await page.goto(url);
    await started(page);
    await page.waitForFunction(() => JSON.parse(Module.ccall('ew_command', 'string', ['string'], ['screen'])).screen === 'smith',
      { polling: 100, timeout: 15000 });
    await frames(page, 30);
    const p = await placement(page);
    const lo = { x: insets.left ?? 0, y: insets.top ?? 0 };
    const hi = { x: viewport.width - (insets.right ?? 0), y: viewport.height - (insets.bottom ?? 0) };
    // Every control of the anvil, the ones the tutorial silences too.
    const controls = (await cmd(page, 'objects')).objects.filter((o) => o.w > 0 && o.h > 0);
    const out = controls.filter((o) => {
      const x0 = p.left + (o.x - o.w / 2) * p.k, y0 = p.top + (o.y - o.h / 2) * p.k;
      const x1 = x0 + o.w * p.k, y1 = y0 + o.h * p.k;
      return x0 < lo.x - 0.5 || y0 < lo.y - 0.5 || x1 > hi.x + 0.5 || y1 > hi.y + 0.5;
    });
    check(out.length === 0, `${what}: every control clear of the unsafe edges${out.map((o) => ` ${o.name}`).join('')}`);
    await shot(page, `edges-${viewport.width}x${viewport.height}`);
    await context.close();
  }
}

const Turns = [
  { what: 'a phone on its side', viewport: { ...Phone, width: 844, height: 390 }, turn: true },
  { what: 'a small phone on its side', viewport: { ...Phone, width: 640, height: 360 }, turn: true },
  { what: 'a phone upright', viewport: Phone, turn: false },
  { what: 'a tablet on its side', viewport: { width: 1180, height: 820, deviceScaleFactor: 2, isMobile: true, hasTouch: true }, turn: false },
];

async function landscape() {
  for (const { what, viewport, turn } of Turns) {
    const { context, page } = await fresh(viewport);
    await page.goto(url);
    await started(page);
    await frames(page, 10);
    const asks = await shown(page, 'ew-turn');
    const text = await page.evaluate(() => document.querySelector('#ew-turn p').textContent);
    check(asks === turn && text === 'Turn your phone upright',
      `${what}: ${turn ? 'asks to be turned upright' : 'shows the game'}`);
    await shot(page, `turn-${viewport.width}x${viewport.height}`);
    await context.close();
  }
}

const Parts = { installable, loadingScreen, brokenFiles, lateIcons, untypedWasm, missingFont, offlineAndVersions, safeEdges, landscape };
try {
  if (measureOnly) await measure();
  else for (const [name, part] of Object.entries(Parts)) if (!only || only === name) await part();
} finally {
  await browser.close();
  server.close();
  rmSync(work, { recursive: true, force: true });
}
if (failures.length) process.exit(1);
