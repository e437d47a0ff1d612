// The browser build's start-up benchmark: first-frame times on an emulated phone (390 x 844,
// pixel ratio 3) in Debian's Chromium over localhost, for a first visit (a new profile, nothing
// cached) and two kinds of later one (the service worker and the browser's cache in place): the
// page reloaded, which also tears down the game it replaces, and the game opened again in a new
// tab. Beside it, in the same run, the floor: a page that makes the same WebGL 2 context and draws
// one frame, the least a WebGL game can take here; every figure also comes as a ratio to the
// floor's. Then the steps of the start (marks on the page's timeline), and the payload per file
// (raw, gzip -9, brotli 11) with the bytes a first visit really transferred. Given the previous
// build's site, it measures both in the same run, alternating, and prints them side by side. The
// browser's GPU process is started before the first measurement, as a phone's is.
//
//   node tests/browser/bench.mjs SITE [--baseline SITE] [--runs N]      (N: 5 by default)
import {mkdtempSync, readdirSync, readFileSync, rmSync, statSync, writeFileSync} from "node:fs";
import {tmpdir} from "node:os";
import {join, relative} from "node:path";
import {brotliCompressSync, constants, gzipSync} from "node:zlib";

import {launchChromium, phone} from "./browser.mjs";
import {serve} from "../../web/serve.mjs";

function parseArguments(args) {
  const options = {runs: 5, baseline: null, site: null};
  for (let i = 0; i < args.length; ++i) {
    if (args[i] === "--baseline") options.baseline = args[++i];
    else if (args[i] === "--runs") options.runs = Number(args[++i]);
    else options.site = args[i];
  }
  if (!options.site || !(options.runs >= 1)) {
    console.error("usage: bench.mjs SITE [--baseline SITE] [--runs N]");
    process.exit(2);
  }
  return options;
}

function filesOf(folder) {
  return readdirSync(folder, {recursive: true})
    .map((name) => join(folder, name))
    .filter((path) => statSync(path).isFile() && !/\.(br|gz)$/.test(path))
    .sort();
}

function payload(site) {
  return filesOf(site).map((path) => {
    const bytes = readFileSync(path);
    const brotli = brotliCompressSync(bytes, {params: {[constants.BROTLI_PARAM_QUALITY]: 11}}).length;
    return {name: relative(site, path), raw: bytes.length, gzip: gzipSync(bytes, {level: 9}).length, brotli};
  });
}

// One build under test: its server, and what went out per visit.
async function start(site) {
  const server = await serve(site);
  const sent = [];
  server.on("served", (entry) => sent.push(entry));
  const hasWorker = filesOf(site).some((path) => path.endsWith("sw.js"));
  return {site, server, sent, hasWorker, url: `http://127.0.0.1:${server.address().port}/`};
}

async function firstFrameMs(page, url) {
  await page.goto(url);
  await page.waitForFunction(() => window.brelloqFirstFrameMs !== undefined, null, {timeout: 60000});
  return page.evaluate(() => window.brelloqFirstFrameMs);
}

