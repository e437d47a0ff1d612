// A game played in the browser records itself, and `brelloq --replay` plays the recording to the
// same trace. The page keeps the last runs in IndexedDB behind the small Recordings menu of the
// home screen, and an uncaught error keeps the run's recording and offers it for download.
//
//   node --test tests/browser/replay.test.mjs   (BRELLOQ_WEB_SITE: the built page, default
//   build-web/web; BRELLOQ_NATIVE: the native program that replays, default build/brelloq)
import assert from "node:assert/strict";
import {execFileSync} from "node:child_process";
import {existsSync, mkdtempSync, readFileSync, rmSync} from "node:fs";
import {tmpdir} from "node:os";
import {dirname, join} from "node:path";
import {after, before, test} from "node:test";

import {buttonCentre, launchChromium, openHome as openHomeOn, phone, root, setPageHidden, site,
  waitForTrace} from "./browser.mjs";
import {serve} from "../../web/serve.mjs";

const native = process.env.BRELLOQ_NATIVE || join(root, "build/brelloq");

let server;
let browser;
let page;
let work;
let traceLines = [];   // the game's trace, as the console printed it
let trace = [];        // and its events
let logLines = [];
const problems = [];

before(async () => {
  assert.ok(existsSync(native), `no native program at ${native} to replay with: build it or set BRELLOQ_NATIVE`);
  server = await serve(site);
  browser = await launchChromium();
  await openPage();
  work = mkdtempSync(join(tmpdir(), "brelloq-webreplay-"));
});

// A tab in a browser context of its own, whose console the test reads.
async function openPage() {
  const context = await browser.newContext({...phone, acceptDownloads: true});
  page = await context.newPage();
  page.on("console", (message) => {
    const text = message.text();
    if (text.startsWith("{\"f\":")) {
      traceLines.push(text);
      trace.push(JSON.parse(text));
    } else {
      logLines.push(text);
    }
  });
  page.on("pageerror", (error) => problems.push(error.message));
}

after(async () => {
  await browser?.close();
  server?.close();
  if (work) rmSync(work, {recursive: true, force: true});
});

// Opens the Recordings menu of the home screen; its links.
async function openRecordings() {
  const menu = page.locator("#recordings summary");
  await menu.waitFor({state: "visible", timeout: 5000});
  await menu.click();
  const links = page.locator("#recordings nav a");
  await links.first().waitFor({timeout: 5000});
  return links;
}

// Opens the page; `keepTrace` goes on with the trace of the visit before.
async function openHome({keepTrace = false} = {}) {
  if (!keepTrace) {
    traceLines = [];
    trace = [];
  }
  logLines = [];
  await openHomeOn(page, trace, `http://127.0.0.1:${server.address().port}`, trace.length);
}

// The page's visibility as a tab switch would change it.
const setHidden = (hidden) => setPageHidden(page, hidden);

// A short game: into a level, a long hold that smashes, then short taps, with a turn of the
// phone (a wider screen) and a while in another tab between them.
async function playAShortGame() {
  const play = await buttonCentre(page, "HomeViewController.PlayBtn");
  await page.touchscreen.tap(play.x, play.y);
  await waitForTrace(page, trace, (e) => e.ev === "state" && e.value === "Ingame_Playing", "play to start", 20000);
  const touch = await page.context().newCDPSession(page);
  const box = await page.locator("#canvas").boundingBox();
  const at = {x: box.x + box.width / 2, y: box.y + box.height * 0.6};
  const bursts = [[900, 400], [200, 300], [250, 600], [150, 300]];
  for (const [i, [holdMs, restMs]] of bursts.entries()) {
    await touch.send("Input.dispatchTouchEvent", {type: "touchStart", touchPoints: [at]});
    await page.waitForTimeout(holdMs / 2);
    await touch.send("Input.dispatchTouchEvent", {type: "touchMove", touchPoints: [{x: at.x + 7, y: at.y - 3}]});
    await page.waitForTimeout(holdMs / 2);
    await touch.send("Input.dispatchTouchEvent", {type: "touchEnd", touchPoints: []});
    await page.waitForTimeout(restMs);
    if (i === 1) await page.setViewportSize({width: phone.viewport.height, height: phone.viewport.width});
    if (i === 2) {
      await setHidden(true);
      await page.waitForTimeout(500);
      await setHidden(false);
    }
  }
  await page.setViewportSize(phone.viewport);
}

// Downloads through `link` into the work folder; the file's path.
async function download(link, name) {
  const [file] = await Promise.all([page.waitForEvent("download", {timeout: 10000}), link.click()]);
  const path = join(work, name);
  await file.saveAs(path);
  return path;
}

// The trace format checker in the shared folder beside the checkout, when there is one.
const traceLint = [process.env.TRACE_LINT, join(dirname(root), "shared/tools/trace-lint")].find((lint) => lint && existsSync(lint));

