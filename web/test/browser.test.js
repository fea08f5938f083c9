// The browser build played in Debian's chromium (headless, WebGL on its software rasteriser),
// against the desktop program on the same scripts:
//   - every end-to-end script (tests/e2e/scripts) runs to its end in the page with every
//     expect holding, with the same scene sequence as the desktop's headless trace of the
//     same seed;
//   - a shot of the level select matches the desktop's within a small tolerance;
//   - a setting changed in the page survives a reload.
// Run with `node --test browser.test.js` (make web-test; make test runs it too). Settings, from the environment:
//   QB_WEB_SITE  the folder `make web` wrote (default: build/web of this checkout)
//   QB_DESKTOP   the desktop program (default: build/release/shell/quillabee)
//   QB_CHROMIUM  the browser (default: chromium on PATH)
'use strict';
const { describe, it, before, after } = require('node:test');
const assert = require('node:assert');
const { spawn, execFile } = require('node:child_process');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { chromium } = require('playwright-core');

const source = path.resolve(__dirname, '../..');
const site = path.resolve(process.env.QB_WEB_SITE || path.join(source, 'build/web'));
const desktop = path.resolve(process.env.QB_DESKTOP || path.join(source, 'build/release/shell/quillabee'));
const scriptsDir = path.join(source, 'tests/e2e/scripts');
const seed = 1;
const parallel = Math.max(1, Math.min(4, (os.availableParallelism ? os.availableParallelism() : os.cpus().length) - 1));
const scriptTimeoutMs = 180000;

function findOnPath(name) {
  for (const dir of (process.env.PATH || '').split(':')) {
    const file = path.join(dir, name);
    try {
      fs.accessSync(file, fs.constants.X_OK);
      return file;
    } catch (e) { /* not here */ }
  }
  return null;
}

// Where a script starts: the level select (0), or the number its first line names.
function opensIn(text) {
  const m = /^# --open (\d+)/.exec(text);
  return m ? m[1] : '0';
}

function scenes(trace) {
  return trace.filter((e) => e.ev === 'scene' || e.ev === 'running').map((e) => `${e.ev} ${e.name}`);
}

// The desktop program headless on a script: its exit code, trace and shots folder.
function runDesktop(scriptFile, open) {
  const data = fs.mkdtempSync(path.join(os.tmpdir(), 'qb-desktop-'));
  const args = ['--headless', '--open', open, '--seed', String(seed), '--data', data,
    '--shots', path.join(data, 'shots'), '--script', scriptFile, '--trace', '-'];
  return new Promise((resolve, reject) => {
    execFile(desktop, args, { maxBuffer: 256 << 20, env: { ...process.env, SDL_AUDIODRIVER: 'dummy' } },
      (err, stdout, stderr) => {
        if (err && typeof err.code !== 'number') return reject(err);
        const trace = stdout.split('\n').filter((l) => l.startsWith('{')).map((l) => JSON.parse(l));
        resolve({ code: err ? err.code : 0, trace, stderr, folder: data });
      });
  });
}

let server, baseUrl, browser;

before(async () => {
  assert.ok(fs.existsSync(path.join(site, 'quillabee.wasm')), `no browser build in ${site} (make web)`);
  assert.ok(fs.existsSync(desktop), `no desktop program at ${desktop}`);
  server = spawn(process.execPath, [path.join(__dirname, 'serve.js'), site, '0', `/e2e/=${scriptsDir}`],
    { stdio: ['ignore', 'pipe', 'inherit'] });
  baseUrl = await new Promise((resolve, reject) => {
    let text = '';
    server.stdout.on('data', (d) => {
      text += d;
      const m = /serving (\S+)/.exec(text);
      if (m) resolve(m[1]);
    });
    server.on('exit', (code) => reject(new Error(`the server stopped (${code})`)));
  });
  const executablePath = process.env.QB_CHROMIUM || findOnPath('chromium');
  assert.ok(executablePath, 'no chromium on PATH (scripts/install-web-deps installs it)');
  const args = ['--disable-quic', '--no-first-run', '--disable-background-networking',
    '--disable-component-update', '--disable-sync', '--use-angle=swiftshader',
    '--enable-unsafe-swiftshader', '--ignore-gpu-blocklist',
    // Pages in the background keep their frames coming: several run at once here.
    '--disable-background-timer-throttling', '--disable-renderer-backgrounding',
    '--disable-backgrounding-occluded-windows'];
  // playwright adds --no-sandbox itself when it must; nothing more is needed as root.
  browser = await chromium.launch({ executablePath, args });
});

