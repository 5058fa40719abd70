// The browser build in Debian's headless chromium: it draws, it plays the same seeded road as
// the native build, it keeps records across a reload, and it says so when WebGL 2 or the store
// is missing. Run by scripts/web-test.sh (node --test) after scripts/web.sh and the native build.
'use strict';
const test = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');
const { serve, launch, phone, quietly, quietlyUntil, runToExit, nativeDump, pictureStats } = require('./browser.js');

// Past the welcome bonus of a fresh profile, then PLAY; the ad networks never fill, so no
// interstitial comes in the way of scenarios that are not about ads.
const welcomeScript = '1.0 click Btn_WellCome_Claim\n1.6 click No_Double_Claim\n2.0 click Help_Close\n';
const playScript = welcomeScript + '2.5 click TapToPlay\n';
const noAds = 'ads=0:fill=0;1:fill=0;2:fill=0';
const noAdsOption = ['--ads', '0:fill=0;1:fill=0;2:fill=0'];
let site;

// The native dump as the browser's should be: a page has no quit control and no quit question.
const quitObject = /(^|\/)(Quit|QuitPopUp)(\/|$)/;
// The settings' vsync row: the page's frames are the browser's to pace.
const desktopOnly = /(^|\/)(Quit|QuitPopUp|Settings_Popup\/Card\/Vsync)(\/|$)/;
function asInTheBrowser(dump) {
  return { ...dump, objects: dump.objects.filter((o) => !desktopOnly.test(o.path)) };
}

test.before(async () => {
  site = await serve({ 'play.txt': playScript, 'welcome.txt': welcomeScript, 'sound.txt': welcomeScript + '2.5 click Sound\n' });
  // A configuration document past its size cap (512 KiB), on the page's origin.
  const big = path.join(require('node:os').tmpdir(), 'veldrano-big-' + process.pid);
  fs.mkdirSync(big, { recursive: true });
  fs.writeFileSync(path.join(big, 'veldrano.xml'), '<config>' + ' '.repeat(600 * 1024) + '</config>');
  fs.writeFileSync(path.join(big, 'main.xml'), '<config></config>');
  fs.cpSync(big, path.join(site.dir, 'oversized'), { recursive: true });
  fs.rmSync(big, { recursive: true, force: true });
});
test.after(() => site && site.close());

test('the home screen draws a frame that is not blank, and the loading screen goes', async () => {
  const { context, profile } = await launch();
  try {
    const tab = await context.newPage();
    const errors = [];
    const warnings = [];
    tab.on('pageerror', (e) => errors.push(e.message));
    tab.on('console', (m) => { if (m.type() === 'warning' || m.type() === 'error') warnings.push(m.text()); });
    await tab.goto(site.url);
    await tab.waitForFunction(() => document.body.dataset.state === 'running', null, { timeout: 60000 });
    await tab.waitForTimeout(1500); // the scene fades in from black
    const page = await tab.evaluate(() => {
      const c = document.getElementById('canvas');
      return { loading: document.getElementById('loading'), role: c.getAttribute('role'), name: c.getAttribute('aria-label'), lang: document.documentElement.lang };
    });
    assert.equal(page.loading, null, 'the loading screen (and its text for screen readers) is still there');
    assert.equal(page.role, 'application');
    assert.match(page.name, /VELDRANO/);
    assert.equal(page.lang, 'en');
    // The game's info lines are not warnings.
    assert.deepEqual(warnings.filter((w) => w.includes('[info]')), []);
    const stats = await pictureStats(context, await tab.screenshot());
    assert.equal(stats.width, 540);
    assert.ok(stats.colours > 40, 'only ' + stats.colours + ' colours on the screen');
    assert.ok(stats.darkShare < 0.5, 'mostly black: ' + stats.darkShare);
    assert.deepEqual(errors, []);
  } finally {
    await context.close();
    fs.rmSync(profile, { recursive: true, force: true });
  }
});

