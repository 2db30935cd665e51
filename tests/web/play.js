// Plays the browser build in Debian's chromium, headless, as a phone player would: the title,
// a tap on New Game, the opening's first line, a tap that moves the text on, the opening read to
// its end (which saves it as seen), a reload, and Continue. Screenshots are kept in OUT_DIR.
// With a desktop build of the game as NATIVE_GAME, the desktop plays to the same point and its
// save file must be the browser's byte for byte.
// Usage: node tests/web/play.js PAGE_DIR OUT_DIR [NATIVE_GAME]   (puppeteer-core on NODE_PATH)
'use strict';
const childProcess = require('child_process');
const fs = require('fs');
const http = require('http');
const os = require('os');
const path = require('path');
const puppeteer = require('puppeteer-core');

const [pageDir, outDir, nativeGame] = process.argv.slice(2);
if (!pageDir || !outDir) {
  console.error('usage: play.js PAGE_DIR OUT_DIR');
  process.exit(2);
}
fs.mkdirSync(outDir, { recursive: true });

// The game's screen is 540x960; these are the centres of what the test taps, in game pixels.
const GAME = { w: 540, h: 960 };
const START_BUTTON = { x: 270, y: 766 };
const CONTINUE_BUTTON = { x: 270, y: 845 };
// A tap anywhere on the screen answers a line; this one is above the text panel.
const TEXT_AREA = { x: 270, y: 400 };

const TYPES = { '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.wasm': 'application/wasm',
                '.data': 'application/octet-stream' };

// Serves the page folder on 127.0.0.1, each file gzipped where the browser takes it, and counts
// the bytes sent.
function serve(pageRoot) {
  const root = path.resolve(pageRoot);
  const stats = { bytes: 0 };
  const server = http.createServer((req, res) => {
    const name = decodeURIComponent(new URL(req.url, 'http://127.0.0.1').pathname).replace(/^\/+/, '') || 'index.html';
    const file = path.join(root, path.normalize(name));
    if (!file.startsWith(root + path.sep) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
      res.writeHead(404).end();
      return;
    }
    const headers = { 'Content-Type': TYPES[path.extname(file)] || 'application/octet-stream', 'Cache-Control': 'no-cache' };
    let body = fs.readFileSync(file);
    if (/\bgzip\b/.test(req.headers['accept-encoding'] || '') && fs.existsSync(file + '.gz')) {
      body = fs.readFileSync(file + '.gz');
      headers['Content-Encoding'] = 'gzip';
    }
    stats.bytes += body.length;
    res.writeHead(200, headers).end(body);
  });
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve({ server, stats })));
}

function findChromium() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  for (const dir of (process.env.PATH || '').split(path.delimiter)) {
    for (const name of ['chromium', 'chromium-browser']) {
      const candidate = path.join(dir, name);
      if (fs.existsSync(candidate)) return candidate;
    }
  }
  throw new Error('no chromium on PATH (set CHROMIUM to its path)');
}

const results = [];
function check(name, ok, detail) {
  results.push({ name, ok });
  console.log(`${ok ? 'ok  ' : 'FAIL'} ${name}${detail ? ': ' + detail : ''}`);
  return ok;
}

// The game's trace lines arrive on the console; each one is kept, and waits are for one that
// matches, counted from a given index so an old line never satisfies a new wait.
class Trace {
  constructor() { this.events = []; this.waiters = []; this.messages = []; }
  feed(text) {
    this.messages.push(text);
    let event = null;
    if (text.startsWith('{')) {
      try { event = JSON.parse(text); } catch (e) { event = null; }
    }
    if (!event) event = { event: 'console', text };
    event.wall = Date.now();
    this.events.push(event);
    this.waiters = this.waiters.filter((w) => !(w.match(event) && (w.resolve(event), true)));
  }
  mark() { return this.events.length; }
  waitFor(match, from, seconds, what) {
    const seen = this.events.slice(from).find(match);
    if (seen) return Promise.resolve(seen);
    return new Promise((resolve, reject) => {
      const waiter = { match, resolve: (e) => { clearTimeout(timer); resolve(e); } };
      const timer = setTimeout(() => {
        this.waiters = this.waiters.filter((w) => w !== waiter);
        reject(new Error(`no ${what} within ${seconds} s`));
      }, seconds * 1000);
      this.waiters.push(waiter);
    });
  }
}

