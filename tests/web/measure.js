// Measures the browser build and prints one table, side by side with the one-frame SDL2 + GLES3
// baseline (build/web-baseline) and, when VELDRANO_MEASURE_BEFORE names an earlier build's folder
// (its build/web), with that build:
//   - bytes on the wire of a first visit (fresh profile) and of a second one (the same profile,
//     the browser's cache and the offline copy in place), counted by the server;
//   - the time from navigation to the first frame, locally and on a slow 4G profile (1.6 Mbit/s
//     down, 150 ms round trip, the CPU slowed 4x);
//   - frames per second of autoplay at 1280x720 (1x) and on a phone, 390x844 at 3x (touch).
// Headless chromium with SwiftShader; the native build under llvmpipe for the frame rate beside.
// Run by scripts/web/measure.sh. RUNS (default 5) and SLOW_RUNS (3) runs per first-frame median,
// FRAME_RUNS (3) per frame rate. VELDRANO_MEASURE_FRAMES_ONLY=1 prints only the main-thread work per
// frame and its parts against the native CPU per frame (the last lines of the full run).
'use strict';
const fs = require('node:fs');
const path = require('node:path');
const { spawnSync } = require('node:child_process');
const { root, page, nativeGame, serve, launch, phone, tempDir } = require('./browser.js');

const runs = Number(process.env.RUNS || 5);
const slowRuns = Number(process.env.SLOW_RUNS || 3);
const frameSeconds = Number(process.env.FRAME_SECONDS || 12);
const frameRuns = Number(process.env.FRAME_RUNS || 3);
// Past the welcome bonus of a fresh profile, then PLAY, with ad networks that never fill.
const playScript = '1.0 click Btn_WellCome_Claim\n1.6 click No_Double_Claim\n2.0 click Help_Close\n2.5 click TapToPlay\n';
const slow4g = { offline: false, latency: 150, downloadThroughput: 1.6e6 / 8, uploadThroughput: 0.75e6 / 8 };

function median(values) {
  const s = [...values].sort((a, b) => a - b);
  return s.length % 2 ? s[(s.length - 1) / 2] : (s[s.length / 2 - 1] + s[s.length / 2]) / 2;
}

function tallied(file) {
  if (!fs.existsSync(file)) return { bytes: 0, requests: 0 };
  const lines = fs.readFileSync(file, 'utf8').trim().split('\n').filter(Boolean);
  return { bytes: lines.reduce((n, l) => n + Number(l.split(' ')[1]), 0), requests: lines.length };
}

// Resolves once the page's first frame is up; its time from navigation in ms.
async function untilFirstFrame(tab) {
  await tab.waitForFunction(() => window.veldranoFirstFrameAt !== undefined, null, { timeout: 180000, polling: 50 });
  return tab.evaluate(() => window.veldranoFirstFrameAt);
}

// A first visit and a second one with the same profile; what the server sent for each, counted
// until the page has settled (its later fetches and the offline copy done, or 10 s after the frame).
async function visits(folder, noStore) {
  const tally = path.join(tempDir('tally'), 'tally.txt');
  const site = await serve({ 'play.txt': playScript }, folder, tally, noStore);
  const { context, profile } = await launch();
  const settle = (tab) => tab.waitForFunction(() => document.body.dataset.offline === 'ready' ||
    performance.now() - window.veldranoFirstFrameAt > 10000, null, { timeout: 60000, polling: 200 })
    .then(() => tab.waitForTimeout(1500));
  try {
    let tab = await context.newPage();
    await tab.goto(site.url);
    await untilFirstFrame(tab);
    await settle(tab);
    await tab.close();
    const first = tallied(tally);
    fs.rmSync(tally, { force: true });
    tab = await context.newPage();
    await tab.goto(site.url);
    await untilFirstFrame(tab);
    await settle(tab);
    const second = tallied(tally);
    return { first, second };
  } finally {
    await context.close();
    fs.rmSync(profile, { recursive: true, force: true });
    site.close();
    fs.rmSync(path.dirname(tally), { recursive: true, force: true });
  }
}

