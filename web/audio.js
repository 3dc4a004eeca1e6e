// Web Audio for the game: the sounds rendered in a worker by the synthesiser's
// own module (sounds.wasm, brought in by the loader), effects played at their
// gain and pitch, the ambience looping. No frame waits for them: a play
// before its sound is in is dropped, as are plays before the page is touched
// (the browser keeps the sound off until then) rather than heard all at once
// later. The audio context is made at the first touch, which a phone's
// browser asks for anyway, and each sound's buffer when it is first heard.
'use strict';
window.ewAudio = (() => {
  let Context = null, rate = 0, ctx = null;
  const samples = [], buffers = [];
  let loopIndex = -1, ambience = null, ambienceGain = 0, paused = false, touched = false;
  // For the tests: sounds in of all the worker makes, and effects started.
  const status = { made: 0, of: 0, played: 0 };

  function running() {
    return ctx && touched && !paused && ctx.state === 'running';
  }

  function bufferOf(index) {
    if (!buffers[index] && samples[index]) {
      buffers[index] = ctx.createBuffer(1, Math.max(1, samples[index].length), ctx.sampleRate);
      buffers[index].copyToChannel(samples[index], 0);
      samples[index] = null;
    }
    return buffers[index];
  }

  function startAmbience() {
    if (ambience || loopIndex < 0 || !ctx) return;
    const source = ctx.createBufferSource();
    source.buffer = bufferOf(loopIndex);
    source.loop = true;
    const gain = ctx.createGain();
    gain.gain.value = ambienceGain;
    source.connect(gain).connect(ctx.destination);
    source.start();
    ambience = { source, gain };
  }

  function wake() {
    touched = true;
    if (!ctx) {
      try {
        ctx = new Context({ sampleRate: rate });
      } catch {
        ctx = new Context();
      }
      if (paused) ctx.suspend();
    } else if (!paused) ctx.resume();
    startAmbience();
  }

  function define(index, sound, loop, of) {
    samples[index] = sound;
    ++status.made;
    status.of = of;
    if (loop) {
      loopIndex = index;
      startAmbience();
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
        postMessage({ index: i, samples, loop: s.ew_sound_loops(i) !== 0, of: s.ew_sound_count() }, [samples.buffer]);
      }
      close();
    };
  }

  return {
    status: () => ({ ...status, context: ctx?.state ?? 'none' }),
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
        define(data.index, data.samples, data.loop, data.of);
      };
      worker.onerror = (e) => console.warn(`the game's sounds could not be made: ${e.message}`);
      worker.postMessage(ewLoader.sounds());
      return true;
    },
    play(index, gain, pitch) {
      if (!running() || !(buffers[index] || samples[index])) return;
      const source = ctx.createBufferSource();
      source.buffer = bufferOf(index);
      source.playbackRate.value = pitch;
      const g = ctx.createGain();
      g.gain.value = gain;
      source.connect(g).connect(ctx.destination);
      source.start();
      ++status.played;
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
