#!/usr/bin/env node
// Writes the icons the game draws, listed in assets/icons.txt, as standalone
// white SVG files into assets/icons/ (the renderer tints them when drawing).
// Does nothing when every listed file is already there and newer than the list.
import { existsSync, mkdirSync, readFileSync, statSync, writeFileSync } from 'node:fs';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';

const root = join(dirname(fileURLToPath(import.meta.url)), '..');
const listFile = join(root, 'assets', 'icons.txt');
const outDir = join(root, 'assets', 'icons');
const force = process.argv.includes('--force');

const names = readFileSync(listFile, 'utf8')
  .split('\n')
  .map((line) => line.replace(/#.*/, '').trim())
  .filter((line) => line.length > 0);

const listTime = statSync(listFile).mtimeMs;
const fresh = (name) => {
  const file = join(outDir, `${name}.svg`);
  return existsSync(file) && statSync(file).mtimeMs >= listTime;
};
if (!force && names.every(fresh)) process.exit(0);

const setFile = join(root, 'node_modules', '@iconify-json', 'game-icons', 'icons.json');
if (!existsSync(setFile)) {
  console.error('fetch-icons: the icon set is not installed; run `npm ci` in the repository root');
  process.exit(1);
}
const set = JSON.parse(readFileSync(setFile, 'utf8'));

// An alias names another icon, possibly flipped or turned.
function resolve(name) {
  if (set.icons[name]) return { ...set.icons[name] };
  const alias = set.aliases?.[name];
  if (!alias) return null;
  const parent = resolve(alias.parent);
  if (!parent) return null;
  return {
    ...parent,
    hFlip: Boolean(parent.hFlip) !== Boolean(alias.hFlip),
    vFlip: Boolean(parent.vFlip) !== Boolean(alias.vFlip),
    rotate: ((parent.rotate ?? 0) + (alias.rotate ?? 0)) % 4,
  };
}

function svgOf(icon) {
  const w = icon.width ?? set.width ?? 16;
  const h = icon.height ?? set.height ?? 16;
  const left = icon.left ?? set.left ?? 0;
  const top = icon.top ?? set.top ?? 0;
  let body = icon.body.replaceAll('currentColor', '#fff');
  const turns = [];
  if (icon.rotate) turns.push(`rotate(${icon.rotate * 90} ${left + w / 2} ${top + h / 2})`);
  if (icon.hFlip) turns.push(`translate(${2 * left + w} 0) scale(-1 1)`);
  if (icon.vFlip) turns.push(`translate(0 ${2 * top + h}) scale(1 -1)`);
  if (turns.length) body = `<g transform="${turns.join(' ')}">${body}</g>`;
  return `<svg xmlns="http://www.w3.org/2000/svg" width="${w}" height="${h}" viewBox="${left} ${top} ${w} ${h}">${body}</svg>\n`;
}

const unknown = names.filter((name) => !resolve(name));
if (unknown.length) {
  console.error(`fetch-icons: not in the icon set: ${unknown.join(', ')}`);
  process.exit(1);
}
mkdirSync(outDir, { recursive: true });
for (const name of names) writeFileSync(join(outDir, `${name}.svg`), svgOf(resolve(name)));
console.error(`fetch-icons: wrote ${names.length} icons to assets/icons/`);