// Milliseconds from navigation to the first frame, fresh profile each time; on the slow profile
// when slow is set.
async function firstFrames(folder, count, slow, noStore = false) {
  const site = await serve({}, folder, null, noStore);
  const times = [];
  try {
    for (let i = 0; i < count; ++i) {
      const { context, profile } = await launch();
      const tab = await context.newPage();
      if (slow) {
        const cdp = await context.newCDPSession(tab);
        await cdp.send('Network.enable');
        await cdp.send('Network.emulateNetworkConditions', slow4g);
        await cdp.send('Emulation.setCPUThrottlingRate', { rate: 4 });
      }
      await tab.goto(site.url);
      times.push(await untilFirstFrame(tab));
      await context.close();
      fs.rmSync(profile, { recursive: true, force: true });
    }
  } finally {
    site.close();
  }
  return times;
}

// Frames per second of autoplay in a page of this profile, over `seconds` once the run is going.
async function frameRate(folder, profileOptions, seconds) {
  const site = await serve({ 'play.txt': playScript }, folder);
  const { context, profile } = await launch(profileOptions);
  try {
    const tab = await context.newPage();
    await tab.goto(site.url + '?autoplay&input=play.txt&ads=0:fill=0;1:fill=0;2:fill=0');
    await untilFirstFrame(tab);
    await tab.waitForTimeout(4000);
    return await tab.evaluate((s) => new Promise((resolve) => {
      let frames = 0, first = 0, last = 0;
      Module.postMainLoop = () => {
        const now = performance.now();
        if (!first) first = now;
        last = now;
        ++frames;
      };
      setTimeout(() => resolve(frames > 1 ? (frames - 1) * 1000 / (last - first) : 0), s * 1000);
    }), seconds);
  } finally {
    await context.close();
    fs.rmSync(profile, { recursive: true, force: true });
    site.close();
  }
}

function nativeFrameRate(seconds) {
  const dir = tempDir('native-frames');
  fs.writeFileSync(path.join(dir, 'play.txt'), playScript);
  const r = spawnSync('xvfb-run', ['-a', '-s', '-screen 0 1280x1024x24', nativeGame, '--autoplay',
    '--ads', '0:fill=0;1:fill=0;2:fill=0', '--input', path.join(dir, 'play.txt'), '--seconds', String(seconds),
    '--dump', path.join(dir, 'dump.json'), '--data-dir', path.join(dir, 'data')],
  { encoding: 'utf8', env: { ...process.env, LIBGL_ALWAYS_SOFTWARE: '1', SDL_AUDIODRIVER: 'dummy' } });
  if (r.status !== 0) return null;
  const dump = JSON.parse(fs.readFileSync(path.join(dir, 'dump.json'), 'utf8'));
  fs.rmSync(dir, { recursive: true, force: true });
  return dump.frame / dump.time;
}

// Every figure of every build, the builds taking turns run by run, so that a machine whose load
// changes meanwhile weighs on each of them alike. An earlier build without content-hashed names is
// served as it was then (no-store).
async function measureAll(builds) {
  const m = builds.map(() => ({ local: [], slow: [], desktop: [], onPhone: [] }));
  const noStore = builds.map((b) => !fs.existsSync(path.join(b.folder, 'sw.js')));
  for (let i = 0; i < builds.length; ++i) {
    if (builds[i].game) m[i].v = await visits(builds[i].folder, noStore[i]);
  }
  for (let r = 0; r < runs; ++r) {
    process.stderr.write(`first frames, run ${r + 1} of ${runs}\n`);
    for (let i = 0; i < builds.length; ++i) m[i].local.push(...await firstFrames(builds[i].folder, 1, false, noStore[i]));
    if (r < slowRuns) {
      for (let i = 0; i < builds.length; ++i) m[i].slow.push(...await firstFrames(builds[i].folder, 1, true, noStore[i]));
    }
  }
  for (let r = 0; r < frameRuns; ++r) {
    process.stderr.write(`frame rates, run ${r + 1} of ${frameRuns}\n`);
    for (let i = 0; i < builds.length; ++i) {
      if (!builds[i].game) continue;
      m[i].desktop.push(await frameRate(builds[i].folder, { width: 1280, height: 720 }, frameSeconds));
      m[i].onPhone.push(await frameRate(builds[i].folder, phone, frameSeconds));
    }
  }
  return m.map((x) => ({ ...x, runs: { local: x.local, slow: x.slow }, local: median(x.local), slow: median(x.slow),
    desktop: x.desktop.length ? median(x.desktop) : 0, onPhone: x.onPhone.length ? median(x.onPhone) : 0 }));
}

