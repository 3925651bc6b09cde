// Plays the browser build in headless Chromium as a person would: from the logo with an empty browser
// profile to the menu, Play, level 1, taps along the road until an enemy is paid for, Escape to pause;
// then reloads the page and reads the kept progress back. Screenshots go to OUT (not blank, checked).
// Usage: node tests/web/browser_test.js BUILD_WEB_DIR OUT_DIR
// Env: EDGEGUARD_PLAYWRIGHT (folder holding node_modules/playwright-core), CHROMIUM (the browser).
'use strict';
const fs = require('fs');
const http = require('http');
const os = require('os');
const path = require('path');

const [webDir, outDir] = process.argv.slice(2);
if (!webDir || !outDir) {
  console.error('usage: node tests/web/browser_test.js BUILD_WEB_DIR OUT_DIR');
  process.exit(2);
}
const { chromium } = require(path.join(process.env.EDGEGUARD_PLAYWRIGHT || '.', 'node_modules', 'playwright-core'));

const types = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm', '.data': 'application/octet-stream' };
function serve(dir) {
  const server = http.createServer((req, res) => {
    const name = path.normalize(decodeURIComponent(new URL(req.url, 'http://x').pathname)).replace(/^\/+/, '') || 'index.html';
    const file = path.join(dir, name);
    if (!file.startsWith(path.resolve(dir)) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
      res.writeHead(404).end();
      return;
    }
    res.writeHead(200, { 'Content-Type': types[path.extname(file)] || 'application/octet-stream', 'Cache-Control': 'no-store' });
    fs.createReadStream(file).pipe(res);
  });
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve(server)));
}

function findChromium() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  for (const dir of (process.env.PATH || '').split(':')) {
    for (const name of ['chromium', 'chromium-browser']) {
      const p = path.join(dir, name);
      if (fs.existsSync(p)) return p;
    }
  }
  throw new Error('no chromium on PATH (set CHROMIUM)');
}

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
async function until(what, test, ms) {
  const end = Date.now() + ms;
  for (;;) {
    const v = await test();
    if (v) return v;
    if (Date.now() > end) throw new Error('timed out waiting for ' + what);
    await sleep(100);
  }
}

