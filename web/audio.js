// Web Audio for the game: buffers made from the synthesised sounds, effects
// played at their gain and pitch, the ambience looping. A browser keeps the
// context suspended until the page is touched; plays before that are dropped
// rather than heard all at once later.
'use strict';
window.ewAudio = (() => {
  let ctx = null;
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

  return {
    open(sampleRate) {
      const Context = window.AudioContext || window.webkitAudioContext;
      if (!Context) return false;
      try {
        ctx = new Context({ sampleRate });
      } catch {
        ctx = new Context();
      }
      for (const type of ['pointerdown', 'touchend', 'keydown'])
        window.addEventListener(type, wake, { capture: true, passive: true });
      return true;
    },
    define(index, samples, loop) {
      const buffer = ctx.createBuffer(1, Math.max(1, samples.length), ctx.sampleRate);
      buffer.copyToChannel(samples, 0);
      buffers[index] = buffer;
      if (loop) {
        loopIndex = index;
        if (touched) startAmbience();
      }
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
