// Web Audio for the game: the sounds rendered in a worker by the synthesiser's
// own module (sounds.wasm, brought in by the loader) and made buffers as each
// arrives, effects played at their gain and pitch, the ambience looping. No
// frame waits for them: a play before its sound is in is dropped, as are
// plays before the page is touched (the browser keeps the sound off until
// then) rather than heard all at once later.
'use strict';
window.ewAudio = (() => {
  let Context = null, rate = 0, ctx = null;
  const buffers = [];
  let loopIndex = -1, ambience = null, ambienceGain = 0, paused = false, touched = false;

  function running() {
    return ctx && touched && !paused && ctx.state === 'running';
  }

  function startAmbience() {
    if (ambience || loopIndex < 0 || !ctx) return;
    const source = ctx.createBufferSource();
    source.buffer = buffers[loopIndex];
    source.loop = true;
    const gain = ctx.createGain();
    gain.gain.value = ambienceGain;
    source.connect(gain).connect(ctx.destination);
    source.start();
    ambience = { source, gain };
  }

  function wake() {
    touched = true;
    if (ctx && !paused) ctx.resume();
    startAmbience();
  }

  // Made with the first sound rather than at the start, which it would slow.
  function context() {
    if (ctx) return ctx;
    try {
      ctx = new Context({ sampleRate: rate });
    } catch {
      ctx = new Context();
    }
    if (paused && touched) ctx.suspend();
    return ctx;
  }

  function define(index, samples, loop) {
    const c = context();
    const buffer = c.createBuffer(1, Math.max(1, samples.length), c.sampleRate);
    buffer.copyToChannel(samples, 0);
    buffers[index] = buffer;
    if (loop) {
      loopIndex = index;
      if (touched) startAmbience();
    }
  }

  // The worker's whole text: each recipe rendered in turn and sent back.
  function renderSounds() {
    onmessage = async ({ data: module }) => {
      const stopped = (code) => {
        throw new Error(`the synthesiser stopped (${code})`);
      };
      const s = (await WebAssembly.instantiate(module, { wasi_snapshot_preview1: { proc_exit: stopped } })).exports;
      s._initialize();
      for (let i = 0; i < s.ew_sound_count(); ++i) {
        const at = s.ew_sound_render(i);
        const samples = new Float32Array(s.memory.buffer, at, s.ew_sound_length()).slice();
        postMessage({ index: i, samples, loop: s.ew_sound_loops(i) !== 0 }, [samples.buffer]);
      }
      close();
    };
  }

  return {
    // Starts the sounds' rendering; false where the browser has no Web Audio.
    open(sampleRate) {
      Context = window.AudioContext || window.webkitAudioContext;
      if (!Context) return false;
      rate = sampleRate;
      for (const type of ['pointerdown', 'touchend', 'keydown'])
        window.addEventListener(type, wake, { capture: true, passive: true });
      const url = URL.createObjectURL(new Blob([`'use strict';(${renderSounds})();`], { type: 'text/javascript' }));
      const worker = new Worker(url);
      worker.onmessage = ({ data }) => {
        URL.revokeObjectURL(url);
        define(data.index, data.samples, data.loop);
      };
      worker.onerror = (e) => console.warn(`the game's sounds could not be made: ${e.message}`);
      worker.postMessage(ewLoader.sounds());
      return true;
    },
    play(index, gain, pitch) {
      if (!running() || !buffers[index]) return;
      const source = ctx.createBufferSource();
      source.buffer = buffers[index];
      source.playbackRate.value = pitch;
      const g = ctx.createGain();
      g.gain.value = gain;
      source.connect(g).connect(ctx.destination);
      source.start();
    },
    setAmbience(gain) {
      ambienceGain = gain;
      if (ambience) ambience.gain.gain.value = gain;
    },
    setPaused(p) {
      paused = p;
      if (!ctx || !touched) return;
      if (p) ctx.suspend();
      else ctx.resume();
    },
  };
})();
