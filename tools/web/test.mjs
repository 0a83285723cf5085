// Plays the browser build in Debian's chromium, headless, through playwright-core (which uses the
// installed chromium and downloads no browser). Run by tools/web/test; serves build-web/ on
// 127.0.0.1 itself. Prints one line per check, the measured figures, and "N passed, N failed".
import { chromium } from "playwright-core";
import { execFileSync } from "node:child_process";
import { mkdirSync, mkdtempSync, readFileSync, rmSync, statSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { dirname, join } from "node:path";
import { fileURLToPath } from "node:url";
import { colourCount, readPng } from "./png.mjs";
import { serve } from "./serve.mjs";

const repo = join(dirname(fileURLToPath(import.meta.url)), "..", "..");
const web = join(repo, "build-web");
const shots = join(web, "screenshots");
const desktopProgram = join(repo, "build", "shuttleduel");

// The game's design area at these page shapes (16:9 and wider) and where its buttons are on it.
const design = { width: 1136, height: 640 };
const buttons = { play: [795, 430], roleNext: [1040, 578], shopPlay: [1030, 578], swing: [965, 495] };
const desktop = { viewport: { width: 1280, height: 720 } };
const phone = { viewport: { width: 844, height: 390 }, deviceScaleFactor: 2, isMobile: true, hasTouch: true };

let passed = 0;
let failed = 0;
const figures = [];
const temporary = [];

function check(name, ok, detail = "") {
  if (ok) ++passed;
  else ++failed;
  console.log(`${ok ? "ok" : "FAIL"} - ${name}${detail ? ` (${detail})` : ""}`);
  return ok;
}

// The page point of a design point, the design area letterboxed into the viewport.
function pagePoint(viewport, [x, y]) {
  const scale = Math.min(viewport.width / design.width, viewport.height / design.height);
  const left = (viewport.width - design.width * scale) / 2;
  const top = (viewport.height - design.height * scale) / 2;
  return { x: left + x * scale, y: top + y * scale };
}

function chromiumPath() {
  for (const dir of (process.env.PATH ?? "").split(":")) {
    const path = join(dir, "chromium");
    try {
      if (statSync(path).isFile()) return path;
    } catch {}
  }
  throw new Error("no chromium on PATH (tools/web/test installs Debian's)");
}

// A browser of its own, with a new empty profile.
async function openBrowser(options) {
  const profile = mkdtempSync(join(tmpdir(), "shuttleduel-chromium-"));
  temporary.push(profile);
  const context = await chromium.launchPersistentContext(profile, {
    executablePath: chromiumPath(),
    headless: true,
    // Playwright adds --no-sandbox unless the sandbox is asked for; it is, except for root, whom
    // chromium's sandbox refuses.
    chromiumSandbox: process.getuid() !== 0,
    args: ["--disable-gpu", "--disable-quic", "--no-first-run", "--disable-background-networking",
      "--disable-component-update", "--disable-sync"],
    timeout: 60000,
    ...options,
  });
  return context;
}

// A page that keeps its console: every line, and the errors apart.
async function openPage(context, base, query = "") {
  const page = context.pages()[0] ?? (await context.newPage());
  return watchPage(page, base, query);
}

async function watchPage(page, base, query) {
  const record = { page, lines: [], errors: [], waiters: [] };
  page.on("console", (message) => {
    const text = message.text();
    record.lines.push(text);
    if (message.type() === "error") record.errors.push(text);
    record.waiters = record.waiters.filter((w) => !(w.test(text) && (w.resolve(text), true)));
  });
  page.on("pageerror", (error) => record.errors.push(String(error)));
  if (base !== undefined) await load(record, base + query);
  return record;
}

async function load(record, url) {
  record.navigated = Date.now();
  await record.page.goto(url, { timeout: 60000 });
  await record.page.waitForFunction(() => window.Module && Module.frames > 0, null, { timeout: 60000 });
}

// Resolves with the first console line (from now on, or already seen if `seen`) that passes `test`.
function consoleLine(record, test, timeoutMs, seen = false) {
  if (seen) {
    const line = record.lines.find(test);
    if (line) return Promise.resolve(line);
  }
  return new Promise((resolve, reject) => {
    const waiter = { test, resolve };
    record.waiters.push(waiter);
    setTimeout(() => {
      record.waiters = record.waiters.filter((w) => w !== waiter);
      reject(new Error("no such console line within " + timeoutMs / 1000 + " s"));
    }, timeoutMs);
  });
}

async function screenshot(record, name) {
  mkdirSync(shots, { recursive: true });
  const path = join(shots, name);
  const png = await record.page.screenshot({ path });
  return colourCount(readPng(png));
}

// Screenshots until the picture is lit and coloured enough (a loading screen is neither), at most
// `timeoutMs`; the last one stays as `name`.
async function drawnScreen(record, name, timeoutMs = 30000) {
  const until = Date.now() + timeoutMs;
  for (;;) {
    const colours = await screenshot(record, name);
    if ((colours.lit > 0.6 && colours.colours >= 25) || Date.now() > until) return colours;
    await record.page.waitForTimeout(500);
  }
}

// Waits (at most `timeoutMs`) until at least a third of the picture differs from `before`.
async function screenChange(record, before, timeoutMs) {
  const until = Date.now() + timeoutMs;
  while (Date.now() < until) {
    const now = readPng(await record.page.screenshot());
    if (now.width === before.width && now.height === before.height) {
      let changed = 0;
      const n = now.width * now.height;
      for (let i = 0; i < n; ++i) {
        let d = 0;
        for (let c = 0; c < 3; ++c)
          d += Math.abs(now.pixels[i * now.channels + c] - before.pixels[i * before.channels + c]);
        if (d > 48) ++changed;
      }
      if (changed > n / 3) return true;
    }
    await record.page.waitForTimeout(250);
  }
  return false;
}

async function tap(record, viewport, button, touch) {
  const p = pagePoint(viewport, buttons[button]);
  if (touch) await record.page.touchscreen.tap(p.x, p.y);
  else await record.page.mouse.click(p.x, p.y);
}

const shopLine = (t) => t.startsWith("sql:select power,speed,handing");
const matchLine = (t) => t.startsWith("change player type");

// Home, the shop and a match, reached from the home screen as a player would, with screenshots.
async function playThroughTheMenus(record, viewport, touch, suffix) {
  const home = await drawnScreen(record, `home-${suffix}.png`);
  figures.push(`${suffix}: the home screen was up ${((Date.now() - record.navigated) / 1000).toFixed(1)} s after the page was asked for`);
  check(`${suffix}: the home screen is drawn`, home.lit > 0.6 && home.colours >= 25,
    `${home.colours} colours, ${(home.lit * 100).toFixed(0)} % lit`);
  const homePicture = readPng(await record.page.screenshot());
  const audio = () => record.page.evaluate(() => (Module.SDL2 && Module.SDL2.audioContext ?
    Module.SDL2.audioContext.state : "none"));
  const audioBefore = await audio();
  await tap(record, viewport, "play", touch);
  await record.page.waitForTimeout(300);
  const audioAfter = await audio();
  // Headless chromium starts Web Audio without a gesture: then this shows only that sound runs.
  check(`${suffix}: sound runs after the first ${touch ? "tap" : "click"}`, audioAfter === "running",
    audioBefore === "running" ? "it ran before it too: this browser asks for no gesture"
      : `${audioBefore} before, ${audioAfter} after`);
  // The role screen says nothing on the console: wait until the picture has changed and settled.
  await screenChange(record, homePicture, 20000);
  await record.page.waitForTimeout(800);
  const shopShown = consoleLine(record, shopLine, 20000);
  await tap(record, viewport, "roleNext", touch);
  const shop = await shopShown.then(() => true, () => false);
  await record.page.waitForTimeout(1000);
  const shopColours = await screenshot(record, `shop-${suffix}.png`);
  check(`${suffix}: ${touch ? "taps" : "clicks"} on PLAY and next reach the shop`, shop && shopColours.colours >= 20);
  const matchStarted = consoleLine(record, matchLine, 30000);
  await tap(record, viewport, "shopPlay", touch);
  const match = await matchStarted.then(() => true, () => false);
  check(`${suffix}: PLAY in the shop reaches a match`, match);
  return match;
}

async function desktopPlay(base) {
  const context = await openBrowser(desktop);
  const record = await openPage(context, base, "?verbose=1");
  const page = record.page;
  const cold = await page.evaluate(() => Module.firstFrameMs);
  figures.push(`first frame, cold cache: ${cold.toFixed(0)} ms`);
  check("the page's title is the game's", (await page.title()) === "ShuttleDuel");
  const icon = await page.evaluate(async () => {
    const link = document.querySelector('link[rel="icon"]');
    if (!link) return "";
    const response = await fetch(link.href);
    return response.ok ? response.headers.get("content-type") : "";
  });
  check("the page's icon is the game's", icon === "image/png");
  // A reload comes from the browser's cache (the server only revalidates).
  await load(record, base + "?verbose=1");
  const warm = await page.evaluate(() => Module.firstFrameMs);
  figures.push(`first frame, warm cache: ${warm.toFixed(0)} ms`);

  if (await playThroughTheMenus(record, desktop.viewport, false, "desktop")) {
    // Keys as on a desktop: run right, jump, swing.
    await page.keyboard.down("ArrowRight");
    await page.waitForTimeout(600);
    await page.keyboard.up("ArrowRight");
    await page.keyboard.press("ArrowUp");
    await page.keyboard.press("Space");
    const before = await page.evaluate(() => Module.frames);
    const started = Date.now();
    await page.waitForTimeout(5000);
    const frames = (await page.evaluate(() => Module.frames)) - before;
    figures.push(`frames a second in a match: ${((frames * 1000) / (Date.now() - started)).toFixed(1)}`);
    const match = await screenshot(record, "match-desktop.png");
    check("desktop: the match is drawn", match.colours >= 25, `${match.colours} colours`);
  }
  check("desktop: no console error", record.errors.length === 0, record.errors.slice(0, 3).join(" | "));
  await context.close();
}

async function phonePlay(base) {
  const context = await openBrowser(phone);
  const record = await openPage(context, base, "?verbose=1");
  if (await playThroughTheMenus(record, phone.viewport, true, "phone")) {
    for (let i = 0; i < 3; ++i) {
      await tap(record, phone.viewport, "swing", true);
      await record.page.waitForTimeout(300);
    }
    const match = await screenshot(record, "match-phone.png");
    check("phone: the match is drawn", match.colours >= 25, `${match.colours} colours`);
  }
  check("phone: no console error", record.errors.length === 0, record.errors.slice(0, 3).join(" | "));
  await context.close();
}

// The desktop build's line for the same seed, from a save of its own.
function desktopMatchLine(seed) {
  const save = mkdtempSync(join(tmpdir(), "shuttleduel-desktop-"));
  temporary.push(save);
  const out = execFileSync(desktopProgram, ["--headless", "--autoplay", "--matches", "1", "--seed", String(seed),
    "--data-dir", save], { encoding: "utf8", timeout: 120000 });
  return out.split("\n").find((l) => l.startsWith("match 1:")) ?? "";
}

async function savedGameAndTabs(base) {
  const context = await openBrowser({ viewport: { width: 1136, height: 640 } });
  const record = await openPage(context, base, "?autoplay=1&seed=1");
  const page = record.page;
  let expected = "";
  try {
    expected = desktopMatchLine(1);
  } catch (error) {
    expected = `(the desktop build could not run: ${error.message})`;
  }
  const line = await consoleLine(record, (t) => t.startsWith("match 1:"), 300000, true).catch(() => "");
  check("autoplay seed 1 plays the desktop build's match", line !== "" && line === expected,
    line === expected ? line : `browser "${line}", desktop "${expected}"`);

  // The whole-game bot buys an item and is paid for its matches; the result screen is caught at
  // the display's pace.
  await load(record, base + "?game=2&seed=3&verbose=1");
  // The bot leaves the result a second after it comes up: the page drops to the display's pace as
  // the line is printed.
  await page.evaluate(() => {
    Module.onLine = (text) => {
      if (text.startsWith("game bot: match 1 ended")) Module.shuttleduelFastFrames = false;
    };
  });
  const ended = await consoleLine(record, (t) => t.startsWith("game bot: match 1 ended"), 300000).catch(() => "");
  if (check("the whole-game bot finishes a match in the browser", ended !== "")) {
    await page.waitForTimeout(600);
    const result = await screenshot(record, "result-desktop.png");
    check("the result screen is drawn", result.colours >= 15, `${result.colours} colours`);
    await page.evaluate(() => { Module.shuttleduelFastFrames = true; });
  }
  await consoleLine(record, (t) => /^game bot: 2 matches through the menus/.test(t), 300000, true).catch(() => "");
  await page.waitForFunction(() => !Module.shuttleduelSave.copying, null, { timeout: 20000 });
  const readSave = () => page.evaluate(() => {
    const save = Module.shuttleduelSave;
    const text = (bytes) => (bytes ? Array.from(bytes, (b) => String.fromCharCode(b)).join("") : null);
    return { settings: text(save.read("UserDefault.xml")), db: text(save.read("badminton.db")), copies: save.copies };
  });
  const before = await readSave();
  const gold = (s) => Number((/key="coinscount" type="int">(-?\d+)</.exec(s ?? "") ?? [])[1] ?? NaN);
  check("payments were copied to the browser's storage", before.copies > 0 && gold(before.settings) > 300,
    `${before.copies} copies, gold ${gold(before.settings)}`);
  await load(record, base);
  const after = await readSave();
  check("a reload keeps the save (gold and purchases)",
    after.settings === before.settings && after.db === before.db && after.db !== null,
    `gold ${gold(after.settings)}`);

  // A second tab on the same save says so and writes nothing.
  const second = await watchPage(await context.newPage(), base, "");
  const state = await second.page.evaluate(async () => {
    await new Promise((r) => setTimeout(r, 500));
    const notice = document.getElementById("notice");
    return { readOnly: Module.shuttleduelSave.readOnly, copies: Module.shuttleduelSave.copies,
      notice: notice.hidden ? "" : notice.textContent };
  });
  check("a second tab says the save is open elsewhere and does not write",
    state.readOnly === true && state.copies === 0 && /another tab/.test(state.notice), state.notice);
  const first = await page.evaluate(() => Module.shuttleduelSave.readOnly);
  check("the first tab keeps writing", first === false);
  check("save tabs: no console error", record.errors.length === 0 && second.errors.length === 0,
    [...record.errors, ...second.errors].slice(0, 3).join(" | "));
  await context.close();
}

function downloadSize() {
  let total = 0;
  for (const f of ["index.html", "page.js", "page.css", "icon.png", "shuttleduel.js", "shuttleduel.wasm",
    "shuttleduel.data"]) total += statSync(join(web, f)).size;
  figures.push(`download: ${(total / 1048576).toFixed(1)} MiB (module ${(statSync(join(web,
    "shuttleduel.wasm")).size / 1048576).toFixed(1)} MiB, assets ${(statSync(join(web,
    "shuttleduel.data")).size / 1048576).toFixed(1)} MiB)`);
}

const server = await serve(web, 0);
const base = `http://127.0.0.1:${server.address().port}/`;
console.log(`web test: serving build-web/ at ${base}`);
try {
  downloadSize();
  for (const [name, part] of [["desktop", desktopPlay], ["phone", phonePlay], ["save", savedGameAndTabs]]) {
    try {
      await part(base);
    } catch (error) {
      check(`${name}: ran to the end`, false, error.message.split("\n")[0]);
    }
  }
} finally {
  server.close();
  for (const dir of temporary) rmSync(dir, { recursive: true, force: true });
}
for (const f of figures) console.log(`figure: ${f}`);
writeFileSync(join(web, "figures.txt"), figures.join("\n") + "\n");
console.log(`screenshots in ${shots}`);
console.log(`${passed} passed, ${failed} failed`);
process.exit(failed ? 1 : 0);
