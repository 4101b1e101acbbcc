// The browser build in headless Chromium: it loads, shows the loading screen and then the game
// scene, draws what the desktop program draws at the same frame, plays a level from the menu, and
// keeps its saved data across a reload.
//
// Run by `scripts/web.sh --test` (which builds the site and installs the browser driver):
//   TIDORA_WEB_SITE=build-web/site [TIDORA_DESKTOP_PROGRAM=build-test/tidora] node --test tests/web/
'use strict';

const { test, before, after } = require('node:test');
const assert = require('node:assert/strict');
const { execFileSync } = require('node:child_process');
const fs = require('node:fs');
const os = require('node:os');
const http = require('node:http');
const path = require('node:path');
const { chromium } = require('playwright-core');

const SITE = path.resolve(process.env.TIDORA_WEB_SITE || 'build-web/site');
const OUTPUT = path.resolve(process.env.TIDORA_WEB_OUTPUT || path.join(SITE, '..', 'browser-test'));
const CHROMIUM = process.env.TIDORA_CHROMIUM || '/usr/bin/chromium';
const TYPES = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm', '.data': 'application/octet-stream' };

let server;
let address;
let browser;

// A static server for the site on a free loopback port.
function serveSite() {
  return new Promise((resolve) => {
    server = http.createServer((request, response) => {
      const name = decodeURIComponent(new URL(request.url, 'http://127.0.0.1').pathname);
      const file = path.join(SITE, name === '/' ? 'index.html' : name);
      if (!file.startsWith(SITE + path.sep) || !fs.existsSync(file)) {
        response.writeHead(404).end();
        return;
      }
      response.writeHead(200, { 'Content-Type': TYPES[path.extname(file)] || 'application/octet-stream',
                                'Content-Length': fs.statSync(file).size });
      fs.createReadStream(file).pipe(response);
    });
    server.listen(0, '127.0.0.1', () => resolve(`http://127.0.0.1:${server.address().port}/`));
  });
}

function waitForEvent(page, what, detail, timeout = 60000) {
  return page.waitForFunction(
    ([w, d]) => (window.tidoraPage.events || []).find((e) => e.what === w && (d === null || e.detail === d)),
    [what, detail], { timeout }).then((handle) => handle.jsonValue());
}

// How many pixels of the canvas are dark, as the title's letters are on the light background (the
// WebGL canvas keeps its drawing buffer, so it can be read between frames).
function darkPixels(page) {
  return page.evaluate(() => {
    const source = document.getElementById('canvas');
    const copy = document.createElement('canvas');
    copy.width = source.width;
    copy.height = source.height;
    const context = copy.getContext('2d');
    context.drawImage(source, 0, 0);
    const pixels = context.getImageData(0, 0, copy.width, copy.height).data;
    let dark = 0;
    for (let i = 0; i < pixels.length; i += 4) {
      dark += pixels[i] + pixels[i + 1] + pixels[i + 2] < 3 * 100 ? 1 : 0;
    }
    return dark;
  });
}

// The share of pixels where the canvas and a PNG of the same size differ by more than `tolerance`
// in any colour channel (the PNG is decoded by the page itself).
function differingShare(page, png, tolerance) {
  return page.evaluate(async ([base64, limit]) => {
    const image = new Image();
    image.src = `data:image/png;base64,${base64}`;
    await image.decode();
    const source = document.getElementById('canvas');
    if (image.width !== source.width || image.height !== source.height) {
      return `size ${image.width} x ${image.height} against the canvas's ${source.width} x ${source.height}`;
    }
    const read = (drawable) => {
      const copy = document.createElement('canvas');
      copy.width = source.width;
      copy.height = source.height;
      const context = copy.getContext('2d');
      context.drawImage(drawable, 0, 0);
      return context.getImageData(0, 0, copy.width, copy.height).data;
    };
    const ours = read(source);
    const theirs = read(image);
    let differing = 0;
    for (let i = 0; i < ours.length; i += 4) {
      const channel = Math.max(Math.abs(ours[i] - theirs[i]), Math.abs(ours[i + 1] - theirs[i + 1]),
                               Math.abs(ours[i + 2] - theirs[i + 2]));
      differing += channel > limit ? 1 : 0;
    }
    return differing / (ours.length / 4);
  }, [png.toString('base64'), tolerance]);
}