test('the canvas fills the page at the device pixel ratio and follows a resize', async () => {
  const { context, profile } = await launch({ width: 400, height: 700, scale: 2 });
  try {
    const tab = await context.newPage();
    await tab.goto(site.url);
    await tab.waitForFunction(() => document.body.dataset.state === 'running', null, { timeout: 60000 });
    const size = () => tab.evaluate(() => {
      const c = document.getElementById('canvas');
      return [c.width, c.height, c.clientWidth, c.clientHeight];
    });
    assert.deepEqual(await size(), [800, 1400, 400, 700]);
    await tab.setViewportSize({ width: 900, height: 500 }); // turned to landscape
    await tab.waitForFunction(() => document.getElementById('canvas').width === 1800, null, { timeout: 10000 });
    assert.deepEqual(await size(), [1800, 1000, 900, 500]);
  } finally {
    await context.close();
    fs.rmSync(profile, { recursive: true, force: true });
  }
});

test('a phone at 3x draws at most twice its CSS pixels', async () => {
  const { context, profile } = await launch(phone);
  try {
    const tab = await context.newPage();
    await tab.goto(site.url + '?' + noAds);
    await tab.waitForFunction(() => document.body.dataset.state === 'running', null, { timeout: 60000 });
    const size = await tab.evaluate(() => {
      const c = document.getElementById('canvas');
      return [c.width, c.height, c.clientWidth, c.clientHeight];
    });
    assert.deepEqual(size, [780, 1688, 390, 844]);
  } finally {
    await context.close();
    fs.rmSync(profile, { recursive: true, force: true });
  }
});

// Starts the page with a frame budget, presses PLAY the way given at 1.5 s, and returns the dump.
async function pressPlay(press, options = {}) {
  const { context, profile } = await launch(options);
  try {
    const tab = await context.newPage();
    await tab.goto(site.url + '?seed=7&frames=420&input=welcome.txt&' + noAds + '&dump');
    await tab.waitForFunction(() => document.body.dataset.state === 'running', null, { timeout: 60000 });
    await tab.waitForTimeout(3000);
    await press(tab);
    await tab.waitForFunction(() => document.body.dataset.exit !== undefined, null, { timeout: 60000 });
    return JSON.parse(await tab.evaluate(() => document.getElementById('dump').textContent));
  } finally {
    await context.close();
    fs.rmSync(profile, { recursive: true, force: true });
  }
}

test('a touch on PLAY, a mouse click on it, or the Space key starts a run', async () => {
  const ways = {
    touch: [(tab) => tab.touchscreen.tap(270, 760), { touch: true }],
    mouse: [(tab) => tab.mouse.click(270, 760), {}],
    space: [(tab) => tab.keyboard.press('Space'), {}],
  };
  for (const [name, [press, options]] of Object.entries(ways)) {
    const dump = await pressPlay(press, options);
    assert.equal(dump.state, 'Ingame', name + ' did not start the run');
  }
  const untouched = await pressPlay(async () => {});
  assert.equal(untouched.state, 'Home');
});

test('the fullscreen control is offered at the start and switches the page to fullscreen', async () => {
  const { context, profile } = await launch();
  try {
    const tab = await context.newPage();
    await tab.goto(site.url);
    await tab.waitForFunction(() => document.body.dataset.state === 'running', null, { timeout: 60000 });
    // Tab reaches the control, shows it with a ring, and Tab again goes back to the game.
    await tab.waitForTimeout(4500); // the control has faded out
    await tab.keyboard.press('Tab');
    const focused = await tab.evaluate(() => {
      const b = document.activeElement;
      const style = getComputedStyle(b);
      return { id: b.id, outline: style.outlineStyle, shown: b.classList.contains('shown') };
    });
    assert.deepEqual(focused, { id: 'fullscreen', outline: 'solid', shown: true });
    await tab.keyboard.press('Tab');
    assert.equal(await tab.evaluate(() => document.activeElement.id), 'canvas');
    await tab.click('#fullscreen');
    await tab.waitForFunction(() => document.fullscreenElement !== null, null, { timeout: 5000 });
    // Out of the way again a while later, so that a tap in its corner reaches the game.
    await tab.waitForFunction(() => !document.getElementById('fullscreen').classList.contains('shown'), null,
      { timeout: 10000 });
  } finally {
    await context.close();
    fs.rmSync(profile, { recursive: true, force: true });
  }
});

