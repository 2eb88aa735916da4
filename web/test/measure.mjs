// Figures of the page, printed (no limits checked): the size of every file the page loads, the time
// from navigation start to the first drawn frame and to the main screen, and the CPU that Chromium's
// processes use while the page sits on the main screen in a visible tab with nobody touching it (with
// the music, just after a touch, and with the music turned off in the settings).
//   node measure.mjs PAGE_DIR [IDLE_SECONDS] [--profile]
// Serves PAGE_DIR itself on 127.0.0.1. Run it pinned to cores of its own (scripts/web-bench does) so
// other work on the machine does not blur the CPU figure. --profile adds the page's busiest functions.
import puppeteer from 'puppeteer-core';
import { execFileSync } from 'node:child_process';
import { mkdtempSync, readdirSync, readFileSync, rmSync } from 'node:fs';
import { createServer } from 'node:http';
import { tmpdir } from 'node:os';
import { extname, join, normalize } from 'node:path';

const args = process.argv.slice(2);
const profiling = args.includes('--profile');
const [pageDir, secondsArg] = args.filter((a) => a !== '--profile');
const idleSeconds = Number(secondsArg || 30);
const settleSeconds = Number(process.env.WEB_BENCH_SETTLE || 10);
const MAIN_SCREEN = 'MainView/RoleList/Content/Role1/Show/Level';
const GOLD = 'MainView/Header/GoldBar/Gold';

const types = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm' };
const server = createServer((req, res) => {
  const path = normalize(decodeURIComponent(new URL(req.url, 'http://x').pathname)).replace(/^(\.\.[/\\])+/, '');
  const file = join(pageDir, path.endsWith('/') ? join(path, 'index.html') : path);
  try {
    const body = readFileSync(file);
    res.writeHead(200, { 'Content-Type': types[extname(file)] || 'application/octet-stream', 'Content-Length': body.length });
    res.end(body);
  } catch {
    res.writeHead(404);
    res.end();
  }
});
await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
const url = `http://127.0.0.1:${server.address().port}/`;

// Clock ticks of user and system time of every process under the browser's, by Chromium's process type.
const TICKS = Number(execFileSync('getconf', ['CLK_TCK'], { encoding: 'utf8' }));
function cpuByType(root) {
  const parent = new Map();
  const info = new Map();
  for (const name of readdirSync('/proc')) {
    if (!/^\d+$/.test(name)) continue;
    try {
      const stat = readFileSync(`/proc/${name}/stat`, 'utf8');
      const fields = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
      const cmdline = readFileSync(`/proc/${name}/cmdline`, 'utf8');
      const type = (/--type=([a-z-]+)/.exec(cmdline) || [null, 'browser'])[1];
      parent.set(Number(name), Number(fields[1]));
      info.set(Number(name), { type, ticks: Number(fields[11]) + Number(fields[12]) });
    } catch {
      // gone meanwhile
    }
  }
  const under = (pid) => {
    for (let p = pid; p > 1; p = parent.get(p)) if (p === root) return true;
    return false;
  };
  const byType = {};
  for (const [pid, { type, ticks }] of info) if (under(pid)) byType[type] = (byType[type] || 0) + ticks;
  return byType;
}

// Runs in the page.
const countsOf = (gold) => ({ ...window.tenfold.frames(), gold: window.tenfold.object(gold).text });

// CPU of Chromium's processes, frames and pictures of the game and its gold over `seconds`.
async function watch(page, seconds) {
  const before = { cpu: cpuByType(browser.process().pid), counts: await page.evaluate(countsOf, GOLD), at: Date.now() };
  let session;
  if (profiling) {
    session = await page.createCDPSession();
    await session.send('Profiler.enable');
    await session.send('Profiler.setSamplingInterval', { interval: 200 });
    await session.send('Profiler.start');
  }
  await new Promise((r) => setTimeout(r, seconds * 1000));
  const after = { cpu: cpuByType(browser.process().pid), counts: await page.evaluate(countsOf, GOLD), at: Date.now() };
  const profile = session ? (await session.send('Profiler.stop')).profile : null;
  const music = await page.evaluate(() => (window.Module && Module.SDL2 && Module.SDL2.audioContext ? Module.SDL2.audioContext.state : 'none'));
  const wall = (after.at - before.at) / 1000;
  const byType = {};
  for (const type of Object.keys(after.cpu)) byType[type] = (100 * (after.cpu[type] - (before.cpu[type] || 0))) / TICKS / wall;
  return { wall, byType, before: before.counts, after: after.counts, profile, music };
}

