// Shared by the browser tests and measurements: serves a copy of build/web on 127.0.0.1 and
// starts Debian's headless chromium (WebGL 2 through ANGLE over SwiftShader) with Playwright.
'use strict';
const { spawn, spawnSync } = require('node:child_process');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { chromium } = require('playwright-core');

const root = path.resolve(__dirname, '..', '..');
const page = path.join(root, 'build', 'web');
const nativeGame = process.env.VELDRANO_NATIVE || path.join(root, 'build', 'release', 'veldrano');

const chromiumPath = process.env.CHROMIUM || '/usr/bin/chromium';
// Without these chromium reaches out to the network for updates, sync and field trials.
const quietFlags = [
  '--disable-background-networking', '--disable-component-update', '--disable-sync', '--no-first-run',
  '--disable-quic', '--disable-default-apps', '--disable-domain-reliability', '--metrics-recording-only',
  '--no-default-browser-check', '--disable-features=Translate,OptimizationHints,MediaRouter',
];
const glFlags = ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--use-gl=angle'];

function tempDir(name) {
  return fs.mkdtempSync(path.join(os.tmpdir(), 'veldrano-' + name + '-'));
}

// A folder with the page's files and extra files (name -> text), served on a free port. stop()
// ends the server and keeps the folder; close() ends both. tally names a file that gets one line
// per answer ("STATUS BYTES PATH"); noStore serves as builds before content-hashed names were.
async function serve(extra = {}, folder = page, tally = null, noStore = false) {
  const dir = tempDir('site');
  fs.cpSync(folder, dir, { recursive: true });
  for (const [name, text] of Object.entries(extra)) fs.writeFileSync(path.join(dir, name), text);
  const env = { ...process.env };
  if (tally) env.VELDRANO_SERVE_TALLY = tally;
  if (noStore) env.VELDRANO_SERVE_NO_STORE = '1';
  const server = spawn('python3', [path.join(root, 'scripts', 'web', 'serve.py'), dir, '0'],
    { stdio: ['ignore', 'pipe', 'inherit'], env });
  const url = await new Promise((resolve, reject) => {
    let text = '';
    const timer = setTimeout(() => reject(new Error('the server did not start')), 10000);
    server.stdout.on('data', (chunk) => {
      text += chunk;
      const m = /^(http:\/\/127\.0\.0\.1:\d+\/)/m.exec(text);
      if (m) {
        clearTimeout(timer);
        resolve(m[1]);
      }
    });
    server.on('exit', (code) => reject(new Error('the server ended with ' + code)));
  });
  const stopped = new Promise((resolve) => server.on('exit', resolve));
  return {
    url,
    dir,
    stop: () => {
      server.kill();
      return stopped;
    },
    close: () => {
      server.kill();
      fs.rmSync(dir, { recursive: true, force: true });
    },
  };
}

// A phone: 390 x 844 CSS pixels at 3x, touch, a phone's browser.
const phone = {
  width: 390, height: 844, scale: 3, touch: true, mobile: true,
  userAgent: 'Mozilla/5.0 (Linux; Android 14; Pixel 8) AppleWebKit/537.36 (KHTML, like Gecko) Chrome/140.0.0.0 Mobile Safari/537.36',
};

// A browser with its own profile folder (kept between launches with the same folder). gesture:
// sound starts only in answer to the player, as Chrome's own rule on desktops and phones has it
// (document-user-activation-required; this chromium's user-gesture-required lets Web Audio start
// by itself).
async function launch({ profile = tempDir('profile'), width = 540, height = 960, scale = 1, touch = false, mobile = false,
  userAgent = undefined, gesture = false, extraArgs = [], gl = true } = {}) {
  const autoplay = gesture ? 'document-user-activation-required' : 'no-user-gesture-required';
  const args = ['--headless=new', ...quietFlags, '--autoplay-policy=' + autoplay, ...extraArgs];
  if (gl) args.push(...glFlags);
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  const context = await chromium.launchPersistentContext(profile, {
    executablePath: chromiumPath, headless: true, args, viewport: { width, height }, deviceScaleFactor: scale, hasTouch: touch, isMobile: mobile, userAgent, acceptDownloads: true,
  });
  return { context, profile };
}

// Evaluates expression in the page without it counting as the player's gesture: Playwright's own
// evaluations count as one, and would let the page's sound start by itself. cdp is a CDP session
// of the tab.
async function quietly(cdp, expression) {
  const { result, exceptionDetails } = await cdp.send('Runtime.evaluate', { expression, returnByValue: true });
  if (exceptionDetails) throw new Error(expression + ': ' + exceptionDetails.text);
  return result.value;
}
async function quietlyUntil(cdp, expression, timeout = 60000) {
  for (const end = Date.now() + timeout; Date.now() < end;) {
    if (await quietly(cdp, expression).catch(() => false)) return;
    await new Promise((r) => setTimeout(r, 100));
  }
  throw new Error('timed out waiting for ' + expression);
}

// Opens URL in a new tab and waits until the program has ended (data-exit on the body).
async function runToExit(context, url, timeout = 120000) {
  const tab = await context.newPage();
  const errors = [];
  tab.on('pageerror', (e) => errors.push(e.message));
  await tab.goto(url);
  await tab.waitForFunction(() => document.body.dataset.exit !== undefined, null, { timeout });
  const result = await tab.evaluate(() => ({
    exit: Number(document.body.dataset.exit),
    dump: document.getElementById('dump').textContent,
    store: document.body.dataset.store || 'ok',
  }));
  await tab.close();
  return { ...result, errors };
}

// Runs the native build headless with the same options; its dump.
function nativeDump(args, script = '') {
  const dir = tempDir('native');
  const scriptFile = path.join(dir, 'script.txt');
  fs.writeFileSync(scriptFile, script);
  const dumpFile = path.join(dir, 'dump.json');
  const r = spawnSync(nativeGame, ['--headless', ...args, '--input', scriptFile, '--dump', dumpFile,
    '--data-dir', path.join(dir, 'data')], { encoding: 'utf8', env: { ...process.env, SDL_AUDIODRIVER: 'dummy' } });
  if (r.status !== 0) throw new Error('native run failed: ' + r.status + ' ' + r.stderr);
  const dump = JSON.parse(fs.readFileSync(dumpFile, 'utf8'));
  fs.rmSync(dir, { recursive: true, force: true });
  return dump;
}

// Colour statistics of a PNG screenshot, decoded by the browser itself.
async function pictureStats(context, png) {
  const tab = await context.newPage();
  const stats = await tab.evaluate(async (b64) => {
    const img = new Image();
    img.src = 'data:image/png;base64,' + b64;
    await img.decode();
    const c = document.createElement('canvas');
    c.width = img.width;
    c.height = img.height;
    const g = c.getContext('2d');
    g.drawImage(img, 0, 0);
    const d = g.getImageData(0, 0, c.width, c.height).data;
    const colours = new Set();
    let dark = 0;
    for (let i = 0; i < d.length; i += 4 * 7) {
      colours.add((d[i] >> 3) << 10 | (d[i + 1] >> 3) << 5 | (d[i + 2] >> 3));
      if (d[i] + d[i + 1] + d[i + 2] < 30) ++dark;
    }
    return { width: c.width, height: c.height, colours: colours.size, darkShare: dark / (d.length / 28) };
  }, png.toString('base64'));
  await tab.close();
  return stats;
}

module.exports = { root, page, nativeGame, serve, launch, phone, quietly, quietlyUntil, runToExit, nativeDump, pictureStats, tempDir };