test('a seeded headless autoplay run gives the native build\'s road, score and gems', async () => {
  const { context, profile } = await launch();
  try {
    const options = ['--seed', '7', '--frames', '3600', '--autoplay', ...noAdsOption];
    const browser = await runToExit(context, site.url + '?headless&seed=7&frames=3600&autoplay&input=play.txt&' + noAds + '&dump');
    assert.equal(browser.exit, 0);
    const web = JSON.parse(browser.dump);
    const native = asInTheBrowser(nativeDump(options, playScript));
    assert.equal(web.state, 'Ingame', 'the run did not get going');
    assert.ok(web.score > 0);
    assert.deepEqual(web.road, native.road);
    assert.equal(web.score, native.score);
    assert.equal(web.prefs.TotalGems, native.prefs.TotalGems);
    assert.deepEqual(web, native); // and everything else in the dump
  } finally {
    await context.close();
    fs.rmSync(profile, { recursive: true, force: true });
  }
});

test('remote configuration comes through fetch from the page\'s origin, as the native build gets it', async () => {
  const { context, profile } = await launch();
  try {
    // The sample server, a document past its size cap, and a folder that is not there; each from a
    // fresh profile (the sample server's run stores its cross-promotion and reminder), on one clock.
    const now = '2026-03-01T10:00:00';
    for (const folder of ['sample-server/', 'oversized/', 'missing/']) {
      const url = site.url + folder;
      const fresh = await launch();
      let browser;
      try {
        browser = await runToExit(fresh.context, site.url + '?headless&frames=120&dump&now=' + now + '&config-url=' + folder);
      } finally {
        await fresh.context.close();
        fs.rmSync(fresh.profile, { recursive: true, force: true });
      }
      assert.equal(browser.exit, 0);
      const web = JSON.parse(browser.dump);
      const native = asInTheBrowser(nativeDump(['--frames', '120', '--now', now, '--config-url', url]));
      assert.deepEqual(web.config, native.config, folder);
      assert.deepEqual(web, native, folder);
    }
    const over = JSON.parse((await runToExit(context, site.url + '?headless&frames=120&dump&config-url=oversized/')).dump);
    assert.notEqual(over.config.game.source, 'remote', 'a document past its cap was taken');
    const web = JSON.parse((await runToExit(context, site.url + '?headless&frames=120&dump&config-url=sample-server/')).dump);
    assert.equal(web.config.main.source, 'remote');
  } finally {
    await context.close();
    fs.rmSync(profile, { recursive: true, force: true });
  }
});

test('the Japanese and Korean fonts come only when needed: before a Japanese start, after an English first frame', async () => {
  const { context, profile } = await launch();
  try {
    const fontTimes = async (lang) => {
      const tab = await context.newPage();
      await tab.goto(site.url + '?lang=' + lang);
      await tab.waitForFunction(() => document.body.dataset.state === 'running', null, { timeout: 60000 });
      await tab.waitForFunction(() => performance.getEntriesByType('resource').filter((e) => e.name.includes('/fonts/')).length === 2,
        null, { timeout: 10000 });
      const t = await tab.evaluate(() => ({
        lang: document.documentElement.lang,
        first: window.veldranoFirstFrameAt,
        fonts: performance.getEntriesByType('resource').filter((e) => e.name.includes('/fonts/')).map((e) => e.startTime),
      }));
      await tab.close();
      return t;
    };
    const ja = await fontTimes('ja');
    assert.ok(ja.fonts.every((start) => start < ja.first), 'Japanese texts were drawn before their font came');
    assert.equal(ja.lang, 'ja', 'the page does not say it is in Japanese');
    const en = await fontTimes('en');
    assert.ok(en.fonts.every((start) => start > en.first), 'an English start waited for the CJK fonts');
  } finally {
    await context.close();
    fs.rmSync(profile, { recursive: true, force: true });
  }
});

