// The page's timings in headless Chromium, for bench/bench.py: the time from
// the start of loading to the first screen, and from a key to its echo.
// Usage: node bench/page.mjs PAGE; prints one JSON object, times in ms.
import path from 'node:path';
import { pathToFileURL } from 'node:url';

import { launch, newPage, press, settled } from '../tests/web/browser.mjs';

const address = pathToFileURL(path.resolve(process.argv[2])).href;
const loads = 20;
const echoes = 200;

// Put in the page before its own script: when the first screen is drawn,
// and for each key, when its echo is drawn and when the frame that shows it
// begins, all from the page's time origin.
function watch() {
  window.bench = { first: null, firstFrame: null, keys: [] };
  addEventListener('keydown', (e) => bench.keys.push({ down: e.timeStamp }), { capture: true });
  new MutationObserver((records) => {
    const now = performance.now();
    const screen = document.getElementById('screen');
    if (bench.first === null && screen?.dataset.state === 'waiting') {
      bench.first = now;
      requestAnimationFrame((t) => { bench.firstFrame = t; });
    }
    // A row's text changed; the page's state and the cursor's place, which
    // change on the way, are attributes.
    const key = bench.keys.at(-1);
    if (key && key.drawn === undefined && records.some((r) => r.type !== 'attributes')) {
      key.drawn = now;
      requestAnimationFrame((t) => { key.frame = t; });
    }
  }).observe(document, { subtree: true, childList: true, characterData: true, attributes: true });
}

const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];

const chromium = await launch();
try {
  const page = await newPage(chromium.browser);
  page.on('dialog', (d) => d.accept());  // leaving a running session asks first
  await page.evaluateOnNewDocument(watch);

  const first = [];
  for (let i = 0; i < loads; ++i) {
    await page.goto(address);
    await page.waitForFunction(() => bench.firstFrame !== null);
    first.push(await page.evaluate(() => bench.firstFrame));
  }

  // Digits at the first number prompt of the multiplication, one at a time.
  const cdp = await page.createCDPSession();
  await settled(page);
  await press(cdp, '1');
  await settled(page);
  await page.evaluate(() => { bench.keys = []; });
  for (let i = 0; i < echoes; ++i) {
    await press(cdp, String(i % 10));
    await page.waitForFunction((n) => bench.keys.length === n && bench.keys[n - 1].frame !== undefined, {}, i + 1);
  }
  const keys = await page.evaluate(() => bench.keys);
  const drawn = keys.map((k) => k.drawn - k.down);
  const frame = keys.map((k) => k.frame - k.down);
  console.log(JSON.stringify({
    first: median(first),
    echo_drawn: median(drawn), echo_drawn_max: Math.max(...drawn),
    echo_frame: median(frame), echo_frame_max: Math.max(...frame),
  }));
} finally {
  await chromium.close();
}