// The floor: the game's canvas and context (index.html, WebCanvas.cpp) and one frame drawn with
// one small program, timed as the game times its first frame.
const floorPage = `<!doctype html>
<html><head><meta charset="utf-8"><meta name="viewport" content="width=device-width, initial-scale=1">
<style>html, body { margin: 0; height: 100%; } canvas { position: fixed; inset: 0; width: 100%; height: 100%; }</style>
</head><body><canvas></canvas><script>
const canvas = document.querySelector("canvas");
const box = canvas.getBoundingClientRect();
const ratio = Math.min(window.devicePixelRatio || 1, 2);
canvas.width = Math.round(box.width * ratio);
canvas.height = Math.round(box.height * ratio);
const gl = canvas.getContext("webgl2", {alpha: false, depth: true, stencil: false, antialias: false,
  premultipliedAlpha: true, preserveDrawingBuffer: false, powerPreference: "high-performance"});
performance.mark("brelloq: WebGL context made");
function shader(type, source) {
  const made = gl.createShader(type);
  gl.shaderSource(made, "#version 300 es\\nprecision highp float;\\n" + source);
  gl.compileShader(made);
  return made;
}
requestAnimationFrame(() => {
  const program = gl.createProgram();
  gl.attachShader(program, shader(gl.VERTEX_SHADER, "in vec2 p; void main() { gl_Position = vec4(p, 0.0, 1.0); }"));
  gl.attachShader(program, shader(gl.FRAGMENT_SHADER, "out vec4 c; void main() { c = vec4(1.0, 0.2, 0.4, 1.0); }"));
  gl.linkProgram(program);
  if (!gl.getProgramParameter(program, gl.LINK_STATUS)) throw new Error("the floor's program does not link");
  gl.bindBuffer(gl.ARRAY_BUFFER, gl.createBuffer());
  gl.bufferData(gl.ARRAY_BUFFER, new Float32Array([-1, -1, 3, -1, -1, 3]), gl.STATIC_DRAW);
  gl.enableVertexAttribArray(0);
  gl.vertexAttribPointer(0, 2, gl.FLOAT, false, 0, 0);
  gl.clearColor(0.56, 0.89, 0.94, 1);
  gl.clear(gl.COLOR_BUFFER_BIT | gl.DEPTH_BUFFER_BIT);
  gl.useProgram(program);
  gl.drawArrays(gl.TRIANGLES, 0, 3);
  window.brelloqFirstFrameMs = performance.now();
});
</script></body></html>
`;

// The steps of the start that the page and the game mark, in order, each as ms after the page opened.
const steps = ["brelloq: WebGL context made", "brelloq: code compiled", "brelloq: content fetched",
  "brelloq: game started", "brelloq: home scene built"];

async function visit(page, url) {
  const ms = await firstFrameMs(page, url);
  const marks = await page.evaluate(() => performance.getEntriesByType("mark").map(({name, startTime}) => ({name, startTime})));
  const marked = Object.fromEntries(steps.map((step) => [step, marks.find((mark) => mark.name === step)?.startTime]));
  return {ms, marked};
}

// A closed page's GPU resources go in the background: waited for, so that they do not slow the
// next page, whichever build it is.
const settle = () => new Promise((done) => setTimeout(done, 300));

async function firstVisit(browser, build) {
  const context = await browser.newContext(phone);
  const page = await context.newPage();
  build.sent.length = 0;
  const result = await visit(page, build.url);
  // The worker stores the game after the first frame: its downloads count towards the visit.
  if (build.hasWorker) await page.evaluate(() => navigator.serviceWorker.ready);
  await page.waitForTimeout(500);
  result.bytes = build.sent.reduce((sum, entry) => sum + entry.bytes, 0);
  await context.close();
  await settle();
  return result;
}

// A profile that has visited the build once; then each later visit is a reload and a new tab.
async function returningProfile(browser, build) {
  const context = await browser.newContext(phone);
  const page = await context.newPage();
  await firstFrameMs(page, build.url);
  if (build.hasWorker) await page.evaluate(() => navigator.serviceWorker.ready);
  await page.waitForTimeout(500);
  await page.close();
  return context;
}

async function laterVisits(context, build) {
  const page = await context.newPage();
  const newTab = await visit(page, build.url);
  const reloaded = await visit(page, build.url);
  await page.close();
  await settle();
  return {newTab, reloaded};
}

function summary(values) {
  const sorted = [...values].sort((a, b) => a - b);
  const middle = Math.floor(sorted.length / 2);
  const median = sorted.length % 2 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2;
  return {min: sorted[0], median};
}

