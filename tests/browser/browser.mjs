// Debian's Chromium for the browser tests and the benchmark, started as playwright-core drives it, and what
// the tests do to its pages.
import {execFileSync} from "node:child_process";

import {chromium} from "playwright-core";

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
