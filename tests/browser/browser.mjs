// Debian's Chromium for the browser tests and the benchmark, started as playwright-core drives it, and what
// the tests do to its pages.
import assert from "node:assert/strict";
import {execFileSync} from "node:child_process";
import {dirname, join} from "node:path";
import {fileURLToPath} from "node:url";

import {chromium} from "playwright-core";

// The checkout, and the built page the tests open (BRELLOQ_WEB_SITE, or build-web/web in it).
export const root = join(dirname(fileURLToPath(import.meta.url)), "../..");
export const site = process.env.BRELLOQ_WEB_SITE || join(root, "build-web/web");

// The emulated phone the figures are given for: a 390 x 844 portrait screen at pixel ratio 3.
export const phone = {viewport: {width: 390, height: 844}, deviceScaleFactor: 3, isMobile: true, hasTouch: true};

// The browser on PATH (or BRELLOQ_CHROMIUM); never one downloaded for the test.
function chromiumPath() {
  if (process.env.BRELLOQ_CHROMIUM) return process.env.BRELLOQ_CHROMIUM;
  for (const name of ["chromium", "chromium-browser"]) {
    try {
      return execFileSync("sh", ["-c", `command -v ${name}`], {encoding: "utf8"}).trim();
    } catch {
      // try the next name
    }
  }
  throw new Error("no chromium on PATH: BRELLOQ_WEB=1 scripts/setup.sh installs it");
}

export function launchChromium(extraArgs = []) {
  // WebGL2 without a GPU: ANGLE over SwiftShader. The sandbox cannot start as root.
  const args = ["--use-gl=angle", "--use-angle=swiftshader", "--enable-unsafe-swiftshader", ...extraArgs];
  if (process.getuid && process.getuid() === 0) args.push("--no-sandbox");
  return chromium.launch({executablePath: chromiumPath(), headless: true, args});
}

// Makes `page` hidden or visible as a switch of tabs would.
export function setPageHidden(page, hidden) {
  return page.evaluate((isHidden) => {
    Object.defineProperty(document, "hidden", {value: isHidden, configurable: true});
    Object.defineProperty(document, "visibilityState", {value: isHidden ? "hidden" : "visible", configurable: true});
    document.dispatchEvent(new Event("visibilitychange"));
  }, hidden);
}

// Waits until an event of `trace` (the game's trace events, parsed, as `page` printed them) from
// index `from` on meets `predicate`; fails naming `what` and the last events.
export async function waitForTrace(page, trace, predicate, what, timeoutMs, from = 0) {
  const deadline = Date.now() + timeoutMs;
  while (!trace.slice(from).some(predicate)) {
    if (Date.now() > deadline) assert.fail(`timed out waiting for ${what}; last events: ${JSON.stringify(trace.slice(-5))}`);
    await page.waitForTimeout(50);
  }
}

export function waitForFirstFrame(page) {
  return page.waitForFunction(() => window.brelloqFirstFrameMs !== undefined, null, {timeout: 30000});
}

// Loads (or reloads) the page of `origin` with its trace on the console (?trace=1), and waits for
// its first frame and for the home view traced from event `from` of `trace` on.
export async function openHome(page, trace, origin, from = 0) {
  await page.goto(`${origin}/?trace=1`);
  await waitForFirstFrame(page);
  await waitForTrace(page, trace, (e) => e.ev === "view" && e.object === "HomeViewController" && e.active, "the home view",
    10000, from);
}

// Where the active button with this handler ("HomeViewController.PlayBtn") lies on the page, in
// CSS pixels, as the game itself places it; null when there is none.
export function buttonCentre(page, handler) {
  return page.evaluate((name) => {
    const text = allocateUTF8(name);
    const out = _malloc(8);
    const found = _brelloq_button_centre(text, out);
    const inCanvas = {x: HEAPF32[out >> 2], y: HEAPF32[(out >> 2) + 1]};
    _free(text);
    _free(out);
    if (!found) return null;
    const canvas = document.getElementById("canvas");
    const box = canvas.getBoundingClientRect();
    return {x: box.left + inCanvas.x * box.width / canvas.width, y: box.top + inCanvas.y * box.height / canvas.height};
  }, handler);
}
