// A save out of the page and back in: the code on the clipboard (shown
// selected when the browser refuses it), the file as a download, and a panel
// with a file picker and a paste box for an import. The game asks through
// web/web_transfer.cpp and hears back through its exported functions.
'use strict';
window.ewTransfer = (() => {
  // A file larger than this is no save: the game is handed a text it refuses.
  const MaxFile = 1 << 20;
  const brought = [];
  let panel = null;
  let picking = false;

  const style = document.createElement('style');
  style.textContent = `
#ew-transfer { position: fixed; inset: 0; z-index: 10; display: flex; align-items: center; justify-content: center;
  background: rgba(0, 0, 0, 0.6); padding: env(safe-area-inset-top) env(safe-area-inset-right)
  env(safe-area-inset-bottom) env(safe-area-inset-left); font-family: EwSans, sans-serif; }
#ew-transfer .box { width: min(92vw, 420px); max-height: 90vh; overflow: auto; box-sizing: border-box; padding: 18px;
  border: 3px solid #aa783c; border-radius: 18px; background: linear-gradient(#281a10, #180f09); color: #faeccd; }
#ew-transfer h2 { margin: 0 0 10px; font: 22px EwBold, sans-serif; color: #ffb050; text-align: center; }
#ew-transfer p { margin: 0 0 12px; font-size: 16px; text-align: center; }
#ew-transfer textarea { width: 100%; box-sizing: border-box; height: 120px; margin: 0 0 12px; font: 14px monospace;
  background: #0e0906; color: #faeccd; border: 2px solid #aa783c; border-radius: 8px; padding: 8px; }
#ew-transfer .button { display: flex; align-items: center; justify-content: center; box-sizing: border-box;
  width: 100%; min-height: 52px; margin: 0 0 10px; border: 2px solid #aa783c; border-radius: 12px;
  background: #5a3a22; color: #faeccd; font: 19px EwBold, sans-serif; cursor: pointer; }
#ew-transfer input[type=file] { position: absolute; width: 1px; height: 1px; opacity: 0; }
`;
  document.head.append(style);

  function close() {
    panel?.remove();
    panel = null;
    picking = false;
  }

  function open(title, text) {
    close();
    panel = document.createElement('div');
    panel.id = 'ew-transfer';
    panel.setAttribute('role', 'dialog');
    const box = document.createElement('div');
    box.className = 'box';
    const h = document.createElement('h2');
    h.textContent = title;
    const p = document.createElement('p');
    p.textContent = text;
    box.append(h, p);
    panel.append(box);
    document.body.append(panel);
    return box;
  }

  function button(label, id, onClick) {
    const b = document.createElement('button');
    b.className = 'button';
    b.id = id;
    b.textContent = label;
    b.addEventListener('click', onClick);
    return b;
  }

  function showCode(text) {
    const box = open('Your save code', 'Copy this code and keep it somewhere safe.');
    const area = document.createElement('textarea');
    area.id = 'ew-code';
    area.readOnly = true;
    area.value = text;
    box.append(area, button('Done', 'ew-done', close));
    area.focus();
    area.setSelectionRange(0, text.length);
  }

  function bring(text) {
    close();
    brought.push(text);
    Module._ew_transfer_brought();
  }

  return {
    copy(text) {
      const answer = (how) => Module._ew_transfer_copied(how);
      const refused = () => {
        showCode(text);
        answer(1);
      };
      if (!navigator.clipboard?.writeText) return refused();
      navigator.clipboard.writeText(text).then(() => answer(0), refused);
    },
    download(name, text) {
      const a = document.createElement('a');
      a.href = URL.createObjectURL(new Blob([text], { type: 'text/plain' }));
      a.download = name;
      document.body.append(a);
      a.click();
      a.remove();
      setTimeout(() => URL.revokeObjectURL(a.href), 60000);
    },
    askForImport() {
      const box = open('Import a forge', 'Choose a save file, or paste a save code.');
      const file = document.createElement('input');
      file.type = 'file';
      file.id = 'ew-import-file';
      file.accept = '.txt,text/plain';
      file.addEventListener('cancel', () => {
        picking = false;
      });
      file.addEventListener('change', async () => {
        picking = false;
        const f = file.files?.[0];
        if (f) bring(f.size > MaxFile ? 'x'.repeat(MaxFile + 1) : await f.text());
      });
      const choose = button('Choose a file', 'ew-import-choose', () => {
        picking = true;
        file.click();
      });
      const area = document.createElement('textarea');
      area.id = 'ew-import-code';
      area.placeholder = 'Paste a save code here';
      box.append(file, choose, area, button('Import the code', 'ew-import-paste', () => bring(area.value)),
        button('Cancel', 'ew-import-cancel', close));
    },
    // While the file picker is up, a hidden page is the picker, not the
    // player leaving: the game stays where it is, waiting for the file.
    importing: () => picking,
    brought: () => brought[0] ?? '',
    takeBrought: () => brought.shift() ?? '',
  };
})();