// Waits until IndexedDB holds every change the game has made to its saved data so far, and no
// write is under way.
async function savedDataIdle(page) {
  const changes = await page.evaluate(() => window.tidoraPage.persistence.changes);
  assert.ok(changes > 0, 'the game has saved something');
  await page.waitForFunction((count) => {
    const persistence = window.tidoraPage.persistence;
    return persistence.saved >= count && !persistence.writing && !persistence.pending;
  }, changes, { timeout: 30000 });
}

// The `count`th report of `what` (counting from 1) since the page loaded.
function waitForNthEvent(page, what, count, timeout = 60000) {
  return page.waitForFunction(
    ([w, n]) => (window.tidoraPage.events || []).filter((e) => e.what === w)[n - 1],
    [what, count], { timeout }).then((handle) => handle.jsonValue());
}

// The last reported "x y" in screen pixels (y up) of `what`, as a point of the page in CSS pixels.
function reportedPoint(page, what) {
  return page.evaluate((name) => {
    const reports = window.tidoraPage.events.filter((e) => e.what === name);
    const [x, y] = reports[reports.length - 1].detail.split(' ').map(Number);
    const canvas = document.getElementById('canvas');
    const box = canvas.getBoundingClientRect();
    const ratio = canvas.width / box.width;
    return { x: box.left + x / ratio, y: box.top + (canvas.height - y) / ratio };
  }, what);
}

// Counts the page's animation frames from now on in `tidoraPage.animationFrames` (from 0 again
// when called again).
function countAnimationFrames(page) {
  return page.evaluate(() => {
    const report = window.tidoraPage;
    report.animationFrames = 0;
    if (!report.countingFrames) {
      report.countingFrames = true;
      const tick = () => {
        report.animationFrames++;
        requestAnimationFrame(tick);
      };
      requestAnimationFrame(tick);
    }
  });
}

async function openPage(query = '') {
  const context = await browser.newContext({ viewport: { width: 540, height: 960 }, deviceScaleFactor: 1 });
  // Every sound the page hands to the browser's audio: when it starts, how long it is, its peak.
  await context.addInitScript(() => {
    window.tidoraSounds = [];
    const start = AudioBufferSourceNode.prototype.start;
    AudioBufferSourceNode.prototype.start = function (...args) {
      const samples = this.buffer ? this.buffer.getChannelData(0) : [];
      let peak = 0;
      for (const sample of samples) {
        peak = Math.max(peak, Math.abs(sample));
      }
      window.tidoraSounds.push({ at: performance.now(), seconds: this.buffer ? this.buffer.duration : 0, peak });
      return start.apply(this, args);
    };
  });
  const page = await context.newPage();
  const errors = [];
  page.on('pageerror', (error) => errors.push(error.message));
  await page.goto(`${address}${query}`);
  return { context, page, errors };
}

function loggedErrors(page) {
  return page.evaluate(() => window.tidoraPage.log.filter((line) => line.startsWith('[error]')));
}

// The desktop program's picture of frame `frames` from a fresh install, under the same fixed step,
// when the caller named a desktop build (scripts/web.sh --test does when it finds one); else null.
function desktopPicture(frames) {
  const program = process.env.TIDORA_DESKTOP_PROGRAM;
  if (!program) {
    return null;
  }
  const dataDir = fs.mkdtempSync(path.join(os.tmpdir(), 'tidora-desktop-'));
  const picture = path.join(OUTPUT, `desktop-${frames}.png`);
  try {
    execFileSync('xvfb-run', ['-a', program, '--screenshot', picture, '--frames', String(frames), '--data-dir', dataDir],
                 { env: { ...process.env, ASAN_OPTIONS: 'detect_leaks=0' }, stdio: 'ignore', timeout: 120000 });
  } finally {
    fs.rmSync(dataDir, { recursive: true, force: true });
  }
  return fs.readFileSync(picture);
}

before(async () => {
  assert.ok(fs.existsSync(path.join(SITE, 'index.html')), `no site in ${SITE}: run scripts/web.sh`);
  fs.mkdirSync(OUTPUT, { recursive: true });
  address = await serveSite();
  browser = await chromium.launch({
    executablePath: CHROMIUM,
    headless: true,
    // Software WebGL: the machines that run this have no GPU.
    args: ['--no-sandbox', '--use-gl=angle', '--use-angle=swiftshader', '--enable-unsafe-swiftshader',
           '--autoplay-policy=no-user-gesture-required'],
  });
});