// The browser's main-thread work per frame, by the parts the game marks, against the native
// process's CPU per frame over the same autoplay.
function percentile(values, p) {
  const s = [...values].sort((a, b) => a - b);
  return s[Math.min(s.length - 1, Math.floor(p * s.length))];
}

const ms = (v) => v.toFixed(1) + ' ms';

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

const mib = (b) => (b / 1048576).toFixed(2) + ' MiB';
const kib = (b) => (b / 1024).toFixed(1) + ' KiB';
const s = (ms) => (ms / 1000).toFixed(2) + ' s';

(async () => {
  if (process.env.VELDRANO_MEASURE_FRAMES_ONLY) return framesTable();
  const baselineDir = path.join(root, 'build', 'web-baseline');
  const before = process.env.VELDRANO_MEASURE_BEFORE;
  const builds = [{ folder: page, game: true }, { folder: baselineDir, game: false }];
  if (before) builds.push({ folder: before, game: true });
  const [now, base, was] = await measureAll(builds);
  const baseLocal = base.local;
  const baseSlow = base.slow;
  const native = nativeFrameRate(frameSeconds);

  const rows = [
    ['bytes on the wire, first visit', (m) => `${mib(m.v.first.bytes)} (${m.v.first.requests} requests)`, ''],
    ['bytes on the wire, second visit', (m) => `${kib(m.v.second.bytes)} (${m.v.second.requests} requests)`, ''],
    ['first frame, local', (m) => `${s(m.local)} (${(m.local / baseLocal).toFixed(2)}x)`, s(baseLocal)],
    ['first frame, slow 4G + CPU 4x', (m) => `${s(m.slow)} (${(m.slow / baseSlow).toFixed(2)}x)`, s(baseSlow)],
    ['fps, 1280x720', (m) => m.desktop.toFixed(1), native ? `native ${native.toFixed(1)} (llvmpipe)` : ''],
    ['fps, 390x844 at 3x', (m) => m.onPhone.toFixed(1), ''],
  ];
  const head = ['figure', ...(was ? ['before'] : []), 'now', 'one-frame baseline'];
  console.log('| ' + head.join(' | ') + ' |');
  console.log('|' + head.map(() => '---').join('|') + '|');
  for (const [name, cell, base] of rows) {
    console.log('| ' + [name, ...(was ? [cell(was)] : []), cell(now), base].join(' | ') + ' |');
  }
  console.log(`(medians of ${runs} local and ${slowRuns} slow runs and of ${frameRuns} frame rates of ${frameSeconds} s of autoplay, ` +
    `the builds taking turns; ` +
    `local runs now: ${now.runs.local.map((v) => v.toFixed(0)).join(' ')} ms, slow: ${now.runs.slow.map((v) => v.toFixed(0)).join(' ')} ms)`);

  await framesTable();
})().catch((e) => {
  console.error(e);
  process.exit(1);
});

// The browser's main-thread work per frame and its parts, against the native CPU per frame.
async function framesTable() {
  const site = await serve({ 'play.txt': playScript }, page);
  try {
    const f = await browserFrames(site, frameSeconds);
    console.log(`main-thread work per frame at 540x960, SwiftShader, ${frameSeconds} s of autoplay: median ` +
      `${ms(median(f.work))}, p95 ${ms(percentile(f.work, 0.95))}`);
    for (const [name, list] of Object.entries(f.phases))
      console.log(`  ${name}: median ${ms(median(list))}, p95 ${ms(percentile(list, 0.95))} (${list.length} frames)`);
    const n = nativeFrames(frameSeconds);
    if (n) console.log(`native CPU per frame at 540x960, llvmpipe under Xvfb: ${ms(n.cpuMsPerFrame)} ` +
      `(browser/native ${(median(f.work) / n.cpuMsPerFrame).toFixed(2)})`);
  } finally {
    site.close();
  }
}
