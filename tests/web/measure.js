// Measures the browser build: what a first visit downloads (gzipped), the time from navigation to
// the first frame next to the one-frame baseline (build/web-baseline), and frame times of a run at
// 540x960 in headless chromium with SwiftShader, next to the native build under llvmpipe.
// Run by scripts/web-measure.sh; prints one line per figure.
'use strict';
const fs = require('node:fs');
const path = require('node:path');
const zlib = require('node:zlib');
const { spawnSync } = require('node:child_process');
const { root, page, nativeGame, serve, launch, tempDir } = require('./browser.js');

const runs = Number(process.env.RUNS || 7);
// Past the welcome bonus of a fresh profile, then PLAY, with ad networks that never fill.
const playScript = '1.0 click Btn_WellCome_Claim\n1.6 click No_Double_Claim\n2.0 click Help_Close\n2.5 click TapToPlay\n';

function median(values) {
  const s = [...values].sort((a, b) => a - b);
  return s.length % 2 ? s[(s.length - 1) / 2] : (s[s.length / 2 - 1] + s[s.length / 2]) / 2;
}
function percentile(values, p) {
  const s = [...values].sort((a, b) => a - b);
  return s[Math.min(s.length - 1, Math.floor(p * s.length))];
}
const ms = (v) => v.toFixed(1) + ' ms';

function sizes(folder) {
  let raw = 0, gz = 0;
  const lines = [];
  // What a first visit downloads: the page and the program (the CJK fonts only when needed).
  for (const f of fs.readdirSync(folder).sort().filter((n) => fs.statSync(path.join(folder, n)).isFile())) {
    const body = fs.readFileSync(path.join(folder, f));
    const z = zlib.gzipSync(body, { level: 9 }).length;
    raw += body.length;
    gz += z;
    lines.push(`  ${f}: ${(body.length / 1024).toFixed(0)} KB, gzipped ${(z / 1024).toFixed(0)} KB`);
  }
  return { raw, gz, lines };
}

// Milliseconds from navigation to the first frame, and for the game to its menu: the log line the
// menu writes as it comes up ("CameToMenuCount"), just before its first frame.
async function firstFrame(site, menu = false) {
  const times = [];
  const menus = [];
  for (let i = 0; i < runs; ++i) {
    const { context, profile } = await launch();
    const tab = await context.newPage();
    await tab.addInitScript(() => {
      for (const name of ['log', 'warn']) {
        const write = console[name];
        console[name] = (...a) => {
          if (String(a[0]).includes('CameToMenuCount') && window.veldranoMenuAt === undefined) window.veldranoMenuAt = performance.now();
          write(...a);
        };
      }
    });
    await tab.goto(site.url);
    await tab.waitForFunction(() => window.veldranoFirstFrameAt !== undefined, null, { timeout: 60000 });
    if (menu) await tab.waitForFunction(() => window.veldranoMenuAt !== undefined, null, { timeout: 60000 });
    times.push(await tab.evaluate(() => window.veldranoFirstFrameAt));
    if (menu) menus.push(await tab.evaluate(() => window.veldranoMenuAt));
    await context.close();
    fs.rmSync(profile, { recursive: true, force: true });
  }
  return menu ? { times, menus } : times;
}

async function browserFrames(site, seconds) {
  const { context, profile } = await launch({ width: 540, height: 960 });
  const tab = await context.newPage();
  await tab.goto(site.url + '?autoplay&input=play.txt&ads=0:fill=0;1:fill=0;2:fill=0');
  await tab.waitForFunction(() => document.body.dataset.state === 'running', null, { timeout: 60000 });
  await tab.waitForTimeout(3500);
  const result = await tab.evaluate((s) => new Promise((resolve) => {
    const work = [], intervals = [];
    let start = 0, last = 0;
    // The game marks the parts of its frames (FramePhase) while this is set.
    performance.clearMeasures();
    Module.veldranoPhases = true;
    Module.preMainLoop = () => { start = performance.now(); };
    Module.postMainLoop = () => {
      const now = performance.now();
      work.push(now - start);
      if (last) intervals.push(now - last);
      last = now;
    };
    setTimeout(() => {
      Module.veldranoPhases = false;
      const phases = {};
      for (const m of performance.getEntriesByType('measure'))
        if (m.name.startsWith('veldrano:')) (phases[m.name.slice(9)] ||= []).push(m.duration);
      resolve({ work, intervals, phases, state: document.body.dataset.state });
    }, s * 1000);
  }), seconds);
  await context.close();
  fs.rmSync(profile, { recursive: true, force: true });
  return result;
}