after(async () => {
  await browser?.close();
  server?.close();
});

test('the page loads the game, shows the loading screen, then the game scene, and keeps saved data across a reload', async () => {
  const { context, page, errors } = await openPage();
  const loading = await waitForEvent(page, 'scene-loaded', 'Start');
  const firstFrame = await waitForEvent(page, 'first-frame', null);
  await page.screenshot({ path: path.join(OUTPUT, 'loading.png') });
  assert.ok(await darkPixels(page) > 500, 'the loading screen shows its title');
  // How often the browser draws the loading screen: animation frames over half a second.
  await countAnimationFrames(page);
  const counted = await page.evaluate(() => new Promise((resolve) => {
    const start = performance.now();
    setTimeout(() => resolve({ frames: window.tidoraPage.animationFrames, ms: performance.now() - start,
                               stillLoading: !window.tidoraPage.events.some((e) => e.detail === 'Game') }), 500);
  }));
  const loadingFrames = await waitForEvent(page, 'frame-time', null);
  const game = await waitForEvent(page, 'scene-loaded', 'Game');
  await page.waitForTimeout(1000);  // a second of game frames
  await page.screenshot({ path: path.join(OUTPUT, 'game.png') });
  assert.ok(await darkPixels(page) > 500, 'the game scene shows its title');
  // The loading bar followed both downloads byte by byte, up to full.
  const progress = await page.evaluate(() => window.tidoraPage.progress);
  assert.ok(progress.length > 3, `the bar moved in steps: ${progress}`);
  assert.ok(progress.every((value, i) => i === 0 || value >= progress[i - 1]), `the bar never went back: ${progress}`);
  assert.ok(progress.some((value) => value > 0.05 && value < 0.95), `the bar was seen part way: ${progress}`);
  assert.equal(progress.at(-1), 1, 'and ended full');

  const canvas = await page.evaluate(() => {
    const element = document.getElementById('canvas');
    return { width: element.width, height: element.height };
  });
  assert.ok(canvas.height > canvas.width, `portrait canvas (${canvas.width} x ${canvas.height})`);

  await savedDataIdle(page);
  const saved = await page.evaluate(() => window.tidoraPage.savedFiles());
  assert.ok(saved['preferences.db'], `the preferences store is saved (${JSON.stringify(saved)})`);
  assert.deepEqual(await page.evaluate(() => window.tidoraPage.restored), {}, 'a new browser starts with no saved data');

  await page.reload();
  await page.waitForFunction(() => window.tidoraPage && window.tidoraPage.restored, null, { timeout: 60000 });
  assert.deepEqual(await page.evaluate(() => window.tidoraPage.restored), saved,
                   'the saved files come back from IndexedDB unchanged');
  await waitForEvent(page, 'scene-loaded', 'Game');
  assert.deepEqual(errors, []);
  // The store opens what came back (a damaged file would be logged and set aside).
  assert.deepEqual(await loggedErrors(page), []);

  const [mean, longest] = loadingFrames.detail.split(' ').map(Number);
  console.log(`figures: first frame ${firstFrame.at.toFixed(0)} ms, loading screen ${loading.at.toFixed(0)} ms, ` +
              `game scene ${game.at.toFixed(0)} ms after navigation; loading-screen frames ` +
              `${mean.toFixed(2)} ms mean, ${longest.toFixed(2)} ms longest (game work per frame, software GL), ` +
              `${(counted.ms / Math.max(1, counted.frames)).toFixed(1)} ms apart (${counted.frames} animation frames in ` +
              `${counted.ms.toFixed(0)} ms${counted.stillLoading ? '' : ', the game scene came in meanwhile'})`);
  await context.close();
});

test('a click on the popup button closes the popup, and the popup and the click are heard', async () => {
  const { context, page } = await openPage('?popup=confirm');
  await waitForEvent(page, 'popup-shown', null);
  await page.waitForTimeout(1500);  // the popup's opening settles
  const centre = await reportedPoint(page, 'popup-button');
  await page.screenshot({ path: path.join(OUTPUT, 'popup.png') });
  const clickedAt = await page.evaluate(() => performance.now());
  await page.mouse.click(centre.x, centre.y);
  await waitForEvent(page, 'popup-closed', null, 10000);
  await page.waitForTimeout(300);
  // The effects are told apart by their length: the pop-in 0.2 s, the click 0.09 s.
  const sounds = await page.evaluate(() => window.tidoraSounds);
  const heard = (seconds, after, before = Infinity) => sounds.some(
    (sound) => Math.abs(sound.seconds - seconds) < 0.01 && sound.peak > 0.05 && sound.at > after && sound.at < before);
  assert.ok(heard(0.2, 0, clickedAt), `the popup's pop-in is played: ${JSON.stringify(sounds)}`);
  assert.ok(heard(0.09, clickedAt), `the click is played: ${JSON.stringify(sounds)}`);
  await context.close();
});