// The native program's trace of the recording at `path`, checked; the files it names (the
// screenshot a death takes) are in the page's data folder, /data, as they were in the page.
function replay(path) {
  const out = join(work, "replay.jsonl");
  const data = join(work, "data");
  rmSync(data, {recursive: true, force: true});
  execFileSync(native, ["--headless", "--replay", path, "--data-dir", data, "--trace", out], {stdio: ["ignore", "ignore", "pipe"]});
  if (traceLint) execFileSync(traceLint, [out], {stdio: ["ignore", "ignore", "pipe"]});
  const lines = readFileSync(out, "utf8").split("\n").filter(Boolean);
  return lines.map((line) => line.replaceAll(`"path":"${data}/`, '"path":"/data/'));
}

// The browser's trace less what only the page's backend logs: its canvas, its sound clips made,
// its frames drawn without multisampling on a slow machine.
const pageOnly = /^\{"f":\d+,"t":[^,]+,"ev":"log","line":"(WebGL 2 canvas of |made the sound clips in |Frames run long: )/;
const frameOf = (line) => JSON.parse(line).f;

test("a game played in the page replays headless to the same trace", async () => {
  // A player at level 2: the recording begins with the saved game.
  await page.goto(`http://127.0.0.1:${server.address().port}/manifest.webmanifest`);
  await page.evaluate(() => localStorage.setItem("brelloq.prefs", JSON.stringify({VORNAK_SAVED_LEVEL: 2})));
  await openHome();
  await playAShortGame();
  // The next visit lists this game under Recordings, from the browser's storage, after this one.
  // Its trace begins where the frames start again from 0: what came before is the game's, to
  // the last frame before the page went.
  const visits = traceLines;
  await openHome({keepTrace: true});
  const next = visits.findIndex((line, i) => i > 0 && frameOf(line) < frameOf(visits[i - 1]));
  const played = visits.slice(0, next).filter((line) => !pageOnly.test(line));
  const links = await openRecordings();
  assert.equal(await links.nth(0).textContent(), "This game");
  const recorded = await download(links.nth(1), "played.jsonl");
  assert.match(readFileSync(recorded, "utf8"), /"in":\[\["p",.*\n.*"screen":\[/s, "the touches and the turn of the phone");
  const replayed = replay(recorded);
  // Everything the game traced was recorded, up to its last frame before the page went.
  assert.equal(frameOf(replayed[replayed.length - 1]), frameOf(played[played.length - 1]));
  assert.deepEqual(replayed, played);
  assert.ok(replayed.some((line) => line.includes('"ev":"shatter"')), "the game smashed no ring");
  assert.ok(replayed.some((line) => line.includes('"text":"LEVEL: 2"')), "the game began at the saved level");
  assert.deepEqual(problems, []);
});

test("an uncaught error keeps the recording, says where it is and offers it", async () => {
  const crashes = [
    {name: "an abort of the game's code", crash: () => abort("a test's abort")},
    {name: "an uncaught exception", crash: () => setTimeout(() => { throw new Error("a test's error"); })},
    {name: "a rejected promise", crash: () => void Promise.reject(new Error("a test's rejection"))},
  ];
  for (const {name, crash} of crashes) {
    await openHome();
    // An abort also throws into the test's own call.
    await page.evaluate(crash).catch(() => {});
    const link = page.locator("#message a");
    await link.waitFor({state: "visible", timeout: 5000});
    assert.match(await page.locator("#message").textContent(), /^The game stopped because of an error\./, name);
    assert.ok(logLines.some((line) => line.startsWith("brelloq: the game crashed; the recording of this run is kept in " +
      "this browser's storage (IndexedDB \"brelloq-recordings\")")), name);
    const replayed = replay(await download(link, "crashed.jsonl"));
    assert.ok(replayed.some((line) => line.includes('"object":"HomeViewController","active":true')), name);
  }
  problems.length = 0;
});

test("the browser keeps the last three runs", async () => {
  // The visits before this one left five runs.
  await openHome();
  assert.equal(await (await openRecordings()).count(), 3);
  assert.deepEqual(problems, []);
});

test("a browser that refuses the storage plays on and still offers the recording", async () => {
  await page.context().close();
  await openPage();
  await page.addInitScript(() => Object.defineProperty(window, "indexedDB", {value: undefined}));
  await openHome();
  assert.ok(logLines.some((line) => line.startsWith("recording: this browser's storage (IndexedDB \"brelloq-recordings\") " +
    "refused the recording")));
  const links = await openRecordings();
  assert.equal(await links.count(), 1);
  const replayed = replay(await download(links.first(), "unstored.jsonl"));
  assert.ok(replayed.some((line) => line.includes('"object":"HomeViewController","active":true')));
  assert.deepEqual(problems, []);
});
