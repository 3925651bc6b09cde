// The browser build's own frame profile: opens a scene in headless Chromium with --frame-profile and
// prints the first N profile lines the page logs (one per 600 logic frames).
// Usage: node bench/web_profile.js BUILD_WEB_DIR [SCENE [LINES]]   (defaults: Level1, 3)
// Env: EDGEGUARD_PLAYWRIGHT (folder holding node_modules/playwright-core), CHROMIUM (the browser).
// Compare with the desktop: build/edgeguard --scene SCENE --frame-profile --frames 1800 --seed 7 --store :memory:
'use strict';
const fs = require('fs');
const http = require('http');
const os = require('os');
const path = require('path');

const [webDir, scene = 'Level1', lines = '3'] = process.argv.slice(2);
if (!webDir) {
  console.error('usage: node bench/web_profile.js BUILD_WEB_DIR [SCENE [LINES]]');
  process.exit(2);
}
const { chromium } = require(path.join(process.env.EDGEGUARD_PLAYWRIGHT || '.', 'node_modules', 'playwright-core'));
const types = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm' };

async function main() {
  const root = path.resolve(webDir);
  const server = http.createServer((req, res) => {
    const file = path.join(root, path.normalize(new URL(req.url, 'http://x').pathname));
    if (!file.startsWith(root) || !fs.existsSync(file) || !fs.statSync(file).isFile()) return res.writeHead(404).end();
    res.writeHead(200, { 'Content-Type': types[path.extname(file)] || 'application/octet-stream' });
    fs.createReadStream(file).pipe(res);
  });
  await new Promise((r) => server.listen(0, '127.0.0.1', r));
  const args = ['--scene', scene, '--frame-profile', '--seed', '7', '--store', ':memory:'];
  const url = `http://127.0.0.1:${server.address().port}/index.html?` + args.map((a) => 'arg=' + encodeURIComponent(a)).join('&');
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'edgeguard-profile-'));
  const context = await chromium.launchPersistentContext(profile, {
    executablePath: process.env.CHROMIUM ||
      (process.env.PATH || '').split(':').map((d) => path.join(d, 'chromium')).find((p) => fs.existsSync(p)),
    headless: true,
    viewport: { width: 1280, height: 720 },
    args: ['--disable-gpu', '--no-first-run', '--disable-background-networking', '--disable-component-update', '--disable-sync'],
  });
  const got = [];
  try {
    const page = context.pages()[0] || (await context.newPage());
    page.on('console', (m) => { if (m.text().startsWith('frame profile')) got.push(m.text()); });
    await page.goto(url);
    const end = Date.now() + 20000 * Number(lines);
    while (got.length < Number(lines) && Date.now() < end) await new Promise((r) => setTimeout(r, 200));
    for (const l of got) console.log(l);
    if (got.length < Number(lines)) process.exitCode = 1;
  } finally {
    await context.close();
    server.close();
    fs.rmSync(profile, { recursive: true, force: true });
  }
}
main();
