// The browser build in a real browser: Debian's Chromium, driven by playwright-core, on a phone
// sized touch screen. It opens the page with ?trace=1, so the game's trace arrives on the console,
// and follows the game from the home screen into a level; then the page's own services (a hidden
// tab, a lost WebGL context, localStorage, Web Share, new tabs, offline visits, the mouse). Every
// step also checks that nothing reached the console as an error.
//
//   node --test tests/browser/play.test.mjs      (BRELLOQ_WEB_SITE: the built page, default build-web/web)
import assert from "node:assert/strict";
import {cpSync, mkdtempSync, readFileSync, rmSync, writeFileSync} from "node:fs";
import {tmpdir} from "node:os";
import {join} from "node:path";
import {after, before, test} from "node:test";

import {buttonCentre as buttonCentreOn, launchChromium, openHome as openHomeOn, phone, setPageHidden, site, waitForFirstFrame,
  waitForTrace as waitForTraceOf} from "./browser.mjs";
import {serve} from "../../web/serve.mjs";

// Everything a first visit loads, compressed as the server sends it.
const firstVisitBudget = 400 * 1000;

let server;
let browser;
let page;
const problems = [];  // console errors and uncaught exceptions
const trace = [];     // the game's trace events, in order
const logLines = [];
const offSite = [];    // addresses the browser was kept from loading
const sent = [];       // what the server sent, request by request

// A new tab in a browser context of its own, whose console the test reads.
async function openPage(contextOptions) {
  const context = await browser.newContext(contextOptions);
  // Pages the game opens (store, share pages) never reach the network: the browser cannot look
  // their hosts up (see before()). Routing them would turn off the HTTP cache, which the first
  // visit relies on.
  context.on("request", (request) => {
    if (!/^https?:\/\/127\.0\.0\.1[:/]/.test(request.url())) offSite.push(request.url());
  });
  page = await context.newPage();
  page.on("console", (message) => {
    const text = message.text();
    if (message.type() === "error") problems.push(`console error: ${text}`);
    if (text.startsWith("{\"f\":")) {
      trace.push(JSON.parse(text));
    } else {
      logLines.push(text);
    }
  });
  page.on("pageerror", (error) => problems.push(`uncaught: ${error.message}`));
}

before(async () => {
  server = await serve(site);
  server.on("served", (entry) => sent.push(entry));
  browser = await launchChromium(["--host-resolver-rules=MAP * ~NOTFOUND, EXCLUDE 127.0.0.1"]);
  await openPage(phone);
});

after(async () => {
  await browser?.close();
  server?.close();
});

function count(predicate) {
  return trace.filter(predicate).length;
}

const waitForTrace = (predicate, what, timeoutMs) => waitForTraceOf(page, trace, predicate, what, timeoutMs);

async function canvasCentre() {
  const box = await page.locator("#canvas").boundingBox();
  return {x: box.x + box.width / 2, y: box.y + box.height / 2};
}

// Where the active button with this handler lies on the page; fails when there is none.
async function buttonCentre(handler) {
  const centre = await buttonCentreOn(page, handler);
  assert.ok(centre, `no active button ${handler}`);
  return centre;
}

// Waits until the button has stopped moving (interface elements slide in and out).
async function waitForButtonAtRest(handler, timeoutMs) {
  const deadline = Date.now() + timeoutMs;
  let last = await buttonCentre(handler);
  for (;;) {
    await page.waitForTimeout(250);
    const now = await buttonCentre(handler);
    if (Math.abs(now.x - last.x) < 0.5 && Math.abs(now.y - last.y) < 0.5) return;
    if (Date.now() > deadline) assert.fail(`${handler} is still moving`);
    last = now;
  }
}

async function tapButton(handler) {
  const {x, y} = await buttonCentre(handler);
  await page.touchscreen.tap(x, y);
}

// Loads (or reloads) the page and waits for the home screen.
async function openHome(origin = `http://127.0.0.1:${server.address().port}`) {
  trace.length = 0;
  await openHomeOn(page, trace, origin);
}

