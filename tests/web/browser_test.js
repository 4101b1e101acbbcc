// The browser build in headless Chromium: it loads, shows the loading screen and then the game
// scene, draws real pixels, and keeps its saved data across a reload.
//
// Run by `scripts/web.sh --test` (which builds the site and installs the browser driver):
//   TIDORA_WEB_SITE=build-web/site node --test tests/web/
'use strict';

const { test, before, after } = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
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
      response.writeHead(200, { 'Content-Type': TYPES[path.extname(file)] || 'application/octet-stream' });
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

function savedDataIdle(page) {
  return page.waitForFunction(() => {
    const persistence = window.tidoraPage.persistence;
    return persistence.writes > 0 && !persistence.writing && !persistence.pending;
  }, null, { timeout: 30000 });
}

before(async () => {
  assert.ok(fs.existsSync(path.join(SITE, 'index.html')), `no site in ${SITE}: run scripts/web.sh`);
  fs.mkdirSync(OUTPUT, { recursive: true });
  address = await serveSite();
  browser = await chromium.launch({
    executablePath: CHROMIUM,
    headless: true,
    // Software WebGL: the machines that run this have no GPU.
    args: ['--no-sandbox', '--use-gl=angle', '--use-angle=swiftshader', '--enable-unsafe-swiftshader'],
  });
});

after(async () => {
  await browser?.close();
  server?.close();
});

test('the page loads the game, shows the loading screen, then the game scene, and keeps saved data across a reload', async () => {
  const context = await browser.newContext({ viewport: { width: 540, height: 960 }, deviceScaleFactor: 1 });
  const page = await context.newPage();
  const errors = [];
  page.on('pageerror', (error) => errors.push(error.message));
  await page.goto(address);

  const loading = await waitForEvent(page, 'scene-loaded', 'Start');
  const firstFrame = await waitForEvent(page, 'first-frame', null);
  await page.screenshot({ path: path.join(OUTPUT, 'loading.png') });
  assert.ok(await darkPixels(page) > 500, 'the loading screen shows its title');
  const loadingFrames = await waitForEvent(page, 'frame-time', null);
  const game = await waitForEvent(page, 'scene-loaded', 'Game');
  await page.waitForTimeout(1000);  // a second of game frames
  await page.screenshot({ path: path.join(OUTPUT, 'game.png') });
  assert.ok(await darkPixels(page) > 500, 'the game scene shows its title');
  // The desktop's picture of the game scene, where the caller made one (scripts/web.sh --test does
  // when it finds a desktop build): same layout, colours within a few steps.
  const desktop = process.env.TIDORA_DESKTOP_GAME_PNG;
  if (desktop) {
    const share = await differingShare(page, fs.readFileSync(desktop), 12);
    assert.ok(typeof share === 'number' && share < 0.01,
              `the game scene looks as on the desktop (${typeof share === 'number' ? `${(share * 100).toFixed(2)}% of pixels differ` : share})`);
    console.log(`figures: ${(share * 100).toFixed(3)}% of the game scene's pixels differ from the desktop's by more than 12`);
  }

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
  const logged = await page.evaluate(() => window.tidoraPage.log.filter((line) => line.startsWith('[error]')));
  assert.deepEqual(logged, []);

  const [mean, longest] = loadingFrames.detail.split(' ').map(Number);
  console.log(`figures: first frame ${firstFrame.at.toFixed(0)} ms, loading screen ${loading.at.toFixed(0)} ms, ` +
              `game scene ${game.at.toFixed(0)} ms after navigation; loading-screen frames ` +
              `${mean.toFixed(2)} ms mean, ${longest.toFixed(2)} ms longest (game work per frame, software GL)`);
  await context.close();
});

test('a click on the popup button closes the popup', async () => {
  const context = await browser.newContext({ viewport: { width: 540, height: 960 }, deviceScaleFactor: 1 });
  const page = await context.newPage();
  await page.goto(`${address}?popup=confirm`);
  await waitForEvent(page, 'popup-shown', null);
  await page.waitForTimeout(1500);  // the popup's opening settles
  const centre = await page.evaluate(() => {
    const moves = window.tidoraPage.events.filter((e) => e.what === 'popup-button');
    const [x, y] = moves[moves.length - 1].detail.split(' ').map(Number);
    // Screen pixels (y up) to the page's CSS pixels.
    const canvas = document.getElementById('canvas');
    const box = canvas.getBoundingClientRect();
    const ratio = canvas.width / box.width;
    return { x: box.left + x / ratio, y: box.top + (canvas.height - y) / ratio };
  });
  await page.screenshot({ path: path.join(OUTPUT, 'popup.png') });
  await page.mouse.click(centre.x, centre.y);
  await waitForEvent(page, 'popup-closed', null, 10000);
  await context.close();
});