test('records written in one visit are there after a reload with the same profile', async () => {
  const { context, profile } = await launch();
  let second;
  try {
    const first = await runToExit(context, site.url + '?headless&seed=3&frames=2400&autoplay&input=play.txt&' + noAds + '&dump');
    const gems = JSON.parse(first.dump).prefs.TotalGems;
    assert.ok(gems > 0, 'the first visit collected no gems');
    assert.equal(first.store, 'ok');
    // Same tab profile, the browser closed and opened again: only IndexedDB carries the records.
    await context.close();
    second = await launch({ profile });
    const again = await runToExit(second.context, site.url + '?headless&frames=1&dump');
    assert.equal(JSON.parse(again.dump).prefs.TotalGems, gems);
  } finally {
    if (second) await second.context.close();
    else await context.close().catch(() => {});
    fs.rmSync(profile, { recursive: true, force: true });
  }
});

test('a setting changed in a running page reaches IndexedDB at once, not only at page close', async () => {
  const { context, profile } = await launch();
  try {
    const tab = await context.newPage();
    await tab.goto(site.url + '?input=sound.txt&' + noAds);
    await tab.waitForFunction(() => document.body.dataset.state === 'running', null, { timeout: 60000 });
    await tab.waitForTimeout(5000); // the script switches the sound off at 2.5 s, past the welcome
    assert.equal(await tab.evaluate(() => document.body.dataset.exit), undefined, 'the script did not find the sound switch');
    // A second tab of the same profile reads the store from IndexedDB while the first still runs.
    const other = await runToExit(context, site.url + '?headless&frames=1&dump');
    assert.equal(JSON.parse(other.dump).prefs.sound, 0);
    await tab.close();
  } finally {
    await context.close();
    fs.rmSync(profile, { recursive: true, force: true });
  }
});

test('a hidden tab pauses the run and its sound, like a focus loss', async () => {
  const { context, profile } = await launch();
  try {
    const tab = await context.newPage();
    await tab.goto(site.url + '?seed=7&input=play.txt&' + noAds + '&frames=480&dump');
    await tab.waitForFunction(() => document.body.dataset.state === 'running', null, { timeout: 60000 });
    await tab.waitForTimeout(4000); // the run is under way (the script starts it at 2.5 s)
    const audio = await tab.evaluate(() => {
      Object.defineProperty(document, 'hidden', { configurable: true, get: () => true });
      Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => 'hidden' });
      document.dispatchEvent(new Event('visibilitychange'));
      return new Promise((resolve) => setTimeout(() => resolve(Module.SDL2.audioContext.state), 300));
    });
    assert.equal(audio, 'suspended');
    await tab.waitForFunction(() => document.body.dataset.exit !== undefined, null, { timeout: 60000 });
    const dump = JSON.parse(await tab.evaluate(() => document.getElementById('dump').textContent));
    assert.equal(dump.state, 'Pause');
  } finally {
    await context.close();
    fs.rmSync(profile, { recursive: true, force: true });
  }
});

