#!/usr/bin/env node
// The page draws again only what changed from one frame to the next
// (web/damage.js): what it then shows must be what the whole frame shows.
// First the damage on its own, a table of lists of shapes; then the game on
// a phone-shaped screen with frames run by command, where after each step the
// screen is read, drawn whole from the same frame and read again.
// usage: node tests/web/frames.mjs SITE_DIR
import { createRequire } from 'node:module';
import { resolve } from 'node:path';
import { GameTab, launch, serveSite } from './game_page.mjs';

const [siteArg] = process.argv.slice(2);
if (!siteArg) {
  console.error('usage: frames.mjs SITE_DIR');
  process.exit(2);
}
const failures = [];
const check = (ok, what) => {
  if (!ok) failures.push(what);
  console.log(`${ok ? 'ok  ' : 'FAIL'} ${what}`);
};

// Damage, in whole pixels of a 100 x 100 canvas.
const { damage } = createRequire(import.meta.url)(resolve('web/damage.js'));
const shape = (name, x0, y0, x1, y1) => ({ key: [name, new Float32Array([x0, y0, x1, y1])], box: [x0, y0, x1, y1] });
const covers = (boxes, [x0, y0, x1, y1]) =>
  boxes.some((b) => b[0] <= x0 && b[1] <= y0 && b[2] >= x1 && b[3] >= y1);
const A = shape('a', 10, 10, 30, 30), B = shape('b', 20, 20, 40, 40), C = shape('c', 60, 60, 70, 70);
const moved = shape('a', 12, 10, 32, 30);
const Within = [0, 0, 100, 100];
const many = Array.from({ length: 40 }, (_, i) => shape(`s${i}`, i, 0, i + 1, 1));
const cases = [
  { what: 'nothing changed: nothing drawn', before: [A, B, C], after: [A, B, C], empty: true },
  { what: 'a shape moved: where it was and where it is', before: [A, C], after: [moved, C], cover: [[10, 10, 32, 30]], spare: [60, 60, 70, 70] },
  { what: 'a shape went: where it was', before: [A, B, C], after: [A, C], cover: [[20, 20, 40, 40]], spare: [60, 60, 70, 70] },
  { what: 'a shape came among many that stay: only it', before: many, after: [shape('new', 50, 50, 55, 55), ...many],
    cover: [[50, 50, 55, 55]], spare: [0, 0, 40, 1] },
  { what: 'two overlapping shapes changed places: their overlap', before: [A, B, C], after: [B, A, C], cover: [[20, 20, 30, 30]] },
  { what: 'an equal copy of the points is the same shape', before: [A], after: [shape('a', 10, 10, 30, 30)], empty: true },
  { what: 'a shape beyond the canvas: nothing outside it', before: [], after: [shape('off', 90, 90, 130, 130)], cover: [[90, 90, 100, 100]],
    inside: true },
];
for (const c of cases) {
  const boxes = damage(c.before, c.after, Within);
  let ok = c.empty ? boxes.length === 0 : boxes.length > 0;
  for (const box of c.cover ?? []) ok &&= covers(boxes, box);
  if (c.spare) ok &&= !boxes.some((b) => b[0] < c.spare[2] && c.spare[0] < b[2] && b[1] < c.spare[3] && c.spare[1] < b[3]);
  if (c.inside) ok &&= boxes.every((b) => b[0] >= 0 && b[1] >= 0 && b[2] <= 100 && b[3] <= 100);
  check(ok, `damage: ${c.what} (${JSON.stringify(boxes)})`);
}

// The game: the anvil with a glowing greatsword sharpened, then screens changed.
const Greatsword = '[game]\ntutorial=22\nfirsttimebonus=0\nfirsttimeshop=0\nfirsttimemines=0\nfirsttimedocks=0\n' +
  '[weapon]\ntype="greatsword"\nmaterial="mithril"\nmatquality=6\ngrade="B"\ngradequality=5\n' +
  '[edges]\nedges=8\nsharp=2000\ne1sharp=250\ne2sharp=250\ne3sharp=250\ne4sharp=250\n' +
  'e5sharp=250\ne6sharp=250\ne7sharp=250\ne8sharp=250\n[resources]\ngold=500\n';
const { url, close: stopServing } = await serveSite(siteArg);
const browser = await launch();
try {
  const context = await browser.createBrowserContext();
  const tab = await GameTab.open(context, url, {
    before: (ini) => {
      window.ewBeforeStart = (files) => {
        files.writeFile('/save/config.ini', ini);
        return { clock: '2026-03-10T14:30:00Z', seed: 1, framesByCommand: true };
      };
    },
    arg: Greatsword,
    wait: false,
  });
  const { page } = tab;
  await page.waitForFunction(() => window.ewPage?.status.started, { timeout: 60000 });
  const read = () => page.evaluate(() => {
    const c = document.getElementById('canvas');
    return Array.from(c.getContext('2d').getImageData(0, 0, c.width, c.height).data);
  });
  // How the screen as shown differs from the same frame drawn whole. Where a
  // shape is cut by the boxes drawn again, its antialiased edges may come out
  // a step or two apart; a shape left behind or missing is far more.
  const Steps = 3;
  const againWhole = async () => {
    const shown = await read();
    await page.evaluate(() => ewPage.showWhole());
    const whole = await read();
    let off = 0, worst = 0;
    const at = [Infinity, Infinity, -1, -1];
    const width = await page.evaluate(() => document.getElementById('canvas').width);
    for (let i = 0; i < shown.length; ++i) {
      const d = Math.abs(shown[i] - whole[i]);
      if (d > Steps) {
        ++off;
        const x = (i >> 2) % width, y = Math.floor((i >> 2) / width);
        at[0] = Math.min(at[0], x), at[1] = Math.min(at[1], y), at[2] = Math.max(at[2], x), at[3] = Math.max(at[3], y);
      }
      worst = Math.max(worst, d);
    }
    return { off, worst, at };
  };
  const steps = [];
  await tab.cmd('seconds 2');
  const edges = (await tab.cmd('objects')).objects.filter((o) => o.name === 'edge');
  for (let stroke = 0; stroke < 3; ++stroke) {
    const [a, b] = stroke % 2 ? [edges[1], edges[0]] : [edges[0], edges[1]];
    await tab.cmd(`press ${a.x} ${a.y}`);
    for (let k = 1; k <= 6; ++k) {
      await tab.cmd(`move ${a.x + ((b.x - a.x) * k) / 6} ${a.y + ((b.y - a.y) * k) / 6}`);
      if (k % 3 === 0) steps.push([`stroke ${stroke + 1}, move ${k}`, await againWhole()]);
    }
    await tab.cmd(`release ${b.x} ${b.y}`);
    await tab.cmd('frames 5');
    steps.push([`stroke ${stroke + 1}, released`, await againWhole()]);
  }
  for (const sign of ['backButton', 'townButton', 'backButton']) {
    await tab.cmd(`tap ${sign}`);
    steps.push([`${sign} tapped`, await againWhole()]);
    await tab.cmd('seconds 1');
    steps.push([`${sign}, a second on`, await againWhole()]);
  }
  for (const [what, { off, worst, at }] of steps)
    check(off === 0, `the screen drawn in part is the frame drawn whole: ${what}` +
      (off ? ` (${off} values off by more than ${Steps}, worst ${worst}, within ${at.join(',')})` : ` (worst ${worst})`));
  check(tab.errors.length === 0, `no script errors${tab.errors.length ? `: ${tab.errors.join('; ')}` : ''}`);
} finally {
  await browser.close();
  stopServing();
}
if (failures.length) process.exit(1);
