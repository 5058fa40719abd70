// Screenshots of the browser build for a look by eye: home, a run under way, game over and the settings, at
// 540x960 and 1280x720, into build/web-shots/. Usage: node tests/web/screenshots.js
'use strict';
const fs = require('node:fs');
const path = require('node:path');
const { root, serve, launch } = require('./browser.js');

// A fresh profile opens on the welcome bonus: the scripts claim it first.
const welcome = '1.0 click Btn_WellCome_Claim\n1.6 click No_Double_Claim\n2.0 click Help_Close\n';
const noAds = 'ads=0:fill=0;1:fill=0;2:fill=0';
const shots = [
  { name: 'home', query: '?input=welcome.txt&' + noAds, wait: 3000 },
  { name: 'run', query: '?seed=7&autoplay&input=play.txt&' + noAds, wait: 9000 },
  // Seed 7 without taps falls at 7 s; "no thanks" to the offer to continue, then game over.
  { name: 'continue', query: '?seed=7&input=play.txt&' + noAds, wait: 10000 },
  { name: 'welcome', query: '', wait: 2500 },
  { name: 'gameover', query: '?seed=7&input=over.txt&' + noAds, wait: 13000 },
  // The settings over the pause.
  { name: 'settings', query: '?seed=7&input=settings.txt&' + noAds, wait: 6500 },
];

(async () => {
  const out = path.join(root, 'build', 'web-shots');
  fs.mkdirSync(out, { recursive: true });
  const site = await serve({ 'welcome.txt': welcome, 'play.txt': welcome + '2.5 click TapToPlay\n',
    'over.txt': welcome + '2.5 click TapToPlay\n10.5 click Revive_Out\n',
    'settings.txt': welcome + '2.5 click TapToPlay\n3.5 click Pause\n4.5 click Settings_Open\n' });
  try {
    for (const [width, height] of [[540, 960], [1280, 720]]) {
      for (const shot of shots) {
        const { context, profile } = await launch({ width, height });
        const tab = await context.newPage();
        await tab.goto(site.url + shot.query);
        await tab.waitForFunction(() => document.body.dataset.state === 'running', null, { timeout: 60000 });
        await tab.waitForTimeout(shot.wait);
        const file = path.join(out, `${shot.name}-${width}x${height}.png`);
        await tab.screenshot({ path: file });
        console.log(file);
        await context.close();
        fs.rmSync(profile, { recursive: true, force: true });
      }
    }
  } finally {
    site.close();
  }
})();