test('sound starts at the first gesture that counts: a touch, a click, a key, or a key after an Escape', async () => {
  // The browser's rule as on every phone: sound only in answer to the player. The page is watched
  // through quiet evaluations, which are no gesture. As strict as the strictest phone browser: a
  // resume counts only while a gesture is under way (chromium would also honour one asked for
  // earlier, say at a touch's start, once the player's answer comes).
  const { context, profile } = await launch({ touch: true, gesture: true });
  await context.addInitScript(() => {
    const resume = AudioContext.prototype.resume;
    AudioContext.prototype.resume = function () {
      if (!navigator.userActivation.isActive) return Promise.reject(new DOMException('no gesture', 'NotAllowedError'));
      return resume.call(this);
    };
  });
  const sound = '(Module.SDL2 && Module.SDL2.audioContext ? Module.SDL2.audioContext.state : "none")';
  const ways = {
    touch: (tab) => tab.touchscreen.tap(270, 300),
    mouse: (tab) => tab.mouse.click(270, 300),
    key: (tab) => tab.keyboard.press('KeyA'),
    'Escape, then a key': async (tab, cdp) => {
      await tab.keyboard.press('Escape'); // not an answer the browser counts
      await new Promise((r) => setTimeout(r, 500));
      assert.equal(await quietly(cdp, sound), 'suspended', 'an Escape started the sound');
      await tab.keyboard.press('KeyA');
    },
  };
  try {
    for (const [name, gesture] of Object.entries(ways)) {
      const tab = await context.newPage();
      const cdp = await context.newCDPSession(tab);
      await tab.goto(site.url + '?' + noAds);
      await quietlyUntil(cdp, 'document.body.dataset.state === "running"');
      await new Promise((r) => setTimeout(r, 500));
      assert.equal(await quietly(cdp, sound), 'suspended', name + ': sound ran before any gesture');
      await gesture(tab, cdp);
      await quietlyUntil(cdp, sound + ' === "running"', 5000).catch(() => assert.fail(name + ' did not start the sound'));
      await tab.close();
    }
  } finally {
    await context.close();
    fs.rmSync(profile, { recursive: true, force: true });
  }
});

// The first minute on a phone: sound at the first tap, the page installs, a run to its game over
// (the store asked to be kept only then), the notch kept clear, no quit control; then a reload with
// the server gone plays from the offline copy and keeps the records.
// PLAY comes late enough that the test's first tap, on the home screen's title, never lands in
// the run (where it would turn the arrow and change when the ball falls); the revive is declined
// well after the fall.
const phoneScript = welcomeScript + '5.0 click TapToPlay\n16.0 click Revive_Out\n';
test('on a phone: the first minute, installable, and offline with the records kept', async () => {
  const own = await serve({ 'phone.txt': phoneScript });
  const { context, profile } = await launch({ ...phone, gesture: true });
  try {
    await context.addInitScript(() => {
      window.veldranoPersistAsks = [];
      if (navigator.storage && navigator.storage.persist) {
        const persist = navigator.storage.persist.bind(navigator.storage);
        navigator.storage.persist = () => {
          window.veldranoPersistAsks.push(document.body.dataset.gameOver || 'before');
          return persist();
        };
      }
    });
    const tab = await context.newPage();
    const cdp = await context.newCDPSession(tab);
    // A notch above and a home indicator below, as the phone's browser reports them.
    const insets = await cdp.send('Emulation.setSafeAreaInsetsOverride', { insets: { top: 47, bottom: 34, left: 0, right: 0 } })
      .then(() => true, () => false);
    await tab.goto(own.url + '?seed=5&seconds=60&input=phone.txt&' + noAds + '&dump');
    await quietlyUntil(cdp, 'document.body.dataset.state === "running"');
    assert.equal(await quietly(cdp, 'Module.SDL2.audioContext.state'), 'suspended');
    await tab.touchscreen.tap(195, 120); // the title: nothing there, but the sound starts
    await quietlyUntil(cdp, 'Module.SDL2.audioContext.state === "running"', 5000);
    if (insets) assert.deepEqual(await tab.evaluate(() => Module.veldranoInsets()), [0, 47, 0, 34]);

    await tab.waitForFunction(() => document.body.dataset.offline === 'ready', null, { timeout: 30000 });
    const { installabilityErrors } = await cdp.send('Page.getInstallabilityErrors');
    assert.deepEqual(installabilityErrors, []);

    await tab.waitForFunction(() => document.body.dataset.gameOver === 'yes', null, { timeout: 60000 });
    assert.deepEqual(await tab.evaluate(() => window.veldranoPersistAsks), [], 'the store was asked for before a game over');
    await tab.touchscreen.tap(195, 120);
    await tab.waitForFunction(() => window.veldranoPersistAsks.length > 0, null, { timeout: 5000 });
    assert.deepEqual(await tab.evaluate(() => window.veldranoPersistAsks), ['yes']);

    await tab.waitForFunction(() => document.body.dataset.exit !== undefined, null, { timeout: 90000 });
    const first = JSON.parse(await tab.evaluate(() => document.getElementById('dump').textContent));
    assert.ok(first.prefs.TotalGems > 0, 'the welcome bonus was not stored');
    assert.ok(!first.objects.some((o) => quitObject.test(o.path)), 'a quit control in the browser');

    await own.stop();
    const again = await context.newPage();
    await again.goto(own.url + '?frames=30&dump');
    await again.waitForFunction(() => document.body.dataset.exit !== undefined, null, { timeout: 60000 });
    const second = JSON.parse(await again.evaluate(() => document.getElementById('dump').textContent));
    assert.equal(second.prefs.TotalGems, first.prefs.TotalGems);
  } finally {
    await context.close();
    fs.rmSync(profile, { recursive: true, force: true });
    own.close();
  }
});

