// What the page tells the player about the save, on the game's dark wood:
// one message at a time with its buttons, and a mark while nothing is kept.
'use strict';
window.ewSaveMessages = (() => {
  // Each kind: its title, its text (%r: the browser's reason) and its buttons.
  const Kinds = {
    elsewhere: ['The forge is open in another tab',
      'Only one tab can work the forge at a time, so that neither undoes the other\u2019s work.', ['here']],
    moved: ['The forge moved to another tab',
      'Your work here is saved. This tab rests while the other one plays.', ['here']],
    unreadable: ['The saved forge could not be opened',
      'The browser would not open the game\u2019s store just now (%r). Your forge was not touched. ' +
      'Try again, or play for now without saving.', ['retry', 'unsaved']],
    nostorage: ['This browser keeps nothing for the game',
      'Its storage is turned off or refused here (%r); a private window may do this. ' +
      'Try again, or play for now without saving.', ['retry', 'unsaved']],
    damaged: ['The saved forge is damaged',
      'The copy of your forge in this browser cannot be read (%r). It is kept as it is and nothing is written over it. ' +
      'Try again, or play for now without saving.', ['retry', 'unsaved']],
    older: ['An older copy of your forge was loaded',
      'The newest copy in this browser could not be read (%r), so the one saved before it was loaded.', ['ok']],
    smallstore: ['Your forge is kept in the browser\u2019s small store',
      'This browser offers the game no database, so the forge is kept in its small store only. ' +
      'A private window forgets it when it is closed.', ['ok']],
    cleared: ['The browser cleared the saved forge',
      'Everything this tab holds has been written back, so nothing is lost. ' +
      'If it happens again, let the browser keep this site\u2019s data.', ['ok']],
    stale: ['This forge was saved from another tab',
      'Another tab saved newer work after this one opened, so this tab stops here rather than undo it.', ['reload']],
    failing: ['Your last work could not be saved',
      'The browser refused the game\u2019s store (%r). The game keeps trying; your forge stays as it was last saved.', ['ok']],
    // %c the copy, %d when it was written, %n %u %g its renown, unlocks and gold.
    offer: ['The saved forge cannot be loaded',
      'Its save in this browser cannot be read (%r). The newest copy that can is %c, written %d: ' +
      'renown %n, %u, %g gold. Load that copy, or start a new game? Either way the damaged file is kept beside the save.',
      ['quit', 'newgame', 'restore']],
    left: ['Your forge is left as it was',
      'Nothing has been written over the save or its copies. Reload the page to be asked again.', ['reload']],
    notloaded: ['The forge could not be put back',
      'The browser would not write it (%r). Nothing has been written over the save or its copies. ' +
      'Reload the page to be asked again.', ['reload']],
  };
  const Labels = { here: 'Play here', retry: 'Retry', unsaved: 'Play without saving', ok: 'Play on', reload: 'Reload',
    quit: 'Quit', newgame: 'New game', restore: 'Load the copy' };

  const css = `
#ew-save-message { position: fixed; inset: 0; z-index: 5; display: flex; align-items: center; justify-content: center; overflow-y: auto;
  box-sizing: border-box; padding: calc(env(safe-area-inset-top, 0px) + 16px) calc(env(safe-area-inset-right, 0px) + 16px)
  calc(env(safe-area-inset-bottom, 0px) + 16px) calc(env(safe-area-inset-left, 0px) + 16px);
  background: rgba(8, 4, 2, 0.72); font: 17px/1.4 EwSans, system-ui, sans-serif; color: #f3e3c3; text-align: center; }
#ew-save-message[hidden], #ew-unsaved-mark[hidden] { display: none; }
#ew-save-message[data-blocking] { background: radial-gradient(ellipse 70% 45% at 50% 42%, rgba(255, 140, 60, 0.14), transparent),
  repeating-linear-gradient(#3b2619 0 54px, #32200f 54px 86px, #170d07 86px 89px); }
#ew-save-board { margin: auto; max-width: 400px; padding: 18px 20px 20px; border: 3px solid #a87242; border-radius: 12px;
  background: linear-gradient(#5b3a23, #3c2515); box-shadow: 0 6px 18px rgba(0, 0, 0, 0.6); }
#ew-save-board h2 { margin: 0 0 0.45em; font: bold 21px/1.25 EwBold, system-ui, sans-serif; color: #ffd89a; }
#ew-save-board p { margin: 0 0 1em; overflow-wrap: anywhere; }
#ew-save-buttons { display: flex; flex-wrap: wrap; gap: 10px; justify-content: center; }
#ew-save-buttons button { min-width: 140px; min-height: 48px; padding: 0 20px; border: 2px solid #2e1b0e; border-radius: 10px;
  font: bold 18px EwBold, system-ui, sans-serif; color: #fff3da; cursor: pointer; touch-action: manipulation;
  background: linear-gradient(#c0844c, #8a5430); box-shadow: inset 0 2px 0 rgba(255, 230, 190, 0.45), 0 3px 0 #1d1108; }
#ew-save-buttons button:active { transform: translateY(2px); }
@media (max-height: 500px) and (min-width: 600px) {
  #ew-save-message { font-size: 15px; }
  #ew-save-board { max-width: 600px; padding: 12px 20px 14px; }
  #ew-save-board h2 { font-size: 19px; }
  #ew-save-board p { margin-bottom: 0.7em; }
}
#ew-unsaved-mark { position: fixed; z-index: 4; left: 50%; transform: translate(-50%, -50%); pointer-events: none;
  padding: 3px 12px; border: 2px solid #d9663a; border-radius: 999px; background: rgba(43, 22, 12, 0.92);
  color: #ffd0b0; font: bold 13px/1.3 EwBold, system-ui, sans-serif; white-space: nowrap; }`;

  let box = null, mark = null, answer = null;

  function build() {
    if (box) return;
    const style = document.createElement('style');
    style.textContent = css;
    document.head.append(style);
    box = document.createElement('div');
    box.id = 'ew-save-message';
    box.hidden = true;
    box.setAttribute('role', 'alertdialog');
    box.innerHTML = '<div id="ew-save-board"><h2></h2><p></p><div id="ew-save-buttons"></div></div>';
    mark = document.createElement('div');
    mark.id = 'ew-unsaved-mark';
    mark.hidden = true;
    mark.textContent = 'Not saving';
    document.body.append(box, mark);
    window.addEventListener('resize', placeMark);
  }

  // The mark sits in the band above the game when the screen leaves one,
  // else on the game's top edge, clear of the gold in the middle.
  function placeMark() {
    if (!mark || mark.hidden) return;
    const c = document.getElementById('canvas').getBoundingClientRect();
    const band = (c.height - Math.min(c.width * 800 / 480, c.height)) / 2;
    mark.style.top = `${c.top + (band >= 26 ? band / 2 : 14)}px`;
    mark.style.left = band >= 26 ? '50%' : `${c.left + 60}px`;
  }

  return {
    // Shows a message; resolves with the button the player chose. A blocking
    // one hides the game entirely (nothing of it is playing yet or any more).
    // `fill` gives the text's other marks by their letter.
    show(kind, { reason = '', blocking = true, fill = {} } = {}) {
      build();
      const [title, text, choices] = Kinds[kind];
      box.dataset.kind = kind;
      box.toggleAttribute('data-blocking', blocking);
      box.querySelector('h2').textContent = title;
      box.querySelector('p').textContent =
        text.replace(/%(\w)/g, (mark, k) => (k === 'r' ? reason || 'no reason given' : String(fill[k] ?? mark)));
      const row = box.querySelector('#ew-save-buttons');
      row.replaceChildren();
      const chosen = new Promise((res) => (answer = res));
      for (const choice of choices) {
        const b = document.createElement('button');
        b.type = 'button';
        b.dataset.choice = choice;
        b.textContent = Labels[choice];
        b.addEventListener('click', () => {
          box.hidden = true;
          answer?.(choice);
        });
        row.append(b);
      }
      box.hidden = false;
      return chosen;
    },
    hide(kind) {
      if (box && (!kind || box.dataset.kind === kind)) box.hidden = true;
    },
    shown() {
      return box && !box.hidden ? box.dataset.kind : null;
    },
    markUnsaved() {
      build();
      mark.hidden = false;
      placeMark();
    },
  };
})();