function describe(w, goal = '') {
  const total = Object.values(w.byType).reduce((a, b) => a + b, 0);
  const parts = Object.entries(w.byType).filter(([, v]) => v >= 0.05).map(([type, v]) => `${type} ${v.toFixed(1)}`);
  const rate = (key) => ((w.after[key] - w.before[key]) / w.wall).toFixed(1);
  return `${w.wall.toFixed(0)} s: Chromium ${total.toFixed(1)} % of a core${goal} (${parts.join(', ')}); ` +
    `${rate('frames')} frames/s, ${rate('drawn')} pictures/s; gold ${w.before.gold} -> ${w.after.gold}; sound ${w.music}`;
}

async function click(page, path) {
  const found = await page.evaluate((p) => window.tenfold.object(p), path);
  if (!found || !found.visible) throw new Error(`${path} is not on the screen`);
  await page.mouse.click(found.centre.x, found.centre.y, { delay: 100 });
  await new Promise((r) => setTimeout(r, 500));
}

// The page's functions by their own time, the busiest first.
function busiest(p, wall) {
  const self = new Map();
  const byId = new Map(p.nodes.map((n) => [n.id, n]));
  p.samples.forEach((id, i) => {
    const n = byId.get(id);
    const name = `${n.callFrame.functionName || '(anonymous)'} ${n.callFrame.url.split('/').pop()}`;
    self.set(name, (self.get(name) || 0) + (p.timeDeltas[i] || 0));
  });
  return [...self].sort((a, b) => b[1] - a[1]).slice(0, 25).map(([name, us]) => `  ${(us / 1000 / wall).toFixed(2)} ms/s  ${name}`);
}

const chromium = execFileSync('sh', ['-c', 'command -v chromium'], { encoding: 'utf8' }).trim();
const profile = mkdtempSync(join(tmpdir(), 'tenfold-web-measure-'));
const flags = ['--headless', '--disable-gpu', '--no-first-run', '--disable-background-networking',
  '--disable-component-update', '--disable-sync', '--enable-unsafe-swiftshader'];
if (process.getuid && process.getuid() === 0) flags.push('--no-sandbox');
const browser = await puppeteer.launch({ executablePath: chromium, headless: true, userDataDir: profile, args: flags });
try {
  const page = await browser.newPage();
  await page.setViewport({ width: 540, height: 960 });
  const loaded = new Map();
  page.on('response', async (r) => {
    const length = Number(r.headers()['content-length']);
    loaded.set(new URL(r.url()).pathname, Number.isFinite(length) ? length : (await r.buffer().catch(() => '')).length);
  });
  await page.goto(url);
  await page.waitForFunction((p) => window.tenfold && window.tenfold.ready && (window.tenfold.object(p) || {}).visible,
    { timeout: 60000, polling: 20 }, MAIN_SCREEN);
  const mainScreenMs = await page.evaluate(() => performance.now());
  await page.waitForFunction(() => performance.getEntriesByName('tenfold-first-frame').length > 0, { timeout: 10000 });
  const firstFrameMs = await page.evaluate(() => performance.getEntriesByName('tenfold-first-frame')[0].startTime);

  const files = [...loaded].sort((a, b) => b[1] - a[1]);
  const total = files.reduce((sum, [, size]) => sum + size, 0);
  const mb = (bytes) => (bytes / 1e6).toFixed(2);
  console.log(`page: ${mb(total)} MB in ${files.length} files (goal under 25 MB): ` +
    files.map(([name, size]) => `${name.replace(/^\//, '') || 'index'} ${mb(size)}`).join(', '));
  console.log(`first drawn frame: ${Math.round(firstFrameMs)} ms after navigation start; main screen up: ` +
    `${Math.round(mainScreenMs)} ms (goal within 3000 ms)`);

  // A key the game ignores: browsers start a page's sound only after a touch or a key, and a player
  // who has touched the page hears the music.
  await page.keyboard.press('Shift');
  // Left alone on the main screen past the start-up work, the first save and the page's idle delay.
  await new Promise((r) => setTimeout(r, settleSeconds * 1000));
  const idle = await watch(page, idleSeconds);
  console.log(`idle on the main screen, ${describe(idle, ' (goal under 5 %)')}`);
  if (idle.profile) for (const line of busiest(idle.profile, idle.wall)) console.log(line);
  // The pointer moved over the page: the full frame rate, as while playing.
  await page.mouse.move(5, 5);
  const touched = await watch(page, Math.min(5, idleSeconds));
  console.log(`just touched, ${describe(touched)}`);
  // The music off in the settings panel, as a player who plays without it.
  await click(page, 'MainView/Header/SettingsBtn');
  await click(page, 'SettingsView/Panel/Music/Btn');
  await page.keyboard.press('Escape');
  await new Promise((r) => setTimeout(r, settleSeconds * 1000));
  const quiet = await watch(page, idleSeconds);
  console.log(`idle with the music off, ${describe(quiet, ' (goal under 5 %)')}`);
} finally {
  await browser.close();
  server.close();
  rmSync(profile, { recursive: true, force: true });
}