test('a new build is taken at the next start, while a page that is open keeps the files it runs on', async () => {
  const own = await serve({});
  const { context, profile } = await launch();
  try {
    const tab = await context.newPage();
    await tab.goto(own.url + '?' + noAds);
    await tab.waitForFunction(() => document.body.dataset.offline === 'ready', null, { timeout: 60000 });
    // A new build replaces the folder: its page script has another name, the old one is gone.
    const index = fs.readFileSync(path.join(own.dir, 'index.html'), 'utf8');
    const oldPage = /page\.[0-9a-f]{10}\.js/.exec(index)[0];
    const newPage = 'page.b0b0b0b0b0.js';
    fs.writeFileSync(path.join(own.dir, newPage), 'window.veldranoBuild = "new";\n' + fs.readFileSync(path.join(own.dir, oldPage), 'utf8'));
    fs.rmSync(path.join(own.dir, oldPage));
    fs.writeFileSync(path.join(own.dir, 'index.html'), index.replace(oldPage, newPage));
    const worker = fs.readFileSync(path.join(own.dir, 'sw.js'), 'utf8');
    const newCache = 'veldrano-' + /const version = "([0-9a-f]+)"/.exec(worker)[1] + 'new';
    fs.writeFileSync(path.join(own.dir, 'sw.js'), worker.replace(oldPage, newPage).replace(/const version = "([0-9a-f]+)"/, 'const version = "$1new"'));
    // The open page learns of it and keeps running on its own files.
    await tab.evaluate(() => navigator.serviceWorker.getRegistration().then((r) => r.update()));
    await tab.waitForFunction(() => navigator.serviceWorker.getRegistration().then((r) => !!r.waiting), null, { timeout: 30000 });
    assert.equal(await tab.evaluate((name) => fetch(name).then((r) => r.status), oldPage), 200, 'the open page lost a file of its build');
    await tab.close();
    // The next start runs the new build, with the network and without.
    const next = await context.newPage();
    await next.goto(own.url + '?' + noAds);
    await next.waitForFunction(() => document.body.dataset.state === 'running', null, { timeout: 60000 });
    assert.equal(await next.evaluate(() => window.veldranoBuild), 'new');
    // The old build's files go once no page runs it.
    await next.waitForFunction((name) => navigator.serviceWorker.controller &&
      caches.keys().then((k) => k.length === 1 && k[0] === name), newCache, { timeout: 30000 });
    await next.close();
    await own.stop();
    const offline = await context.newPage();
    await offline.goto(own.url + '?' + noAds);
    await offline.waitForFunction(() => document.body.dataset.state === 'running', null, { timeout: 60000 });
    assert.equal(await offline.evaluate(() => window.veldranoBuild), 'new');
  } finally {
    await context.close();
    fs.rmSync(profile, { recursive: true, force: true });
    own.close();
  }
});

