#!/usr/bin/env node
// Drives the game headless through every screen a player can reach by tapping
// and writes one PNG per screen, one per kind of message box met on the way,
// and the anvil with weapons of several types and metals.
// usage: node scripts/screenshots.mjs BINARY OUTDIR
import { spawn } from 'node:child_process';
import { mkdirSync, mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import { createInterface } from 'node:readline';

const [binary, outArg] = process.argv.slice(2);
if (!binary || !outArg) {
  console.error('usage: screenshots.mjs BINARY OUTDIR');
  process.exit(2);
}
const outDir = resolve(outArg);
mkdirSync(outDir, { recursive: true });
const written = [];

const Clock = '2026-03-10T14:30:00Z';
const Skip = '[game]\ntutorial=22\n';
const Boxes = ['okBox', 'okCancelBox', 'okAvatarBox', 'gemUseBox', 'infoBox', 'tutorialBox'];

// One run of the game with its own save folder; send() answers with the reply.
async function session(configIni, platform = 'desktop') {
  const dir = mkdtempSync(join(tmpdir(), 'ew-shots-'));
  writeFileSync(join(dir, 'config.ini'), configIni);
  const child = spawn(
    binary,
    ['--headless', '--drive', '--data-dir', dir, '--clock', Clock, '--seed', '1', '--platform', platform],
    { stdio: ['pipe', 'pipe', 'ignore'] },
  );
  const waiting = [];
  let dead = null;
  child.on('exit', (code) => {
    dead = new Error(`the game stopped (${code})`);
    while (waiting.length) waiting.shift().reject(dead);
  });
  createInterface({ input: child.stdout }).on('line', (line) => {
    const next = waiting.shift();
    if (!next) return;
    try {
      next.resolve(JSON.parse(line));
    } catch {
      next.reject(new Error(`not JSON: ${line}`));
    }
  });
  const send = (command) =>
    new Promise((res, rej) => {
      if (dead) return rej(dead);
      waiting.push({ resolve: res, reject: rej });
      child.stdin.write(`${command}\n`);
    });
  const close = () => {
    child.stdin.end();
    child.kill();
    rmSync(dir, { recursive: true, force: true });
  };
  await send('seconds 2');
  return { send, close };
}

async function screenOf(s) {
  return (await s.send('screen')).screen;
}

async function objectsOf(s) {
  return (await s.send('objects')).objects ?? [];
}

// A route is a list of taps, each [name, index among objects of that name].
async function replay(s, route) {
  for (const [name, index] of route) {
    const r = await s.send(`tap ${name} ${index}`);
    if (!r.ok) return false;
    await s.send('seconds 1');
  }
  return true;
}

function tappable(objects) {
  const seen = new Map();
  const out = [];
  for (const o of objects) {
    const index = seen.get(o.name) ?? 0;
    seen.set(o.name, index + 1);
    if (o.w > 0 && o.h > 0 && o.active === 1) out.push([o.name, index]);
  }
  return out;
}

async function shoot(s, name) {
  const file = join(outDir, `${name}.png`);
  const r = await s.send(`screenshot ${file}`);
  if (r.ok) written.push(file);
  else console.error(`screenshots: ${name}: ${r.error}`);
}

// What a player sees: the screen, what can be tapped and how it looks, and
// the words shown (numbers left out, so counts ticking do not make new states).
async function stateOf(s) {
  const screen = await screenOf(s);
  const objects = await objectsOf(s);
  const texts = ((await s.send('texts')).texts ?? []).map((t) => t.replace(/[0-9]/g, '')).sort();
  const looks = objects
    .filter((o) => o.w > 0 && o.h > 0)
    .map((o) => `${o.name}:${o.frame}:${o.active}`)
    .sort();
  return { screen, objects, key: `${screen}|${looks.join(',')}|${texts.join('/')}` };
}

const MaxRoute = 7, MaxStatesPerScreen = 6;

// Breadth first over what the player sees, from the anvil; every tap is tried
// from a fresh game that has walked the route there, so taps cannot spoil each
// other. A tap that changes the screen, opens a box or changes a choice leads
// to a new state.
async function explore(configIni, found, boxes, platform) {
  const seen = new Set();
  const perScreen = new Map();
  const queue = [[]];
  while (queue.length) {
    const route = queue.shift();
    const s = await session(configIni, platform);
    let state;
    try {
      if (!(await replay(s, route))) continue;
      state = await stateOf(s);
    } finally {
      s.close();
    }
    if (seen.has(state.key)) continue;
    seen.add(state.key);
    const count = perScreen.get(state.screen) ?? 0;
    if (count >= MaxStatesPerScreen) continue;
    perScreen.set(state.screen, count + 1);
    if (!found.has(state.screen)) found.set(state.screen, { route, configIni, platform });
    if (route.length >= MaxRoute) continue;
    const names = new Set(state.objects.map((o) => o.name));
    for (const tap of tappable(state.objects)) {
      const t = await session(configIni, platform);
      try {
        if (!(await replay(t, route))) continue;
        const r = await t.send(`tap ${tap[0]} ${tap[1]}`);
        if (!r.ok) continue;
        await t.send('seconds 1');
        const next = await stateOf(t);
        for (const o of next.objects)
          if (next.screen === state.screen && Boxes.includes(o.name) && !names.has(o.name) && !boxes.has(o.name)) {
            boxes.add(o.name);
            await shoot(t, `box_${o.name}`);
          }
        if (!seen.has(next.key)) queue.push([...route, tap]);
      } catch (e) {
        console.error(`screenshots: ${state.screen} ${tap.join(' ')}: ${e.message}`);
      } finally {
        t.close();
      }
    }
  }
}

// A save with a weapon of the type and metal on the anvil, each edge filled
// to the given share of its cap at the given grade.
const Types = {
  knife: [2, 2], spade: [3, 3], 'wood axe': [3, 2], rapier: [4, 4], arrowheads: [5, 6],
  broadsword: [5, 5], battleaxe: [6, 5], halberd: [7, 5], greatsword: [8, 8],
};
const Metals = ['copper', 'bronze', 'iron', 'steel', 'darksteel', 'mithril', 'starmetal'];
const Grades = ['F', 'D', 'C', 'B', 'A', 'AD', 'AC', 'AB', 'AA'];
function weaponSave(type, metal, grade, share) {
  const [bars, edges] = Types[type];
  const q = Metals.indexOf(metal) + 1;
  const g = Grades.indexOf(grade);
  const hits = 10 + q * q;
  const minimum = g * g * hits;
  const cap = (Math.min(g + 1, 8) ** 2) * hits;
  const each = Math.min(cap - 1, Math.round(minimum + (cap - minimum) * share));
  let ini = `${Skip}[weapon]\ntype="${type}"\nmaterial="${metal}"\nmatquality=${q}\ngrade="${grade}"\n`;
  ini += `gradequality=${g}\nmass=${bars}\nstone=4\n[edges]\nedges=${edges}\nsharp=${each * edges}\n`;
  for (let i = 1; i <= edges; ++i) ini += `e${i}sharp=${each}\n`;
  ini += `minsharp=${minimum}\n[resources]\ngold=2500\n`;
  return ini;
}

async function weaponShots() {
  const picks = [
    ['knife', 'copper', 'F'], ['spade', 'bronze', 'D'], ['wood axe', 'iron', 'C'], ['rapier', 'steel', 'B'],
    ['arrowheads', 'darksteel', 'A'], ['broadsword', 'steel', 'AD'], ['battleaxe', 'darksteel', 'AC'],
    ['halberd', 'starmetal', 'AB'], ['greatsword', 'mithril', 'AA'],
  ];
  for (const [type, metal, grade] of picks) {
    const base = `smith_${type.replace(' ', '-')}_${metal}`;
    // At rest, part way to the next grade.
    let s = await session(weaponSave(type, metal, grade, 0.4));
    await s.send('seconds 2');
    await shoot(s, base);
    // Mid-stroke: the finger held on the first edge, the stone at work.
    const edges = (await objectsOf(s)).filter((o) => o.name === 'edge');
    if (edges.length) {
      const e = edges[0];
      await s.send(`press ${e.x} ${e.y}`);
      for (let i = 0; i < 6; ++i) await s.send(`move ${e.x + (i % 2 ? 6 : -6)} ${e.y + (i % 2 ? 4 : -4)}`);
      await shoot(s, `${base}_sharpening`);
      await s.send(`release ${e.x} ${e.y}`);
    }
    s.close();
    // Every edge a stroke short of its cap; one stroke on each and the grade
    // raise waits for a tap.
    if (grade !== 'AA') {
      s = await session(weaponSave(type, metal, grade, 1));
      await s.send('seconds 2');
      for (const e of (await objectsOf(s)).filter((o) => o.name === 'edge')) {
        await s.send(`press ${e.x} ${e.y}`);
        await s.send(`move ${e.x + 3} ${e.y + 3}`);
        await s.send(`release ${e.x + 3} ${e.y + 3}`);
        await s.send('seconds 1');
      }
      await s.send('seconds 1');
      await shoot(s, `${base}_raise`);
      s.close();
    }
  }
}

// The shop, the mines and the furnace in the states a player meets them:
// items chosen, locked and maxed, a claim with ore rising, the furnace's views.
const Visited = `${Skip}firsttimeshop=0\nfirsttimemines=0\nfirsttimebonus=0\n`;
async function scenes(name, configIni, steps) {
  const s = await session(configIni);
  try {
    for (const step of steps) {
      if (step.startsWith('shoot ')) await shoot(s, `${name}_${step.slice(6)}`);
      else if (step === 'mine until ore') {
        for (let i = 0; i < 60; ++i) {
          const before = (await s.send('get OreMined')).value;
          const r = await s.send('tap miningRock 0');
          if (!r.ok) break;
          if ((await s.send('get OreMined')).value > before) break;
        }
      } else await s.send(step);
    }
  } finally {
    s.close();
  }
}

async function supplyShots() {
  const toShop = ['tap backButton', 'tap townButton', 'tap merchantDistrictButton', 'tap shopButton'];
  await scenes('shop', `${Visited}[resources]\ngold=140\ncopper=3\npick=3\n[unlocks]\nbronze=1\niron=1\nmedsand=1\nstone=2\nspade=1\nwoodaxe=1\nspadepurchased=1\n`, [
    ...toShop, 'tap copperBarButtonBuy', 'tap bronzeBarButtonBuy', 'tap bronzeBarButtonBuy', 'seconds 0.2', 'shoot metal',
    'tap starmetalBarButtonBuy', 'seconds 0.2', 'shoot metal_locked', 'tap okButton', 'seconds 0.2',
    'tap shop2Button', 'tap stoneBuy', 'seconds 0.2', 'shoot upgrades',
    'tap apprenticeBuy', 'seconds 0.2', 'shoot upgrades_renown', 'tap okButton', 'seconds 0.2',
    'tap shop3Button', 'tap woodAxePlan', 'seconds 0.2', 'shoot blueprints',
  ]);
  const toMines = ['tap backButton', 'tap townButton', 'tap minesButton'];
  await scenes('mines', `${Visited}[resources]\ngold=400\n[unlocks]\niron=1\n`, [
    ...toMines, 'seconds 0.2', 'shoot entrances', 'tap smallCaveButton', 'shoot entry_box', 'tap okButton', 'seconds 0.5',
    'shoot intro', 'tap okButton', 'seconds 0.2', 'mine until ore', 'frames 3', 'shoot claim', 'seconds 16', 'shoot result',
  ]);
  await scenes('mines_shallow', `${Visited}[resources]\ngold=400\n[unlocks]\niron=1\n`, [
    ...toMines, 'tap shallowMineButton', 'tap okButton', 'seconds 0.5', 'tap okButton', 'seconds 16',
    'tap okMiningBoxButton', 'seconds 0.2', 'shoot furnace_unlocked',
  ]);
  await scenes('furnace', `${Visited}[resources]\ngold=400\ncopperore=7\nbronzeore=0\ngems=4\n[unlocks]\nbronze=1\n`, [
    'tap backButton', 'tap furnaceButton', 'seconds 0.2', 'shoot empty', 'tap copperOreFurnace', 'shoot smelt_box',
    'tap okButton', 'seconds 0.5', 'tap bellows', 'frames 4', 'shoot smelting', 'tap speedUpButton', 'shoot gem_box',
    'tap gemOkButton', 'seconds 0.5', 'shoot ready', 'tap furnaceCollectButton', 'seconds 0.2', 'shoot collected',
  ]);
  await scenes('furnace_alert', `${Visited}[resources]\norefurnacetype="copper"\norefurnaceamount=4\n[time]\nfurnacetime=20260310140000\n`, [
    'seconds 1', 'shoot smith', 'tap backButton', 'seconds 1.5', 'shoot blacksmith',
  ]);
  await scenes('rescue', `${Visited}[resources]\ngold=20\ncopper=1\n`, ['seconds 1', 'shoot smith']);
}

// The trade: every market with its clients, the sale box, a chain of
// announcements, the apprentice's box and page, and the medal's two forms.
const AllMarkets = '[unlocks]\ncitysquare=1\nhuntersguild=1\nmilitiabarracks=1\ndukescourt=1\n';
const AllUnlocks = '[unlocks]\n' + ['spade', 'woodaxe', 'rapier', 'arrowheads', 'battleaxe', 'broadsword', 'halberd',
  'greatsword', 'bronze', 'iron', 'steel', 'darksteel', 'mithril', 'starmetal', 'medsand', 'finsand', 'rougran',
  'medgran', 'fingran', 'roudiam', 'meddiam', 'findiam', 'furnace2', 'furnace3', 'furnace4', 'furnace5', 'citysquare',
  'huntersguild', 'militiabarracks', 'dukescourt', 'apprentice1', 'apprentice2', 'apprentice3'].map((k) => `${k}=1\n`).join('');
const ToMarkets = [['backButton', 0], ['townButton', 0], ['merchantDistrictButton', 0], ['marketButton', 0]];

// Sells to the first client and shoots every box that follows, up to the market selection.
async function sellAndShoot(s, prefix) {
  await s.send('tap client 0');
  await s.send('frames 2');
  await shoot(s, `${prefix}_sale`);
  await s.send('tap sellButtonSell');
  for (let i = 1; i <= 12; ++i) {
    await s.send('frames 3');
    if (!(await objectsOf(s)).some((o) => o.name === 'unlockOkButton')) break;
    await shoot(s, `${prefix}_announcement_${i}`);
    await s.send('tap unlockOkButton');
  }
  await s.send('frames 3');
  await shoot(s, `${prefix}_after`);
}

async function tradeShots() {
  const markets = ['ruralCommons', 'citySquare', 'huntersGuild', 'militiaBarracks', 'dukesCourt'];
  for (const [i, market] of markets.entries()) {
    const s = await session(weaponSave(['knife', 'rapier', 'battleaxe', 'halberd', 'greatsword'][i],
      ['copper', 'iron', 'steel', 'mithril', 'starmetal'][i], ['C', 'B', 'AD', 'AC', 'AB'][i], 0.3).replace(
      '[resources]', `${AllMarkets}[resources]`));
    await replay(s, [...ToMarkets, [`${market}Button`, 0]]);
    await s.send('seconds 1');
    await shoot(s, `market_${market}`);
    if (i === 0) {
      await s.send('tap client 0');
      await s.send('frames 2');
      await shoot(s, 'box_buyConfirm');
    }
    s.close();
  }
  // A bronze knife of grade B on a whetstone of level 4 with 2500 gold: a chain of unlocks.
  let s = await session(weaponSave('knife', 'bronze', 'B', 0.2));
  await replay(s, [...ToMarkets, ['ruralCommonsButton', 0]]);
  await sellAndShoot(s, 'chain');
  s.close();
  // Renown enough for the first apprentice, and nothing else.
  s = await session(`${Skip}[stats]\nrenown=990\n` + weaponSave('knife', 'copper', 'C', 0.2).slice(Skip.length)
    .replace('stone=4', 'stone=1').replace('gold=2500', 'gold=100'));
  await replay(s, [...ToMarkets, ['ruralCommonsButton', 0]]);
  await sellAndShoot(s, 'apprentice');
  s.close();
  for (const [form, ini] of [['empty', Skip], ['ready', `${Skip}revivals=1\n${AllUnlocks}[resources]\ngold=5000\n`]]) {
    s = await session(ini);
    await s.send('seconds 1');
    await shoot(s, `smith_medal_${form}`);
    await s.send('tap medal');
    await s.send('frames 3');
    await shoot(s, `box_okMedalBox_${form}`);
    s.close();
  }
}

// Everything unlocked and gold enough: the medal offers the revival.
const ReadyToRevive = `${Skip}[resources]\ngold=5000\ngems=7\n[stats]\nrenown=12345\n${AllUnlocks}`;

// The revival's two steps and the new start; the cloud load box in its three
// states; the rating prompt.
async function serviceShots() {
  let s = await session(ReadyToRevive);
  await s.send('tap medal');
  await s.send('seconds 1');
  await shoot(s, 'revive_offer');
  await s.send('tap reviveButton');
  await s.send('seconds 1');
  await shoot(s, 'revive_confirm');
  await s.send('tap reviveButton');
  await s.send('seconds 3');
  await shoot(s, 'revive_welcome_back');
  await s.send('tap justRevivedOKButton');
  await s.send('seconds 1');
  await shoot(s, 'smith_after_revival');
  s.close();

  s = await session(`${Skip}[stats]\nrenown=300\n`, 'android');
  await s.send('tap settingsButton');
  await s.send('seconds 1');
  await s.send('cloud put {"renown":800,"gold":5000}');
  await s.send('cloud hold');
  await s.send('tap loadButton');
  await s.send('frames 2');
  await shoot(s, 'load_connecting');
  await s.send('cloud release');
  await s.send('seconds 1');
  await shoot(s, 'load_offer');
  await s.send('tap cancelButton');
  await s.send('cloud clear');
  await s.send('tap loadButton');
  await s.send('seconds 1');
  await shoot(s, 'load_none');
  s.close();

  s = await session(`${Skip}[time]\nlastreviewtime=20000\n`, 'android');
  await s.send('seconds 2');
  await shoot(s, 'rating_prompt');
  s.close();
}

// The docks: the gem seller with the gold offer chosen, the importer counting
// down and with the daily bonus ready; the apprentice's greeting; and every
// page of the tutorial on its screen, played from a brand-new player.
const ToDocks = [['backButton', 0], ['townButton', 0], ['merchantDistrictButton', 0], ['docksButton', 0]];
async function docksAndTutorialShots() {
  const docked = `${Skip}firsttimedocks=0\nfirsttimebonus=0\n`;
  let s = await session(`${docked}[resources]\ngold=60\ngems=3\n`);
  await replay(s, ToDocks);
  await s.send('tap gemBuyButtonGold');
  await s.send('seconds 1');
  await shoot(s, 'docks_gemSeller_chosen');
  await s.send('tap importerButton');
  await s.send('seconds 1');
  await shoot(s, 'docks_importer_counting');
  await s.send('tap stoneEnhanceBuy');
  await s.send('frames 2');
  await shoot(s, 'docks_importer_gemBox');
  s.close();
  s = await session(`${docked}[time]\nnextbonustime=20260101000000\n`);
  await replay(s, ToDocks);
  await s.send('seconds 1');
  await shoot(s, 'docks_gemSeller_bonusWaiting');
  await s.send('tap importerButton');
  await s.send('seconds 1');
  await shoot(s, 'docks_importer_ready');
  s.close();

  // An hour away with the first apprentice and the third stone.
  const away = weaponSave('knife', 'copper', 'C', 0.2).replace('stone=4', 'stone=3')
    .replace('[weapon]', '[time]\ncloseTimePlaceholder\n[weapon]');
  const close = (Date.parse(Clock) - 3600 * 1000) / 86400000;
  s = await session(away.replace('closeTimePlaceholder', `closetime=${close}`).replace(Skip, `${Skip}apprentice=1\n`));
  await s.send('seconds 1');
  await shoot(s, 'apprentice_greeting');
  s.close();

  const touch = {
    2: 'newWeaponButton', 3: 'knifeChoose', 4: 'confirmButton', 5: 'copperBarButtonChoose', 6: 'confirmButton',
    10: 'gradeDisplay', 11: 'backButton', 12: 'townButton', 13: 'merchantDistrictButton', 15: 'marketButton',
    16: 'ruralCommonsButton',
  };
  s = await session('');
  await s.send('seconds 1');
  for (let step = 1; step <= 21; ++step) {
    if ((await s.send('get TutorialStep')).value !== step) break;
    await shoot(s, `tutorial_${String(step).padStart(2, '0')}_${await screenOf(s)}`);
    if (step === 9) {
      for (let i = 0; i < 40 && (await s.send('get TutorialStep')).value === 9; ++i)
        for (const z of [0, 1]) {
          await s.send(`press edge ${z}`);
          await s.send('frames 2');
          await s.send(`release edge ${z}`);
          await s.send('frames 16');
        }
    } else {
      await s.send(`tap ${touch[step] ?? 'nextButton'}`);
    }
    await s.send('seconds 1.5');
  }
  await shoot(s, 'tutorial_22_done');
  s.close();
}

const found = new Map();
const boxes = new Set();
await explore(Skip, found, boxes, 'desktop');
// With a weapon on the anvil the markets show their clients.
await explore(weaponSave('knife', 'copper', 'D', 0.5), found, boxes, 'desktop');
// The settings screen exists on phones only.
await explore(Skip, found, boxes, 'android');
for (const [screen, { route, configIni, platform }] of found) {
  const s = await session(configIni, platform);
  if (await replay(s, route)) {
    await s.send('seconds 1');
    if ((await screenOf(s)) === screen) await shoot(s, screen);
  }
  s.close();
}
// How each screen was reached, for the web build's pictures of the same screens.
writeFileSync(join(outDir, 'routes.json'), `${JSON.stringify(Object.fromEntries(found), null, 1)}\n`);
await weaponShots();
await supplyShots();
await tradeShots();
await serviceShots();
await docksAndTutorialShots();
// A brand-new player's first sight of the game.
{
  const s = await session('');
  await s.send('seconds 2');
  await shoot(s, 'smith_new_player');
  s.close();
}
for (const file of written) console.log(file);