after(async () => {
  if (browser) await browser.close();
  if (server) server.kill();
});

// Opens the page with a query; returns the page once its run has ended (or the program stood).
async function playInPage(context, query, { waitForEnd = true } = {}) {
  const page = await context.newPage({ viewport: { width: 540, height: 960 } });
  const errors = [];
  page.on('pageerror', (e) => errors.push(e.message));
  await page.goto(`${baseUrl}?${new URLSearchParams(query)}`);
  if (waitForEnd) {
    await page.waitForFunction(() => window.quillabee && window.quillabee.exitCode !== null && window.quillabee.saved(),
      null, { timeout: scriptTimeoutMs, polling: 100 });
  }
  assert.deepStrictEqual(errors, [], 'the page threw');
  return page;
}

async function pageResult(page) {
  return page.evaluate(() => ({ code: quillabee.exitCode, trace: quillabee.trace, log: quillabee.log }));
}

describe('activity scripts in the browser', { concurrency: parallel }, () => {
  const scripts = fs.readdirSync(scriptsDir).filter((f) => f.endsWith('.script')).sort();
  it('finds the scripts', () => assert.ok(scripts.length > 0));
  for (const name of scripts) {
    it(name, async () => {
      const file = path.join(scriptsDir, name);
      const open = opensIn(fs.readFileSync(file, 'utf8'));
      const [reference, context] = await Promise.all([runDesktop(file, open), browser.newContext()]);
      try {
        assert.strictEqual(reference.code, 0, `the desktop run failed:\n${reference.stderr}`);
        const page = await playInPage(context, { script: `e2e/${name}`, seed, trace: 1, open });
        const web = await pageResult(page);
        assert.strictEqual(web.code, 0, `the page's run failed:\n${web.log.join('\n')}`);
        assert.deepStrictEqual(scenes(web.trace), scenes(reference.trace));
        const expects = web.trace.filter((e) => e.ev === 'expect');
        assert.ok(expects.length > 0 && expects.every((e) => e.ok), 'an expect did not hold');
      } finally {
        await context.close();
      }
    });
  }
});

// Compares two PNG data addresses in the page, in blocks of BLOCK x BLOCK pixels (their mean
// colours), so that an edge drawn a pixel apart by another rasteriser counts little: the share
// of blocks whose mean differs by more than `near` on some channel, and the mean difference.
const BLOCK = 4;
async function comparePictures(page, a, b, near) {
  return page.evaluate(async ([a, b, near, block]) => {
    const load = (src) => new Promise((resolve, reject) => {
      const img = new Image();
      img.onload = () => resolve(img);
      img.onerror = () => reject(new Error('not a picture'));
      img.src = src;
    });
    const [ia, ib] = await Promise.all([load(a), load(b)]);
    if (ia.width !== ib.width || ia.height !== ib.height)
      return { sizes: [ia.width, ia.height, ib.width, ib.height] };
    const w = ia.width, h = ia.height;
    const pixels = (img) => {
      const c = document.createElement('canvas');
      c.width = w;
      c.height = h;
      const g = c.getContext('2d');
      g.drawImage(img, 0, 0);
      return g.getImageData(0, 0, w, h).data;
    };
    const pa = pixels(ia), pb = pixels(ib);
    let far = 0, sum = 0, blocks = 0;
    for (let by = 0; by + block <= h; by += block) {
      for (let bx = 0; bx + block <= w; bx += block) {
        let worst = 0;
        for (let k = 0; k < 3; k++) {
          let sa = 0, sb = 0;
          for (let y = by; y < by + block; y++) {
            for (let x = bx; x < bx + block; x++) {
              sa += pa[(y * w + x) * 4 + k];
              sb += pb[(y * w + x) * 4 + k];
            }
          }
          const d = Math.abs(sa - sb) / (block * block);
          sum += d;
          worst = Math.max(worst, d);
        }
        if (worst > near) far++;
        blocks++;
      }
    }
    return { farShare: far / blocks, meanDiff: sum / (blocks * 3) };
  }, [a, b, near, BLOCK]);
}

