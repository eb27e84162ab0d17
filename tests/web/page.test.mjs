// The page in headless Chromium: its first screen is the terminal's main
// menu, and paths of typed keys, pasted text, touch typing, compositions,
// other keyboard layouts, the key bar of a touch screen, scroll keys and
// the wheel give the screens the in-memory console gives for the same keys
// in a window of the page's size, the ends with their status and the
// inactive title; on a phone, zoomed in, pinched and moved, and with a
// touch keyboard up, the text stays legible and the cursor and the key bar
// in view; a screen reader is told each new screen, what each update added
// and the end; the focus leaves the screen, the key bar takes it, and text
// goes in at the cursor without scrolling anything.
//
// CALCULADORA_PAGE names the page and CALCULADORA_SCREENS the native helper
// that prints the in-memory screens (tests/web/screens.cpp), by default
// those ./build.sh builds.
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import { existsSync, readFileSync } from 'node:fs';
import { createServer } from 'node:http';
import path from 'node:path';
import { after, before, describe, test } from 'node:test';
import { fileURLToPath, pathToFileURL } from 'node:url';

import { ctrlC, esc, launch, newPage, press, scrollKeys, settled } from './browser.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const root = path.resolve(here, '../..');
const pagePath = path.resolve(process.env.CALCULADORA_PAGE ?? path.join(root, 'build-web/calculadora.html'));
const screensPath = path.resolve(process.env.CALCULADORA_SCREENS ?? path.join(root, 'build/tests/page_screens'));
const address = pathToFileURL(pagePath).href;

// --- the in-memory console ---------------------------------------------------

// The helper's screen for the keys a path types, in a window of size [rows,
// cols]: the page gives '?' for a character outside Latin-1, and scroll keys
// after the last typed key move the view.
function expected(keys, size = [25, 80]) {
  const chars = [...keys];
  const latin1 = chars.filter((ch) => !scrollKeys[ch]).map((ch) => (ch.codePointAt(0) > 255 ? '?' : ch)).join('');
  let last = chars.length;
  while (last > 0 && scrollKeys[chars[last - 1]]) --last;
  const trailing = [`--window=${size[0]}x${size[1]}`, ...chars.slice(last).map((ch) => scrollKeys[ch])];
  const run = spawnSync(screensPath, trailing, { input: Buffer.from(latin1, 'latin1') });
  assert.equal(run.status, 0, `${screensPath}: ${run.stderr}`);
  return JSON.parse(run.stdout);
}

// --- the page -------------------------------------------------------------

let chromium;

before(async () => {
  assert.ok(existsSync(pagePath), `${pagePath} is not built`);
  assert.ok(existsSync(screensPath), `${screensPath} is not built`);
  chromium = await launch();
});

after(() => chromium?.close());

// A phone held upright, which has a touch screen and no mouse.
const phone = { width: 390, height: 844, deviceScaleFactor: 2, isMobile: true, hasTouch: true };

// Runs body on a new page at its first wait for a key, then closes it;
// errors in the page fail the test. The page is at the address at, in a
// window of viewport (puppeteer's own, 800 by 600, unless told), with the
// function first run in it before its own script.
async function onPage(body, { at = address, viewport = null, first = null } = {}) {
  const page = await newPage(chromium.browser);
  const errors = [];
  page.on('pageerror', (e) => errors.push(e.message));
  page.on('console', (m) => { if (m.type() === 'error') errors.push(m.text()); });
  try {
    if (viewport) await page.setViewport(viewport);
    if (first) await page.evaluateOnNewDocument(first);
    await page.goto(at);
    await settled(page);
    await body(page, await page.createCDPSession());
    assert.deepEqual(errors, []);
  } finally {
    await page.close();
  }
}

// What the page shows: the columns of its rows that the window shows; the
// cursor's row and column where it is drawn, and the window's size.
async function shown(page) {
  return page.evaluate(() => {
    const screen = document.getElementById('screen');
    const cursor = document.getElementById('cursor');
    const rows = [...screen.querySelectorAll('.row')];
    const cols = Number(screen.dataset.cols), left = Number(screen.dataset.left ?? 0);
    const box = screen.getBoundingClientRect();
    const at = cursor.getBoundingClientRect();
    return {
      rows: rows.map((r) => r.textContent.slice(left, left + cols).replace(/ +$/, '')),
      size: [rows.length, cols],
      cursor: cursor.hidden ? null : [Math.round((at.top - box.top) / rows[0].getBoundingClientRect().height),
        Math.round((at.left - box.left) / (box.width / cols))],
      state: screen.dataset.state,
      status: screen.dataset.status,
      flashes: Number(screen.dataset.flashes ?? 0),
      title: document.title,
      line: document.getElementById('status').textContent,
      version: document.querySelector('meta[name=version]').content,
    };
  });
}

