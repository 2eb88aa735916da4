// The save between the page and the desktop program, through the saves panel of the settings: an
// export from the page is downloaded and imported by the desktop program (its --import-save and
// --print-state), changed there and exported again (--export-save), and uploaded back through the page's
// file picker, after which the page starts again on the desktop's values. A file that is not a save is
// refused with the tip and leaves the page's save as it was; a quit ends the page. The saves panel is shot
// in three languages.
import { execFileSync } from 'node:child_process';
import { mkdirSync, mkdtempSync, readdirSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';

const SAVES = 'SavesView/Panel';
const TIP = 'TipInfoView/Text';
const CONFIRM = 'ConfirmView/Panel';
const ROLE1_LEVEL = 'MainView/RoleList/Content/Role1/Show/Level';
const ROLE2_LEVEL = 'MainView/RoleList/Content/Role2/Show/Level';

function fail(message) {
  throw new Error(message);
}

// t: { browser, page, open, object, click, checkDrawn, outDir, desktop, stage(name) }
export async function moveSave(t) {
  const { browser, object, click, outDir, desktop } = t;
  const page = t.page;

  const visible = (p, path, seconds = 10) =>
    p.waitForFunction((q) => { const o = window.tenfold.object(q); return o && o.visible; },
      { timeout: seconds * 1000, polling: 50 }, path);
  const textLike = (p, path, pattern, seconds = 10) =>
    p.waitForFunction((q, source) => {
      const o = window.tenfold.object(q);
      return o && o.visible && new RegExp(source).test(o.text);
    }, { timeout: seconds * 1000, polling: 50 }, path, pattern.source).catch(async () => {
      const o = await object(p, path);
      fail(`${path} shows ${o && o.visible ? JSON.stringify(o.text) : 'nothing'}, not ${pattern}`);
    });
  const pause = (ms) => new Promise((r) => setTimeout(r, ms));
  // The files of the page's save folder, its upload and backup folders.
  const savesFolder = (p) => p.evaluate(() => {
    const list = (dir) => (FS.analyzePath(dir).exists ? FS.readdir(dir).filter((f) => f !== '.' && f !== '..') : []);
    return { save: list('/save'), upload: list('/save/upload'), backups: list('/save/backups') };
  });
  const levels = async (p) => [(await object(p, ROLE1_LEVEL)).text, (await object(p, ROLE2_LEVEL)).text];

  async function openSaves(p) {
    await click(p, 'MainView/Header/SettingsBtn');
    await visible(p, 'SettingsView/Panel/SavesBtn');
    await pause(400); // the panel's opening movement
    await click(p, 'SettingsView/Panel/SavesBtn');
    await visible(p, `${SAVES}/PickHint`);
    await pause(400);
    const path = await object(p, `${SAVES}/PathBg`);
    if (path.visible) fail('the page shows the path field, which no player can use there');
  }

  async function upload(p, file) {
    const [chooser] = await Promise.all([p.waitForFileChooser({ timeout: 10000 }), click(p, `${SAVES}/ImportBtn`)]);
    await chooser.accept([file]);
  }

  function run(args) {
    try {
      return execFileSync(desktop, ['--headless', ...args], { encoding: 'utf8', stdio: ['ignore', 'pipe', 'pipe'] });
    } catch (e) {
      fail(`tenfold ${args.join(' ')} failed (${e.status}): ${e.stderr || e.message}`);
    }
  }

  t.stage('export from the page');
  const downloads = join(outDir, 'downloads');
  mkdirSync(downloads, { recursive: true });
  const cdp = await browser.target().createCDPSession();
  await cdp.send('Browser.setDownloadBehavior', { behavior: 'allow', downloadPath: downloads });
  const pageLevels = await levels(page);
  await openSaves(page);
  await t.checkDrawn(page, join(outDir, 'saves-en.png'));
  const offered = await page.evaluate(() => window.tenfold.downloads);
  await click(page, `${SAVES}/ExportBtn`);
  await page.waitForFunction((n) => window.tenfold.downloads > n, { timeout: 10000 }, offered);
  await textLike(page, TIP, /^Save downloaded as tenfold-export-\d{4}-\d\d-\d\d-\d{6}\.db$/);
  let exported = null;
  for (let i = 0; i < 100 && !exported; i++, await pause(100))
    exported = readdirSync(downloads).find((f) => /^tenfold-export-.*\.db$/.test(f));
  if (!exported) fail(`no download arrived in ${downloads}: ${readdirSync(downloads).join(', ')}`);
  const folder = await savesFolder(page);
  if (folder.save.some((f) => f.startsWith('tenfold-export-'))) fail(`the export stayed beside the save: ${folder.save}`);

  t.stage('the desktop program on the exported save');
  const desktopDir = mkdtempSync(join(tmpdir(), 'tenfold-web-desktop-'));
  try {
    run(['--data-dir', desktopDir, '--import-save', join(downloads, exported)]);
    const state = JSON.parse(run(['--data-dir', desktopDir, '--run-seconds', '0', '--print-state']));
    const desktopLevels = state.roles.map((r) => `Lv.${r.level}`);
    if (desktopLevels[0] !== pageLevels[0] || desktopLevels[1] !== pageLevels[1])
      fail(`the desktop reads levels ${desktopLevels} from the page's export, the page showed ${pageLevels}`);
    // Played on the desktop: ten levels more for role 1.
    const changed = JSON.parse(run(['--data-dir', desktopDir, '--run-seconds', '0', '--grant', '99998:600',
      '--buy', 'level:1:10', '--print-state']));
    if (changed.roles[0].level !== state.roles[0].level + 10) fail(`the desktop did not level role 1: ${JSON.stringify(changed.roles)}`);
    t.desktopLevel = changed.roles[0].level;
    run(['--data-dir', desktopDir, '--export-save', join(outDir, 'tenfold-desktop.db')]);
  } finally {
    rmSync(desktopDir, { recursive: true, force: true });
  }

  t.stage('a broken file refused');
  const broken = join(outDir, 'broken.db');
  writeFileSync(broken, 'not a save, only words '.repeat(200));
  await upload(page, broken);
  await textLike(page, TIP, /^Cannot import: broken\.db is not a save of this game, or it is damaged; your save was not changed$/);
  await t.checkDrawn(page, join(outDir, 'refused-en.png'));
  if ((await object(page, 'ConfirmView')).visible) fail('a broken file was offered for import');
  const after = await savesFolder(page);
  if (after.upload.length) fail(`the refused file stayed in the page: ${after.upload}`);
  if (after.backups.some((f) => f.includes('before-import'))) fail(`a refused file replaced the save: ${after.backups}`);
  const kept = await levels(page);
  if (kept.join() !== pageLevels.join()) fail(`the page's levels went from ${pageLevels} to ${kept} on a refused file`);

  t.stage('the desktop save uploaded to the page');
  await upload(page, join(outDir, 'tenfold-desktop.db'));
  await textLike(page, `${CONFIRM}/Text`, /tenfold-desktop\.db/);
  await t.checkDrawn(page, join(outDir, 'import-confirm-en.png'));
  // The game saves, takes the file in and the page loads again on it.
  await Promise.all([page.waitForNavigation({ timeout: 30000 }), click(page, `${CONFIRM}/ConfirmBtn`)]);
  await page.waitForFunction('window.tenfold && (window.tenfold.ready || window.tenfold.refused)', { timeout: 30000 });
  if (!(await page.evaluate(() => window.tenfold.ready))) fail('the page was refused after it loaded again');
  await textLike(page, ROLE1_LEVEL, new RegExp(`^Lv\\.${t.desktopLevel}$`));
  await textLike(page, ROLE2_LEVEL, /^Lv\.1$/);
  const imported = await savesFolder(page);
  if (!imported.backups.some((f) => f.startsWith('tenfold-before-import-'))) fail(`the page's own save was not kept: ${imported.backups}`);
  if (imported.upload.length) fail(`the uploaded file stayed in the page: ${imported.upload}`);
  await t.checkDrawn(page, join(outDir, 'imported.png'));

  t.stage('a quit ends the page');
  // As on the desktop: Esc asks, the game saves, and the page says it is closed (no new load).
  await page.evaluate(() => { window.beforeQuit = true; }); // gone if the page loaded again
  await page.keyboard.press('Escape');
  await visible(page, 'ConfirmView');
  await pause(400);
  await click(page, `${CONFIRM}/ConfirmBtn`);
  await page.waitForFunction(() => window.tenfold.ended && !document.getElementById('status').hidden, { timeout: 10000 });
  const closed = await page.evaluate(() => ({ text: document.getElementById('status').textContent, same: window.beforeQuit === true }));
  if (!/^Tenfold is closed/.test(closed.text) || !closed.same) fail(`the page after a quit: ${JSON.stringify(closed)}`);

  // The saves panel in the Chinese languages, each in a browser context of its own (a new save there).
  for (const [lang, file, pattern] of [['zh-CN', 'saves-zh-Hans.png', /导出/], ['zh-TW', 'saves-zh-Hant.png', /匯出/]]) {
    t.stage(`the saves panel in ${lang}`);
    const context = await browser.createBrowserContext();
    try {
      const opened = await t.open(context, (p) => p.evaluateOnNewDocument((l) => {
        Object.defineProperty(navigator, 'languages', { get: () => [l] });
        Object.defineProperty(navigator, 'language', { get: () => l });
      }, lang));
      await openSaves(opened.page);
      await textLike(opened.page, `${SAVES}/PickHint`, pattern);
      await t.checkDrawn(opened.page, join(outDir, file));
    } finally {
      await context.close();
    }
  }
}
