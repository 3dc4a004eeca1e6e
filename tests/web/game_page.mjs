// What the browser tests share: the built site served on this machine,
// chromium on a phone-shaped screen with touch, and the game in a tab driven
// by real touches and read through the driver's commands.
import { createServer } from 'node:http';
import { existsSync, readFileSync } from 'node:fs';
import { extname, join, normalize, resolve } from 'node:path';
import puppeteer from 'puppeteer-core';

export const Phone = { width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true };

const Types = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm', '.svg': 'image/svg+xml',
  '.json': 'application/json', '.woff2': 'font/woff2', '.png': 'image/png', '.ico': 'image/x-icon',
  '.webmanifest': 'application/manifest+json' };

// The file a request's path names inside root (a folder's index.html), or
// null when the path leads out of it.
export function fileIn(root, path) {
  const file = join(root, path.endsWith('/') ? `${path}index.html` : path);
  return file.startsWith(root) ? file : null;
}

// The site folder at http://127.0.0.1:PORT/ until close(). A scene that needs
// more says so: `locate(path)` gives the file a path is served from (several
// sites side by side, a version swapped in), and `answer(request)` may answer
// a request itself and return true (a page of its own, a dropped connection,
// a file damaged or held back); request holds the path, the file found (else
// null), req, res and send(body = the file's bytes).
export async function serveSite(siteDir, { locate = null, answer = null } = {}) {
  const site = siteDir ? resolve(siteDir) : null;
  const server = createServer((req, res) => {
    const path = normalize(decodeURIComponent(new URL(req.url, 'http://x').pathname)).replace(/^(\.\.[/\\])+/, '');
    const named = locate ? locate(path) : fileIn(site, path);
    const file = named && existsSync(named) ? named : null;
    const send = (body = readFileSync(file)) =>
      res.writeHead(200, { 'Content-Type': Types[extname(file)] ?? 'application/octet-stream' }).end(body);
    if (answer?.({ path, file, req, res, send })) return;
    if (!file) {
      res.writeHead(404).end();
      return;
    }
    send();
  });
  await new Promise((r) => server.listen(0, '127.0.0.1', r));
  return { url: `http://127.0.0.1:${server.address().port}/`, close: () => server.close() };
}

// Headless chromium; a profile folder keeps its storage across a kill.
// The measuring scripts add switches that keep the browser's own work away.
export function launch(userDataDir, extraArgs = []) {
  return puppeteer.launch({
    executablePath: process.env.CHROMIUM ?? '/usr/bin/chromium',
    headless: true,
    userDataDir,
    args: [...(process.getuid?.() === 0 ? ['--no-sandbox'] : []), '--disable-gpu', ...extraArgs],
  });
}

// Switches for measuring: no background fetches, updates or first-run work.
export const Quiet = ['--disable-background-networking', '--disable-component-update', '--no-first-run'];

// What the tutorial's first steps ask to be tapped: its pages, then a choice confirmed once it is made.
const TutorialRoute = ['nextButton', 'okButton', 'confirmButton', 'copperBarButtonChoose', 'knifeChoose', 'newWeaponButton'];

export const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

// The game in one tab.
export class GameTab {
  constructor(page) {
    this.page = page;
    this.errors = [];
    page.on('pageerror', (e) => this.errors.push(e.message));
    page.on('dialog', (d) => {
      this.errors.push(`a browser alert: ${d.message()}`);
      d.accept();
    });
  }

  // A new tab on the phone's screen; `before` runs in the page before its
  // scripts (to take away or break what the browser offers).
  static async open(context, url, { before, arg, cpu = 1, wait = true } = {}) {
    const page = await context.newPage();
    await page.setViewport(Phone);
    if (before) await page.evaluateOnNewDocument(before, arg);
    const tab = new GameTab(page);
    if (cpu !== 1) await tab.throttle(cpu);
    await page.goto(url);
    if (wait) await tab.started();
    return tab;
  }

