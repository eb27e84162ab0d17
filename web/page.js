// The page's half of the web front end, run before the program starts. It
// draws the rows the program sends, turns the browser's keys, wheel, paste,
// touch typing and key bar into the program's key codes, keeps them in
// order until the program reads them, measures the room it has and shows
// the end. What is on the screen, where the cursor is, the font and how
// many rows and columns the window has, the program decides.
var page = (() => {
  const view = document.getElementById('page');
  const box = document.getElementById('console');
  const screen = document.getElementById('screen');
  const status = document.getElementById('status');
  const hint = document.getElementById('hint');
  const keyboard = document.getElementById('keyboard');
  const probe = document.getElementById('probe');
  const bar = document.getElementById('keys');
  const said = document.getElementById('said');
  const caret = document.getElementById('caret');
  // The notices' section is the browser's: its keys, clicks, wheel and drags.
  const notices = document.getElementById('notices');
  const ours = (e) => !notices.contains(e.target);
  // opened below a screen that fills the window, they come into view
  notices.addEventListener('toggle', () => { if (notices.open) notices.scrollIntoView({ block: 'end' }); });
  const version = document.querySelector('meta[name=version]').content;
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
  let resizing = false;  // a Resize waits in the queue, or is being read

  function give(code) {
    if (reader) {
      const r = reader;
      reader = null;
      setState('running');
      r(code);
    } else {
      queue.push(code);
    }
  }

  // A key; echoed when a screen reader says it itself as it is typed, so
  // that the program does not have it told again.
  function push(code, echoed = false) {
    if (ended || code === undefined) return;
    if (!hint.hidden) {
      hint.hidden = true;
      refit();
    }
    delete box.dataset.bell;
    give(echoed ? code + codes.get('Echoed') : code);
  }

  // The room changed: one Resize in the queue stands for any number.
  function resized() {
    if (ended || resizing || !codes.has('Resize')) return;
    resizing = true;
    give(codes.get('Resize'));
  }

  function key() {
    if (queue.length) return Promise.resolve(queue.shift());
    setState('waiting');
    return new Promise((resolve) => { reader = resolve; });
  }

  // Text as typed keys: a line break, of any kind, is one Enter.
  function type(text, echoed = false) {
    for (const ch of text.replace(/\r\n?/g, '\n')) push(ch === '\n' ? codes.get('Enter') : charCode(ch), echoed);
  }

  // The key a Control combination names: its character, or where the
  // layout's letters are not Latin (Cyrillic, Greek), the key's place.
  function controlKey(e) {
    if (/^[\x21-\x7e]$/.test(e.key)) return e.key.toLowerCase();
    const letter = /^Key([A-Z])$/.exec(e.code);
    if (letter) return letter[1].toLowerCase();
    return e.code === 'Backslash' ? '\\' : e.key;
  }

  // Focus leaves the screen with Shift+Tab, which no ground gives the
  // program, as Tab does everywhere else; Enter and Space press a key
  // bar's button that has the focus.
  const browsers = (e) => (e.key === 'Tab' && e.shiftKey && !e.ctrlKey && !e.altKey) ||
    (e.target instanceof HTMLButtonElement &&
      (e.key === 'Tab' || e.key === 'Enter' || e.key === ' '));

  addEventListener('keydown', (e) => {
    if (ended || e.isComposing || e.metaKey || browsers(e) || !ours(e)) return;
    // Control with Alt is AltGr on many keyboards, which types characters.
    const altGr = e.getModifierState('AltGraph') || (e.ctrlKey && e.altKey);
    // Keys held with Alt type nothing: they are the browser's, or an Alt
    // code whose character the system sends as typed text when Alt is let go.
    if (e.altKey && !altGr) return;
    const control = e.ctrlKey && !altGr;
    const name = control ? 'Control+' + controlKey(e) : e.key;
    // Control+C over selected text copies it, as in a terminal window.
    if (name === 'Control+c' && String(getSelection())) return;
    let code = codes.get(name);
    // a screen reader says a typed character itself
    const typedChar = code === undefined && !control && [...e.key].length === 1;
    if (typedChar) code = charCode(e.key);
    if (code === undefined) return;  // the browser's: paste, reload, zoom
    e.preventDefault();
    push(code, typedChar);
  });

  addEventListener('paste', (e) => {
    e.preventDefault();
    type(e.clipboardData.getData('text'));
  });

  // A touch keyboard, an input method, Alt codes and pasted text type into
  // the hidden text field, often with no key events: what it holds beside
  // its one blank is what was typed, and the blank gone is a Backspace.
  const blank = ' ';
  // A composition (a word a phone keyboard suggests for, an input method's
  // text) holds its text until it is committed; its first character, alone,
  // is typed at once, so that a menu's key does not wait for the word's
  // end. A dead key's accent waits for the letter it goes on.
  let composed = '';  // what of the composition under way was typed
  const accent = /^[\u0060\u005e\u007e\u00a8\u00b4\u00b8\u02c6-\u02dd\u0300-\u036f]$/u;
  function typed() { return keyboard.value.slice(blank.length); }
  function takeTyped() {
    const text = typed();
    if (keyboard.value.length < blank.length) push(codes.get('Backspace'));
    else if (!composed) type(text, true);
    else type(text.startsWith(composed) ? text.slice(composed.length) : [...text].slice(1).join(''), true);
    composed = '';
    keyboard.value = blank;
    keyboard.setSelectionRange(blank.length, blank.length);
    keyboard.scrollLeft = keyboard.scrollTop = 0;  // as it was before the text went in, which it scrolled to
  }
  keyboard.value = blank;
  keyboard.addEventListener('input', (e) => {
    if (!e.isComposing) { takeTyped(); return; }
    const text = typed();
    if (!composed && [...text].length === 1 && !accent.test(text)) {
      composed = text;
      type(text, true);
    }
  });
  keyboard.addEventListener('compositionend', takeTyped);
  // A tap or click brings up the touch keyboard; a selection is left be.
  addEventListener('click', (e) => {
    if (!ended && ours(e) && !bar.contains(e.target) && !String(getSelection())) keyboard.focus({ preventScroll: true });
  });

  // The key bar of a touch screen: the keys a touch keyboard lacks, by the
  // names the program binds. A tap leaves the focus, and so the touch
  // keyboard, where it was.
  bar.addEventListener('mousedown', (e) => e.preventDefault());
  bar.addEventListener('click', (e) => {
    const button = e.target.closest('button');
    if (button) push(codes.get(button.dataset.key));
  });

  // The wheel and a drag move the view: up and down a line at a time (a
  // wheel's notch three lines, a drag a line for each row it passes), and
  // across, in a window narrower than the screen, as Left and Right do, a
  // move for each quarter of the window's width that a drag or a sideways
  // wheel passes. The wheel with Control, and two fingers, zoom, as the
  // browser does.
  const moves = { lines: 0, cols: 0 };
  function move(n, way, back, forth) {
    moves[way] += n;
    for (; moves[way] <= -1; ++moves[way]) push(codes.get(back));
    for (; moves[way] >= 1; --moves[way]) push(codes.get(forth));
  }
  const scrollLines = (n) => move(n, 'lines', 'WheelUp', 'WheelDown');
  const scrollColumns = (px) => move(px / (screen.getBoundingClientRect().width / 4), 'cols', 'ArrowLeft', 'ArrowRight');
  addEventListener('wheel', (e) => {
    if (e.ctrlKey || !ours(e)) return;
    e.preventDefault();
    const perLine = e.deltaMode === 1 ? 1 : e.deltaMode === 2 ? rows.length : 100 / 3;
    scrollLines(e.deltaMode === 0 ? e.deltaY / perLine : e.deltaY * perLine);
    const perPixel = e.deltaMode === 1 ? 100 / 3 : e.deltaMode === 2 ? screen.getBoundingClientRect().width : 1;
    scrollColumns(e.deltaX * perPixel);
  }, { passive: false });
  let touch = null;  // where the finger was, and the way its drag goes
  box.addEventListener('touchstart', (e) => {
    touch = e.touches.length === 1 && ours(e) ? { x: e.touches[0].clientX, y: e.touches[0].clientY, way: null } : null;
  });
  box.addEventListener('touchmove', (e) => {
    if (touch === null || e.touches.length !== 1 || !rows.length) return;
    e.preventDefault();
    const { clientX: x, clientY: y } = e.touches[0];
    // a drag goes the way it started
    if (!touch.way) touch.way = Math.abs(x - touch.x) > Math.abs(y - touch.y) ? 'across' : 'down';
    if (touch.way === 'down') scrollLines((touch.y - y) / rows[0].getBoundingClientRect().height);
    else scrollColumns(touch.x - x);
    touch.x = x;
    touch.y = y;
  }, { passive: false });

  // --- the room ----------------------------------------------------------

  // The page follows the part of the window on view: what a touch keyboard
  // leaves, or a pinch zoom shows.
  const seen = () => window.visualViewport ?? { width: innerWidth, height: innerHeight, offsetLeft: 0, offsetTop: 0 };
  function follow() {
    const v = seen();
    Object.assign(view.style, {
      left: v.offsetLeft + 'px', top: v.offsetTop + 'px', width: v.width + 'px', height: v.height + 'px',
    });
  }
  const loadedRatio = devicePixelRatio;  // a browser zoom changes it

  // The program's measures: the window's size, the part on view's, what
  // the frame around the cells takes (its border, the status line, the key
  // bar), the zoom since the page was loaded, and a cell's size at a font of
  // 1 pixel.
  const px = (s) => parseFloat(s) || 0;
  function frameSize() {
    const pad = getComputedStyle(view);
    return [px(pad.paddingLeft) + px(pad.paddingRight) + box.offsetWidth - screen.offsetWidth,
      px(pad.paddingTop) + px(pad.paddingBottom) + box.offsetHeight - screen.offsetHeight +
        (bar.offsetHeight ? bar.offsetHeight + px(pad.rowGap) : 0)];
  }
  let measured = [];  // the frame's size as the program was told it
  // The status line wraps over more or fewer lines as the window's columns
  // or its text change: the program measures again.
  function refit() {
    if (frameSize().some((size, i) => size !== measured[i])) resized();
  }
  function measure() {
    resizing = false;
    follow();
    const v = seen();
    const [wide, high] = measured = frameSize();
    const root = document.documentElement;
    const cell = probe.getBoundingClientRect(), size = px(getComputedStyle(probe).fontSize);
    return [root.clientWidth, root.clientHeight, v.width, v.height, wide, high, devicePixelRatio / loadedRatio,
      cell.width / probe.textContent.length / size, cell.height / size];
  }
  function roomChanged() {
    follow();
    resized();
  }
  addEventListener('resize', roomChanged);
  if (window.visualViewport) {
    visualViewport.addEventListener('resize', roomChanged);
    visualViewport.addEventListener('scroll', follow);
  }
  matchMedia('(pointer: coarse)').addEventListener('change', resized);
  if (document.fonts) document.fonts.ready.then(resized);

  // The font and the window's rows and columns.
  function layout(font, rowCount, cols) {
    box.style.fontSize = font + 'px';
    screen.style.width = cols + 'ch';
    screen.dataset.cols = cols;
    while (rows.length > rowCount) rows.pop().remove();
    while (rows.length < rowCount) {
      const row = document.createElement('div');
      row.className = 'row';
      screen.insertBefore(row, caret);
      rows.push(row);
    }
    refit();
  }

  // --- the screen --------------------------------------------------------

  const reducedMotion = matchMedia('(prefers-reduced-motion: reduce)');
  let ink = null;  // the screen's colours, which the bell swaps
  // Leaving or reloading the page asks first while the program runs.
  const askFirst = (e) => { e.preventDefault(); e.returnValue = ''; };

  function start() {
    cursor = document.createElement('div');
    cursor.id = 'cursor';
    caret.appendChild(cursor);
    const { color, backgroundColor } = getComputedStyle(box);
    ink = { color, backgroundColor };
    setState('running');
    addEventListener('beforeunload', askFirst);
    keyboard.focus({ preventScroll: true });
  }

  // What the screen reader is told, the latest few things.
  function say(text) {
    const line = document.createElement('div');
    line.textContent = text;
    said.appendChild(line);
    while (said.childElementCount > 25) said.firstElementChild.remove();
  }

  let flashes = 0, flashed = -Infinity;
  // The rows that changed, bit y of changed for row y, each whole, of which
  // the window shows the columns from left on; the cursor on the window,
  // the bell, the title, and what the screen reader is told, a line each.
  function show(text, changed, left, cursorRow, cursorCol, bell, title, told) {
    const lines = text.split('\n');
    let next = 0;
    rows.forEach((row, y) => { if (changed & (1 << y)) row.textContent = lines[next++]; });
    screen.style.setProperty('--left', left);
    screen.dataset.left = left;
    cursor.hidden = ended || cursorRow < 0;
    screen.style.setProperty('--row', Math.max(cursorRow, 0));
    screen.style.setProperty('--col', cursorCol);
    for (const line of told.split('\n')) if (line) say(line);
    // The bell: the whole screen in reverse for a moment, at most three
    // times a second, or a still frame around it until the next key where
    // motion is unwanted.
    if (bell) {
      screen.dataset.flashes = ++flashes;
      if (reducedMotion.matches) {
        box.dataset.bell = '';
      } else if (performance.now() - flashed >= 1000 / 3) {
        flashed = performance.now();
        const reversed = { color: ink.backgroundColor, backgroundColor: ink.color };
        box.animate([reversed, reversed], 150);
      }
    }
    if (document.title !== title) document.title = title;
  }

  function over(message) {
    ended = true;
    queue.length = 0;
    removeEventListener('beforeunload', askFirst);
    if (cursor) cursor.hidden = true;
    bar.hidden = true;
    keyboard.blur();
    keyboard.hidden = true;  // out of the focus's way
    const text = document.createElement('span');
    text.textContent = message;
    status.replaceChildren(text);
    say(message);
  }

  function end(code) {
    over(`calculadora ${version}: o programa terminou com status ${code}. Recarregue a página para começar de novo.`);
    screen.dataset.status = code;
    const again = document.createElement('button');
    again.type = 'button';
    again.textContent = 'Recomeçar';
    again.addEventListener('click', () => location.reload());
    status.appendChild(again);
    again.focus();
    setState('ended');
  }

  function fail(what) {
    over(`Erro: ${what}. Recarregue a página.`);
    setState('failed');
  }

  return { start, measure, layout, bind: (name, code) => codes.set(name, code), key, show, end, fail };
})();

Module['onAbort'] = page.fail;
