#!/usr/bin/env node
// The driver built for node must answer a session of play byte for byte as
// the native one does, and leave the same save files behind.
// usage: node tests/web/parity.mjs NATIVE_BINARY NODE_DRIVER_JS
import { spawnSync } from 'node:child_process';
import { mkdtempSync, readdirSync, readFileSync, rmSync, statSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';

const [native, driverJs] = process.argv.slice(2);
if (!native || !driverJs) {
  console.error('usage: parity.mjs NATIVE_BINARY NODE_DRIVER_JS');
  process.exit(2);
}

const Options = ['--headless', '--drive', '--clock', '2026-03-10T14:30:00Z', '--seed', '7'];

// Forging a knife, sharpening it with strokes of every speed, selling where a
// market opens, the background and back, the emulated services, and commands
// the driver refuses: every kind of reply, and numbers of every kind in them.
const edgeStrokes = [];
for (let i = 0; i < 12; ++i) {
  edgeStrokes.push('press edge 0', `move edge 1`, 'frames 2', `move ${100 + 13 * i} ${400 + 7 * i}`,
    'move edge 0', 'release edge 0', 'frames 3');
}
const Session = [
  'seconds 2', 'screen', 'objects', 'texts', 'get Gold', 'get Tutorial',
  'tap newWeaponButton', 'frames 5', 'tap knifeChoose', 'frames 5', 'tap confirmButton', 'frames 5', 'objects',
  'tap copperBarButtonChoose', 'frames 5', 'tap confirmButton', 'seconds 3', 'screen', 'objects',
  ...edgeStrokes, 'seconds 1', 'objects', 'texts', 'get Grade', 'get Sharpness', 'sounds',
  'ini weapon type', 'ini weapon material', 'ini edges sharp', 'ini resources gold',
  'pause', 'frames 30', 'resume', 'seconds 2', 'notifications', 'settings',
  'tap backButton', 'seconds 1', 'screen', 'objects', 'tap townButton', 'seconds 2', 'screen', 'objects', 'texts',
  'services', 'store status 0', 'cloud put nonsense', 'cloud clear', 'clock 2026-03-11T09:00:00Z',
  'seconds 5', 'get Gold', 'texts',
  'frames -1', 'frames 1e300', 'tap noSuchThing', 'get NoSuchField', 'press 1e7 0', 'ini', 'bogus command', '',
  'move 240.5 399.25', 'release 240.5 399.25', 'seconds 0.5', 'objects',
  'quit',
];

function run(command, args, dir) {
  writeFileSync(join(dir, 'config.ini'), '[game]\ntutorial=22\nfirsttimebonus=0\n[resources]\ngold=1234.5\ncopper=4\n');
  const r = spawnSync(command, [...args, ...Options, '--data-dir', dir], {
    input: Session.join('\n') + '\n', encoding: 'utf8', maxBuffer: 1 << 28,
  });
  if (r.status !== 0) throw new Error(`${command} ${args.join(' ')} ended with ${r.status}: ${r.stderr}`);
  const files = {};
  const walk = (sub) => {
    for (const name of readdirSync(join(dir, sub)).sort()) {
      const path = sub ? `${sub}/${name}` : name;
      if (statSync(join(dir, path)).isDirectory()) walk(path);
      else files[path] = readFileSync(join(dir, path), 'utf8');
    }
  };
  walk('');
  return { replies: r.stdout.split('\n'), files };
}

const dirs = [mkdtempSync(join(tmpdir(), 'ew-native-')), mkdtempSync(join(tmpdir(), 'ew-node-'))];
let failures = 0;
try {
  const a = run(native, [], dirs[0]);
  const b = run(process.execPath, ['--no-experimental-fetch', driverJs], dirs[1]);
  for (let i = 0; i < Math.max(a.replies.length, b.replies.length); ++i) {
    if (a.replies[i] === b.replies[i]) continue;
    if (++failures <= 5)
      console.error(`reply ${i} to "${Session[i] ?? ''}" differs:\n  native: ${a.replies[i]}\n  node:   ${b.replies[i]}`);
  }
  const names = new Set([...Object.keys(a.files), ...Object.keys(b.files)]);
  for (const name of names)
    if (a.files[name] !== b.files[name]) {
      ++failures;
      console.error(`${name} differs:\n--- native\n${a.files[name]}\n--- node\n${b.files[name]}`);
    }
  if (a.replies.length < Session.length) {
    ++failures;
    console.error(`only ${a.replies.length} replies for ${Session.length} commands`);
  }
} finally {
  for (const d of dirs) rmSync(d, { recursive: true, force: true });
}
if (failures) process.exit(1);
console.log(`parity: ${Session.length} commands answered alike, save files alike`);
