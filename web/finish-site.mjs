#!/usr/bin/env node
// Makes the assembled site an app: the manifest, the loader inlined into the
// page with the table of every file's size and sum, and the offline worker
// holding the whole version under one name made from those sums. Run again on
// a changed site, it makes a new version of it.
// usage: node web/finish-site.mjs SITE_DIR
import { createHash } from 'node:crypto';
import { readFileSync, readdirSync, writeFileSync, statSync } from 'node:fs';
import { dirname, join, relative } from 'node:path';
import { fileURLToPath } from 'node:url';

const here = dirname(fileURLToPath(import.meta.url));
const site = process.argv[2];
if (!site) {
  console.error('usage: finish-site.mjs SITE_DIR');
  process.exit(2);
}

const Wood = '#2b1d13';
const manifest = {
  name: 'Edgewright',
  short_name: 'Edgewright',
  description: 'Forge, sharpen and sell weapons as the town smith.',
  start_url: './',
  scope: './',
  display: 'standalone',
  orientation: 'portrait',
  theme_color: Wood,
  background_color: Wood,
  icons: [
    { src: 'icon-192.png', sizes: '192x192', type: 'image/png', purpose: 'any' },
    { src: 'icon-512.png', sizes: '512x512', type: 'image/png', purpose: 'any' },
    { src: 'icon-maskable-512.png', sizes: '512x512', type: 'image/png', purpose: 'maskable' },
  ],
};
writeFileSync(join(site, 'manifest.webmanifest'), `${JSON.stringify(manifest, null, 2)}\n`);

const sha256 = (data) => createHash('sha256').update(data).digest('hex');
function walk(dir) {
  return readdirSync(dir).flatMap((name) => {
    const path = join(dir, name);
    return statSync(path).isDirectory() ? walk(path) : [relative(site, path).split('\\').join('/')];
  });
}
function table(names) {
  const files = {};
  for (const name of names.sort()) {
    const data = readFileSync(join(site, name));
    files[name] = { size: data.length, sha256: sha256(data) };
  }
  return files;
}
const versionOf = (files) => sha256(Object.entries(files).map(([n, f]) => `${n} ${f.sha256}\n`).join('')).slice(0, 16);

const pageFiles = table(walk(site).filter((n) => n !== 'index.html' && n !== 'sw.js' && n !== 'loader.js'));
const page = { build: versionOf(pageFiles), files: pageFiles };
// A script put inline must not close its own tag.
const inline = (text) => text.replace(/<\/(script)/gi, '<\\/$1');
let html = readFileSync(join(site, 'index.html'), 'utf8');
const siteTag = /<script id="ew-site">[\s\S]*?<\/script>/;
const loaderTag = /<script id="ew-loader"[^>]*>[\s\S]*?<\/script>/;
if (!siteTag.test(html) || !loaderTag.test(html)) throw new Error('index.html has no place for the loader');
html = html.replace(siteTag, () => `<script id="ew-site">window.ewSite = ${inline(JSON.stringify(page))};</script>`);
html = html.replace(loaderTag, () => `<script id="ew-loader">\n${inline(readFileSync(join(here, 'loader.js'), 'utf8'))}</script>`);
writeFileSync(join(site, 'index.html'), html);

const all = table(walk(site).filter((n) => n !== 'sw.js' && n !== 'loader.js'));
const sums = Object.fromEntries(Object.entries(all).map(([n, f]) => [n, f.sha256]));
const worker = readFileSync(join(here, 'sw.js'), 'utf8')
  .replace(/^const Site = .*$/m, () => `const Site = ${JSON.stringify({ version: versionOf(all), build: page.build, files: sums })};`);
writeFileSync(join(site, 'sw.js'), worker);
console.log(`site ${page.build}: ${Object.keys(all).length} files kept for offline play`);
