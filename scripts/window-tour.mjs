#!/usr/bin/env node
// Walks the game's window through its screens by clicking, with xdotool, where
// a headless copy of the game on the same save shows each button; prints the
// screens the copy reached. The route ends on the screen it starts from (the
// smith), so it can be walked again: with TOURS and PID it is walked TOURS
// times and the window's resident memory is printed after each walk. Used by
// still-screen-cpu.sh and window-memory.sh.
// usage: node scripts/window-tour.mjs BINARY WINDOW SAVE_FOLDER [TOURS PID [WAIT_MS]]
import { execFileSync, spawn } from 'node:child_process';
import { cpSync, mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { createInterface } from 'node:readline';

const [binary, windowId, save, toursArg, pid, waitArg] = process.argv.slice(2);
const tours = Number(toursArg ?? 1);
const wait = Number(waitArg ?? 1000);
const Market = ['townButton', 'merchantDistrictButton', 'marketButton'];
const Route = [
  'settingsButton', 'backButton', 'backButton', 'furnaceButton', 'backButton',
  'workshopButton', 'ledgerButton', 'backButton', 'backButton',
  ...Market, 'ruralCommonsButton', 'backButton',
  'townButton', 'merchantDistrictButton', 'shopButton', 'okInfoButton', 'shop2Button', 'shop3Button', 'backButton',
  'docksButton', 'okInfoButton', 'importerButton', 'backButton',
  'townButton', 'minesButton', 'okInfoButton', 'backButton', 'backButton', 'smithButton',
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

const rss = () => {
  const line = readFileSync(`/proc/${pid}/status`, 'utf8').split('\n').find((l) => l.startsWith('VmRSS'));
  return Math.round(Number(line.split(/\s+/)[1]) / 1024);
};
await send('seconds 3');
const screens = [(await send('screen')).screen];
for (let tour = 1; tour <= tours; ++tour) {
  for (const name of Route) {
    const found = ((await send('objects')).objects ?? []).find((o) => o.name === name && o.active === 1 && o.w > 0);
    if (!found) continue;
    const [x, y] = at(found.x, found.y);
    execFileSync('xdotool', ['mousemove', String(x), String(y), 'mousedown', '1', 'sleep', '0.1', 'mouseup', '1']);
    await send(`tap ${name}`);
    await send(`seconds ${wait / 1000}`);
    await sleep(wait);
    screens.push((await send('screen')).screen);
  }
  if (pid) console.log(`tour ${tour}: ${rss()} MB`);
}
await send('quit');
// Its last save is written by then.
await exited;
rmSync(dir, { recursive: true, force: true, maxRetries: 3 });
console.log(`screens shown: ${[...new Set(screens)].join(' ')}`);
