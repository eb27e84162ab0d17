// The page in headless Chromium: its first screen is the terminal's main
// menu, and paths of typed keys, pasted text, touch typing, scroll keys and
// the wheel give the screens the in-memory console gives for the same keys,
// the ends with their status and the inactive title.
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

// The helper's screen for the keys a path types: the page gives '?' for a
// character outside Latin-1, and scroll keys after the last typed key move
// the view.
function expected(keys) {
  const chars = [...keys];
  const latin1 = chars.filter((ch) => !scrollKeys[ch]).map((ch) => (ch.codePointAt(0) > 255 ? '?' : ch)).join('');
  let last = chars.length;
  while (last > 0 && scrollKeys[chars[last - 1]]) --last;
  const trailing = chars.slice(last).map((ch) => scrollKeys[ch]);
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

// Runs body on a new page at its first wait for a key, then closes it;
// errors in the page fail the test.
async function onPage(body, at = address) {
  const page = await newPage(chromium.browser);
  const errors = [];
  page.on('pageerror', (e) => errors.push(e.message));
  page.on('console', (m) => { if (m.type() === 'error') errors.push(m.text()); });
  try {
    await page.goto(at);
    await settled(page);
    await body(page, await page.createCDPSession());
    assert.deepEqual(errors, []);
  } finally {
    await page.close();
  }
}

// What the page shows; the cursor's row and column where it is drawn.
async function shown(page) {
  return page.evaluate(() => {
    const screen = document.getElementById('screen');
    const cursor = document.getElementById('cursor');
    const rows = [...screen.querySelectorAll('.row')];
    const box = screen.getBoundingClientRect();
    const at = cursor.getBoundingClientRect();
    return {
      rows: rows.map((r) => r.textContent),
      cursor: cursor.hidden ? null : [Math.round((at.top - box.top) / rows[0].getBoundingClientRect().height),
        Math.round((at.left - box.left) / (box.width / 80))],
      state: screen.dataset.state,
      status: screen.dataset.status,
      flashes: Number(screen.dataset.flashes ?? 0),
      title: document.title,
      line: document.getElementById('status').textContent,
    };
  });
}

// The page against the in-memory console after the same keys.
async function expectSame(page, keys) {
  const want = expected(keys);
  const got = await shown(page);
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
    await page.screenshot({ path: path.join(path.dirname(pagePath), 'calculadora.png') });
  }));

  test('served by a plain static server, the page is the same, titled with its address', async () => {
    const server = createServer((request, response) => {
      response.writeHead(200, { 'Content-Type': 'text/html' });
      response.end(readFileSync(pagePath));
    });
    await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
    const served = `http://127.0.0.1:${server.address().port}/calculadora.html`;
    try {
      await onPage(async (page, cdp) => {
        await press(cdp, '12.5\r4\r');
        await settled(page);
        const got = await shown(page);
        assert.deepEqual(got.rows, expected('12.5\r4\r').rows);
        assert.equal(got.title, served);
      }, served);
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

  test('pasted text is typed, each line break an Enter', () => onPage(async (page, cdp) => {
    await press(cdp, '1');
    await page.evaluate(() => {
      const data = new DataTransfer();
      data.setData('text/plain', '2.5\r\n4\n');
      document.getElementById('keyboard').dispatchEvent(new ClipboardEvent('paste', { clipboardData: data, bubbles: true }));
    });
    await settled(page);
    await expectSame(page, '12.5\r4\r');
  }));

  test('Ctrl+C over selected text copies it and leaves the program be', () => onPage(async (page, cdp) => {
    await page.evaluate(() => getSelection().selectAllChildren(document.querySelector('#screen .row')));
    await press(cdp, ctrlC);
    await settled(page);
    await expectSame(page, '');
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

  test('the wheel scrolls the view three lines a notch', () => onPage(async (page, cdp) => {
    await press(cdp, pastTheView);
    await settled(page);
    await page.mouse.move(100, 100);
    await page.mouse.wheel({ deltaY: -100 });
    await page.waitForFunction(() => document.getElementById('cursor').hidden, { polling: 'mutation' });
    await settled(page);
    await expectSame(page, pastTheView + '↑↑↑');
  }));
});