test('F12 gives the player the screenshot as a download', async () => {
  const { context, profile } = await launch();
  try {
    const tab = await context.newPage();
    await tab.goto(site.url);
    await tab.waitForFunction(() => document.body.dataset.state === 'running', null, { timeout: 60000 });
    await tab.waitForTimeout(500);
    const [download] = await Promise.all([tab.waitForEvent('download', { timeout: 15000 }), tab.keyboard.press('F12')]);
    assert.match(download.suggestedFilename(), /^VELDRANO_\d{4}-\d\d-\d\d_\d\d-\d\d-\d\d\.\d{3}(_\d)?\.png$/);
    const file = await download.path();
    const head = fs.readFileSync(file).subarray(0, 8);
    assert.deepEqual([...head], [0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]);
  } finally {
    await context.close();
    fs.rmSync(profile, { recursive: true, force: true });
  }
});

test('a store that cannot be written is told to the player, and the game still runs', async () => {
  const { context, profile } = await launch();
  try {
    // IndexedDB refusing to open, as in some private modes.
    await context.addInitScript(() => {
      Object.defineProperty(window, 'indexedDB', {
        get: () => ({ open: () => { throw new DOMException('refused', 'SecurityError'); } }),
      });
    });
    const tab = await context.newPage();
    await tab.goto(site.url);
    await tab.waitForFunction(() => document.body.dataset.state === 'running', null, { timeout: 60000 });
    const notice = await tab.evaluate(() => {
      const n = document.getElementById('notice');
      return { hidden: n.hidden, text: n.textContent, store: document.body.dataset.store };
    });
    assert.equal(notice.hidden, false);
    assert.match(notice.text, /cannot be saved/);
    assert.equal(notice.store, 'unwritable');
  } finally {
    await context.close();
    fs.rmSync(profile, { recursive: true, force: true });
  }
});

test('without WebGL 2 the page says so instead of staying blank', async () => {
  const { context, profile } = await launch({ gl: false, extraArgs: ['--disable-webgl', '--disable-webgl2'] });
  try {
    const tab = await context.newPage();
    await tab.goto(site.url);
    await tab.waitForFunction(() => document.body.dataset.webgl === 'missing', null, { timeout: 30000 });
    const message = await tab.evaluate(() => {
      const m = document.getElementById('message');
      return { hidden: m.hidden, text: m.textContent };
    });
    assert.equal(message.hidden, false);
    assert.match(message.text, /needs WebGL 2/);
  } finally {
    await context.close();
    fs.rmSync(profile, { recursive: true, force: true });
  }
});

test('an input script name that is not a plain file name is refused', async () => {
  const { context, profile } = await launch();
  try {
    const tab = await context.newPage();
    await tab.goto(site.url + '?headless&input=..%2Fsecret.txt');
    const text = await tab.evaluate(() => document.getElementById('message').textContent);
    assert.match(text, /not understood: input=\.\.\/secret\.txt/);
  } finally {
    await context.close();
    fs.rmSync(profile, { recursive: true, force: true });
  }
});

test('the console has the maintainer\'s lines at their level, and the debug lines only with ?verbose', async () => {
  const { context, profile } = await launch();
  try {
    const consoleOf = async (query) => {
      const tab = await context.newPage();
      const lines = [];
      tab.on('console', (m) => lines.push({ type: m.type(), text: m.text() }));
      await tab.goto(site.url + '?headless&frames=240&input=welcome.txt&' + noAds + query);
      await tab.waitForFunction(() => document.body.dataset.exit !== undefined, null, { timeout: 120000 });
      await tab.close();
      return lines;
    };
    const quiet = await consoleOf('');
    const verbose = await consoleOf('&verbose');
    const at = (lines, level) => lines.filter((l) => l.text.includes('[' + level + '] '));
    assert.ok(at(quiet, 'info').some((l) => l.text.includes('Config: main document read from')), JSON.stringify(quiet));
    assert.deepEqual(at(quiet, 'debug'), []);
    assert.ok(!quiet.some((l) => l.text.includes('Else----Locked')));
    assert.ok(at(verbose, 'debug').some((l) => l.text.endsWith('CameToMenuCount : 1')), JSON.stringify(verbose));
    for (const l of [...at(quiet, 'info'), ...at(verbose, 'info'), ...at(verbose, 'debug')])
      assert.equal(l.type, 'log', l.text);
  } finally {
    await context.close();
    fs.rmSync(profile, { recursive: true, force: true });
  }
});