  async throttle(rate) {
    const cdp = await this.page.createCDPSession();
    await cdp.send('Emulation.setCPUThrottlingRate', { rate });
  }

  started(timeout = 60000) {
    return this.page.waitForFunction(() => window.ewPage?.status.started && ewPage.status.frames > 0, { timeout });
  }

  async cmd(line) {
    return JSON.parse(await this.page.evaluate((l) => Module.ccall('ew_command', 'string', ['string'], [l]), line));
  }

  async step() {
    return Number((await this.cmd('ini game tutorial')).value);
  }

  frames(n) {
    return this.page.evaluate((k) => new Promise((res) => {
      const step = () => (k-- > 0 ? requestAnimationFrame(step) : res());
      step();
    }), n);
  }

  // The centre of a point of the game's canvas, in CSS pixels.
  toCss(x, y) {
    return this.page.evaluate(([lx, ly]) => {
      const c = document.getElementById('canvas');
      const b = c.getBoundingClientRect();
      const r = window.devicePixelRatio;
      const scale = Math.min(c.width / 480, c.height / 800);
      const w = Math.round(480 * scale), h = Math.round(800 * scale);
      return [b.left + (((c.width - w) / 2) | 0) / r + (lx * scale) / r, b.top + (((c.height - h) / 2) | 0) / r + (ly * scale) / r];
    }, [x, y]);
  }

  async object(name) {
    return (await this.cmd('objects')).objects.find((o) => o.name === name && o.active === 1 && o.w > 0);
  }

  // A finger on the named object; false when it is not on screen and awake.
  async tap(name) {
    const o = await this.object(name);
    if (!o) return false;
    const [x, y] = await this.toCss(o.x, o.y);
    await this.page.touchscreen.touchStart(x, y);
    await this.frames(3);
    await this.page.touchscreen.touchEnd();
    return true;
  }

  // Takes the tutorial on by touch (its pages, then the first knife) until
  // the save holds the step after the one it held; that step, or null when
  // nothing moved it on in time.
  async nextStep(timeout = 15000) {
    const from = await this.step();
    const until = Date.now() + timeout;
    while (Date.now() < until) {
      const all = (await this.cmd('objects')).objects;
      const next = TutorialRoute.find((n) => all.some((o) => o.name === n && o.active === 1 && o.w > 0));
      if (!next || !(await this.tap(next))) {
        await this.frames(10);
        continue;
      }
      for (let i = 0; i < 40; ++i) {
        const now = await this.step();
        if (now > from) return now;
        await sleep(5);
      }
    }
    return null;
  }

  // The page's own message about the save, or null when none is shown.
  message() {
    return this.page.evaluate(() => {
      const box = document.getElementById('ew-save-message');
      if (!box || box.hidden) return null;
      return { kind: box.dataset.kind, text: box.innerText.replace(/\s+/g, ' ').trim(),
        choices: [...box.querySelectorAll('button')].filter((b) => !b.hidden).map((b) => b.dataset.choice) };
    });
  }

  async waitMessage(kind, timeout = 15000) {
    const until = Date.now() + timeout;
    for (;;) {
      const m = await this.message();
      if (m && (!kind || m.kind === kind)) return m;
      if (Date.now() > until) return m;
      await sleep(50);
    }
  }

  // A finger on one of the message's buttons.
  async choose(choice) {
    const box = await this.page.evaluate((c) => {
      const b = document.querySelector(`#ew-save-message button[data-choice="${c}"]`);
      if (!b || b.hidden) return null;
      const r = b.getBoundingClientRect();
      return [r.left + r.width / 2, r.top + r.height / 2];
    }, choice);
    if (!box) return false;
    await this.page.touchscreen.tap(box[0], box[1]);
    return true;
  }

  // Resolves once every change made so far is in the browser's database.
  persisted() {
    return this.page.evaluate(() => ewPage.persisted());
  }

  shot(path) {
    return this.page.screenshot({ path });
  }
}