// From the home screen into a level.
async function playLevel() {
  await tapButton("HomeViewController.PlayBtn");
  await waitForTrace((e) => e.ev === "scene" && e.name === "Ingame", "the Ingame scene", 20000);
  await waitForTrace((e) => e.ev === "state" && e.value === "Ingame_Playing", "play to start", 20000);
}

// What Emscripten's OpenAL plays through, as the page sees it.
function audioStates() {
  return page.evaluate(() => Object.values(AL.contexts).map((context) => context.audioCtx.state));
}

// The page's visibility as a tab switch would change it.
const setHidden = (hidden) => setPageHidden(page, hidden);

// How many colours the canvas shows: the browser decodes its own screenshot of it.
async function canvasColours() {
  const png = await page.locator("#canvas").screenshot();
  return page.evaluate(async (base64) => {
    const bitmap = await createImageBitmap(await (await fetch(`data:image/png;base64,${base64}`)).blob());
    const canvas = new OffscreenCanvas(bitmap.width, bitmap.height);
    const context = canvas.getContext("2d");
    context.drawImage(bitmap, 0, 0);
    const pixels = context.getImageData(0, 0, bitmap.width, bitmap.height).data;
    const seen = new Set();
    for (let i = 0; i < pixels.length; i += 4) seen.add((pixels[i] << 16) | (pixels[i + 1] << 8) | pixels[i + 2]);
    return seen.size;
  }, png.toString("base64"));
}

async function waitForLog(text, timeoutMs) {
  const deadline = Date.now() + timeoutMs;
  while (!logLines.some((line) => line.includes(text))) {
    if (Date.now() > deadline) assert.fail(`timed out waiting for the log line "${text}"`);
    await page.waitForTimeout(50);
  }
}

// The build id of a staged site, and the worker's text.
function workerOf(folder) {
  const text = readFileSync(join(folder, "sw.js"), "utf8");
  return {buildId: /const BUILD_ID = "([0-9a-f]+)"/.exec(text)[1], text};
}