describe('the level select', () => {
  it('looks as on the desktop', async () => {
    const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'qb-shot-'));
    const script = 'expect scene LevelScreen\nwait 3\nshot level\n';
    fs.writeFileSync(path.join(dir, 'level.script'), script);
    // The desktop also shoots the balloon scene, which the level select must not pass for.
    fs.writeFileSync(path.join(dir, 'desktop.script'), script + 'tap 521 885.6\nwait 3\nshot other\n');
    const reference = await runDesktop(path.join(dir, 'desktop.script'), '0');
    assert.strictEqual(reference.code, 0, reference.stderr);
    const desktopShot = 'data:image/png;base64,' +
      fs.readFileSync(path.join(reference.folder, 'shots/level.png')).toString('base64');
    const context = await browser.newContext();
    try {
      await context.route('**/level.script', (route) => route.fulfill({ body: script, contentType: 'text/plain' }));
      const page = await playInPage(context, { script: 'level.script', seed, open: 0 });
      assert.strictEqual((await pageResult(page)).code, 0);
      const webShot = await page.evaluate(() => quillabee.shot('level'));
      const diff = await comparePictures(page, webShot, desktopShot, 32);
      fs.writeFileSync(path.join(dir, 'web.png'), Buffer.from(webShot.split(',')[1], 'base64'));
      fs.copyFileSync(path.join(reference.folder, 'shots/level.png'), path.join(dir, 'desktop.png'));
      diff.pictures = dir;  // both shots, to look at when it fails
      // Filtering and blending differ a little between the GPU path and the software one:
      // edges, not whole pictures.
      assert.ok(diff.farShare !== undefined, `the shots differ in size: ${JSON.stringify(diff)}`);
      assert.ok(diff.farShare < 0.02 && diff.meanDiff < 4, `the shots differ: ${JSON.stringify(diff)}`);
      const otherShot = 'data:image/png;base64,' +
        fs.readFileSync(path.join(reference.folder, 'shots/other.png')).toString('base64');
      const other = await comparePictures(page, webShot, otherShot, 32);
      assert.ok(!(other.farShare < 0.02 && other.meanDiff < 4), `another scene passed for it: ${JSON.stringify(other)}`);
    } finally {
      await context.close();
    }
  });
});

describe('settings', () => {
  it('survive a reload of the page', async () => {
    const context = await browser.newContext();
    const scripts = {};
    await context.route('**/settings-*.script', (route) => {
      const name = new URL(route.request().url()).pathname.split('/').pop();
      return route.fulfill({ body: scripts[name], contentType: 'text/plain' });
    });
    try {
      // Where the main screen's music switch is, from the tree.
      scripts['settings-find.script'] = 'wait 15\nexpect scene MainScreen\ntree\n';
      let page = await playInPage(context, { script: 'settings-find.script', seed, trace: 1 });
      let run = await pageResult(page);
      assert.strictEqual(run.code, 0, run.log.join('\n'));
      const find = (nodes, name) => {
        for (const n of nodes) {
          if (n.name === name) return n;
          const inner = find(n.children || [], name);
          if (inner) return inner;
        }
        return null;
      };
      const musicButton = (r) => find(r.trace.find((e) => e.ev === 'tree').nodes, 'Music_Btn');
      const button = musicButton(run);
      assert.ok(button, 'no Music_Btn on the main screen');
      const [x, y, w, h] = button.box;
      const pictureBefore = button.picture;

      // The switch is turned off and stored.
      scripts['settings-tap.script'] = `wait 15\ntap ${x + w / 2} ${y + h / 2}\nwait 1\n`;
      await page.goto(`${baseUrl}?${new URLSearchParams({ script: 'settings-tap.script', seed, trace: 1 })}`);
      await page.waitForFunction(() => quillabee.exitCode !== null && quillabee.saved(), null, { timeout: scriptTimeoutMs });
      run = await pageResult(page);
      assert.strictEqual(run.code, 0, run.log.join('\n'));
      assert.deepStrictEqual(run.trace.filter((e) => e.ev === 'store' && e.key === 'MusicOn').map((e) => e.value), [false]);

      // Reloaded, the page starts with the switch off.
      await page.goto(`${baseUrl}?${new URLSearchParams({ script: 'settings-find.script', seed, trace: 1 })}`);
      await page.waitForFunction(() => quillabee.exitCode !== null, null, { timeout: scriptTimeoutMs });
      run = await pageResult(page);
      assert.strictEqual(run.code, 0, run.log.join('\n'));
      const after = musicButton(run);
      assert.notStrictEqual(after.picture, pictureBefore, 'the switch shows as before the change');
      const saved = await page.evaluate(() => quillabee.readFile('/data/settings.ini'));
      assert.match(saved, /^MusicOn=false$/m);
    } finally {
      await context.close();
    }
  });
});
