// Sizes and timings of the browser build (make web-bench): the download (each file and all,
// gzip-compressed as a server would send them), the time from page load to the first frame,
// and the work of each frame (mean and worst, in milliseconds) in every activity, played in
// real time in Debian's chromium (headless, WebGL on its software rasteriser).
//   node measure.js [SITE] [SECONDS_PER_SCENE]   (make web-bench)
'use strict';
const fs = require('node:fs');
const path = require('node:path');
const zlib = require('node:zlib');
const { spawn } = require('node:child_process');
const { chromium } = require('playwright-core');

const site = path.resolve(process.argv[2] || path.join(__dirname, '../../build/web'));
const seconds = Number(process.argv[3] || 4);
const mb = (n) => (n / 1048576).toFixed(2) + ' MB';

(async () => {
  let total = 0;
  for (const file of ['quillabee.wasm', 'quillabee.js', 'quillabee.data', 'index.html', 'quillabee-page.js']) {
    const bytes = fs.readFileSync(path.join(site, file));
    const packed = zlib.gzipSync(bytes, { level: 9 }).length;
    total += packed;
    console.log(`size ${file}: ${mb(bytes.length)}, ${mb(packed)} compressed`);
  }
  console.log(`size of the page, compressed: ${mb(total)}`);

  const server = spawn(process.execPath, [path.join(__dirname, 'serve.js'), site, '0'], { stdio: ['ignore', 'pipe', 'inherit'] });
  const base = await new Promise((resolve) => server.stdout.on('data', (d) => {
    const m = /serving (\S+)/.exec(String(d));
    if (m) resolve(m[1]);
  }));
  const browser = await chromium.launch({
    executablePath: process.env.QB_CHROMIUM || '/usr/bin/chromium',
    args: ['--disable-quic', '--no-first-run', '--disable-background-networking', '--disable-component-update',
      '--disable-sync', '--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--ignore-gpu-blocklist'],
  });
  try {
    const firsts = [];
    for (let i = 0; i < 3; i++) {
      const context = await browser.newContext();
      const page = await context.newPage({ viewport: { width: 540, height: 960 } });
      await page.goto(base);
      await page.waitForFunction(() => window.quillabee && window.quillabee.firstFrameMs !== null, null, { timeout: 60000 });
      firsts.push(await page.evaluate(() => quillabee.firstFrameMs));
      await context.close();
    }
    console.log(`first frame after page load: ${firsts.map((t) => t.toFixed(0)).join(', ')} ms`);

    const rows = [];
    for (const open of [...Array(20).keys()].map((i) => i + 1).concat([101, 102])) {
      const context = await browser.newContext();
      const page = await context.newPage({ viewport: { width: 540, height: 960 } });
      await page.goto(`${base}?open=${open}`);
      await page.waitForFunction(() => window.quillabee && window.quillabee.firstFrameMs !== null, null, { timeout: 60000 });
      await page.waitForTimeout(1500);  // the scene's start and its fade
      await page.evaluate(() => { quillabee.frames.length = 0; });
      await page.waitForTimeout(seconds * 1000);
      const f = await page.evaluate(() => quillabee.frames.slice());
      await context.close();
      if (!f.length) continue;
      const mean = f.reduce((a, b) => a + b, 0) / f.length;
      rows.push({ open, frames: f.length, mean, worst: Math.max(...f) });
    }
    rows.sort((a, b) => b.mean - a.mean);
    for (const r of rows)
      console.log(`frame work, --open ${r.open}: mean ${r.mean.toFixed(2)} ms, worst ${r.worst.toFixed(2)} ms over ${r.frames} frames (${(r.frames / seconds).toFixed(0)} frames/s)`);
  } finally {
    await browser.close();
    server.kill();
  }
})();