// The page against the in-memory console after the same keys, in a window
// of the page's size.
async function expectSame(page, keys) {
  const got = await shown(page);
  const want = expected(keys, got.size);
  assert.deepEqual(got.rows, want.rows);
  assert.equal(got.flashes > 0, want.bells > 0, `bells ${want.bells}, flashes ${got.flashes}`);
  if (!want.ended) {
    assert.equal(got.state, 'waiting');
    assert.deepEqual(got.cursor, want.cursor);
    assert.equal(got.title, address);
    return;
  }
  assert.equal(got.state, 'ended');
  assert.equal(got.status, String(want.status));
  assert.equal(got.title, `(Inactive ${address})`);
  assert.match(got.line, new RegExp(`status ${want.status}\\b.*Recarregue`));
  assert.match(got.version, /^\d+\.\d+\.\d+(-dirty)?$/);
  assert.ok(got.line.startsWith(`calculadora ${got.version}: `), got.line);
  assert.equal(got.cursor, null);
}

const matrix10 = '9310 10\r' + '7\r'.repeat(100) + '10 10\r' + '-3\r'.repeat(100);
// Empty lines at a number prompt, each a row further down: the output runs
// past the view.
const pastTheView = '1' + '\r'.repeat(40) + '7';

const paths = [
  ['multiplication', '12.5\r4\r'],
  ['division', '221\r3\r'],
  ['sum', '331.5\r2\r'],
  ['subtraction', '447\r10\r'],
  ['power', '52\r10\r'],
  ['logarithm', '60.01\r'],
  ['sine, of the trigonometric submenu', '711\r'],
  ['hexadecimal, of the conversions submenu', '82255\r'],
  ['factorial, of the mathematical functions submenu', '917\r'],
  ['10 by 10 matrix product', matrix10],
  ['a refused number, then one taken', '1abc\r2\r3\r'],
  ['an invalid key at the menu rings', '0'],
  ['Backspace takes back typed digits', '112\b\b34\r2\r'],
  ['accented keys, a control of Latin-1, and one outside it as ?', '1áéíóúçãõÀÿ\u0085€\r'],
  ['1000 nested return menus, and ESC at the bound ends them all', '0' + (esc + '0').repeat(1000) + esc],
  ['1000 nested return menus over submenus, ended by Ctrl+C', '9' + (esc + '9').repeat(1000) + esc + ctrlC],
  // two keys leave each level: the submenu's prompt, then the return menu's
  ['1000 nested return menus over submenus, and out to the start-up menu again',
    '9' + (esc + '9').repeat(1000) + esc + 'xx'.repeat(1000) + 'xs'],
  ['scroll keys move the view over the buffer', pastTheView + '⇞↓↓'],
  ['scrolled past the top and bottom, the view stops', pastTheView + '⇞⇞⇞⇟⇟⇟⇟↑'],
  ['Home shows the first row', pastTheView + '⇞⇱'],
  ['End brings the view back to the cursor', pastTheView + '⇞⇱⇲'],
  ['a typed key brings the view back', pastTheView + '⇞8'],
  ['Ctrl+C at the menu ends with 255', ctrlC],
  ['leaving the menu ends with 0', '0x'],
];

// The page's font, in CSS and in device pixels, and window, and whether the row with the cursor,
// the cursor and the key bar are inside the part of the page on view.
async function looks(page) {
  return page.evaluate(() => {
    const v = visualViewport;
    const inView = (r) => r.width > 0 && r.left >= v.offsetLeft - 0.5 && r.right <= v.offsetLeft + v.width + 0.5 &&
      r.top >= v.offsetTop - 0.5 && r.bottom <= v.offsetTop + v.height + 0.5;
    const screen = document.getElementById('screen');
    const rows = [...screen.querySelectorAll('.row')];
    const cursor = document.getElementById('cursor');
    const row = cursor.hidden ? null : rows.find((r) => {
      const a = r.getBoundingClientRect(), c = cursor.getBoundingClientRect();
      return Math.abs(a.top - c.top) < 1;
    });
    const buttons = [...document.querySelectorAll('#keys button')].map((b) => b.getBoundingClientRect());
    const font = parseFloat(getComputedStyle(screen).fontSize);
    const view = document.getElementById('page');
    return {
      font,
      fits: view.scrollHeight <= view.clientHeight && view.scrollWidth <= view.clientWidth,
      shown: font * v.scale * devicePixelRatio,  // in the device's pixels
      size: [rows.length, Number(screen.dataset.cols)],
      cursorRowInView: row ? inView(row.getBoundingClientRect()) && inView(cursor.getBoundingClientRect()) : null,
      bar: buttons.every((b) => b.width > 0) ? buttons.map((b) => ({ width: b.width, height: b.height, inView: inView(b) }))
        : null,
      hint: (document.getElementById('hint')?.getBoundingClientRect().height ?? 0) > 0,
    };
  });
}

// Waits until the page has laid itself out anew, after its room changed.
async function relaid(page, before) {
  await page.waitForFunction((was) => {
    const screen = document.getElementById('screen');
    const size = `${screen.querySelectorAll('.row').length}x${screen.dataset.cols}`;
    return size !== was && screen.dataset.state === 'waiting';
  }, { polling: 'raf', timeout: 20000 }, before.size.join('x'));
}

// The nodes of a role in the page's accessibility tree, as a screen reader
// finds them.
async function withRole(page, role) {
  const found = [];
  (function walk(node) {
    if (node.role === role) found.push(node);
    node.children?.forEach(walk);
  })(await page.accessibility.snapshot({ interestingOnly: false }));
  return found;
}

