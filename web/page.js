// The page's half of the web front end, run before the program starts. It
// draws the rows the program sends, turns the browser's keys, wheel, paste
// and touch typing into the program's key codes, keeps them in order until
// the program reads them, fits the screen to the window and shows the end.
// What is on the screen, and where the cursor is, the program decides.
var page = (() => {
  const box = document.getElementById('console');
  const screen = document.getElementById('screen');
  const status = document.getElementById('status');
  const keyboard = document.getElementById('keyboard');
  const rows = [];
  let cursor = null;

  // The state, for the page's looks and for whoever drives it: starting,
  // running, waiting (for a key, none queued), ended or failed.
  const setState = (name) => { screen.dataset.state = name; };

  // --- keys --------------------------------------------------------------

  const codes = new Map();  // a key's name to the program's code for it
  const question = '?'.codePointAt(0);
  // A character is its Latin-1 code; one outside Latin-1 shows as '?'.
  const charCode = (ch) => { const c = ch.codePointAt(0); return c <= 255 ? c : question; };

  const queue = [];
  let reader = null;  // resolves the program's wait, while it waits
  let ended = false;

  function push(code) {
    if (ended || code === undefined) return;
    if (reader) {
      const r = reader;
      reader = null;
      setState('running');
      r(code);
    } else {
      queue.push(code);
    }
  }

  function key() {
    if (queue.length) return Promise.resolve(queue.shift());
    setState('waiting');
    return new Promise((resolve) => { reader = resolve; });
  }

  // Text as typed keys: a line break, of any kind, is one Enter.
  function type(text) {
    for (const ch of text.replace(/\r\n?/g, '\n')) push(ch === '\n' ? codes.get('Enter') : charCode(ch));
  }

  addEventListener('keydown', (e) => {
    if (ended || e.isComposing || e.metaKey) return;
    // Control with Alt is AltGr on many keyboards, which types characters.
    const control = e.ctrlKey && !e.altKey;
    const name = control ? 'Control+' + e.key.toLowerCase() : e.key;
    // Control+C over selected text copies it, as in a terminal window.
    if (name === 'Control+c' && String(getSelection())) return;
    let code = codes.get(name);
    if (code === undefined && !control && [...e.key].length === 1) code = charCode(e.key);
    if (code === undefined) return;  // the browser's: paste, reload, zoom
    e.preventDefault();
    push(code);
  });

  addEventListener('paste', (e) => {
    e.preventDefault();
    type(e.clipboardData.getData('text'));
  });

  // A touch keyboard types into the hidden text field, often with no key
  // events: what it holds beside its one blank is what was typed, and the
  // blank gone is a Backspace.
  const blank = ' ';
  function takeTyped() {
    const text = keyboard.value;
    if (text.length < blank.length) push(codes.get('Backspace'));
    else type(text.replace(blank, ''));
    keyboard.value = blank;
    keyboard.setSelectionRange(blank.length, blank.length);
  }
  keyboard.value = blank;
  keyboard.addEventListener('input', (e) => { if (!e.isComposing) takeTyped(); });
  keyboard.addEventListener('compositionend', takeTyped);
  // A tap on the screen brings up the touch keyboard; a selection is left be.
  box.addEventListener('click', () => {
    if (!String(getSelection())) keyboard.focus({ preventScroll: true });
  });

  // The wheel and a vertical drag scroll the view a line at a time: a
  // wheel's notch three lines, a drag a line for each row it passes.
  let lines = 0;
  function scrollLines(n) {
    lines += n;
    for (; lines <= -1; ++lines) push(codes.get('WheelUp'));
    for (; lines >= 1; --lines) push(codes.get('WheelDown'));
  }
  addEventListener('wheel', (e) => {
    e.preventDefault();
    const perLine = e.deltaMode === 1 ? 1 : e.deltaMode === 2 ? rows.length : 100 / 3;
    scrollLines(e.deltaMode === 0 ? e.deltaY / perLine : e.deltaY * perLine);
  }, { passive: false });
  let touchY = null;
  box.addEventListener('touchstart', (e) => { touchY = e.touches[0].clientY; });
  box.addEventListener('touchmove', (e) => {
    if (touchY === null || !rows.length) return;
    e.preventDefault();
    const y = e.touches[0].clientY;
    scrollLines((touchY - y) / rows[0].getBoundingClientRect().height);
    touchY = y;
  }, { passive: false });

  // --- the screen --------------------------------------------------------

  // The screen as large as the window allows, above a touch keyboard too,
  // with a margin around it.
  let natural = null;  // the console's size at its font's own size
  function fit() {
    if (!natural) {
      box.style.fontSize = '';
      natural = { size: parseFloat(getComputedStyle(box).fontSize), width: box.offsetWidth, height: box.offsetHeight };
    }
    const view = window.visualViewport || { width: innerWidth, height: innerHeight };
    const scale = 0.97 * Math.min(view.width / natural.width, view.height / natural.height);
    box.style.fontSize = natural.size * scale + 'px';
  }
  addEventListener('resize', fit);
  if (window.visualViewport) visualViewport.addEventListener('resize', fit);

  function start(rowCount, cols) {
    screen.style.width = cols + 'ch';
    for (let y = 0; y < rowCount; ++y) {
      const row = document.createElement('div');
      row.className = 'row';
      screen.appendChild(row);
      rows.push(row);
    }
    cursor = document.createElement('div');
    cursor.id = 'cursor';
    screen.appendChild(cursor);
    setState('running');
    fit();
    if (document.fonts) document.fonts.ready.then(() => { natural = null; fit(); });
    keyboard.focus({ preventScroll: true });
  }

  let flashes = 0;
  // The rows that changed, bit y of changed for row y, and the rest.
  function show(text, changed, cursorRow, cursorCol, bell, title) {
    const lines = text.split('\n');
    let next = 0;
    rows.forEach((row, y) => { if (changed & (1 << y)) row.textContent = lines[next++]; });
    cursor.hidden = cursorRow < 0;
    cursor.style.setProperty('--row', cursorRow);
    cursor.style.setProperty('--col', cursorCol);
    if (bell) {
      screen.dataset.flashes = ++flashes;
      screen.animate([{ filter: 'invert(1)' }, { filter: 'none' }], { duration: 150 });
    }
    if (document.title !== title) document.title = title;
  }

  function end(code) {
    ended = true;
    queue.length = 0;
    cursor.hidden = true;
    screen.dataset.status = code;
    status.textContent = `O programa terminou com status ${code}. Recarregue a página para começar de novo. `;
    const again = document.createElement('button');
    again.textContent = 'Recomeçar';
    again.addEventListener('click', () => location.reload());
    status.appendChild(again);
    keyboard.blur();
    setState('ended');
  }

  function fail(what) {
    ended = true;
    status.textContent = `Erro: ${what}. Recarregue a página.`;
    setState('failed');
  }

  return { start, bind: (name, code) => codes.set(name, code), key, show, end, fail };
})();

Module['onAbort'] = page.fail;
