#!/usr/bin/env node
// Walks the game's window through its screens by clicking, with xdotool, where
// a headless copy of the game on the same save shows each button; prints the
// screens the copy reached. Used by still-screen-cpu.sh to take the window's
// peak memory after every screen has been shown.
// usage: node scripts/window-tour.mjs BINARY WINDOW SAVE_FOLDER
import { execFileSync, spawn } from 'node:child_process';
import { cpSync, mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { createInterface } from 'node:readline';

const [binary, windowId, save] = process.argv.slice(2);
const Route = [
  'settingsButton', 'backButton', 'backButton', 'furnaceButton', 'backButton', 'workshopButton', 'backButton',
  'townButton', 'merchantDistrictButton', 'marketButton',
  'ruralCommonsButton', 'backButton', 'citySquareButton', 'backButton', 'huntersGuildButton', 'backButton',
  'militiaBarracksButton', 'backButton', 'dukesCourtButton', 'backButton', 'backButton',
  'shopButton', 'backButton', 'docksButton', 'backButton', 'townButton',
  'minesButton', 'okInfoButton', 'smallCaveButton', 'backButton', 'shallowMineButton', 'backButton',
  'ferrousLode', 'backButton', 'dwarvenMineButton', 'backButton', 'arcaneCraterButton', 'backButton',
];

const dir = mkdtempSync(join(tmpdir(), 'ew-tour-'));
cpSync(save, dir, { recursive: true });
const game = spawn(binary, ['--headless', '--drive', '--data-dir', dir], { stdio: ['pipe', 'pipe', 'ignore'] });
const exited = new Promise((resolve) => game.on('exit', resolve));
const replies = [];
let waiting = null;
createInterface({ input: game.stdout }).on('line', (line) => {
  if (waiting) {
    const w = waiting;
    waiting = null;
    w(JSON.parse(line));
  } else replies.push(JSON.parse(line));
});
const send = (command) =>
  new Promise((resolve) => {
    waiting = resolve;
    game.stdin.write(`${command}\n`);
  });
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

const geometry = Object.fromEntries(
  execFileSync('xdotool', ['getwindowgeometry', '--shell', windowId])
    .toString()
    .trim()
    .split('\n')
    .map((l) => l.split('=')),
);
const [X, Y, W, H] = ['X', 'Y', 'WIDTH', 'HEIGHT'].map((k) => Number(geometry[k]));
const scale = Math.min(W / 480, H / 800);
const at = (x, y) => [Math.round(X + (W - 480 * scale) / 2 + x * scale), Math.round(Y + (H - 800 * scale) / 2 + y * scale)];

await send('seconds 3');
const screens = [(await send('screen')).screen];
for (const name of Route) {
  const found = ((await send('objects')).objects ?? []).find((o) => o.name === name && o.active === 1 && o.w > 0);
  if (!found) continue;
  const [x, y] = at(found.x, found.y);
  execFileSync('xdotool', ['mousemove', String(x), String(y), 'mousedown', '1', 'sleep', '0.1', 'mouseup', '1']);
  await send(`tap ${name}`);
  await send('seconds 1');
  await sleep(1000);
  screens.push((await send('screen')).screen);
}
await send('quit');
// Its last save is written by then.
await exited;
rmSync(dir, { recursive: true, force: true, maxRetries: 3 });
console.log(`screens shown: ${[...new Set(screens)].join(' ')}`);
