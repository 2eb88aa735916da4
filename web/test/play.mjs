// The browser test: loads the page in Debian's Chromium, levels up the first role and hires the second
// through clicks on the canvas, then restarts the browser on the same profile and expects the gold and
// the levels back from the browser's storage; a second tab on the save must be refused. Then the save
// moves to the desktop program TENFOLD_DESKTOP and back (transfer.mjs). Screenshots go to OUT_DIR and
// must show a drawn screen.
//   TENFOLD_DESKTOP=build/play/tenfold node play.mjs URL OUT_DIR
import puppeteer from 'puppeteer-core';
import { execFileSync } from 'node:child_process';
import { mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { moveSave } from './transfer.mjs';

const [url, outDir] = process.argv.slice(2);
const ROLE1 = 'MainView/RoleList/Content/Role1';
const ROLE2 = 'MainView/RoleList/Content/Role2';
const GOLD = 'MainView/Header/GoldBar/Gold';
const timings = {};

function chromiumPath() {
  return execFileSync('sh', ['-c', 'command -v chromium'], { encoding: 'utf8' }).trim();
}

const profile = mkdtempSync(join(tmpdir(), 'tenfold-web-test-'));
const args = ['--headless', '--disable-gpu', '--no-first-run', '--disable-background-networking',
  '--disable-component-update', '--disable-sync', '--enable-unsafe-swiftshader'];
if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');

async function launch() {
  return puppeteer.launch({ executablePath: chromiumPath(), headless: true, userDataDir: profile, args });
}

function fail(message) {
  throw new Error(message);
}

// A new page in the browser (or one of its contexts); `prepare` runs on it before it loads.
async function open(browser, prepare) {
  const page = await browser.newPage();
  if (prepare) await prepare(page);
  await page.setViewport({ width: 540, height: 960 });
  page.on('pageerror', (e) => console.error('page error:', e.message));
  page.on('console', (m) => {
    if (process.env.WEB_TEST_VERBOSE || /\[(warning|error|critical)\]/.test(m.text())) console.error('page:', m.text());
  });
  const start = Date.now();
  await page.goto(url);
  await page.waitForFunction('window.tenfold && (window.tenfold.ready || window.tenfold.refused)', { timeout: 30000 });
  // The first screen: the main screen's role panels are up.
  if (await page.evaluate(() => window.tenfold.ready))
    await page.waitForFunction((p) => { const o = window.tenfold.object(p); return o && o.visible; },
      { timeout: 30000, polling: 50 }, `${ROLE1}/Show/Level`);
  return { page, ms: Date.now() - start };
}

const object = (page, path) => page.evaluate((p) => window.tenfold.object(p), path);
const number = (text) => Number(String(text).replace(/[^0-9.]/g, ''));

// The wallet pays only from strictly more gold than the price; the button's cover goes once it does
// (the gold label may show its layout's placeholder for the first frames).
async function goldAbove(page, amount, seconds, cover) {
  await page.waitForFunction((path, want, coverPath) => {
    const gold = window.tenfold.object(path);
    const covered = coverPath && window.tenfold.object(coverPath);
    return gold && Number(String(gold.text).replace(/[^0-9.]/g, '')) > want && !(covered && covered.visible);
  }, { timeout: seconds * 1000, polling: 200 }, GOLD, amount, cover || null);
}

async function click(page, path) {
  const found = await object(page, path);
  if (!found || !found.visible) fail(`${path} is not on the screen`);
  // As a player presses: onto the button, down, held for a few frames, up.
  await page.mouse.move(found.centre.x, found.centre.y);
  await page.mouse.down();
  await new Promise((r) => setTimeout(r, 120));
  await page.mouse.up();
}

// Wait until the page has copied a save written after `since` to the storage.
async function persistedAfter(page, since) {
  await page.waitForFunction((n) => window.tenfold.persisted > n, { timeout: 30000 }, since);
}

// A drawn screen has many colours and little black; a page that did not draw is one colour.
async function checkDrawn(page, file) {
  const png = await page.screenshot({ path: file });
  const stats = await page.evaluate(async (data) => {
    const image = new Image();
    image.src = 'data:image/png;base64,' + data;
    await image.decode();
    const c = document.createElement('canvas');
    c.width = image.width;
    c.height = image.height;
    const g = c.getContext('2d');
    g.drawImage(image, 0, 0);
    const pixels = g.getImageData(0, 0, c.width, c.height).data;
    const colours = new Set();
    let dark = 0;
    for (let i = 0; i < pixels.length; i += 4 * 7) {
      colours.add((pixels[i] << 16) | (pixels[i + 1] << 8) | pixels[i + 2]);
      if (pixels[i] + pixels[i + 1] + pixels[i + 2] < 30) dark++;
    }
    return { colours: colours.size, darkShare: dark / (pixels.length / 28) };
  }, Buffer.from(png).toString('base64'));
  if (stats.colours < 200 || stats.darkShare > 0.5)
    fail(`${file} does not show a drawn screen (${stats.colours} colours, ${Math.round(stats.darkShare * 100)} % dark)`);
  return stats;
}

let browser;
let page;
let stage = 'start';
try {
  let t = Date.now();
  browser = await launch();
  timings.launch = Date.now() - t;
  const first = await open(browser);
  timings.firstScreen = first.ms;
  page = first.page;
  if (!(await page.evaluate(() => window.tenfold.ready))) fail('the first tab was refused');
  const fresh = await object(page, `${ROLE1}/Show/Level`);
  if (!fresh || fresh.text !== 'Lv.1') fail(`a new save should show Lv.1, not ${fresh && fresh.text}`);

  t = Date.now();
  const levelCost = number((await object(page, `${ROLE1}/Show/LevelUpBtn/Price`)).text);
  await goldAbove(page, levelCost, 30, `${ROLE1}/Show/LevelUpBtn/Cover`);
  stage = 'level up role 1';
  await click(page, `${ROLE1}/Show/LevelUpBtn`);
  await page.waitForFunction((p) => window.tenfold.object(p).text === 'Lv.2', { timeout: 5000 }, `${ROLE1}/Show/Level`);
  const hireCost = number((await object(page, `${ROLE2}/Lock/UnlockBtn/Price`)).text);
  await goldAbove(page, hireCost, 120, `${ROLE2}/Lock/UnlockBtn/Cover`);
  stage = 'hire role 2';
  await click(page, `${ROLE2}/Lock/UnlockBtn`);
  await page.waitForFunction((p) => { const o = window.tenfold.object(p); return o && o.visible && o.text === 'Lv.1'; },
    { timeout: 5000 }, `${ROLE2}/Show/Level`);
  timings.play = Date.now() - t;
  // Some gold after the purchases, so a lost save (10 gold) cannot pass for a kept one.
  await goldAbove(page, 50, 60);
  const since = await page.evaluate(() => window.tenfold.persisted);
  // Hiding the page writes the save as a minimised window does, and the page copies it to the storage.
  await page.evaluate(() => Module._tenfold_page_hidden(1));
  const before = number((await object(page, GOLD)).text);
  await persistedAfter(page, since);
  await checkDrawn(page, join(outDir, 'played.png'));

  stage = 'second tab';
  // A second tab on the same save is refused with a message.
  const second = await open(browser);
  const refused = await second.page.evaluate(() => ({ refused: window.tenfold.refused,
    text: document.getElementById('status').textContent }));
  if (!refused.refused || !/another tab/.test(refused.text)) fail(`a second tab was not refused: ${JSON.stringify(refused)}`);
  await second.page.close();

  stage = 'restart';
  t = Date.now();
  await browser.close();
  browser = await launch();
  const again = await open(browser);
  page = again.page;
  timings.reload = Date.now() - t;
  if (!(await page.evaluate(() => window.tenfold.ready))) fail('the page was refused after the restart');
  // The panels show the loaded levels within a few frames of coming up.
  stage = 'levels after the restart';
  await page.waitForFunction((one, two) => {
    const a = window.tenfold.object(one);
    const b = window.tenfold.object(two);
    return a && a.text === 'Lv.2' && b && b.visible && b.text === 'Lv.1';
  }, { timeout: 10000, polling: 100 }, `${ROLE1}/Show/Level`, `${ROLE2}/Show/Level`).catch(async () => {
    const a = await object(page, `${ROLE1}/Show/Level`);
    const b = await object(page, `${ROLE2}/Show/Level`);
    fail(`after the restart role 1 shows ${a && a.text}, role 2 ${b && b.visible ? b.text : 'not hired'}`);
  });
  const after = number((await object(page, GOLD)).text);
  if (!(after >= before)) fail(`gold ${after} after the restart, below the ${before} saved`);
  const stats = await checkDrawn(page, join(outDir, 'reloaded.png'));

  t = Date.now();
  await moveSave({ browser, page, open, object, click, checkDrawn, outDir, desktop: process.env.TENFOLD_DESKTOP,
    stage: (name) => { stage = name; } });
  timings.transfer = Date.now() - t;
  writeFileSync(join(outDir, 'timings.json'), JSON.stringify({ ...timings, goldBefore: before, goldAfter: after, ...stats }, null, 2));
  console.log(`web-test: passed; first screen ${timings.firstScreen} ms, play ${timings.play} ms, restart ${timings.reload} ms, to the desktop and back ${timings.transfer} ms; gold ${before} -> ${after}`);
} catch (e) {
  console.error(`web-test: FAILED (${stage}):`, e.message);
  if (page) await page.screenshot({ path: join(outDir, 'failed.png') }).catch(() => {});
  process.exitCode = 1;
} finally {
  if (browser) await browser.close();
  rmSync(profile, { recursive: true, force: true });
}