// The names in the accessibility tree under a node, as a screen reader's
// browse mode reads them.
function names(node) {
  return [node.name ?? '', ...(node.children ?? []).flatMap(names)];
}

// What the live region tells a screen reader: listens from now on, and
// gives the lines told since the last time it was asked.
async function listen(page) {
  await page.evaluate(() => {
    window.toldLines = [];
    new MutationObserver((records) => records.forEach((r) => r.addedNodes.forEach((n) => toldLines.push(n.textContent))))
      .observe(document.getElementById('said'), { childList: true });
  });
  return () => page.evaluate(() => toldLines.splice(0));
}

// Types text as pasted text: no key events, and no screen reader says it.
const paste = (page, text) => page.evaluate((t) => {
  const data = new DataTransfer();
  data.setData('text/plain', t);
  document.getElementById('keyboard').dispatchEvent(new ClipboardEvent('paste', { clipboardData: data, bubbles: true }));
}, text);

// The WCAG contrast of two CSS colours rgb(r, g, b).
function contrast(a, b) {
  const luminance = (css) => {
    const [r, g, bl] = css.match(/\d+(\.\d+)?/g).slice(0, 3).map((x) => {
      const c = Number(x) / 255;
      return c <= 0.03928 ? c / 12.92 : ((c + 0.055) / 1.055) ** 2.4;
    });
    return 0.2126 * r + 0.7152 * g + 0.0722 * bl;
  };
  const [hi, lo] = [luminance(a), luminance(b)].sort((x, y) => y - x);
  return (hi + 0.05) / (lo + 0.05);
}

// Key events of other keyboards, and text as the browser inserts it.
const cyrillicCtrlC = { key: 'с', code: 'KeyC', windowsVirtualKeyCode: 67, modifiers: 2 };
const greekCtrlC = { key: 'ψ', code: 'KeyC', windowsVirtualKeyCode: 67, modifiers: 2 };
const altNumpad = (digit) => ({ key: digit, code: `Numpad${digit}`, windowsVirtualKeyCode: 96 + Number(digit),
  modifiers: 1, location: 3 });
async function send(cdp, steps) {
  for (const step of steps) {
    if (typeof step === 'string') {
      await cdp.send('Input.insertText', { text: step });
    } else {
      const { commands, ...key } = step;  // the editing commands a shortcut runs, on its way down
      await cdp.send('Input.dispatchKeyEvent', { type: 'keyDown', ...key, commands });
      await cdp.send('Input.dispatchKeyEvent', { type: 'keyUp', ...key });
    }
  }
}
const layouts = [
  ['Ctrl+C on a Cyrillic layout ends the program', [cyrillicCtrlC], ctrlC],
  ['Ctrl+C on a Greek layout ends the program', [greekCtrlC], ctrlC],
  ['Ctrl+Shift+C ends the program', [{ key: 'C', code: 'KeyC', windowsVirtualKeyCode: 67, modifiers: 10 }], ctrlC],
  // Alt+0231: the digits type nothing, the ç the system sends is typed
  ['Alt with digits of the keypad types nothing but the character it makes', [{ key: '1', text: '1' },
    ...[...'0231'].map(altNumpad), 'ç'], '1ç'],
];

// A key bar button pressed by a key: the keys before, the button's name,
// the key pressed on it and the key the program gets.
const enterKey = { key: 'Enter', code: 'Enter', windowsVirtualKeyCode: 13, text: '\r' };
const spaceKey = { key: ' ', code: 'Space', windowsVirtualKeyCode: 32, text: ' ' };
const barFromTheKeyboard = [
  ['Enter on Esc opens the main menu over a submenu', '9', 'Escape', enterKey, esc],
  ['Space on PgUp scrolls the view', pastTheView, 'PageUp', spaceKey, '⇞'],
];

// Zooms to twice the size: a pinch (the page's scale), and the browser's
// zoom, which halves the window's CSS pixels and doubles the device's.
const desktop = { width: 1280, height: 800 };
const pinch = (page, cdp) => cdp.send('Emulation.setPageScaleFactor', { pageScaleFactor: 2 });
const zooms = [
  ['a desktop pinched to 2x', desktop, pinch],
  ['a phone pinched to 2x', phone, pinch],
  ['a desktop zoomed to 200% by the browser', desktop,
    (page) => page.setViewport({ width: desktop.width / 2, height: desktop.height / 2, deviceScaleFactor: 2 })],
];

// Run first in a page: a touch keyboard, which covers the bottom of the
// window, as a browser that shows one tells it (the part on view less the
// keyboard, the window as it was). touchKeyboard(px) shows one px high.
function withTouchKeyboard() {
  const real = visualViewport, seen = new EventTarget();
  let covered = 0;
  for (const name of ['offsetLeft', 'offsetTop', 'pageLeft', 'pageTop', 'width', 'scale']) {
    Object.defineProperty(seen, name, { get: () => real[name] });
  }
  Object.defineProperty(seen, 'height', { get: () => real.height - covered / real.scale });
  for (const type of ['resize', 'scroll']) real.addEventListener(type, () => seen.dispatchEvent(new Event(type)));
  Object.defineProperty(window, 'visualViewport', { get: () => seen });
  window.touchKeyboard = (px) => {
    covered = px;
    seen.dispatchEvent(new Event('resize'));
  };
}

