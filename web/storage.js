// The save folder in the browser. The game's files live in memory; after
// every frame that changed them, and when the page hides, the whole folder is
// written at once to localStorage (synchronous: it survives a reload that
// follows at once) and straight after to IndexedDB (which outlives a browser
// killed a moment later). Each copy carries a sequence number, the tab that
// wrote it and a checksum; at load the newest whole copy wins. A tab writes
// only over the copy it loaded or last wrote itself: one that finds a newer
// copy was overtaken by another tab and stops. Nothing is written until the
// storage is known, and never over a copy that could not be read.
'use strict';
window.ewSave = (() => {
  const Key = 'edgewright-save';
  const Db = { name: 'edgewright', version: 1, store: 'save', record: 'copy' };
  // The folder as the page's earlier versions kept it, taken over once.
  const Legacy = { name: '/save', store: 'FILE_DATA', prefix: '/save/' };
  const Format = 'EW1';
  // A file's place in the folder: plain names, one level of folders or more.
  const SafePath = /^[\w.-]+(\/[\w.-]+)*$/;
  const messages = window.ewSaveMessages;
  const oneTab = window.ewOneTab;
  // How the browser keeps the save, as the settings screen tells it.
  const Keeping = { asking: 0, kept: 1, mayBeCleared: 2, notSaving: 3, smallStore: 4, unknown: 5 };
  const Overtaken = Symbol('a newer copy is stored');

  let files = null;        // the game's folder (web/web_shell.cpp)
  let mode = 'opening';    // then 'saving', 'unsaved' or 'stopped'
  let local = null;        // localStorage, when the browser lets us have it
  let db = null;           // the open database; null when closed or missing
  let noDatabase = false;
  let seq = 0;             // of the newest copy this tab loaded or wrote
  const known = { local: 0, db: 0 };  // what this tab last saw in each store
  let lastBody = null;
  let keeping = Keeping.asking, asked = false;
  let dbJob = null, dbBusy = false, waiters = [];
  const status = { writes: 0, dbWrites: 0, refused: 0, failures: 0, lastWriteMs: 0, told: [] };

  // FNV-1a over the text's code units: finds a damaged copy, not a forged one.
  function checksum(text) {
    let h = 0x811c9dc5;
    for (let i = 0; i < text.length; ++i) h = Math.imul(h ^ text.charCodeAt(i), 0x01000193);
    return (h >>> 0).toString(16).padStart(8, '0');
  }

  function encode(n, body) {
    return `${Format} ${n} ${oneTab.tab} ${checksum(body)}\n${body}`;
  }

  // The head line alone: whose copy it is and how new.
  function head(text) {
    if (typeof text !== 'string') return null;
    const [format, n, writer, sum] = text.slice(0, Math.max(0, text.indexOf('\n'))).split(' ');
    const number = Number(n);
    if (format !== Format || !Number.isSafeInteger(number) || !sum) return null;
    return { seq: number, tab: writer, sum };
  }

  // A copy's files, or why it is not whole.
  function decode(text) {
    const h = head(text);
    if (!h) return { damage: 'its first line is unreadable' };
    const body = text.slice(text.indexOf('\n') + 1);
    if (checksum(body) !== h.sum) return { ...h, damage: 'its checksum does not match' };
    let folder;
    try {
      folder = JSON.parse(body);
    } catch {
      return { ...h, damage: 'it is not whole' };
    }
    if (!folder || typeof folder !== 'object' ||
        Object.entries(folder).some(([path, v]) => typeof v !== 'string' || !SafePath.test(path) || path.split('/').includes('..')))
      return { ...h, damage: 'it is not whole' };
    // The save file as the game's own load checks it: a whole folder whose
    // save is not comes after every other, and then the game's start takes
    // its durable copy or offers a backup.
    const config = folder['config.ini'];
    if (config !== undefined && (config.includes('\0') || !config.trim()))
      return { ...h, folder, body, damage: `its config.ini is ${config.trim() ? 'zero-filled' : 'empty'}` };
    return { ...h, folder, body };
  }

  const why = (e) => (e && (e.message || e.name)) || String(e);

  function request(r) {
    return new Promise((res, rej) => {
      r.onsuccess = () => res(r.result);
      r.onerror = () => rej(r.error ?? new Error('the request failed'));
    });
  }

  function openDb() {
    return new Promise((res, rej) => {
      const r = indexedDB.open(Db.name, Db.version);
      r.onupgradeneeded = () => {
        if (!r.result.objectStoreNames.contains(Db.store)) r.result.createObjectStore(Db.store);
      };
      r.onsuccess = () => {
        const d = r.result;
        // Site data cleared, or the database deleted: opened again at the next write.
        d.onclose = () => db === d && (db = null);
        d.onversionchange = () => {
          d.close();
          if (db === d) db = null;
        };
        res(d);
      };
      r.onerror = () => rej(r.error ?? new Error('the database would not open'));
      r.onblocked = () => rej(new Error('the database is held by an older page'));
    });
  }

  // The earlier page's files, or null when it left none. Opening never
  // creates its database: a new one's upgrade is given up.
  function readLegacy() {
    return new Promise((res, rej) => {
      const r = indexedDB.open(Legacy.name);
      r.onupgradeneeded = () => r.transaction.abort();
      r.onerror = () => (r.error?.name === 'AbortError' ? res(null) : rej(r.error));
      r.onsuccess = async () => {
        const d = r.result;
        try {
          if (!d.objectStoreNames.contains(Legacy.store)) return res(null);
          const st = d.transaction(Legacy.store, 'readonly').objectStore(Legacy.store);
          const [keys, values] = await Promise.all([request(st.getAllKeys()), request(st.getAll())]);
          const folder = {};
          keys.forEach((k, i) => {
            const v = values[i];
            if (typeof k === 'string' && k.startsWith(Legacy.prefix) && v?.contents)
              folder[k.slice(Legacy.prefix.length)] = bytesToText(v.contents);
          });
          res(Object.keys(folder).length ? folder : null);
        } catch (e) {
          rej(e);
        } finally {
          d.close();
        }
      };
    });
  }

  function bytesToText(bytes) {
    const b = bytes instanceof Uint8Array ? bytes : new Uint8Array(bytes);
    let s = '';
    for (let i = 0; i < b.length; i += 8192) s += String.fromCharCode.apply(null, b.subarray(i, i + 8192));
    return s;
  }

  function textToBytes(s) {
    const b = new Uint8Array(s.length);
    for (let i = 0; i < s.length; ++i) b[i] = s.charCodeAt(i);
    return b;
  }

  // Every copy there is, newest first, and what kept us from reading one.
  async function readCopies() {
    const copies = [];
    let problem = null;
    try {
      local = window.localStorage;
      const text = local.getItem(Key);
      if (text !== null) copies.push({ from: 'local', ...decode(text) });
    } catch (e) {
      local = null;
      problem = { kind: 'nostorage', reason: why(e) };
    }
    noDatabase = !window.indexedDB;
    if (noDatabase) {
      if (!local) return { copies, problem };
    } else {
      try {
        db = await openDb();
        const rec = await request(db.transaction(Db.store, 'readonly').objectStore(Db.store).get(Db.record));
        if (rec) copies.push({ from: 'db', ...decode(rec.text) });
        if (!copies.length) {
          const legacy = await readLegacy();
          if (legacy) copies.push({ from: 'legacy', seq: 0, folder: legacy, body: JSON.stringify(legacy) });
        }
        problem = null;
      } catch (e) {
        db?.close();
        db = null;
        return { copies, problem: { kind: 'unreadable', reason: why(e) } };
      }
    }
    copies.sort((a, b) => (b.seq ?? -1) - (a.seq ?? -1));
    return { copies, problem };
  }

  // The game's folder in emscripten's file system, paths relative to root.
  function gameFolder(fs, root, stopGame) {
    const each = (dir, file, folder) => {
      for (const name of fs.readdir(dir)) {
        if (name === '.' || name === '..') continue;
        const path = `${dir}/${name}`;
        if (fs.isDir(fs.stat(path).mode)) {
          each(path, file, folder);
          folder?.(path);
        } else {
          file(path);
        }
      }
    };
    return {
      list() {
        const out = [];
        each(root, (path) => out.push([path.slice(root.length + 1), fs.readFile(path)]));
        return out;
      },
      write(path, bytes) {
        const parts = path.split('/');
        for (let i = 1; i < parts.length; ++i) {
          const dir = `${root}/${parts.slice(0, i).join('/')}`;
          if (!fs.analyzePath(dir).exists) fs.mkdir(dir);
        }
        fs.writeFile(`${root}/${path}`, bytes);
      },
      clear: () => each(root, (path) => fs.unlink(path), (path) => fs.rmdir(path)),
      stop: stopGame,
    };
  }

  function place(folder) {
    files.clear();
    for (const [path, text] of Object.entries(folder)) files.write(path, textToBytes(text));
  }

  function snapshot() {
    const folder = {};
    for (const [path, bytes] of files.list()) folder[path] = bytesToText(bytes);
    return JSON.stringify(folder);
  }

  function tell(kind, reason) {
    status.told.push(kind);
    return messages.show(kind, { reason, blocking: false });
  }

  // The game stops: with its last change written (it yields to another
  // tab), or with nothing more written at all.
  function stop(writeLast) {
    if (!writeLast) mode = 'stopped';
    files.stop();
    mode = 'stopped';
  }

  // Another tab wrote after this one: nothing more is written from here.
  function overtaken() {
    if (mode !== 'saving') return;
    ++status.refused;
    stop(false);
    status.told.push('stale');
    messages.show('stale').then(() => location.reload());
  }

  function failing(e) {
    ++status.failures;
    if (!messages.shown()) tell('failing', why(e));
  }

  function askToKeep() {
    asked = true;
    if (!navigator.storage?.persist) {
      keeping = noDatabase ? Keeping.smallStore : Keeping.unknown;
      return;
    }
    navigator.storage.persist().then(
      (granted) => (keeping = granted ? Keeping.kept : noDatabase ? Keeping.smallStore : Keeping.mayBeCleared),
      () => (keeping = Keeping.unknown));
  }

  // The copy into the database, one at a time, the newest waiting.
  async function pumpDb() {
    dbBusy = true;
    while (dbJob) {
      const job = dbJob;
      dbJob = null;
      try {
        await putDb(job);
        ++status.dbWrites;
      } catch (e) {
        if (e === Overtaken) overtaken();
        else if (!local) failing(e);
      }
    }
    dbBusy = false;
    for (const w of waiters.splice(0)) w();
  }

  async function putDb(job) {
    db ??= await openDb();
    await new Promise((res, rej) => {
      const tx = db.transaction(Db.store, 'readwrite', { durability: job.durable ? 'strict' : 'default' });
      const st = tx.objectStore(Db.store);
      let refused = false, cleared = false;
      const put = () => st.put({ seq: job.seq, tab: oneTab.tab, text: job.text }, Db.record);
      // A tab that wrote the local copy first has already looked for a newer
      // one there: one round trip, so the copy is in even a moment later.
      if (job.checked) {
        put();
        tx.commit?.();
      }
      const get = job.checked ? {} : st.get(Db.record);
      get.onsuccess = () => {
        const now = get.result;
        if (now && now.seq > known.db && now.tab !== oneTab.tab) {
          refused = true;
          tx.abort();
          return;
        }
        cleared = !now && known.db > 0;
        put();
      };
      tx.oncomplete = () => {
        known.db = job.seq;
        if (cleared && !local) tell('cleared');
        res();
      };
      tx.onabort = tx.onerror = () => rej(refused ? Overtaken : tx.error ?? new Error('the write was given up'));
    });
  }

  // Writes the folder to both stores; hidden: the page is going away, so
  // the database copy is made durable.
  function write(hidden = false, force = false) {
    if (mode !== 'saving') return;
    const started = performance.now();
    const body = snapshot();
    if (body === lastBody && !force) return;
    if (!asked && !force) askToKeep();
    const next = seq + 1;
    const text = encode(next, body);
    let cleared = false, checked = false;
    if (local) {
      try {
        const was = head(local.getItem(Key));
        if (was && was.seq > known.local && was.tab !== oneTab.tab) return overtaken();
        cleared = !was && known.local > 0;
        checked = true;
        local.setItem(Key, text);
        known.local = next;
      } catch (e) {
        if (noDatabase) failing(e);
      }
    }
    seq = next;
    lastBody = body;
    ++status.writes;
    if (known.local === next) messages.hide('failing');
    if (!noDatabase) {
      dbJob = { seq: next, text, checked, durable: hidden || dbJob?.durable };
      if (!dbBusy) pumpDb();
    }
    if (cleared) tell('cleared');
    status.lastWriteMs = performance.now() - started;
  }

  async function load() {
    for (;;) {
      const { copies, problem } = await readCopies();
      const whole = copies.filter((c) => c.folder && !c.damage);
      const damaged = copies.filter((c) => c.damage);
      let choice = null;
      if (problem) choice = await messages.show(problem.kind, { reason: problem.reason });
      else if (!whole.length && damaged.length && !damaged.some((c) => c.folder))
        choice = await messages.show('damaged', { reason: damaged[0].damage });
      if (choice === 'retry') continue;
      const best = whole[0] ?? damaged.find((c) => c.folder);
      known.local = copies.find((c) => c.from === 'local')?.seq ?? 0;
      known.db = copies.find((c) => c.from === 'db')?.seq ?? 0;
      seq = Math.max(0, ...copies.map((c) => c.seq ?? 0));
      if (best) place(best.folder);
      if (choice === 'unsaved') {
        mode = 'unsaved';
        keeping = Keeping.notSaving;
        messages.markUnsaved();
        return;
      }
      if (noDatabase && !best) await messages.show('smallstore');
      mode = 'saving';
      if (damaged.length && damaged[0].seq > (best?.seq ?? -1)) {
        // The damaged newest copy is kept aside before anything replaces it.
        const from = damaged[0];
        try {
          local?.setItem(`${Key}-damaged`, from.from === 'local' ? local.getItem(Key) : '');
        } catch {}
        tell('older', from.damage);
      }
      // Claim the save at once, so that a tab overtaken while it slept finds
      // this one's copy newer than its own.
      if (best) write(false, true);
      if (navigator.storage?.persisted && (await navigator.storage.persisted().catch(() => false))) keeping = Keeping.kept;
      return;
    }
  }

  return {
    status,
    Keeping,
    // Takes the forge for this tab and puts the newest whole copy of the save
    // in the game's folder; resolves once the storage is known.
    async open(fs, root, stopGame) {
      files = gameFolder(fs, root, stopGame);
      let eager = false;
      try {
        eager = sessionStorage.getItem('ew-play-here') === '1';
        sessionStorage.removeItem('ew-play-here');
      } catch {}
      oneTab.handlers(async () => {
        stop(true);
        await this.flushed();
        this.moved();
      }, () => {
        stop(false);
        this.moved();
      });
      await oneTab.claim(() => (eager ? Promise.resolve('here') : messages.show('elsewhere')));
      messages.hide('elsewhere');
      await load();
    },
    moved() {
      status.told.push('moved');
      messages.show('moved').then(() => {
        try {
          sessionStorage.setItem('ew-play-here', '1');
        } catch {}
        location.reload();
      });
    },
    // The game's offer of a copy in place of a save it cannot load (its
    // description, or '' for none) put to the player; answer(true) loads
    // the copy, answer(false) begins a new game, each saying why it could
    // not. Resolves true when the game may start. Nothing is written before.
    async offer(offered, answer) {
      if (!offered) return true;
      const copy = JSON.parse(offered);
      const written = new Date(copy.written);
      const fill = { c: copy.label, n: copy.renown.toLocaleString('en'), g: copy.gold.toLocaleString('en'),
        u: `${copy.unlocks} unlock${copy.unlocks === 1 ? '' : 's'}`,
        d: Number.isNaN(written.getTime()) ? copy.written : written.toLocaleString(undefined, { dateStyle: 'medium', timeStyle: 'short' }) };
      status.told.push('offer');
      const choice = await messages.show('offer', { reason: copy.problem, fill });
      const failed = choice === 'quit' ? null : answer(choice === 'restore');
      if (choice !== 'quit' && !failed) return true;
      // Nothing of the game runs, and nothing more is written from this tab.
      mode = 'stopped';
      const kind = failed ? 'notloaded' : 'left';
      status.told.push(kind);
      messages.show(kind, { reason: failed }).then(() => location.reload());
      return false;
    },
    write,
    mode: () => mode,
    keeping: () => keeping,
    // Resolves once every copy made so far is in the database.
    flushed() {
      if (!dbBusy && !dbJob) return Promise.resolve();
      return new Promise((res) => waiters.push(res));
    },
  };
})();