async function tapGame(page, point) {
  const box = await page.$eval('#canvas', (c) => { const r = c.getBoundingClientRect(); return [r.left, r.top, r.width, r.height]; });
  await page.touchscreen.tap(box[0] + point.x * box[2] / GAME.w, box[1] + point.y * box[3] / GAME.h);
}

// The desktop game, headless, through the same steps: New Game, the opening read line by line
// to the hero's house, the save written there. Its save file's bytes.
const NATIVE_STEPS = [
  { after: 0, waitFor: { event: 'title_ready' }, timeout: 20 },
  { after: 1.5, press: 'StartButton' },
  { after: 0, waitFor: { event: 'block_started', name: 'オープニング' }, timeout: 20 },
  { after: 1.5, key: 'Return', repeat: { every: 1.2, until: { event: 'scene_loaded', name: 'Opening_1' }, timeout: 300 } },
  { after: 0, waitFor: { event: 'block_started', name: 'オープニング' }, timeout: 20 },
  { after: 1.5, key: 'Return', repeat: { every: 1.2, until: { event: 'scene_loaded', name: 'PlayerHouse' }, timeout: 300 } },
  { after: 0, waitFor: { event: 'save_written' }, timeout: 30 },
  { after: 3, quit: true },
];
function nativeSave(game) {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'quillhaven-native-'));
  try {
    const steps = path.join(dir, 'steps.jsonl');
    fs.writeFileSync(steps, NATIVE_STEPS.map((s) => JSON.stringify(s)).join('\n') + '\n');
    childProcess.execFileSync(game, ['--headless', '--input', steps, '--data-dir', path.join(dir, 'data')],
                              { stdio: 'ignore', timeout: 120000 });
    return fs.readFileSync(path.join(dir, 'data', 'SaveData'));
  } finally {
    fs.rmSync(dir, { recursive: true, force: true });
  }
}

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
const isEvent = (name, field, value) => (e) => e.event === name && (field === undefined || e[field] === value);