// A finger drags from one point of the page to another, in steps.
async function drag(cdp, [x, y], [toX, toY]) {
  const steps = 8;
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [{ x, y }] });
  for (let i = 1; i <= steps; ++i) {
    await cdp.send('Input.dispatchTouchEvent',
      { type: 'touchMove', touchPoints: [{ x: x + (toX - x) * i / steps, y: y + (toY - y) * i / steps }] });
  }
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
}

// An input method's compositions: the text of each, then the commit.
const compositions = [
  ['a composed menu key is taken at once, the rest of the word at its commit', '', ['1', '12'], '12', '1'],
  ['a dead key\'s accent waits for the letter it goes on', '1', ['´'], 'é', '1'],
  ['a composition of a word waits for its commit', '1', ['2,5'], '2,5e1', '1'],
];

describe('the page', { concurrency: 8, timeout: 120000 }, () => {
  test('first screen is the terminal\'s main menu, titled with the page\'s address', () => onPage(async (page) => {
    const header = readFileSync(path.join(root, 'tests/main_menu_rows.h'), 'utf8');
    const menu = [...header.matchAll(/^\s*("(?:[^"\\]|\\.)*"),$/gm)].map((m) => JSON.parse(m[1]));
    const want = Array(25).fill('');
    want.splice(0, menu.length, ...menu);
    want[23] = ' '.repeat(49) + 'Autor:Equipe Calculadora';
    const got = await shown(page);
    assert.equal(menu.length, 11);
    assert.deepEqual(got.rows, want);
    assert.deepEqual(got.cursor, [11, 0]);
    assert.equal(got.title, address);
    // a desktop's keyboard has every key: no key bar, no hint to tap
    const look = await looks(page);
    assert.equal(look.bar, null);
    assert.equal(look.hint, false);
    await page.screenshot({ path: path.join(path.dirname(pagePath), 'calculadora.png') });
  }));

  test('served by a plain static server, the page is the same, titled with its address, and asks for nothing else',
    async () => {
      const asked = [];
      const server = createServer((request, response) => {
        asked.push(request.url);
        if (request.url !== '/calculadora.html') {
          response.writeHead(404);
          response.end();
          return;
        }
        response.writeHead(200, { 'Content-Type': 'text/html' });
        response.end(readFileSync(pagePath));
      });
      await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
      const origin = `http://127.0.0.1:${server.address().port}`;
      const served = `${origin}/calculadora.html`;
      try {
        assert.equal((await fetch(`${origin}/favicon.ico`)).status, 404);
        asked.length = 0;
        await onPage(async (page, cdp) => {
          await press(cdp, '12.5\r4\r');
          await settled(page);
          const got = await shown(page);
          assert.deepEqual(got.rows, expected('12.5\r4\r').rows);
          assert.equal(got.title, served);
        }, { at: served });
        assert.deepEqual(asked, ['/calculadora.html']);
      } finally {
        server.closeAllConnections();
        server.close();
      }
    });

  for (const [name, keys] of paths) {
    test(`typed: ${name}`, () => onPage(async (page, cdp) => {
      const lastKey = scrollKeys[[...keys].at(-1)];
      if (lastKey && lastKey !== 'end') assert.equal(expected(keys).cursor, null, 'the view has not moved');
      await press(cdp, keys);
      await settled(page);
      await expectSame(page, keys);
      const last = await shown(page);
      if (last.state === 'ended') {  // keys after the end do nothing
        await press(cdp, '1');
        assert.deepEqual(await shown(page), last);
      }
    }));
  }

  // One test for the one clipboard the pages share.
  test('Ctrl+C over selected text copies it and leaves the program be; Ctrl+V types the clipboard\'s text, each line '
    + 'break an Enter', () => onPage(async (page, cdp) => {
    await chromium.browser.defaultBrowserContext().overridePermissions(address,
      ['clipboard-read', 'clipboard-sanitized-write']);
    await page.evaluate(() => getSelection().selectAllChildren(document.querySelector('#screen .row')));
    const ctrl = (key, command) => ({ key, code: `Key${key.toUpperCase()}`,
      windowsVirtualKeyCode: key.toUpperCase().charCodeAt(0), modifiers: 2, commands: [command] });
    await send(cdp, [ctrl('c', 'copy')]);
    await settled(page);
    await expectSame(page, '');
    assert.equal(await page.evaluate(() => navigator.clipboard.readText()), expected('').rows[0]);

    await page.evaluate(() => navigator.clipboard.writeText('2.5\r\n4\n'));
    await press(cdp, '1');
    await send(cdp, [ctrl('v', 'paste')]);
    await settled(page);
    await expectSame(page, '12.5\r4\r');
  }));

  test('a tap brings up the touch keyboard, which types and takes back', () => onPage(async (page, cdp) => {
    await page.evaluate(() => document.activeElement.blur());
    await page.tap('#screen');
    assert.equal(await page.evaluate(() => document.activeElement.id), 'keyboard');
    // A touch keyboard inserts text, and deletes, with no key events.
    await cdp.send('Input.insertText', { text: '1' });
    await cdp.send('Input.insertText', { text: '2.57' });
    await page.evaluate(() => document.execCommand('delete'));
    await cdp.send('Input.insertText', { text: '\n4\n' });
    await settled(page);
    await expectSame(page, '12.57\b\r4\r');
  }));

  for (const [name, before, texts, commit, early] of compositions) {
    test(`composition: ${name}`, () => onPage(async (page, cdp) => {
      await press(cdp, before);
      for (const text of texts) {
        await cdp.send('Input.imeSetComposition', { text, selectionStart: text.length, selectionEnd: text.length });
      }
      await settled(page);
      await expectSame(page, early);
      await cdp.send('Input.insertText', { text: commit });
      await settled(page);
      await expectSame(page, before + commit);
    }));
  }

  for (const [name, steps, keys] of layouts) {
    test(`keyboard layouts: ${name}`, () => onPage(async (page, cdp) => {
      await send(cdp, steps);
      await settled(page);
      await expectSame(page, keys);
    }));
  }

  test('the wheel scrolls the view three lines a notch; with Control it is the browser\'s', () => onPage(async (page, cdp) => {
    await press(cdp, pastTheView);
    await settled(page);
    await page.evaluate(() => {
      window.wheels = [];
      addEventListener('wheel', (e) => wheels.push(e.defaultPrevented));
    });
    await page.mouse.move(100, 100);
    await page.keyboard.down('Control');
    await page.mouse.wheel({ deltaY: -100 });
    await page.keyboard.up('Control');
    await page.waitForFunction(() => wheels.length === 1);
    assert.deepEqual(await page.evaluate(() => wheels), [false]);
    await cdp.send('Emulation.setPageScaleFactor', { pageScaleFactor: 1 });  // whatever the browser did with it
    await settled(page);
    await expectSame(page, pastTheView);
    await page.mouse.wheel({ deltaY: -100 });
    await page.waitForFunction(() => document.getElementById('cursor').hidden, { polling: 'mutation' });
    await settled(page);
    await expectSame(page, pastTheView + '↑↑↑');
  }));

  // The window a low page shows holds the cursor's row at its bottom; the scroll keys move it from there a row or a
  // page of its own rows at a time, up to the first row written.
  test('in a window shorter than the view, the scroll keys reach every written row', () => onPage(async (page, cdp) => {
    await press(cdp, pastTheView);
    await settled(page);
    const { size } = await shown(page);
    assert.ok(size[0] < 25, `a window of ${size[0]} rows`);
    const first = expected('1').rows[0];
    let keys = pastTheView;
    for (const [step, top] of [['⇞', false], ['⇞⇞⇞', true], ['⇟↓', false], ['⇲⇱', true], ['↑', true]]) {
      keys += step;
      await press(cdp, step);
      await settled(page);
      await expectSame(page, keys);
      assert.equal((await shown(page)).rows[0] === first, top, `after ${keys.slice(pastTheView.length)}`);
    }
  }, { viewport: { width: 800, height: 300 } }));

  test('on a phone: legible text, the part of the screen with the cursor, a key bar for what touch keyboards lack',
    () => onPage(async (page, cdp) => {
      const first = await looks(page);
      assert.ok(first.font >= 12, `text of ${first.font} px`);
      assert.ok(first.size[1] < 80, 'the window shows fewer columns');
      assert.equal(first.cursorRowInView, true);
      assert.equal(first.hint, true);
      await expectSame(page, '');
      // ten keys, each a button with a name a finger can reach
      const [bar] = await withRole(page, 'toolbar');
      assert.ok(bar.name);
      assert.equal(bar.children.length, 10);
      for (const key of bar.children) assert.ok(key.role === 'button' && key.name, `${key.role} ${key.name}`);
      for (const b of first.bar) assert.ok(b.width >= 44 && b.height >= 44 && b.inView, JSON.stringify(b));
      // browse mode reads every row whole, the columns the window does not show too
      const [region] = await withRole(page, 'region');
      assert.match(names(region).join(' '), /Autor:Equipe Calculadora/);

      // ESC from the bar opens the main menu over a submenu, leaving the touch keyboard up
      const tap = (key) => page.tap(`#keys [data-key="${key}"]`);
      await press(cdp, '9');
      await settled(page);
      await tap('Escape');
      await settled(page);
      assert.equal(await page.evaluate(() => document.activeElement.id), 'keyboard');
      await expectSame(page, '9' + esc);
      assert.equal((await looks(page)).hint, false);
      // a refused entry wider than the window: the window follows the cursor
      const refused = '9' + esc + '1abc\r';
      await press(cdp, '1abc\r');
      await settled(page);
      await expectSame(page, refused);
      assert.equal((await looks(page)).cursorRowInView, true);
      // a result, then out of the main menu: the submenu's repeat prompt
      await press(cdp, '2\r3\rx');
      await settled(page);
      await expectSame(page, refused + '2\r3\rx');
      await tap('Control+c');
      await settled(page);
      await expectSame(page, refused + '2\r3\rx' + ctrlC);
      assert.equal((await looks(page)).bar, null);
    }, { viewport: phone }));

  test('on a phone, a drag sideways over the screen moves the columns shown as Right and Left do, and says which',
    () => onPage(async (page, cdp) => {
      const screen = await page.$eval('#screen', (e) => {
        const r = e.getBoundingClientRect();
        return { x: r.left + r.width * 0.8, y: r.top + r.height / 2, width: r.width };
      });
      const heard = await listen(page);
      // a move for each quarter of the window's width: 2.4 quarters, then 2 back, with the 0.4 left over
      await drag(cdp, [screen.x, screen.y], [screen.x - screen.width * 0.6, screen.y + 10]);
      await settled(page);
      await expectSame(page, '→→');
      await drag(cdp, [screen.x - screen.width * 0.6, screen.y], [screen.x - screen.width * 0.1, screen.y]);
      await settled(page);
      await expectSame(page, '→→←');
      // and a screen reader hears which columns are on view
      assert.deepEqual(await heard(), ['colunas 25 a 72 de 80', 'colunas 33 a 80 de 80', 'colunas 9 a 56 de 80']);
    }, { viewport: phone }));

  test('on a phone, a sideways wheel over the screen moves the columns shown as a drag does', () => onPage(async (page) => {
    // a wheel event as a touchpad's sideways swipe sends, in pixels
    const wheel = (share) => page.$eval('#screen', (e, share) => e.dispatchEvent(new WheelEvent('wheel', {
      deltaX: e.getBoundingClientRect().width * share, deltaMode: 0, bubbles: true, cancelable: true,
    })), share);
    // 2.4 quarters of the window's width right, then 2 back, with the 0.4 left over
    await wheel(0.6);
    await settled(page);
    await expectSame(page, '→→');
    await wheel(-0.5);
    await settled(page);
    await expectSame(page, '→→←');
  }, { viewport: phone }));

  // A bar button with the focus, pressed from a keyboard (a phone's own, or a switch's), sends the button's key.
  for (const [name, before, button, stroke, sent] of barFromTheKeyboard) {
    test(`the key bar from the keyboard: ${name}`, () => onPage(async (page, cdp) => {
      await press(cdp, before);
      await settled(page);
      await page.focus(`#keys [data-key="${button}"]`);
      await send(cdp, [stroke]);
      await settled(page);
      await expectSame(page, before + sent);
      assert.equal(await page.evaluate(() => document.activeElement.dataset.key), button);
    }, { viewport: phone }));
  }

  for (const [name, viewport, zoom] of zooms) {
    test(`on ${name}, the text is larger and the window follows the cursor`, () => onPage(async (page, cdp) => {
      await press(cdp, '1abc\r');
      await settled(page);
      const before = await looks(page);
      await zoom(page, cdp);
      await relaid(page, before);
      const after = await looks(page);
      assert.ok(after.shown >= 1.9 * before.shown, `${before.shown} device pixels before, ${after.shown} after`);
      await expectSame(page, '1abc\r');
      assert.equal(after.cursorRowInView, true);
      if (viewport.hasTouch) for (const b of after.bar) assert.ok(b.inView, JSON.stringify(b));
    }, { viewport }));
  }

  test('with a touch keyboard up, the window is as low as the part left on view: the cursor\'s row and the whole key '
    + 'bar are in view', () => onPage(async (page, cdp) => {
    await press(cdp, pastTheView);
    await settled(page);
    const before = await looks(page);
    await page.evaluate(() => touchKeyboard(400));
    await relaid(page, before);
    const up = await looks(page);
    assert.ok(up.size[0] < 25, `a window of ${up.size[0]} rows`);
    assert.equal(up.fits, true, JSON.stringify(up));
    assert.equal(up.cursorRowInView, true);
    for (const b of up.bar) assert.ok(b.inView, JSON.stringify(b));
    await expectSame(page, pastTheView);
  }, { viewport: phone, first: withTouchKeyboard }));

  // A pinch rarely stays at the top of the page: the part on view is moved
  // down, here by a drag on the key bar, which the page leaves to the browser.
  test('pinched and moved down, the key bar and the cursor\'s row stay in view', () => onPage(async (page, cdp) => {
    const before = await looks(page);
    await pinch(page, cdp);
    await relaid(page, before);
    // the bar's middle, where a finger touches it on the pinched page
    const bar = await page.$eval('#keys', (e) => {
      const r = e.getBoundingClientRect(), v = visualViewport;
      return [(r.left + r.width / 2 - v.offsetLeft) * v.scale, (r.top + r.height / 2 - v.offsetTop) * v.scale];
    });
    await drag(cdp, bar, [bar[0], bar[1] - 700]);
    await page.waitForFunction(() => visualViewport.offsetTop > 0);
    await page.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve))));
    await settled(page);
    const moved = await looks(page);
    assert.equal(moved.cursorRowInView, true);
    for (const b of moved.bar) assert.ok(b.inView, JSON.stringify(b));
    await expectSame(page, '');
  }, { viewport: phone }));

  test('a screen reader finds the screen by its name and hears each screen drawn after a clear, what each update added '
    + 'but the echo of a key it said itself, a result, a refusal and the end', () => onPage(async (page, cdp) => {
    assert.deepEqual((await withRole(page, 'region')).map((r) => r.name), ['Tela da calculadora']);
    const { root: doc } = await cdp.send('DOM.getDocument');
    const { nodeId } = await cdp.send('DOM.querySelector', { nodeId: doc.nodeId, selector: '#said' });
    const { nodes } = await cdp.send('Accessibility.getPartialAXTree', { nodeId, fetchRelatives: false });
    assert.equal(nodes[0].properties?.find((p) => p.name === 'live')?.value.value, 'polite');
    const menu = 'Escolha a operação: 1 Multiplicação, 2 Divisão, 3 Soma, 4 Subtração, 5 Exponencial, 6 Logaritmo, '
      + '7 Funções Trigonométricas, 8 Conversões, 9 Funções Matemáticas. Autor:Equipe Calculadora';
    assert.deepEqual(await page.$$eval('#said > *', (lines) => lines.map((l) => l.textContent)), [menu]);
    const heard = await listen(page);
    // keys typed at a keyboard and a touch keyboard's, which the reader says itself, and pasted text, which it does not
    await press(cdp, '12.');
    await cdp.send('Input.insertText', { text: '5' });
    await paste(page, '0');
    await settled(page);
    assert.deepEqual(await heard(), ['Digite o primeiro numero', '0']);
    await press(cdp, '\r4\r');
    await settled(page);
    assert.deepEqual(await heard(), ['Digite o segundo numero', 'Resultado=     10.00', 'S - nova consulta']);
    await press(cdp, 's');
    await settled(page);
    assert.deepEqual(await heard(), [menu]);
    await press(cdp, '1abc\r');
    await settled(page);
    assert.deepEqual(await heard(), ['Digite o primeiro numero', 'Valor inválido, digite o primeiro numero (por exemplo 2,5):']);
    await press(cdp, ctrlC);
    await settled(page);
    const end = await heard();
    assert.equal(end.length, 1);
    assert.match(end[0], /terminou com status 255/);
  }));

  test('a screen reader hears which rows the scroll keys bring into view, and a bell that changes nothing',
    () => onPage(async (page, cdp) => {
      await press(cdp, pastTheView);
      await settled(page);
      const heard = await listen(page);
      for (const [key, told] of [['⇞', 'linhas 4 a 28 de 53'], ['⇱', 'linhas 1 a 25 de 53'], ['⇲', 'linhas 29 a 53 de 53']]) {
        await press(cdp, key);
        await settled(page);
        assert.deepEqual(await heard(), [told], `after ${key}`);
      }
      // the line full, a key more rings and types nothing
      await press(cdp, '1234567890'.repeat(103).slice(1, 1024));
      await settled(page);
      assert.deepEqual(await heard(), []);
      await press(cdp, '1');
      await settled(page);
      assert.deepEqual(await heard(), ['bipe']);
    }));

  test('the status line gives the version and the key that takes the focus out of the screen, Shift+Tab, which the '
    + 'screen\'s description says too; after the end the text field takes no focus', () => onPage(async (page, cdp) => {
    const { line, version } = await shown(page);
    assert.ok(line.includes(`calculadora ${version}`), line);
    assert.match(line, /Shift\+Tab/);
    for (const role of ['region', 'textbox']) {
      const [node] = await withRole(page, role);
      assert.match(node.description ?? '', /Shift\+Tab/, role);
    }
    const focused = () => page.evaluate(() => document.activeElement.id);
    assert.equal(await focused(), 'keyboard');
    await send(cdp, [{ key: 'Tab', code: 'Tab', windowsVirtualKeyCode: 9, modifiers: 8 }]);
    assert.notEqual(await focused(), 'keyboard');
    await expectSame(page, '');
    await press(cdp, ctrlC);
    await settled(page);
    await page.evaluate(() => document.getElementById('keyboard').focus());
    assert.notEqual(await focused(), 'keyboard');
  }));

  test('what goes into the hidden text field goes in on the cursor\'s cell, and scrolls nothing',
    () => onPage(async (page, cdp) => {
      await press(cdp, pastTheView);
      await settled(page);
      const scrolls = () => page.evaluate(() => [scrollX, scrollY,
        ...[...document.querySelectorAll('*')].flatMap((e) => [e.scrollLeft, e.scrollTop])]);
      const onTheCell = async () => {
        const [field, cell] = await page.evaluate(() => ['keyboard', 'cursor'].map((id) => {
          const r = document.getElementById(id).getBoundingClientRect();
          return [r.left, r.top, r.width, r.height];
        }));
        assert.ok(cell[2] > 0 && field.every((x, i) => Math.abs(x - cell[i]) < 0.5), `field ${field}, cell ${cell}`);
      };
      await onTheCell();
      const before = await scrolls();
      await cdp.send('Input.insertText', { text: '8' });
      await settled(page);
      await expectSame(page, pastTheView + '8');
      assert.deepEqual(await scrolls(), before);
      await onTheCell();
    }, { viewport: { width: 1280, height: 420 } }));

  test('after a scroll key, a change of size brings the view back to the cursor', () => onPage(async (page, cdp) => {
    await press(cdp, pastTheView + '⇞');
    await settled(page);
    assert.equal((await shown(page)).cursor, null);
    const before = await looks(page);
    await page.setViewport({ width: 800, height: 400 });
    await relaid(page, before);
    await expectSame(page, pastTheView);
  }));

  test('the notices of the others\' code in the page open from a line a screen reader reaches, and their keys are '
    + 'not the program\'s', () => onPage(async (page, cdp) => {
    const [summary] = (await withRole(page, 'DisclosureTriangle')).map((r) => r.name);
    assert.equal(summary, 'Licenças do código de outros que a página traz');
    const state = () => page.$eval('#notices', (d) => ({ open: d.open, seen: d.querySelector('pre').checkVisibility() }));
    assert.deepEqual(await state(), { open: false, seen: false });
    const before = (await shown(page)).rows;
    await page.focus('#notices summary');
    await press(cdp, '\r');
    assert.deepEqual(await state(), { open: true, seen: true });
    await press(cdp, '1');  // into the notices, not the main menu
    await settled(page);
    assert.deepEqual((await shown(page)).rows, before);
    const text = await page.$eval('#notices pre', (pre) => pre.textContent);
    for (const notice of ['Copyright (c) 2010-2022 The Emscripten Authors', 'Copyright © 2005-2020 Rich Felker',
      'Apache License v2.0 com as LLVM Exceptions', 'dlmalloc', 'Copyright (c) 2026 the calculadora authors']) {
      assert.ok(text.includes(notice), `no ${notice} in the notices`);
    }
  }));

  test('the bell turns the whole screen over for a moment, or frames it until the next key where motion is unwanted',
    () => onPage(async (page, cdp) => {
      const colours = () => page.evaluate(() => {
        const box = document.getElementById('console');
        const style = getComputedStyle(box);
        return { background: style.backgroundColor, outline: style.outlineStyle, moving: box.getAnimations().length,
          cursor: getComputedStyle(document.getElementById('cursor')).animationName };
      });
      const still = await colours();
      await cdp.send('Animation.enable');
      await cdp.send('Animation.setPlaybackRate', { playbackRate: 0.001 });  // the flash held for a look
      await press(cdp, '0');
      await settled(page);
      const flash = await colours();
      assert.notEqual(flash.background, still.background);
      assert.equal(flash.outline, 'none');
      await page.evaluate(() => document.getElementById('console').getAnimations().forEach((a) => a.finish()));
      await page.emulateMediaFeatures([{ name: 'prefers-reduced-motion', value: 'reduce' }]);
      await press(cdp, 's0');  // the menu again, and its bell
      await settled(page);
      const framed = await colours();
      assert.deepEqual(framed, { background: still.background, outline: 'solid', moving: 0, cursor: 'none' });
      assert.equal((await shown(page)).flashes, 2);
      await press(cdp, 's');  // the next key takes the frame away
      await settled(page);
      assert.equal((await colours()).outline, 'none');
    }));

  test('at the end a restart button a finger can use stands in the frame, focused: Enter restarts',
    () => onPage(async (page, cdp) => {
      await press(cdp, ctrlC);
      await settled(page);
      const end = await page.evaluate(() => {
        const again = document.querySelector('#status button');
        const r = again.getBoundingClientRect(), frame = document.getElementById('console').getBoundingClientRect();
        return {
          width: r.width, height: r.height,
          inFrame: r.left >= frame.left && r.right <= frame.right && r.top >= frame.top && r.bottom <= frame.bottom,
          focused: document.activeElement === again,
          text: getComputedStyle(document.getElementById('screen')).color,
          ground: getComputedStyle(document.getElementById('console')).backgroundColor,
        };
      });
      assert.ok(end.width >= 44 && end.height >= 44 && end.inFrame && end.focused, JSON.stringify(end));
      assert.ok(contrast(end.text, end.ground) >= 4.5, `greyed text ${end.text} on ${end.ground}`);
      const restarted = page.waitForNavigation();
      await press(cdp, '\r');
      await restarted;
      await settled(page);
      await expectSame(page, '');
    }, { viewport: phone }));

  test('leaving the page asks first while the program runs, and not after its end', () => onPage(async (page, cdp) => {
    await press(cdp, '1');  // the browser asks only a page that was used
    await settled(page);
    const asked = new Promise((resolve) => page.once('dialog', async (d) => {
      resolve(d.type());
      await d.dismiss();
    }));
    page.evaluate(() => location.reload()).catch(() => {});
    assert.equal(await asked, 'beforeunload');
    await expectSame(page, '1');
    await press(cdp, ctrlC);
    await settled(page);
    let dialogs = 0;
    page.on('dialog', (d) => { ++dialogs; d.accept(); });
    await page.reload();
    await settled(page);
    assert.equal(dialogs, 0);
    await expectSame(page, '');
  }));
});
