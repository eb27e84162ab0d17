// Headless Chromium for the page's tests and the benchmark: the system's
// chromium (CHROMIUM, else the one on PATH) on a fresh profile, and keys
// sent to a page as a keyboard sends them.
import { existsSync, mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';

import puppeteer from 'puppeteer-core';

function chromium() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  for (const dir of (process.env.PATH ?? '').split(path.delimiter)) {
    for (const name of ['chromium', 'chromium-browser']) {
      if (existsSync(path.join(dir, name))) return path.join(dir, name);
    }
  }
  throw new Error('no chromium on PATH');
}

// The browser; close() ends it and removes its profile.
export async function launch() {
  const profile = mkdtempSync(path.join(tmpdir(), 'calculadora-chromium-'));
  const args = ['--disable-gpu', '--no-first-run', '--disable-background-networking', '--disable-component-update',
    '--disable-sync'];
  if (process.getuid?.() === 0) args.push('--no-sandbox');  // Chromium's sandbox refuses root
  const browser = await puppeteer.launch({ executablePath: chromium(), headless: true, userDataDir: profile, args });
  return {
    browser,
    async close() {
      await browser.close();
      rmSync(profile, { recursive: true, force: true });
    },
  };
}

// A new page in a window of its own, so that its frames, which the wheel,
// taps and the benchmark wait for, go on while other pages run beside it.
export function newPage(browser) {
  return browser.newPage({ type: 'window' });
}

export const esc = '\x1b';
export const ctrlC = '\x03';
// Scroll keys in a script of keys, by the names the in-memory helper takes.
export const scrollKeys = {
  '↑': 'line_up', '↓': 'line_down', '⇞': 'page_up', '⇟': 'page_down', '⇱': 'home', '⇲': 'end', '←': 'left',
  '→': 'right',
};
const domKeys = {
  line_up: 'ArrowUp', line_down: 'ArrowDown', page_up: 'PageUp', page_down: 'PageDown', home: 'Home', end: 'End',
  left: 'ArrowLeft', right: 'ArrowRight',
};

function keyEvent(ch) {
  switch (ch) {
    case esc: return { key: 'Escape', code: 'Escape', windowsVirtualKeyCode: 27 };
    case '\r': return { key: 'Enter', code: 'Enter', windowsVirtualKeyCode: 13, text: '\r' };
    case '\b': return { key: 'Backspace', code: 'Backspace', windowsVirtualKeyCode: 8 };
    case ctrlC: return { key: 'c', code: 'KeyC', windowsVirtualKeyCode: 67, modifiers: 2 };
    default:
      if (scrollKeys[ch]) {
        const key = domKeys[scrollKeys[ch]];
        return { key, code: key };
      }
      return { key: ch, text: ch };
  }
}

// Presses the keys in order through the DevTools session cdp: every event
// is sent at once, so that they wait in the page's queue as keys typed
// ahead do.
export async function press(cdp, keys) {
  const sent = [];
  for (const ch of keys) {
    const e = keyEvent(ch);
    sent.push(cdp.send('Input.dispatchKeyEvent', { type: 'keyDown', ...e }));
    sent.push(cdp.send('Input.dispatchKeyEvent', { type: 'keyUp', ...e }));
  }
  await Promise.all(sent);
}

// Waits until the program has read every key and waits for another, or ended.
export async function settled(page) {
  await page.waitForFunction(
    () => ['waiting', 'ended', 'failed'].includes(document.getElementById('screen').dataset.state),
    { polling: 'mutation', timeout: 20000 });
}
