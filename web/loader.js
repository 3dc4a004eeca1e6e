// Brings the game in behind the loading screen: every file fetched with the
// bar over the bytes, each checked against the build's table of sizes and
// sums (window.ewSite, written by web/finish-site.mjs), the scripts run in
// order, and the screen taken away at the first frame. A file missing or
// damaged shows what went wrong with a Retry that fetches it again; a missing
// font only costs the game its lettering.
'use strict';
window.ewLoader = (() => {
  const site = window.ewSite ?? { build: 'dev', files: {} };
  // Run in this order once everything is in; the game's glue comes last.
  const Scripts = ['save_messages.js', 'one_tab.js', 'storage.js', 'damage.js', 'page.js', 'pictures.js', 'audio.js', 'transfer.js'];
  const Glue = document.getElementById('ew-glue')?.content.querySelector('script')?.getAttribute('src') ?? 'index.js';
  const Wasm = Glue.replace(/\.js$/, '.wasm');
  // The synthesiser alone, for the sound worker (web/audio.js).
  const Sounds = 'sounds.wasm';
  const Fonts = [
    { file: 'fonts/sans.woff2', family: 'EwSans', weight: 'normal' },
    { file: 'fonts/bold.woff2', family: 'EwBold', weight: 'bold' },
  ];
  // What the player reads, per file kind and what went wrong with it.
  const Texts = {
    offline: ['The road to the smithy is closed', 'The game could not be fetched: there is no connection. Try again once you are online.'],
    wasm: ['The forge will not light', 'The heart of the forge (%f) %w.'],
    script: ['The smith has lost his notes', 'A part of the game (%f) %w.'],
    list: ['The sign-painter\u2019s list is lost', 'The list of the shop\u2019s signs (%f) %w.'],
    icon: ['Some shop signs are missing', 'The signs %f %w.'],
    cold: ['The forge has gone cold', 'The game stopped: %f. Try again to light it afresh.'],
  };
  const What = {
    missing: 'did not arrive. Try again in a moment',
    damaged: 'arrived damaged or from another version of the game. Try again in a moment',
  };
  const FontNote = 'The smith\u2019s lettering did not arrive: plain letters are used.';
  const NoteSeconds = 12;
  // What the entry screen draws: the game starts once these are in and takes
  // the other icons as they come (it leaves that screen only with them all).
  const EntryIcons = ['anvil'];
  const IconsAtOnce = 6;

  const $ = (id) => document.getElementById(id);
  const loading = $('ew-loading');
  const received = new Map();
  let retrying = false;
  const done = { scripts: new Map(), wasm: null, sounds: null, icons: new Map(), fonts: new Set() };
  const iconJobs = new Map();
  let iconsIn = false, allIconsIn;
  const iconsArrived = new Promise((res) => {
    allIconsIn = res;
  });

  class Fault extends Error {
    constructor(kind, file, how) {
      super(`${file}: ${how}`);
      Object.assign(this, { kind, file, how });
    }
  }

  function expected(file) {
    return site.files[file]?.size;
  }

  function showBar() {
    const files = [...Scripts, Glue, Wasm, Sounds, ...Fonts.map((f) => f.file), 'icons/list.json', ...(done.iconNames ?? []).map(iconFile)];
    let total = 0, got = 0;
    for (const f of files) {
      const size = expected(f) ?? received.get(f)?.total ?? 0;
      total += size;
      got += Math.min(size, received.get(f)?.got ?? 0);
    }
    $('ew-bar-fill').style.width = `${total ? Math.round((100 * got) / total) : 0}%`;
  }

  async function sum(bytes) {
    if (!crypto.subtle) return null;
    const d = new Uint8Array(await crypto.subtle.digest('SHA-256', bytes));
    return Array.from(d, (b) => b.toString(16).padStart(2, '0')).join('');
  }

  // The bytes of a file of this build, counted into the bar as they come;
  // `alongside`, if given, is handed a copy of the response as it streams.
  async function bytes(file, alongside = null) {
    let res;
    try {
      res = await fetch(file, { cache: retrying ? 'reload' : 'default' });
    } catch {
      throw new Fault('offline', file, 'offline');
    }
    if (!res.ok) throw new Fault(null, file, 'missing');
    const count = { got: 0, total: Number(res.headers.get('Content-Length')) || 0 };
    received.set(file, count);
    const parts = [];
    alongside?.(res.clone());
    const reader = res.body.getReader();
    for (;;) {
      let chunk;
      try {
        chunk = await reader.read();
      } catch {
        throw new Fault('offline', file, 'offline');
      }
      if (chunk.done) break;
      parts.push(chunk.value);
      count.got += chunk.value.length;
      showBar();
    }
    const all = new Uint8Array(count.got);
    let at = 0;
    for (const p of parts) {
      all.set(p, at);
      at += p.length;
    }
    const want = site.files[file];
    if (want && (want.size !== all.length || ((await sum(all)) ?? want.sha256) !== want.sha256))
      throw new Fault(null, file, 'damaged');
    return all;
  }

  function withKind(kind, file, job) {
    return job().catch((e) => {
      if (!(e instanceof Fault)) throw new Fault(kind, file, 'damaged');
      e.kind ??= kind;
      throw e;
    });
  }

  const iconFile = (name) => `icons/${name}.svg`;

  async function iconList() {
    if (done.iconNames) return done.iconNames;
    const text = new TextDecoder().decode(await withKind('list', 'icons/list.json', () => bytes('icons/list.json')));
    let names;
    try {
      names = JSON.parse(text);
    } catch {
      names = null;
    }
    if (!Array.isArray(names) || !names.every((n) => typeof n === 'string' && /^[\w-]+$/.test(n)))
      throw new Fault('list', 'icons/list.json', 'damaged');
    done.iconNames = names;
    return names;
  }

  // An icon is one white shape in its box: its paths, filled in the colour
  // the game asks for (web/page.js), with no image to decode.
  function iconShape(data) {
    const svg = new DOMParser().parseFromString(new TextDecoder().decode(data), 'image/svg+xml').documentElement;
    const box = (svg.getAttribute('viewBox') ?? '').trim().split(/[\s,]+/).map(Number);
    const parts = [...svg.children];
    if (svg.localName !== 'svg' || box.length !== 4 || !box.every(Number.isFinite) || box[2] <= 0 || box[3] <= 0 ||
      !parts.length || !parts.every((e) => e.localName === 'path' && e.getAttribute('d'))) return null;
    const path = new Path2D();
    for (const e of parts) path.addPath(new Path2D(e.getAttribute('d')));
    return { x: box[0], y: box[1], w: box[2], h: box[3], path };
  }

  // One icon into done.icons; one already on its way is not asked for again.
  function loadIcon(name) {
    if (!iconJobs.has(name)) {
      iconJobs.set(name, withKind('icon', iconFile(name), () => bytes(iconFile(name))).then((data) => {
        const shape = iconShape(data);
        if (!shape) throw new Fault('icon', iconFile(name), 'damaged');
        done.icons.set(name, shape);
      }).finally(() => iconJobs.delete(name)));
    }
    return iconJobs.get(name);
  }

  // The icons named (all of them when none are) not yet in, a few at a time
  // so that the frames meanwhile keep their pace; those that could not be
  // had make one fault naming them. Named ones set off before the list is in.
  async function loadIcons(wanted = null) {
    const list = iconList();
    for (const n of wanted ?? []) if (!done.icons.has(n)) loadIcon(n).catch(() => {});
    const todo = (wanted ?? (await list)).filter((n) => !done.icons.has(n));
    await list;
    const faults = [];
    const next = async () => {
      for (let n; (n = todo.shift()) !== undefined;) await loadIcon(n).catch((e) => faults.push(e));
    };
    await Promise.all(Array.from({ length: IconsAtOnce }, next));
    if (faults.length) {
      const first = faults.find((f) => f.kind === 'offline') ?? faults[0];
      const files = faults.map((f) => f.file);
      throw new Fault(first.kind, files.length > 3 ? `${files.slice(0, 3).join(', ')} and ${files.length - 3} more` : files.join(', '), first.how);
    }
  }

  // The rest of the icons, taken while the game waits on its entry screen
  // (fetched from its first frame on, so that they do not hold up its start);
  // one missing is shown over the game with a Retry that fetches it again.
  let restAsked = false;
  function fetchTheRest() {
    if (restAsked) return;
    restAsked = true;
    takeIcons(loadIcons());
  }

  function takeIcons(job) {
    job.then(() => {
      iconsIn = true;
      allIconsIn();
      if (playing) loading.hidden = true;
      afterStart();
    }, (fault) => {
      if (!versionChanging(fault)) showProblem(fault, () => {
        clearProblem();
        takeIcons(loadIcons());
      });
    });
  }

  // A font that cannot be had leaves the family to the system's letters.
  async function loadFont(f) {
    if (done.fonts.has(f.file)) return true;
    try {
      const face = new FontFace(f.family, await bytes(f.file), { weight: f.weight });
      await face.load();
      document.fonts.add(face);
      done.fonts.add(f.file);
      return true;
    } catch {
      return false;
    }
  }

  // Compiled as it streams in (from the response itself, whose address lets
  // the browser keep the compiled code for the next start); the module is
  // used only once its bytes are checked whole.
  async function loadWasm() {
    if (done.wasm) return;
    let compiling = null;
    const stream = WebAssembly.compileStreaming && ((res) => {
      compiling = WebAssembly.compileStreaming(res);
      compiling.catch(() => {});
    });
    const data = await withKind('wasm', Wasm, () => bytes(Wasm, stream));
    try {
      // A server that does not call it wasm leaves it to be compiled here.
      done.wasm = await (compiling?.catch(() => WebAssembly.compile(data)) ?? WebAssembly.compile(data));
    } catch {
      throw new Fault('wasm', Wasm, 'damaged');
    }
  }

  async function loadSounds() {
    if (done.sounds) return;
    const data = await withKind('script', Sounds, () => bytes(Sounds));
    try {
      done.sounds = await WebAssembly.compile(data);
    } catch {
      throw new Fault('script', Sounds, 'damaged');
    }
  }

  async function loadScript(file) {
    if (done.scripts.has(file)) return;
    done.scripts.set(file, new TextDecoder().decode(await withKind('script', file, () => bytes(file))));
  }

  function run(file) {
    try {
      (0, eval)(`${done.scripts.get(file)}\n//# sourceURL=${file}`);
    } catch (e) {
      done.scripts.delete(file);
      throw new Fault('script', file, 'damaged');
    }
  }

  let retry = null;

  function showProblem(fault, again = null) {
    retry = again;
    const [title, text] = Texts[fault.kind] ?? Texts.cold;
    $('ew-problem-title').textContent = title;
    $('ew-problem-text').textContent = text.replace('%f', fault.file).replace('%w', What[fault.how] ?? '');
    $('ew-problem').hidden = false;
    $('ew-progress').hidden = true;
    loading.hidden = false;
    loading.dataset.problem = fault.kind;
  }

  // Over the counters for a few seconds; the next start tries the font again anyway.
  let noteTimer = 0;
  function showFontNote() {
    $('ew-notice-text').textContent = FontNote;
    $('ew-notice').hidden = false;
    clearTimeout(noteTimer);
    noteTimer = setTimeout(() => {
      $('ew-notice').hidden = true;
    }, NoteSeconds * 1000);
  }

  // The first frame takes the loading screen away.
  function watchFirstFrame() {
    const look = () => {
      if (window.ewPage?.status.frames > 0) {
        playing = true;
        try {
          sessionStorage.removeItem(Restarted);
        } catch {
          // nothing was kept
        }
        loading.hidden = true;
        fetchTheRest();
      } else requestAnimationFrame(look);
    };
    requestAnimationFrame(look);
  }

  // A new version of the site, fetched in the background, is taken at the
  // next start: a worker waiting with it takes over only while this start is
  // the only page of the game open, and the page starts again on it.
  const AskMs = 5000;
  const Restarted = 'ew-restarted-for-version';
  // Every page of the game answers another's start, so that a start can tell
  // whether it is alone (the worker's own count of pages can miss one).
  const pages = 'BroadcastChannel' in window ? new BroadcastChannel('edgewright-pages') : null;
  pages?.addEventListener('message', (e) => {
    if (e.data === 'anyone') pages.postMessage('here');
  });
  const AnswerMs = 300;
  function othersOpen() {
    if (!pages) return Promise.resolve(false);
    return new Promise((res) => {
      const heard = (e) => {
        if (e.data === 'here') res(true);
      };
      pages.addEventListener('message', heard);
      pages.postMessage('anyone');
      setTimeout(() => {
        pages.removeEventListener('message', heard);
        res(false);
      }, AnswerMs);
    });
  }

  async function takeWaitingVersion() {
    if (!('serviceWorker' in navigator) || !navigator.serviceWorker.controller) return false;
    const reg = await navigator.serviceWorker.getRegistration();
    if (!reg?.waiting || (await othersOpen())) return false;
    const took = await new Promise((res) => {
      const channel = new MessageChannel();
      channel.port1.onmessage = (e) => res(e.data === true);
      reg.waiting.postMessage('take', [channel.port2]);
      setTimeout(() => res(false), AskMs);
    });
    if (!took) return false;
    // The worker's taking over starts the page again (below); should it not
    // come, the page starts again anyway.
    setTimeout(() => location.reload(), AskMs);
    return true;
  }

  // A version put in charge before the game has started (taken above, or by
  // the browser while this page loads) starts the page again on it, so that
  // no file of the one before is used with it.
  let playing = false;
  navigator.serviceWorker?.addEventListener('controllerchange', () => {
    if (!playing) location.reload();
  });

  // The site kept for offline play, once the game is on screen with every
  // icon in, so that its copy does not slow the first start.
  let keeping = false;
  function afterStart() {
    if (keeping) return;
    keeping = true;
    if (!('serviceWorker' in navigator) || !window.isSecureContext || !window.ewSite) return;
    navigator.serviceWorker.register('sw.js', { updateViaCache: 'none' })
      .then((reg) => reg.update())
      .catch((e) => console.warn(`the game is not kept for offline play: ${e.message}`));
  }

  function clearProblem() {
    $('ew-problem').hidden = true;
    $('ew-progress').hidden = false;
    delete loading.dataset.problem;
  }

  async function load() {
    clearProblem();
    try {
      // Asked for largest first, as a browser fetches only a few at once.
      const wasm = loadWasm(), entry = loadIcons(EntryIcons);
      const fonts = Promise.all(Fonts.map(loadFont));
      await Promise.all([wasm, entry, loadScript(Glue), ...Scripts.map(loadScript), loadSounds()]);
      if (!(await fonts).every(Boolean)) showFontNote();
      for (const s of Scripts) run(s);
      window.Module = {
        instantiateWasm(imports, receive) {
          WebAssembly.instantiate(done.wasm, imports).then((i) => receive(i, done.wasm),
            (e) => showProblem(new Fault('cold', String(e.message ?? e), 'damaged')));
          return {};
        },
        onAbort: (what) => showProblem(new Fault('cold', String(what), 'damaged')),
      };
      run(Glue);
      watchFirstFrame();
    } catch (e) {
      const fault = e instanceof Fault ? e : new Fault('cold', String(e.message ?? e), 'damaged');
      if (!versionChanging(fault)) showProblem(fault);
    }
  }

  // A file of another version, while the offline copy is changing hands
  // between two versions, is the next version arriving: the page starts
  // again, once, to take it whole.
  function versionChanging(fault) {
    try {
      if (fault.how !== 'damaged' || !navigator.serviceWorker?.controller || sessionStorage.getItem(Restarted)) return false;
      sessionStorage.setItem(Restarted, '1');
    } catch {
      return false;
    }
    location.reload();
    return true;
  }

  $('ew-retry').addEventListener('click', () => {
    retrying = true;
    if (retry) retry();
    else if (loading.dataset.problem === 'cold') location.reload();
    else load();
  });
  $('ew-notice-retry').addEventListener('click', async () => {
    retrying = true;
    $('ew-notice').hidden = true;
    if ((await Promise.all(Fonts.map(loadFont))).every(Boolean)) window.Module?._ew_redraw?.();
    else showFontNote();
  });
  $('ew-notice-ok').addEventListener('click', () => {
    $('ew-notice').hidden = true;
  });

  takeWaitingVersion().then((restarting) => restarting || load(), () => load());

  return {
    // The icons in so far, by name; more come while the game starts.
    icons: () => done.icons,
    iconsIn: () => iconsIn,
    // Resolves once every icon is in, fetching them now if need be.
    allIcons: () => {
      fetchTheRest();
      return iconsArrived;
    },
    // The synthesiser's module, for the sound worker.
    sounds: () => done.sounds,
    // For a part of the page that finds it cannot go on (storage refused, ...):
    // its message over the loading screen, and what its Retry does.
    fail: (title, text, again) => {
      Texts.other = [title, text];
      showProblem(new Fault('other', '', ''), again);
    },
  };
})();
