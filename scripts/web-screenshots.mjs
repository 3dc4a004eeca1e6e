#!/usr/bin/env node
// Pictures of the web build: every screen of `make screenshots` reached the
// same way in chromium, compared pixel by pixel with the desktop's picture at
// 480 x 800, then taken again on a phone-shaped screen (390 x 844 CSS pixels
// at a pixel ratio of 3). Prints one line per screen: how much differs.
// usage: node scripts/web-screenshots.mjs SITE_DIR DESKTOP_SHOTS_DIR OUTDIR
import { existsSync, mkdirSync, readFileSync, writeFileSync } from 'node:fs';
import { join, resolve } from 'node:path';
import { launch, serveSite } from '../tests/web/game_page.mjs';

const [siteArg, desktopArg, outArg] = process.argv.slice(2);
if (!siteArg || !desktopArg || !outArg) {
  console.error('usage: web-screenshots.mjs SITE_DIR DESKTOP_SHOTS_DIR OUTDIR');
  process.exit(2);
}
const site = resolve(siteArg), desktop = resolve(desktopArg), out = resolve(outArg);
mkdirSync(out, { recursive: true });
const routes = JSON.parse(readFileSync(join(desktop, 'routes.json'), 'utf8'));

const server = await serveSite(site);
const url = server.url;
const browser = await launch();

const rows = [];
try {
  for (const [screen, { route, configIni, platform }] of Object.entries(routes)) {
    if (platform !== 'desktop') continue;
    const context = await browser.createBrowserContext();
    const page = await context.newPage();
    page.on('dialog', (d) => d.accept());
    // Mobile and touch from the start: changing them later reloads the page.
    await page.setViewport({ width: 480, height: 800, deviceScaleFactor: 1, isMobile: true, hasTouch: true });
    await page.evaluateOnNewDocument((ini) => {
      window.ewBeforeStart = (files) => {
        files.writeFile('/save/config.ini', ini);
        return { clock: '2026-03-10T14:30:00Z', seed: 1, framesByCommand: true };
      };
    }, configIni);
    await page.goto(url);
    await page.waitForFunction(() => window.ewPage?.status.started, { timeout: 30000 });
    const cmd = async (line) =>
      JSON.parse(await page.evaluate((l) => Module.ccall('ew_command', 'string', ['string'], [l]), line));
    // As the desktop's pictures were taken.
    await cmd('seconds 2');
    for (const [name, index] of route) {
      await cmd(`tap ${name} ${index}`);
      await cmd('seconds 1');
    }
    await cmd('seconds 1');
    if ((await cmd('screen')).screen !== screen) {
      console.error(`${screen}: not reached`);
      await context.close();
      continue;
    }
    const png = join(desktop, `${screen}.png`);
    if (existsSync(png)) {
      const picture = `data:image/png;base64,${readFileSync(png).toString('base64')}`;
      const d = await page.evaluate(async (src) => {
        const img = new Image();
        img.src = src;
        await img.decode();
        const c = document.getElementById('canvas');
        const a = c.getContext('2d').getImageData(0, 0, c.width, c.height).data;
        const o = document.createElement('canvas');
        o.width = c.width;
        o.height = c.height;
        const octx = o.getContext('2d');
        octx.drawImage(img, 0, 0, c.width, c.height);
        const b = octx.getImageData(0, 0, c.width, c.height).data;
        const diff = octx.createImageData(c.width, c.height);
        let sum = 0, over = 0, top = 0, bottom = 0;
        for (let i = 0; i < a.length; i += 4) {
          const m = Math.max(Math.abs(a[i] - b[i]), Math.abs(a[i + 1] - b[i + 1]), Math.abs(a[i + 2] - b[i + 2]));
          sum += (Math.abs(a[i] - b[i]) + Math.abs(a[i + 1] - b[i + 1]) + Math.abs(a[i + 2] - b[i + 2])) / 3;
          if (m > 48) {
            ++over;
            if (i / 4 < (c.width * c.height) / 2) ++top;
            else ++bottom;
          }
          diff.data[i] = diff.data[i + 1] = diff.data[i + 2] = 255 - Math.min(255, m * 3);
          diff.data[i + 3] = 255;
        }
        octx.putImageData(diff, 0, 0);
        const n = a.length / 4;
        return { mean: sum / n, over: (100 * over) / n, top: (100 * top) / n, bottom: (100 * bottom) / n,
          picture: o.toDataURL('image/png') };
      }, picture);
      writeFileSync(join(out, `${screen}_diff.png`), Buffer.from(d.picture.split(',')[1], 'base64'));
      await page.screenshot({ path: join(out, `${screen}_480.png`) });
      rows.push({ screen, mean: d.mean.toFixed(2), over: d.over.toFixed(2), top: d.top.toFixed(2), bottom: d.bottom.toFixed(2) });
    }
    await page.setViewport({ width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true });
    await new Promise((r) => setTimeout(r, 200));
    await cmd('screen');
    await page.screenshot({ path: join(out, `${screen}.png`) });
    await context.close();
  }
} finally {
  await browser.close();
  server.close();
}
console.log('screen              mean |diff|   pixels off by >48 (%)   top half   bottom half');
for (const r of rows)
  console.log(`${r.screen.padEnd(20)}${r.mean.padStart(10)}${r.over.padStart(18)}${r.top.padStart(14)}${r.bottom.padStart(12)}`);