function printPayload(label, rows) {
  console.log(`\npayload of ${label}`);
  console.log(`${"file".padEnd(44)} ${"raw".padStart(9)} ${"gzip".padStart(9)} ${"brotli".padStart(9)}`);
  const total = {raw: 0, gzip: 0, brotli: 0};
  for (const row of rows) {
    console.log(`${row.name.padEnd(44)} ${String(row.raw).padStart(9)} ${String(row.gzip).padStart(9)} ${String(row.brotli).padStart(9)}`);
    for (const key of Object.keys(total)) total[key] += row[key];
  }
  console.log(`${"all".padEnd(44)} ${String(total.raw).padStart(9)} ${String(total.gzip).padStart(9)} ${String(total.brotli).padStart(9)}`);
}

const options = parseArguments(process.argv.slice(2));
const floorSite = mkdtempSync(join(tmpdir(), "brelloq-floor-"));
writeFileSync(join(floorSite, "index.html"), floorPage);
const builds = [await start(options.site)];
if (options.baseline) builds.push(await start(options.baseline));
builds.push(await start(floorSite));
const labels = options.baseline ? ["this build", "previous build", "floor"] : ["this build", "floor"];
const browser = await launchChromium();
// A phone's browser has its drawing machinery running before any page asks for WebGL; this one
// starts it at the first context (over half a second with SwiftShader), so a page not measured
// starts it first.
async function warmUp() {
  const context = await browser.newContext(phone);
  const page = await context.newPage();
  await page.evaluate(() => new OffscreenCanvas(1, 1).getContext("webgl2") !== null);
  await context.close();
}
try {
  await warmUp();
  const first = builds.map(() => []);
  const newTab = builds.map(() => []);
  const reloaded = builds.map(() => []);
  const profiles = [];
  for (const build of builds) profiles.push(await returningProfile(browser, build));
  // Alternating builds, so that all see the same machine.
  for (let run = 0; run < options.runs; ++run) {
    for (const [i, build] of builds.entries()) {
      first[i].push(await firstVisit(browser, build));
      const later = await laterVisits(profiles[i], build);
      newTab[i].push(later.newTab);
      reloaded[i].push(later.reloaded);
    }
  }

  const floor = builds.length - 1;
  const width = 20;
  console.log(`first frame on an emulated phone (390x844, ratio 3), ms, ${options.runs} runs each: min / median (median / the floor's)`);
  console.log(`${"".padEnd(28)}${labels.map((label) => label.padStart(width)).join("")}`);
  for (const [label, visits] of [["first visit", first], ["later visit, new tab", newTab], ["later visit, reload", reloaded]]) {
    const floorMedian = summary(visits[floor].map((v) => v.ms)).median;
    const cell = (values) => {
      const {min, median} = summary(values.map((v) => v.ms));
      return `${min.toFixed(0)} / ${median.toFixed(0)} (${(median / floorMedian).toFixed(1)}x)`.padStart(width);
    };
    console.log(`${label.padEnd(28)}${visits.map(cell).join("")}`);
  }
  const sentCell = (visits) => String(summary(visits.map((v) => v.bytes)).median).padStart(width);
  console.log(`${"bytes sent, first visit".padEnd(28)}${first.slice(0, floor).map(sentCell).join("")}`);

  for (const [label, visits] of [["first visit", first], ["later visit, new tab", newTab]]) {
    console.log(`\nsteps of the start, ${label}: median ms after the page opened`);
    console.log(`${"".padEnd(28)}${labels.map((name) => name.padStart(width)).join("")}`);
    for (const step of [...steps, "first frame"]) {
      const cell = (runs) => {
        const times = runs.map((v) => (step === "first frame" ? v.ms : v.marked[step])).filter((t) => t !== undefined);
        return (times.length ? summary(times).median.toFixed(0) : "-").padStart(width);
      };
      console.log(`${step.replace("brelloq: ", "").padEnd(28)}${visits.map(cell).join("")}`);
    }
  }
  for (const [i, build] of builds.slice(0, floor).entries()) printPayload(`${labels[i]} (${build.site})`, payload(build.site));
} finally {
  await browser.close();
  for (const build of builds) build.server.close();
  rmSync(floorSite, {recursive: true, force: true});
}
