// The page around the game: loading screen, the WebGL 2 check, the preference store in IndexedDB,
// sound at the first gesture and pause with the tab's visibility, the fullscreen control, the
// offline copy (sw.js), the phone's insets, and the automation options taken from the query string
// (?headless&seed=7&frames=3600&autoplay&input=script.txt&dump&now=...).
'use strict';

(function () {
  // The build's file names (content-hashed) and sizes, filled in by scripts/web/page.py.
  const build = /*@BUILD@*/ { js: 'veldrano.js', wasm: 'veldrano.wasm', wasmBytes: 0, data: 'veldrano.data', dataBytes: 0, later: {}, fonts: {} };
  const dataRoot = '/libsdl'; // where SDL keeps the data folder; IndexedDB holds it between visits
  const dumpFile = '/tmp/veldrano-dump.json';
  const el = (id) => document.getElementById(id);
  const canvas = el('canvas');

  function showMessage(text) {
    const box = el('message');
    box.textContent = text;
    box.hidden = false;
    el('loading').classList.add('done');
  }

  let noticeTimer = 0;
  // A notice at the top; one that is not for good goes after ms.
  function showNotice(text, ms) {
    const box = el('notice');
    box.textContent = text;
    box.hidden = false;
    clearTimeout(noticeTimer);
    if (ms) noticeTimer = setTimeout(() => { box.hidden = true; }, ms);
  }

  function setProgress(fraction, text) {
    el('progress').style.width = Math.round(Math.max(0, Math.min(1, fraction)) * 100) + '%';
    if (text !== undefined) el('status').textContent = text;
  }

  // A plain file name on this page's origin: letters, digits, '.', '_', '-', no leading dot.
  function plainName(name) {
    return /^[A-Za-z0-9_-][A-Za-z0-9._-]*$/.test(name) ? name : null;
  }

  // The query string as the program's command line.
  function commandLine(query) {
    const args = [];
    const problems = [];
    let inputName = null;
    const numeric = { seed: /^[0-9]+$/, frames: /^[0-9]+$/, seconds: /^[0-9]+(\.[0-9]+)?$/, dt: /^[0-9]+(\.[0-9]+)?$/ };
    for (const [key, value] of query) {
      if (key === 'headless' || key === 'autoplay' || key === 'offline' || key === 'verbose') {
        args.push('--' + key);
      } else if (numeric[key]) {
        if (!numeric[key].test(value)) problems.push(key + '=' + value);
        else args.push('--' + key, value);
      } else if (key === 'now') {
        // The wall clock's start, a local time (the stamps of claims and reminders).
        if (!/^[0-9]{4}-[0-9]{2}-[0-9]{2}T[0-9]{2}:[0-9]{2}:[0-9]{2}$/.test(value)) problems.push('now=' + value);
        else args.push('--now', value);
      } else if (key === 'input') {
        inputName = plainName(value);
        if (!inputName) problems.push('input=' + value + ' (a plain file name on this site)');
        else args.push('--input', '/input/' + inputName);
      } else if (key === 'ads') {
        // The simulated ad networks' settings, as the --ads option takes them.
        if (!/^[0-9a-z=.,:;]+$/.test(value)) problems.push('ads=' + value);
        else args.push('--ads', value);
      } else if (key === 'dump') {
        args.push('--dump', dumpFile);
      } else if (key === 'lang') {
        if (!/^[A-Za-z]{2,3}([_-][A-Za-z0-9]+)?$/.test(value)) problems.push('lang=' + value);
        else args.push('--lang', value);
      } else if (key === 'config-url') {
        // An address on this page's origin by default: a relative one is resolved against the page.
        let address = null;
        try {
          address = new URL(value, location.href);
        } catch (e) {
          address = null;
        }
        if (!address || !/^https?:$/.test(address.protocol)) problems.push('config-url=' + value);
        else args.push('--config-url', address.href);
      }
    }
    const lang = (query.get('lang') || (navigator.languages && navigator.languages[0]) || navigator.language || '');
    return { args, problems, inputName, headless: query.has('headless'), dump: query.has('dump'),
      cjkFirst: /^(ja|ko|zh)/i.test(lang) };
  }

  const query = new URLSearchParams(location.search);
  const run = commandLine(query);
  if (run.problems.length) {
    showMessage('These options are not understood: ' + run.problems.join(', '));
    return;
  }

  // Store copies to IndexedDB: one at a time, another at once when more was written meanwhile.
  const store = { mounted: false, busy: false, again: false, failed: false, waiters: [] };

  function storeFailed(error) {
    if (store.failed) return;
    store.failed = true;
    console.error('veldrano: the records cannot be saved in this browser:', error);
    showNotice('Your records cannot be saved in this browser (private browsing, or no storage ' +
      'left). They last only until this page is closed.');
    document.body.dataset.store = 'unwritable';
  }

  // A copy can fail once for a file that came and went while it ran; three failures in a row
  // (no quota left, storage switched off) are told to the player.
  function saveStore() {
    if (!store.mounted) return;
    if (store.busy) {
      store.again = true;
      return;
    }
    store.busy = true;
    FS.syncfs(false, (error) => {
      store.busy = false;
      if (error) {
        store.failures = (store.failures || 0) + 1;
        if (store.failures < 3) {
          setTimeout(saveStore, 200 * store.failures);
          return;
        }
        storeFailed(error);
      } else {
        store.failures = 0;
      }
      if (store.again) {
        store.again = false;
        saveStore();
        return;
      }
      const waiters = store.waiters.splice(0);
      waiters.forEach((w) => w());
    });
  }

  // Resolves once every write so far is in IndexedDB (or the copy failed and was reported).
  function storeSaved() {
    return new Promise((resolve) => {
      if (!store.mounted) return resolve();
      store.waiters.push(resolve);
      saveStore();
    });
  }

  function mountStore() {
    try {
      FS.mkdir(dataRoot);
      FS.mount(IDBFS, {}, dataRoot);
    } catch (e) {
      storeFailed(e);
      return;
    }
    store.mounted = true;
    Module.addRunDependency('veldrano-store');
    FS.syncfs(true, (error) => {
      if (error) {
        store.mounted = false;
        storeFailed(error);
      }
      Module.removeRunDependency('veldrano-store');
    });
  }

  // The input script is a file on this origin, fetched before the program starts.
  function fetchInput() {
    if (!run.inputName) return;
    Module.addRunDependency('veldrano-input');
    fetch(run.inputName, { cache: 'no-store' })
      .then((r) => {
        if (!r.ok) throw new Error('HTTP ' + r.status);
        return r.text();
      })
      .then((text) => {
        FS.mkdirTree('/input');
        FS.writeFile('/input/' + run.inputName, text);
        Module.removeRunDependency('veldrano-input');
      })
      .catch((e) => showMessage('The input script ' + run.inputName + ' could not be read: ' + e.message));
  }

  // A headless run draws nothing, so it needs no WebGL. Making a WebGL context is slow (the
  // first of a page starts the GPU's side), so the page does not make one of its own to check:
  // a browser without WebGL 2 is told at once, and one that has it but cannot make a context
  // (switched off, blocked) is found when the program fails to open its window.
  let webglMissing = false;
  function webgl2Works() {
    if (typeof WebGL2RenderingContext === 'undefined') return false;
    try {
      const gl = document.createElement('canvas').getContext('webgl2');
      const lose = gl && gl.getExtension('WEBGL_lose_context');
      if (lose) lose.loseContext();
      return !!gl;
    } catch (e) {
      return false;
    }
  }
  function tellWebglMissing() {
    webglMissing = true;
    showMessage('VELDRANO needs WebGL 2, which this browser does not offer or has switched off. ' +
      'Try a current Chrome, Firefox, Edge or Safari, and check that hardware acceleration is on.');
    document.body.dataset.webgl = 'missing';
  }
  if (run.headless) {
    canvas.hidden = true;
    setProgress(0, 'Headless run…');
  } else if (typeof WebGL2RenderingContext === 'undefined') {
    tellWebglMissing();
    return;
  }

  // Files that come after the first frame, written into the program's file system as they
  // arrive: the sounds (the game plays each once it is there) and the Japanese and Korean
  // fallback fonts (Noto Sans CJK cut to the game's texts). A game that starts in Japanese or
  // Korean waits for the fonts; a headless run waits for everything, so that it plays as the
  // native build does.
  const hooks = {}; // what the program calls on the page (Module.veldrano...)
  const lateFiles = build.later; // file system path -> address beside the page
  const cjkFiles = Object.keys(lateFiles).filter((f) => f.startsWith('/usr/share/fonts/'));
  const soundFiles = Object.keys(lateFiles).filter((f) => !cjkFiles.includes(f));
  hooks.veldranoArrivesLater = (relative) => Object.prototype.hasOwnProperty.call(lateFiles, '/assets/' + relative);
  function fetchLate(files, what) {
    return Promise.all(files.map((file) => fetch(lateFiles[file]).then((r) => {
      if (!r.ok) throw new Error('HTTP ' + r.status);
      return r.arrayBuffer();
    }).then((bytes) => {
      FS.mkdirTree(file.slice(0, file.lastIndexOf('/')));
      FS.writeFile(file, new Uint8Array(bytes));
    }))).catch((e) => console.warn('veldrano: ' + what + ' could not be fetched:', e.message));
  }
  function fetchLateBeforeStart() {
    const now = run.headless ? soundFiles.concat(cjkFiles) : run.cjkFirst ? cjkFiles : [];
    if (!now.length) return;
    Module.addRunDependency('veldrano-late');
    fetchLate(now, 'files of the game').then(() => Module.removeRunDependency('veldrano-late'));
  }
  function fetchLateAfterStart() {
    if (run.headless) return;
    // Sounds first: they are heard at the first touch; the fonts then, before a player can switch
    // language.
    fetchLate(soundFiles, 'the sounds').then(() => {
      if (!run.cjkFirst) return fetchLate(cjkFiles, 'the Japanese and Korean fonts');
    });
  }

  let firstFrame = false;
  function started() {
    if (firstFrame) return;
    firstFrame = true;
    window.veldranoFirstFrameAt = performance.now();
    el('loading').classList.add('done');
    // Gone for screen readers too; the canvas speaks for the game from now on.
    setTimeout(() => el('loading').remove(), 400);
    canvas.setAttribute('aria-busy', 'false');
    if (!run.headless && document.fullscreenEnabled) {
      el('fullscreen').hidden = false;
      showFullscreenControl(4000);
    }
    document.body.dataset.state = 'running';
    setTimeout(fetchLateAfterStart, 0);
    if (!run.headless) setTimeout(registerOfflineCopy, 0);
    // Not in a run with a frame budget (tests, automation): its drawing size stays as it began.
    if (!run.headless && !query.has('frames') && !query.has('seconds')) setTimeout(watchFrameRate, 3000);
  }

  // The offline copy: sw.js keeps this build's files, so a second visit or the installed app
  // plays without a network. Registered after the first frame, so that it never competes with
  // the first visit's download (the browser's cache gives it the files already fetched).
  function registerOfflineCopy() {
    if (!('serviceWorker' in navigator)) return;
    navigator.serviceWorker.register('sw.js').then(() => {
      document.body.dataset.offline = 'registered';
      return navigator.serviceWorker.ready;
    }).then(() => {
      document.body.dataset.offline = 'ready';
    }).catch((e) => console.warn('veldrano: no offline copy:', e.message));
  }

  function audioContext() {
    return (window.Module && Module.SDL2 && Module.SDL2.audioContext) || null;
  }

  // Sound may start only in answer to the player (the browser's autoplay rule), and only some
  // events count as an answer: a touch's end, a click, a key other than Escape. Every such event
  // tries, until the sound runs; an event that does not count (an Escape, a touch's start) just
  // leaves it for the next one.
  const gestures = ['pointerup', 'touchend', 'click', 'keydown'];
  function resumeSound() {
    const ctx = audioContext();
    if (ctx && ctx.state === 'running') {
      gestures.forEach((g) => window.removeEventListener(g, onGesture, true));
      return;
    }
    if (ctx && !document.hidden) ctx.resume().then(() => { if (ctx.state === 'running') resumeSound(); }, () => {});
  }
  function onGesture() {
    resumeSound();
    askAfterGameOver();
  }
  gestures.forEach((g) => window.addEventListener(g, onGesture, { capture: true, passive: true }));

  // After the first game over, at the player's next gesture (a browser asks only then): keep the
  // store for good, and may reminders show as notifications. Never at load.
  let askPending = false;
  let asked = false;
  hooks.veldranoGameOver = () => {
    document.body.dataset.gameOver = 'yes';
    if (asked || run.headless) return;
    askPending = true;
    gestures.forEach((g) => window.addEventListener(g, onGesture, { capture: true, passive: true }));
  };
  function askAfterGameOver() {
    if (!askPending || asked) return;
    asked = true;
    askPending = false;
    if (navigator.storage && navigator.storage.persist) {
      navigator.storage.persisted().then((kept) => kept || navigator.storage.persist()).then((kept) => {
        document.body.dataset.persist = kept ? 'granted' : 'refused';
        if (!kept && !store.failed) {
          showNotice('This browser may clear your records when it runs short of space. Installing ' +
            'the game (Add to Home screen) keeps them safe.', 8000);
        }
      }).catch(() => {});
    }
    if ('Notification' in window && Notification.permission === 'default' && Notification.requestPermission) {
      Promise.resolve(Notification.requestPermission()).catch(() => {});
    }
  }

  // Sound stops while the tab is hidden (the game pauses through the window's hidden event).
  document.addEventListener('visibilitychange', () => {
    const ctx = audioContext();
    if (document.hidden) {
      saveStore();
      if (ctx && ctx.state === 'running') ctx.suspend();
    } else if (ctx && ctx.state === 'suspended') {
      ctx.resume();
    }
  });
  window.addEventListener('pagehide', saveStore);

  // The phone's insets (notch, rounded corners, home indicator) in CSS pixels, for the game's
  // controls: left, top, right, bottom. Measured from env(safe-area-inset-*) on a hidden probe.
  // Measured again only when the page changes size or turns (the game asks every frame).
  const insetProbe = el('insets');
  let insets = null;
  const measureInsets = () => {
    const style = getComputedStyle(insetProbe);
    insets = [style.paddingLeft, style.paddingTop, style.paddingRight, style.paddingBottom].map((v) => parseFloat(v) || 0);
  };
  window.addEventListener('resize', () => { insets = null; });
  window.addEventListener('orientationchange', () => { insets = null; });
  hooks.veldranoInsets = () => {
    if (!insets) measureInsets();
    return insets;
  };

  // The page speaks the game's language (screen readers, the browser's translation offer).
  hooks.veldranoLanguage = (code) => {
    if (/^[a-z]{2,3}$/.test(code)) document.documentElement.lang = code;
  };

  // The drawing buffer is at most twice the page's pixels: a phone at 3x draws 2x (4/9 of the
  // pixels) and the browser scales it up; text is still drawn at the buffer's own size. Where even
  // that runs long (under 50 frames a second over 2 s of play), 1.5x.
  let pixelCap = 2;
  hooks.veldranoPixelRatio = () => Math.min(window.devicePixelRatio || 1, pixelCap);
  function watchFrameRate() {
    let frames = 0;
    let since = performance.now();
    const tick = (now) => {
      if (document.hidden) {
        frames = 0;
        since = now;
      } else if (++frames && now - since >= 2000) {
        const perSecond = frames * 1000 / (now - since);
        frames = 0;
        since = now;
        if (perSecond < 50 && (window.devicePixelRatio || 1) > 1.5) {
          pixelCap = 1.5;
          console.log('veldrano: ' + perSecond.toFixed(0) + ' frames a second; drawing at 1.5x');
          window.dispatchEvent(new Event('resize')); // the program takes the new ratio
          return;
        }
      }
      requestAnimationFrame(tick);
    };
    requestAnimationFrame(tick);
  }

  // The fullscreen control shows for a while at the start and whenever the mouse moves or the
  // keyboard reaches it, then fades out of the way, so a tap in that corner during a run reaches
  // the game.
  let fullscreenTimer = 0;
  function showFullscreenControl(ms) {
    const button = el('fullscreen');
    button.classList.add('shown');
    clearTimeout(fullscreenTimer);
    fullscreenTimer = setTimeout(() => {
      if (document.activeElement !== button) button.classList.remove('shown');
    }, ms);
  }
  window.addEventListener('pointermove', (e) => {
    if (firstFrame && e.pointerType === 'mouse') showFullscreenControl(2500);
  });
  // Tab moves between the game and the fullscreen control (the game itself keeps Tab from the
  // browser); Space and Enter on the control press it, not the game.
  window.addEventListener('keydown', (e) => {
    const button = el('fullscreen');
    if (button.hidden) return;
    if (e.key === 'Tab') {
      e.preventDefault();
      e.stopImmediatePropagation();
      if (document.activeElement === button) canvas.focus();
      else button.focus();
    } else if (document.activeElement === button && (e.key === ' ' || e.key === 'Enter')) {
      e.stopImmediatePropagation();
    }
  }, true);
  el('fullscreen').addEventListener('focus', () => showFullscreenControl(2500));
  el('fullscreen').addEventListener('blur', () => showFullscreenControl(1500));
  el('fullscreen').addEventListener('click', () => {
    if (document.fullscreenElement) document.exitFullscreen();
    else document.documentElement.requestFullscreen().catch(() => {});
    canvas.focus();
  });
  canvas.addEventListener('contextmenu', (e) => e.preventDefault());

  // The program and its data file download together, with one progress bar; the program
  // compiles while it downloads, and starts once the data is in.
  const expected = { wasm: build.wasmBytes, data: build.dataBytes };
  const received = { wasm: 0, data: 0 };
  function showDownload() {
    const total = (expected.wasm || 0) + (expected.data || 0);
    const got = received.wasm + received.data;
    if (total > 0) {
      setProgress(got / total, 'Loading… ' + Math.round(got / 1024) + ' of ' + Math.round(total / 1024) + ' KB');
    }
  }
  function counted(stream, key) {
    const reader = stream.getReader();
    const chunks = [];
    const pump = () => reader.read().then(({ done, value }) => {
      if (done) return chunks;
      chunks.push(value);
      received[key] += value.length;
      showDownload();
      return pump();
    });
    return pump();
  }
  function fetchOk(url) {
    return fetch(url, { credentials: 'same-origin' }).then((r) => {
      if (!r.ok) throw new Error(url + ': HTTP ' + r.status);
      return r;
    });
  }
  const compiled = fetchOk(build.wasm).then((r) => {
    const [forCompile, forCount] = r.body.tee();
    counted(forCount, 'wasm');
    return WebAssembly.compileStreaming(new Response(forCompile, { headers: { 'Content-Type': 'application/wasm' } }));
  });
  const data = fetchOk(build.data).then((r) => counted(r.body, 'data')).then((chunks) => {
    const bytes = new Uint8Array(chunks.reduce((n, c) => n + c.length, 0));
    let at = 0;
    for (const c of chunks) {
      bytes.set(c, at);
      at += c.length;
    }
    return bytes.buffer;
  });
  let dataBuffer = null;

  window.Module = {
    ...hooks,
    canvas,
    arguments: run.args,
    noInitialRun: true,
    print: (text) => console.log(text),
    // The game's log lines carry their level: info and debug are not warnings.
    printErr: (text) => {
      const level = /^\S+ \S+ \[(\w+)\]/.exec(text);
      const name = level ? level[1] : 'warning';
      if (name === 'error' || name === 'critical') console.error(text);
      else if (name === 'warning') console.warn(text);
      else console.log(text);
    },
    preRun: [mountStore, fetchInput, fetchLateBeforeStart],
    getPreloadedPackage: () => dataBuffer,
    instantiateWasm: (imports, receive) => {
      compiled.then((module) => WebAssembly.instantiate(module, imports))
        .then((instance) => receive(instance))
        .catch((e) => showMessage('VELDRANO could not start: ' + e.message));
      return {};
    },
    setStatus: (text) => {
      if (!firstFrame && text === '') setProgress(1, run.headless ? 'Headless run…' : 'Starting…');
    },
    onRuntimeInitialized: () => {
      if (webglMissing) return;
      document.body.dataset.state = 'starting';
      try {
        Module.callMain(run.args);
      } catch (e) {
        if (e !== 'unwind') throw e;
      }
    },
    veldranoFirstFrame: started,
    veldranoStoreChanged: saveStore,
    // The program is done: the store goes to IndexedDB first, then the dump is published.
    veldranoExited: (code) => {
      if (!firstFrame && !run.headless && code !== 0) {
        if (!webgl2Works()) tellWebglMissing();
        else showMessage('VELDRANO could not start (exit code ' + code + '). Reload the page to try again.');
      }
      storeSaved().then(() => {
        if (run.dump) {
          let text = '';
          try {
            text = FS.readFile(dumpFile, { encoding: 'utf8' });
          } catch (e) {
            text = '';
          }
          const pre = el('dump');
          pre.textContent = text;
          pre.hidden = !run.headless;
          console.log(text);
        }
        document.body.dataset.exit = String(code);
        if (run.headless) setProgress(1, 'Headless run finished (exit code ' + code + ').');
      });
    },
    onAbort: (what) => showMessage('VELDRANO stopped: ' + what),
  };

  window.addEventListener('error', (e) => {
    if (!firstFrame && !run.headless) showMessage('VELDRANO could not start: ' + e.message);
  });

  data.then((buffer) => {
    dataBuffer = buffer;
    const script = document.createElement('script');
    script.src = build.js;
    script.onerror = () => showMessage('VELDRANO could not be loaded. Check the connection and reload.');
    document.body.appendChild(script);
  }).catch((e) => showMessage('VELDRANO could not be loaded (' + e.message + '). Check the connection and reload.'));
  compiled.catch((e) => showMessage('VELDRANO could not be loaded (' + e.message + '). This browser may be too old ' +
    'for it; a current Chrome, Firefox, Edge or Safari runs it.'));
})();