async function main() {
  const { server, stats } = await serve(pageDir);
  const url = `http://127.0.0.1:${server.address().port}/?trace`;
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'quillhaven-chromium-'));
  const args = ['--headless', '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
                '--disable-component-update', '--disable-sync', '--autoplay-policy=user-gesture-required'];
  // Chromium refuses to start as root without this; a normal user keeps the sandbox.
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  const browser = await puppeteer.launch({ executablePath: findChromium(), headless: true, args, userDataDir: profile });
  const trace = new Trace();
  const shot = (page, name) => page.screenshot({ path: path.join(outDir, name + '.png') });
  try {
    const page = await browser.newPage();
    // A phone: 412x915 CSS pixels at 2.625 device pixels each.
    await page.setViewport({ width: 412, height: 915, deviceScaleFactor: 2.625, isMobile: true, hasTouch: true });
    page.on('console', (m) => trace.feed(m.text()));
    page.on('pageerror', (e) => trace.feed('page error: ' + e.message));

    const started = Date.now();
    await page.goto(url);
    const title = await trace.waitFor(isEvent('title_ready'), 0, 60, 'title');
    const toTitle = (Date.now() - started) / 1000;
    check('the title appears', true, `${toTitle.toFixed(1)} s after loading began, ${(stats.bytes / 1e6).toFixed(2)} MB sent`);
    check('a first start offers no Continue', title.continue === false);
    await sleep(500);
    await shot(page, '1-title');

    const css = await page.$eval('#canvas', (c) => [c.getBoundingClientRect().width, window.devicePixelRatio]);
    const scale = css[0] * css[1] / GAME.w;
    check('the screen is at a whole number of device pixels per game pixel', Math.abs(scale - Math.round(scale)) < 0.01,
          `${scale.toFixed(3)}`);

    let from = trace.mark();
    await tapGame(page, START_BUTTON);
    await trace.waitFor(isEvent('scene_loaded', 'name', 'Opening_0'), from, 30, 'opening after New Game');
    const first = await trace.waitFor(isEvent('say'), from, 30, 'first line of the opening');
    check('New Game reaches the opening and its first line', true, first.text);
    await sleep(1500);
    await shot(page, '2-opening');

    from = trace.mark();
    await tapGame(page, TEXT_AREA);
    let next = null;
    for (let i = 0; i < 6 && !next; ++i) {
      next = await trace.waitFor(isEvent('say'), from, 2, 'next line').catch(() => null);
      if (!next) await tapGame(page, TEXT_AREA);
    }
    check('a tap moves the text on', next !== null && next.text !== first.text, next && next.text);

    // Read to the end of the opening: the game saves it as seen on the way home.
    from = trace.mark();
    const home = trace.waitFor(isEvent('scene_loaded', 'name', 'PlayerHouse'), from, 300, 'the hero\'s house');
    let arrived = false;
    home.then(() => { arrived = true; }, () => {});
    const deadline = Date.now() + 300000;
    while (!arrived && Date.now() < deadline) {
      await tapGame(page, TEXT_AREA);
      await sleep(700);
    }
    await home;
    const saved = await trace.waitFor(isEvent('save_written'), from, 30, 'a save');
    await trace.waitFor((e) => e.event === 'console' && e.text === 'saved files stored',
                        trace.events.indexOf(saved), 30, 'the save stored in IndexedDB');
    check('the opening ends at home and the save is stored', true);
    // The file as the browser wrote it, to hold against the desktop's for the same progress.
    const bytes = Buffer.from(await page.evaluate(() => Array.from(Module.FS.readFile('/data/quillhaven/SaveData'))));
    fs.writeFileSync(path.join(outDir, 'SaveData'), bytes);
    if (nativeGame) {
      const desktop = nativeSave(nativeGame);
      check('the desktop writes the same save file for the same progress', desktop.equals(bytes),
            `${bytes.length} bytes in the browser, ${desktop.length} on the desktop`);
    }
    await sleep(2000);
    await shot(page, '3-home');

    // Hidden, the page runs no frames: the game's clock stands still while the wall clock goes on.
    // The game traces its frame times every 5 s of game time; the pair around the hidden spell
    // lies further apart on the wall clock by about the time hidden.
    const setHidden = (hidden) => page.evaluate((h) => {
      Object.defineProperty(document, 'hidden', { configurable: true, get: () => h });
      Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => (h ? 'hidden' : 'visible') });
      document.dispatchEvent(new Event('visibilitychange'));
    }, hidden);
    const frameTimes = isEvent('frame_stats');
    const beforeHiding = await trace.waitFor(frameTimes, trace.mark(), 15, 'frame times before hiding');
    await setHidden(true);
    await sleep(6000);
    await setHidden(false);
    const afterShowing = await trace.waitFor(frameTimes, trace.events.indexOf(beforeHiding) + 1, 15, 'frame times after showing');
    const wallGap = (afterShowing.wall - beforeHiding.wall) / 1000, gameGap = afterShowing.t - beforeHiding.t;
    check('a hidden page stops the game', wallGap - gameGap > 4,
          `${gameGap.toFixed(1)} s of game time in ${wallGap.toFixed(1)} s, 6 s of them hidden`);

    from = trace.mark();
    await page.reload();
    const again = await trace.waitFor(isEvent('title_ready'), from, 60, 'title after reload');
    check('after a reload Continue is offered', again.continue === true);
    await sleep(500);
    await shot(page, '4-title-continue');
    from = trace.mark();
    await tapGame(page, CONTINUE_BUTTON);
    const resumed = await trace.waitFor((e) => e.event === 'scene_loaded' && e.name !== 'Title' && e.name !== 'Master',
                                        from, 30, 'a scene after Continue');
    check('Continue continues the saved game', resumed.name === 'PlayerHouse', resumed.name);
    await sleep(2000);
    await shot(page, '5-continued');
  } catch (e) {
    check('the browser run', false, e.message);
  } finally {
    fs.writeFileSync(path.join(outDir, 'console.log'), trace.messages.join('\n') + '\n');
    await browser.close();
    server.close();
    fs.rmSync(profile, { recursive: true, force: true });
  }
  const failed = results.filter((r) => !r.ok).length;
  console.log(`${results.length - failed} passed, ${failed} failed`);
  process.exit(failed ? 1 : 0);
}

main().catch((e) => { console.error(e); process.exit(1); });