async function main() {
  fs.mkdirSync(outDir, { recursive: true });
  resolvedDir = path.resolve(webDir);
  const server = await serve(resolvedDir);
  const url = `http://127.0.0.1:${server.address().port}/index.html?arg=--scene-times&arg=-&arg=--frame-profile&arg=--seed&arg=7`;
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'edgeguard-browser-'));
  const context = await chromium.launchPersistentContext(profile, {
    executablePath: findChromium(),
    headless: true,
    hasTouch: true,
    viewport: { width: 1280, height: 720 },
    args: ['--disable-gpu', '--no-first-run', '--disable-background-networking', '--disable-component-update',
           '--disable-sync', '--disable-quic'],
  });
  const console_ = [];
  let page;
  try {
    page = context.pages()[0] || (await context.newPage());
    page.on('console', (m) => console_.push(m.text()));
    page.on('pageerror', (e) => console_.push('pageerror: ' + (e.stack || e.message)));
    const seen = (text) => console_.some((l) => l.includes(text));
    const scene = () => page.evaluate(() => (window.Module && Module.ccall ? Module.ccall('edgeguard_scene', 'string', [], []) : ''));
    const storeInt = (key) => page.evaluate((k) => Module.ccall('edgeguard_store_int', 'number', ['string'], [k]), key);
    // Design pixels (1280 x 720, letterboxed into the canvas) to page coordinates.
    const at = async (x, y) => {
      const box = await page.evaluate(() => { const r = Module.canvas.getBoundingClientRect(); return { x: r.left, y: r.top, w: r.width, h: r.height }; });
      const s = Math.min(box.w / 1280, box.h / 720);
      return { x: box.x + (box.w - 1280 * s) / 2 + x * s, y: box.y + (box.h - 720 * s) / 2 + y * s };
    };
    const click = async (x, y) => { const p = await at(x, y); await page.mouse.click(p.x, p.y); };
    const tap = async (x, y) => { const p = await at(x, y); await page.touchscreen.tap(p.x, p.y); };
    const shot = async (name) => {
      const file = path.join(outDir, name + '.png');
      const png = await page.screenshot({ path: file });
      // Decoded by the browser itself: how many different colours, and how much is not black.
      const look = await page.evaluate(async (b64) => {
        const img = new Image();
        img.src = 'data:image/png;base64,' + b64;
        await img.decode();
        const c = document.createElement('canvas');
        c.width = img.width; c.height = img.height;
        const g = c.getContext('2d');
        g.drawImage(img, 0, 0);
        const d = g.getImageData(0, 0, c.width, c.height).data;
        const colours = new Set();
        let lit = 0;
        for (let i = 0; i < d.length; i += 4 * 7) {
          colours.add((d[i] << 16) | (d[i + 1] << 8) | d[i + 2]);
          if (d[i] + d[i + 1] + d[i + 2] > 30) lit++;
        }
        return { colours: colours.size, lit: lit / (d.length / (4 * 7)) };
      }, png.toString('base64'));
      if (look.colours < 20 || look.lit < 0.2) throw new Error(`${name}.png looks blank (${look.colours} colours, ${(look.lit * 100).toFixed(0)}% lit)`);
      return file;
    };

    await page.goto(url);
    await until('the menu', () => seen('"scene":"Menu"'), 60000);
    await sleep(500);
    await shot('menu');
    await click(640, 380);  // Play, just below the centre
    await until('the level page', async () => (await scene()) === 'LevelPage', 10000);
    await sleep(500);
    await click(230, 215);  // level 1, the first button of the page
    await until('level 1', async () => (await scene()) === 'Level1', 10000);
    const before = await storeInt('KillEnemy');
    // Enemies walk in along the road from the right: keep tapping along it.
    let kills = before;
    for (let i = 0; i < 300 && kills === before; i++) {
      await tap(560 + (i % 12) * 40, 570);
      await sleep(150);
      kills = await storeInt('KillEnemy');
    }
    if (kills === before) throw new Error('no enemy was shot by tapping');
    await shot('level');
    await page.keyboard.press('Escape');
    await sleep(700);
    await shot('paused');
    // The kill has been committed to the store; its file reaches IndexedDB a moment later.
    await until('the progress to be saved', () => page.evaluate(() => Module.edgeguardStoreIdle() && Module.edgeguardStoreSaves > 0), 10000);
    const kept = await storeInt('KillEnemy');

    // A reload starts the game afresh from what the browser kept.
    console_.length = 0;
    await page.reload();
    await until('the menu after the reload', () => seen('"scene":"Menu"'), 60000);
    const after = await storeInt('KillEnemy');
    if (after !== kept) throw new Error(`after the reload the store holds KillEnemy ${after}, not ${kept}`);

    // A phone, upright and on its side: the picture is letterboxed inside the page.
    for (const [name, w, h] of [['phone-portrait', 390, 844], ['phone-landscape', 844, 390]]) {
      await page.setViewportSize({ width: w, height: h });
      await sleep(600);
      await shot(name);
    }
    const frames = [];
    await until('a frame profile', () => { frames.push(...console_.filter((l) => l.startsWith('frame profile'))); return frames.length > 0; }, 15000);
    const errors = console_.filter((l) => l.startsWith('E ') || l.startsWith('pageerror'));
    if (errors.length) throw new Error('the page reported errors:\n' + errors.join('\n'));
    console.log(`browser: ok (KillEnemy ${before} -> ${kept}, kept across the reload)`);
    for (const l of frames) console.log('browser: ' + l);
  } catch (e) {
    if (page) await page.screenshot({ path: path.join(outDir, 'failure.png') }).catch(() => {});
    console.error('browser: ' + e.message);
    console.error('browser: the page said:\n' + console_.slice(-80).join('\n'));
    process.exitCode = 1;
  } finally {
    await context.close();
    server.close();
    fs.rmSync(profile, { recursive: true, force: true });
  }
}
let resolvedDir;
main();
