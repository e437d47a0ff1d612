// The browser build's start-up benchmark: first-frame times on an emulated phone (390 x 844,
// pixel ratio 3) in Debian's Chromium over localhost, for a first visit (a new profile, nothing
// cached) and a later one (the service worker and the browser's cache in place), and the payload
// per file (raw, gzip -9, brotli 11) with the bytes a first visit really transferred. Given the
// previous build's site, it measures both in the same run, alternating, and prints them side by
// side. The browser's GPU process is started before the first measurement, as a phone's is.
//
//   node tests/browser/bench.mjs SITE [--baseline SITE] [--runs N]      (N: 5 by default)
import {readdirSync, readFileSync, statSync} from "node:fs";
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
  return {site, server, sent, url: `http://127.0.0.1:${server.address().port}/`};
}

async function firstFrameMs(page, url) {
  await page.goto(url);
  await page.waitForFunction(() => window.brelloqFirstFrameMs !== undefined, null, {timeout: 60000});
  return page.evaluate(() => window.brelloqFirstFrameMs);
}

async function firstVisit(browser, build) {
  const context = await browser.newContext(phone);
  const page = await context.newPage();
  build.sent.length = 0;
  const ms = await firstFrameMs(page, build.url);
  // The worker stores the game after the first frame: its downloads count towards the visit.
  await page.evaluate(() => navigator.serviceWorker.ready);
  await page.waitForTimeout(500);
  const bytes = build.sent.reduce((sum, entry) => sum + entry.bytes, 0);
  await context.close();
  return {ms, bytes};
}

async function laterVisits(browser, build, runs) {
  const context = await browser.newContext(phone);
  const page = await context.newPage();
  await firstFrameMs(page, build.url);
  await page.evaluate(() => navigator.serviceWorker.ready);
  await page.waitForTimeout(500);
  const times = [];
  for (let i = 0; i < runs; ++i) times.push(await firstFrameMs(page, build.url));
  await context.close();
  return times;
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
const builds = [await start(options.site)];
if (options.baseline) builds.push(await start(options.baseline));
const labels = options.baseline ? ["this build", "previous build"] : ["this build"];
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
  const sentBytes = builds.map(() => []);
  const later = builds.map(() => []);
  // Alternating builds, so that both see the same machine.
  for (let run = 0; run < options.runs; ++run) {
    for (const [i, build] of builds.entries()) {
      const visit = await firstVisit(browser, build);
      first[i].push(visit.ms);
      sentBytes[i].push(visit.bytes);
    }
  }
  for (const [i, build] of builds.entries()) later[i] = await laterVisits(browser, build, options.runs);

  console.log(`first frame on an emulated phone (390x844, ratio 3), ms, ${options.runs} runs each: min / median`);
  const cell = (values) => {
    const {min, median} = summary(values);
    return `${min.toFixed(0)} / ${median.toFixed(0)}`.padStart(16);
  };
  console.log(`${"".padEnd(28)}${labels.map((label) => label.padStart(16)).join("")}`);
  console.log(`${"first visit".padEnd(28)}${first.map(cell).join("")}`);
  console.log(`${"later visit".padEnd(28)}${later.map(cell).join("")}`);
  console.log(`${"bytes sent, first visit".padEnd(28)}${sentBytes.map((values) => String(summary(values).median).padStart(16)).join("")}`);
  for (const [i, build] of builds.entries()) printPayload(`${labels[i]} (${build.site})`, payload(build.site));
} finally {
  await browser.close();
  for (const build of builds) build.server.close();
}