function nativeFrames(seconds) {
  const dir = tempDir('native-frames');
  fs.writeFileSync(path.join(dir, 'play.txt'), playScript);
  const script = `import json, resource, subprocess, sys, time
t = time.monotonic()
subprocess.run(sys.argv[1:], check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
wall = time.monotonic() - t
u = resource.getrusage(resource.RUSAGE_CHILDREN)
print(json.dumps({"wall": wall, "cpu": u.ru_utime + u.ru_stime}))`;
  const r = spawnSync('xvfb-run', ['-a', '-s', '-screen 0 1280x1024x24', 'python3', '-c', script,
    nativeGame, '--autoplay', '--ads', '0:fill=0;1:fill=0;2:fill=0', '--input', path.join(dir, 'play.txt'), '--seconds', String(seconds),
    '--dump', path.join(dir, 'dump.json'), '--data-dir', path.join(dir, 'data')],
  { encoding: 'utf8', env: { ...process.env, LIBGL_ALWAYS_SOFTWARE: '1', SDL_AUDIODRIVER: 'dummy' } });
  if (r.status !== 0) return null;
  const usage = JSON.parse(r.stdout.trim().split('\n').pop());
  const dump = JSON.parse(fs.readFileSync(path.join(dir, 'dump.json'), 'utf8'));
  fs.rmSync(dir, { recursive: true, force: true });
  return { frames: dump.frame, seconds: dump.time, cpuMsPerFrame: (usage.cpu * 1000) / dump.frame };
}

(async () => {
  const game = sizes(page);
  console.log(`download of a first visit: ${(game.raw / 1048576).toFixed(2)} MB, gzipped ${(game.gz / 1048576).toFixed(2)} MB`);
  game.lines.forEach((l) => console.log(l));
  const baselineDir = path.join(root, 'build', 'web-baseline');
  const base = sizes(baselineDir);
  console.log(`baseline download: gzipped ${(base.gz / 1048576).toFixed(2)} MB`);

  const site = await serve({ 'play.txt': playScript });
  const baseSite = await serve({}, baselineDir);
  try {
    const { times: g, menus: m } = await firstFrame(site, true);
    const b = await firstFrame(baseSite);
    console.log(`first frame after navigation (median of ${runs}): game ${ms(median(g))} (its start-up screen), ` +
      `baseline ${ms(median(b))}, ratio ${(median(g) / median(b)).toFixed(2)}`);
    console.log(`menu up after navigation (median of ${runs}): ${ms(median(m))}, ratio to the baseline ` +
      `${(median(m) / median(b)).toFixed(2)} (the start-up screen stays 0.25 s after the configuration by design)`);
    console.log(`  game runs: ${g.map((v) => v.toFixed(0)).join(' ')}; menu: ${m.map((v) => v.toFixed(0)).join(' ')}; ` +
      `baseline runs: ${b.map((v) => v.toFixed(0)).join(' ')}`);

    const seconds = Number(process.env.FRAME_SECONDS || 15);
    const f = await browserFrames(site, seconds);
    console.log(`browser at 540x960, SwiftShader, ${seconds} s of autoplay: ${f.intervals.length + 1} frames, ` +
      `interval median ${ms(median(f.intervals))}, p95 ${ms(percentile(f.intervals, 0.95))}; ` +
      `main-thread work per frame median ${ms(median(f.work))}, p95 ${ms(percentile(f.work, 0.95))}`);
    for (const [name, list] of Object.entries(f.phases))
      console.log(`  ${name}: median ${ms(median(list))}, p95 ${ms(percentile(list, 0.95))} (${list.length} frames)`);
    const n = nativeFrames(seconds);
    if (n) {
      console.log(`native at 540x960, llvmpipe under Xvfb, ${seconds} s of autoplay: ${n.frames} frames ` +
        `(${(n.frames / n.seconds).toFixed(1)} per second), process CPU per frame ${ms(n.cpuMsPerFrame)}`);
    } else {
      console.log('native frame run: not measured (xvfb-run or the native build missing)');
    }
  } finally {
    site.close();
    baseSite.close();
  }
})().catch((e) => {
  console.error(e);
  process.exit(1);
});