test("a first visit draws, downloads each file once and stays within the budget", async () => {
  // At the address a player opens (the worker stores the page under it).
  await page.goto(`http://127.0.0.1:${server.address().port}/`);
  await waitForFirstFrame(page);
  const firstFrameMs = await page.evaluate(() => window.brelloqFirstFrameMs);
  console.log(`# first frame ${Math.round(firstFrameMs)} ms after the page opened`);
  // The worker, registered after the first frame, has stored the game.
  const stored = await page.evaluate(async () => {
    await navigator.serviceWorker.ready;
    const names = await caches.keys();
    return Promise.all(names.map(async (name) => ({name, files: (await (await caches.open(name)).keys()).length})));
  });
  const worker = workerOf(site);
  assert.deepEqual(stored.map((store) => store.name), [`brelloq-${worker.buildId}`]);
  assert.equal(stored[0].files, worker.text.match(/^ {2}(PAGE|"[^"]+"),$/gm).length);

  const bodies = sent.filter((entry) => entry.status === 200);
  const paths = bodies.map((entry) => entry.path);
  assert.deepEqual(paths.filter((path, i) => paths.indexOf(path) !== i), [], `sent twice: ${JSON.stringify(sent)}`);
  for (const entry of bodies) {
    if (!entry.path.endsWith(".png")) assert.equal(entry.encoding, "br", `${entry.path} was not sent compressed`);
  }
  const bytes = bodies.reduce((sum, entry) => sum + entry.bytes, 0);
  console.log(`# a first visit: ${bodies.length} files, ${bytes} bytes`);
  assert.ok(bytes < firstVisitBudget, `a first visit took ${bytes} bytes`);
  assert.deepEqual(problems, []);
});

test("a tap on the play button reaches the Ingame scene, with its sound", async () => {
  await openHome();
  await playLevel();
  // The clips are made after the first frame, the game holding silent stand-ins until then
  // (the music's source takes one at once): the button played a clip with samples.
  assert.ok(trace.some((e) => e.ev === "sound" && e.clip === "button"), "the button made no sound");
  const played = await page.evaluate(() => Object.values(AL.buffers).filter(Boolean).map((buffer) => (buffer.audioBuf ? buffer.audioBuf.length : 0)));
  assert.ok(played.some((frames) => frames > 0), `sound buffers of ${JSON.stringify(played)} frames`);
  assert.deepEqual(problems, []);
});

test("a hidden tab pauses the game and its sound", async () => {
  // The ball bounces while nobody holds the screen: a jump every bounce.
  await waitForTrace((e) => e.ev === "sound" && e.clip === "jump", "the ball to bounce", 10000);
  await setHidden(true);
  // What the last frames before traced may still be on its way.
  await page.waitForTimeout(300);
  const events = trace.length;
  await page.waitForTimeout(1500);
  assert.equal(trace.length, events, `the game ran while hidden: ${JSON.stringify(trace.slice(events))}`);
  assert.ok((await audioStates()).every((state) => state === "suspended"));

  const lastTime = trace[trace.length - 1].t;
  await setHidden(false);
  await waitForTrace((e) => e.ev === "sound" && e.clip === "jump" && e.t > lastTime, "the ball to bounce again", 10000);
  assert.ok((await audioStates()).every((state) => state === "running"));
  // Game time did not run while hidden: the next bounce comes within a bounce's time.
  const resumed = trace.find((e) => e.ev === "sound" && e.clip === "jump" && e.t > lastTime);
  assert.ok(resumed.t - lastTime < 1.2, `game time jumped from ${lastTime} to ${resumed.t}`);
  assert.deepEqual(problems, []);
});

test("holding the screen smashes rings", async () => {
  // A ring's deadly slice may lie under the ball at the first landing: a new attempt then.
  let shattered = 0;
  for (let attempt = 1; attempt <= 3 && shattered < 2; ++attempt) {
    if (attempt > 1) {
      await openHome();
      await playLevel();
    }
    const {x, y} = await canvasCentre();
    const touch = await page.context().newCDPSession(page);
    const before = count((e) => e.ev === "shatter");
    await touch.send("Input.dispatchTouchEvent", {type: "touchStart", touchPoints: [{x, y}]});
    await waitForTrace((e) => e.ev === "shatter" || (e.ev === "player" && e.value === "Player_Died"), "a landing", 20000);
    await page.waitForTimeout(1000);
    await touch.send("Input.dispatchTouchEvent", {type: "touchEnd", touchPoints: []});
    shattered = count((e) => e.ev === "shatter") - before;
    console.log(`# attempt ${attempt}: ${shattered} rings smashed`);
  }
  assert.ok(shattered >= 2, `only ${shattered} rings smashed`);
  assert.deepEqual(problems, []);
});

test("the canvas shows a picture, not one flat colour, also after a lost WebGL context", async () => {
  const before = await canvasColours();
  assert.ok(before > 100, `the canvas has only ${before} colours`);

  // A phone short of memory takes the context away and gives it back later.
  await page.evaluate(() => {
    window.loseContext = GL.currentContext.GLctx.getExtension("WEBGL_lose_context");
    window.loseContext.loseContext();
  });
  await waitForLog("took the WebGL context away", 5000);
  await page.evaluate(() => window.loseContext.restoreContext());
  await waitForLog("The WebGL context is back", 5000);
  await page.waitForTimeout(500);
  const after = await canvasColours();
  assert.ok(after > 100, `after the context came back the canvas has only ${after} colours`);
  assert.deepEqual(problems, []);
});

test("the canvas draws at most 2 pixels per CSS pixel, and without multisampling once frames run long", async () => {
  logLines.length = 0;
  await openHome();
  const size = await page.evaluate(() => {
    const canvas = document.getElementById("canvas");
    return {width: canvas.width, height: canvas.height, cssWidth: canvas.clientWidth, cssHeight: canvas.clientHeight};
  });
  // The phone is at 3.
  assert.deepEqual([size.width, size.height], [Math.round(size.cssWidth * 2), Math.round(size.cssHeight * 2)]);
  // A slow device: the browser's processor throttled (at 8x the home screen's frames could still
  // fit the budget on this machine).
  const cdp = await page.context().newCDPSession(page);
  await cdp.send("Emulation.setCPUThrottlingRate", {rate: 16});
  try {
    await waitForLog("Frames run long: drawing without multisampling", 20000);
  } finally {
    await cdp.send("Emulation.setCPUThrottlingRate", {rate: 1});
  }
  await page.waitForTimeout(300);
  const colours = await canvasColours();
  assert.ok(colours > 100, `without multisampling the canvas has only ${colours} colours`);
  assert.deepEqual(problems, []);
});

test("the preferences live in localStorage across visits", async () => {
  const stored = JSON.parse(await page.evaluate(() => localStorage.getItem("brelloq.prefs")));
  assert.equal(stored.SOUND_KEY, 1);
  assert.equal(stored.MUSIC_KEY, 1);

  const cases = [
    {name: "a saved level", document: JSON.stringify({VORNAK_SAVED_LEVEL: 7}), level: 7, damaged: null},
    {name: "a damaged document", document: "{not json", level: 1, damaged: "{not json"},
  ];
  for (const visit of cases) {
    await page.evaluate((text) => {
      localStorage.clear();
      localStorage.setItem("brelloq.prefs", text);
    }, visit.document);
    await openHome();
    await waitForTrace((e) => e.ev === "text" && e.object === "HomeViewController.currentLevelTxt", "the level line", 10000);
    const line = trace.find((e) => e.ev === "text" && e.object === "HomeViewController.currentLevelTxt").text;
    assert.equal(line, `LEVEL: ${visit.level}`, visit.name);
    assert.equal(await page.evaluate(() => localStorage.getItem("brelloq.prefs.damaged")), visit.damaged, visit.name);
  }
  assert.deepEqual(problems, []);
});

test("the share button hands the text to the Web Share API, or says the browser has none", async () => {
  // Debian's Chromium has no share sheet on Linux; a phone's browser has one, stood in for here.
  await openHome();
  await tapButton("HomeViewController.NativeShareBtn");
  await waitForLog("this browser has no share sheet", 5000);

  await page.addInitScript(() => {
    navigator.canShare = () => true;
    navigator.share = async (data) => {
      window.shared = {title: data.title, text: data.text, files: (data.files || []).map((file) => file.name)};
    };
  });
  await openHome();
  await tapButton("HomeViewController.NativeShareBtn");
  await page.waitForFunction(() => window.shared !== undefined, null, {timeout: 5000});
  // No screenshot yet: the subject and the text alone.
  assert.deepEqual(await page.evaluate(() => window.shared), {title: "Share With", text: "Can you beat my score!!! ", files: []});
  assert.deepEqual(problems, []);
});

test("the rate button opens the store page in a new tab", async () => {
  await waitForButtonAtRest("HomeViewController.SettingBtn", 5000);
  await tapButton("HomeViewController.SettingBtn");
  // The settings column slides out before its buttons can be hit.
  await page.waitForTimeout(300);
  await waitForButtonAtRest("HomeViewController.RateAppBtn", 5000);
  const opened = page.context().waitForEvent("page", {timeout: 5000});
  await tapButton("HomeViewController.RateAppBtn");
  const tab = await opened;
  await waitForTrace((e) => e.ev === "url", "the address to be opened", 5000);
  const url = trace.find((e) => e.ev === "url").url;
  assert.equal(url, "https://play.google.com/store/apps/details?id=com.tesmira.brelloq");
  // The new tab went for that address (the test keeps it off the network).
  await tab.waitForLoadState();
  assert.ok(offSite.includes(url), `the new tab asked for ${JSON.stringify(offSite)}`);
  await tab.close();
  assert.deepEqual(problems, []);
});

test("a second visit plays offline", async () => {
  // The first visit installed the service worker, which stored the whole game.
  await page.evaluate(() => navigator.serviceWorker.ready);
  await page.context().setOffline(true);
  try {
    await openHome();
    await playLevel();
  } finally {
    await page.context().setOffline(false);
  }
  assert.deepEqual(problems, []);
});

// Polls the page (which may be reloading) until its worker's store is `name` alone.
async function waitForStore(name, timeoutMs) {
  const deadline = Date.now() + timeoutMs;
  for (;;) {
    const names = await page.evaluate(() => caches.keys()).catch(() => []);
    if (names.length === 1 && names[0] === name) return;
    if (Date.now() > deadline) assert.fail(`the stores are ${JSON.stringify(names)}, not ${name}`);
    await page.waitForTimeout(100);
  }
}

test("a new version says so on the home screen in one line, and applies at a tap or at the next launch", async () => {
  // A site of its own, on an origin of its own, whose worker the test replaces as a new build would.
  const copy = mkdtempSync(join(tmpdir(), "brelloq-update-"));
  cpSync(site, copy, {recursive: true});
  const updating = await serve(copy);
  const origin = `http://127.0.0.1:${updating.address().port}`;
  const updateSent = [];
  updating.on("served", (entry) => updateSent.push(entry));
  const notice = page.locator("#update");
  const release = (buildId) => {
    const worker = workerOf(copy);
    writeFileSync(join(copy, "sw.js"), worker.text.replace(worker.buildId, buildId));
    rmSync(join(copy, "sw.js.br"), {force: true});
    rmSync(join(copy, "sw.js.gz"), {force: true});
  };
  try {
    await openHome(origin);
    await page.waitForFunction(() => navigator.serviceWorker.controller !== null, null, {timeout: 10000});

    release("00000000000000a1");
    updateSent.length = 0;
    logLines.length = 0;
    await openHome(origin);
    await waitForLog("A new version is ready", 10000);
    await notice.waitFor({state: "visible", timeout: 5000});
    // One line: no wrapping, nothing cut off.
    const fits = await notice.evaluate((element) => {
      const text = document.createRange();
      text.selectNodeContents(element);
      return {lines: text.getClientRects().length, cut: element.scrollWidth > element.clientWidth};
    });
    assert.deepEqual(fits, {lines: 1, cut: false}, await notice.textContent());
    // Only the new worker came in full: the game's files are the same files.
    assert.deepEqual(updateSent.filter((entry) => entry.status === 200).map((entry) => entry.path), ["sw.js"]);
    await Promise.all([page.waitForEvent("framenavigated", {timeout: 10000}), notice.tap()]);
    await waitForStore("brelloq-00000000000000a1", 10000);

    release("00000000000000a2");
    await openHome(origin);
    await notice.waitFor({state: "visible", timeout: 10000});
    // Not over a level: the line is the home screen's.
    await playLevel();
    await notice.waitFor({state: "hidden", timeout: 5000});
    // The next launch starts on the waiting version.
    await page.goto(`${origin}/?trace=1`);
    await waitForStore("brelloq-00000000000000a2", 10000);
    await waitForFirstFrame(page);
    await page.waitForTimeout(500);
    assert.equal(await notice.isVisible(), false);
  } finally {
    updating.close();
    rmSync(copy, {recursive: true, force: true});
  }
  assert.deepEqual(problems, []);
});

// The Ad Placement API's script, stood in for: it takes the calls the page queued and answers
// each placement in the documented order, with an ad or without (window.standInAds.reward:
// "viewed", "dismissed" or "none"). Between beforeAd and afterAd it holds the ad for
// window.standInAds.holdMs (800 by default).
const standInAdScript = `(() => {
  const ads = window.standInAds = window.standInAds || {reward: "viewed"};
  ads.holdMs = ads.holdMs || 800;
  ads.calls = [];
  ads.covered = false;
  const later = (ms, step) => setTimeout(step, ms);
  function showAd(placement, outcome) {
    ads.covered = true;
    placement.beforeAd();
    later(ads.holdMs, () => {
      // Only a reward has these two; an interstitial is over when it is.
      if (outcome === "viewed" && placement.type === "reward") placement.adViewed();
      if (outcome === "dismissed") placement.adDismissed();
      ads.covered = false;
      placement.afterAd();
      placement.adBreakDone({breakStatus: outcome});
    });
  }
  function answer(placement) {
    ads.calls.push(placement.type || "config");
    if (placement.type === "reward") {
      const outcome = ads.reward;
      if (outcome === "none") later(0, () => placement.adBreakDone({breakStatus: "notReady"}));
      else later(0, () => placement.beforeReward(() => showAd(placement, outcome)));
    } else if (placement.type === "next") {
      later(0, () => showAd(placement, "viewed"));
    }
  }
  const queued = Array.isArray(window.adsbygoogle) ? window.adsbygoogle : [];
  window.adsbygoogle = {push: answer};
  queued.forEach(answer);
})();`;

// Smashes in short bursts (a long hold fills the fire meter and burns through everything) until
// the ball lands on a dark slice.
async function dieOnADarkSlice() {
  const {x, y} = await canvasCentre();
  const touch = await page.context().newCDPSession(page);
  const deaths = () => count((e) => e.ev === "player" && e.value === "Player_Died");
  const before = deaths();
  const dead = () => deaths() > before;
  const deadline = Date.now() + 40000;
  while (!dead()) {
    if (Date.now() > deadline) assert.fail(`the ball never died; last events: ${JSON.stringify(trace.slice(-3))}`);
    await touch.send("Input.dispatchTouchEvent", {type: "touchStart", touchPoints: [{x, y}]});
    await page.waitForTimeout(250);
    await touch.send("Input.dispatchTouchEvent", {type: "touchEnd", touchPoints: []});
    await page.waitForTimeout(350);
  }
}

// Runs `visit(origin)` on a copy of the site served with a publisher id, in a new tab whose
// requests for the Ad Placement API's script get the stand-in.
async function withPublisherId(visit) {
  const copy = mkdtempSync(join(tmpdir(), "brelloq-ads-"));
  cpSync(site, copy, {recursive: true});
  const index = join(copy, "index.html");
  writeFileSync(index, readFileSync(index, "utf8").replace('const adClient = "";', 'const adClient = "ca-pub-0000000000000000";'));
  rmSync(index + ".br");
  rmSync(index + ".gz");
  const adServer = await serve(copy);
  try {
    await page.context().close();
    await openPage(phone);
    await page.context().route(/^https:\/\/pagead2\.googlesyndication\.com\//, (route) =>
      route.fulfill({contentType: "text/javascript", body: standInAdScript}));
    await visit(`http://127.0.0.1:${adServer.address().port}`);
  } finally {
    adServer.close();
    rmSync(copy, {recursive: true, force: true});
  }
}

// Opens the home screen at level 40 (ads show from level 3) with the stand-in set up as
// `standInAds` says ({reward, holdMs}).
async function openHomeWithAds(origin, standInAds) {
  await page.addInitScript((settings) => {
    localStorage.setItem("brelloq.prefs", JSON.stringify({VORNAK_SAVED_LEVEL: 40}));
    window.standInAds = settings;
  }, standInAds);
  await openHome(origin);
  await waitForLog("Ads: the Ad Placement API", 5000);
}

// Once the stand-in's ad is up: no frame runs and the sound is off until it is over. The ad must
// outlast the look (holdMs): a game that goes on once the ad is over has done nothing wrong.
async function assertPausedUnderTheAd(what) {
  await page.waitForFunction(() => window.standInAds.covered, null, {timeout: 10000});
  await page.waitForTimeout(200);
  const frame = trace[trace.length - 1].f;
  await page.waitForTimeout(300);
  const sounds = await audioStates();
  assert.ok(await page.evaluate(() => window.standInAds.covered), `${what}: the ad was over before the look was; hold it longer`);
  assert.ok(trace.every((e) => e.f <= frame), `${what}: the game ran under the ad`);
  assert.ok(sounds.every((state) => state === "suspended"), `${what}: the game sounded under the ad`);
}

test("with a publisher id the ads are the Ad Placement API's: a reward offered, not offered, dismissed, viewed", async () => {
  await withPublisherId(async (origin) => {
    const cases = [
      {reward: "none", revive: false, then: "Ingame_GameOver"},
      {reward: "dismissed", revive: true, then: "Ingame_GameOver"},
      {reward: "viewed", revive: true, then: "Ingame_Playing"},
    ];
    for (const visit of cases) {
      await openHomeWithAds(origin, {reward: visit.reward, holdMs: 2000});
      await playLevel();
      await dieOnADarkSlice();
      const died = trace.findLastIndex((e) => e.ev === "player" && e.value === "Player_Died");
      const after = (predicate) => trace.slice(died).some(predicate);
      if (!visit.revive) {
        await waitForTrace((e) => e.ev === "state" && e.value === "Ingame_GameOver", "the game over", 10000);
        assert.ok(!after((e) => e.ev === "state" && e.value === "Ingame_Revive"), `${visit.reward}: a revive was offered`);
        continue;
      }
      await waitForTrace((e) => e.ev === "view" && e.object === "ReviveViewController" && e.active, "the revive view", 10000);
      await waitForButtonAtRest("ReviveViewController.ReviveBtn", 5000);
      await tapButton("ReviveViewController.ReviveBtn");
      await assertPausedUnderTheAd(visit.reward);
      await waitForTrace((e) => e.ev === "ad" && e.op === "closed", "the ad to close", 5000);
      await waitForTrace((e) => e.ev === "state" && e.value === visit.then && trace.indexOf(e) > died, visit.then, 5000);
      assert.equal(after((e) => e.ev === "ad" && e.op === "rewarded"), visit.reward === "viewed", visit.reward);
    }
    // The game's ads went to the API: its configuration first, then the placements.
    const calls = await page.evaluate(() => window.standInAds.calls);
    assert.equal(calls[0], "config");
    assert.ok(calls.includes("reward"), JSON.stringify(calls));
  });
  assert.deepEqual(problems, []);
});

test("with a publisher id the interstitial at every third game over is the API's next placement", async () => {
  await withPublisherId(async (origin) => {
    // No reward to offer, so each death is a game over; the interstitial is held long enough to
    // be seen holding the game.
    await openHomeWithAds(origin, {reward: "none", holdMs: 3000});
    await playLevel();
    const gameOvers = () => count((e) => e.ev === "state" && e.value === "Ingame_GameOver");
    for (let round = 1; round <= 3; ++round) {
      await dieOnADarkSlice();
      await waitForTrace(() => gameOvers() === round, `game over ${round}`, 10000);
      if (round === 3) break;
      assert.equal(count((e) => e.ev === "ad" && e.op === "show_interstitial"), 0, `an interstitial at game over ${round}`);
      // A tap on the game over screen plays the level again.
      await page.waitForTimeout(1000);
      const {x, y} = await canvasCentre();
      const plays = count((e) => e.ev === "state" && e.value === "Ingame_Playing");
      await page.touchscreen.tap(x, y);
      await waitForTrace(() => count((e) => e.ev === "state" && e.value === "Ingame_Playing") > plays, "the replay", 20000);
    }
    await waitForTrace((e) => e.ev === "ad" && e.op === "show_interstitial", "the interstitial", 5000);
    await assertPausedUnderTheAd("interstitial");
    const shown = trace.findIndex((e) => e.ev === "ad" && e.op === "show_interstitial");
    await waitForTrace((e) => e.ev === "ad" && e.op === "closed" && trace.indexOf(e) > shown, "the interstitial to close", 5000);
    assert.ok((await page.evaluate(() => window.standInAds.calls)).includes("next"));
    // Once it is over the game runs again.
    const frame = trace[trace.length - 1].f;
    await waitForTrace((e) => e.f > frame, "a frame after the interstitial", 5000);
  });
  assert.deepEqual(problems, []);
});

test("the mouse plays too", async () => {
  await page.context().close();
  await openPage({viewport: {width: 540, height: 960}});
  await openHome();
  const {x, y} = await buttonCentre("HomeViewController.PlayBtn");
  await page.mouse.click(x, y);
  await waitForTrace((e) => e.ev === "state" && e.value === "Ingame_Playing", "play to start", 20000);
  await page.mouse.move(x, y);
  await page.mouse.down();
  await waitForTrace((e) => e.ev === "shatter" || (e.ev === "player" && e.value === "Player_Died"), "a landing", 20000);
  await page.mouse.up();
  assert.deepEqual(problems, []);
});