// Frames of a fresh install where the desktop's pictures are compared: the loading bar half way
// (it moves every frame), and the menu over the first level once it has come in.
const LOADING_FRAME = 155;
const MENU_FRAME = 400;

test('under the fixed step the loading screen and the menu look as on the desktop at the same frame', async (t) => {
  const loadingPicture = desktopPicture(LOADING_FRAME);
  if (!loadingPicture) {
    t.skip('no desktop build named (TIDORA_DESKTOP_PROGRAM) to compare with');
    return;
  }
  const menuPicture = desktopPicture(MENU_FRAME);
  const shares = {};
  for (const [name, frames, picture, other] of [['loading', LOADING_FRAME, loadingPicture, menuPicture],
                                                 ['menu', MENU_FRAME, menuPicture, loadingPicture]]) {
    const { context, page, errors } = await openPage(`?fixed=1&frames=${frames}`);
    await waitForEvent(page, 'stopped', String(frames));
    await page.screenshot({ path: path.join(OUTPUT, `fixed-${frames}.png`) });
    // Same layout, colours within a few steps; the other picture is told apart.
    const share = await differingShare(page, picture, 12);
    assert.ok(typeof share === 'number' && share < 0.01,
              `the ${name} frame looks as on the desktop (${typeof share === 'number' ? `${(share * 100).toFixed(2)}% of pixels differ` : share})`);
    const otherShare = await differingShare(page, other, 12);
    assert.ok(otherShare > 0.05, `the ${name} frame differs from the other picture (${(otherShare * 100).toFixed(2)}%)`);
    shares[name] = share;
    assert.deepEqual(errors, []);
    await context.close();
  }
  console.log(`figures: pixels differing from the desktop's by more than 12: loading screen (frame ${LOADING_FRAME}) ` +
              `${(shares.loading * 100).toFixed(3)}%, menu (frame ${MENU_FRAME}) ${(shares.menu * 100).toFixed(3)}%`);
});

test('a level played from the menu is remembered after a reload', async () => {
  const { context, page, errors } = await openPage('?fixed=1&autoplay=1');
  const menu = await waitForNthEvent(page, 'menu-shown', 1);
  assert.equal(menu.detail, 'Play\nLevel 1', 'a new browser starts at the first level');
  await page.mouse.click(...Object.values(await reportedPoint(page, 'menu-play')));
  await waitForNthEvent(page, 'menu-closed', 1, 10000);
  // Under the fixed step every animation frame is a sixtieth of a second of game time. The page
  // asked for the built-in player: it lifts the cup's items off the ribbon into the cup one by
  // one; once the cup is full the mode's win screen comes up.
  await countAnimationFrames(page);
  await page.waitForFunction(() => window.tidoraPage.animationFrames >= 30, null, { timeout: 10000 });
  await page.screenshot({ path: path.join(OUTPUT, 'level.png') });
  await countAnimationFrames(page);
  await waitForNthEvent(page, 'result-next', 1, 120000);
  const framesToResult = await page.evaluate(() => window.tidoraPage.animationFrames);
  assert.ok(framesToResult > 60, `the cup was played before the result screen came (${framesToResult} frames)`);
  await page.mouse.click(...Object.values(await reportedPoint(page, 'result-next')));
  const back = await waitForNthEvent(page, 'menu-shown', 2);
  assert.equal(back.detail, 'Play\nLevel 2', 'the menu goes on to the next level');
  await savedDataIdle(page);

  await page.reload();
  const again = await waitForNthEvent(page, 'menu-shown', 1);
  assert.equal(again.detail, 'Play\nLevel 2', 'the reloaded game reads the progress back');
  assert.deepEqual(errors, []);
  assert.deepEqual(await loggedErrors(page), []);
  await context.close();
});
