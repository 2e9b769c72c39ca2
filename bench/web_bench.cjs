// Measures the programs' web pages in headless Chromium (WebGL in software,
// through SwiftShader): each program's script (its WebAssembly inside) in
// bytes and gzipped; the first presented frame after the page's navigation, local and
// on a throttled network; the frame rate, which follows the display's
// animation frames; and Lighthouse's four scores (desktop, no throttling)
// on the index and every page. Writes the figures into docs/performance.md,
// between the markers that keep them apart from bench/bench.py's.
//
//   tools/web --out build-web/site && bench/web
"use strict";
const fs = require("node:fs");
const path = require("node:path");
const {pathToFileURL} = require("node:url");
const zlib = require("node:zlib");
const {launch, serve} = require("../tests/web/browser.cjs");

const [site, out = "docs/performance.md"] = process.argv.slice(2);
const ROUNDS = 5, THROTTLED_ROUNDS = 3;
const BEGIN = "<!-- web figures: bench/web_bench.cjs -->";
const END = "<!-- end of web figures -->";
// The hook notes when each frame is presented; these frames are timed.
const FIRST_TIMED = 60, LAST_TIMED = 360;
// A slow network: 150 ms of latency, 1.6 Mbit/s each way.
const SLOW = {offline: false, latency: 150, downloadThroughput: 200000, uploadThroughput: 200000};
// The build's flags that bear on size and start-up, as cmake/platform-web.cmake sets them.
const FLAGS = "-Oz, --closure 1 (npm's google-closure-compiler), -sFILESYSTEM=0, " +
              "-sMALLOC=emmalloc, -sGL_SUPPORT_AUTOMATIC_ENABLE_EXTENSIONS=0, " +
              "-sASYNCIFY_IGNORE_INDIRECT=1, -sGL_MAX_TEMP_BUFFER_SIZE=262144, " +
              "-sSINGLE_FILE=1, -sWASM_ASYNC_COMPILATION=0";
// Notes the time of every request for an animation frame: each pass of the
// frame loop makes one once it has drawn a frame.
const TIMING = `(function () {
  var request = window.requestAnimationFrame, times = window.gldemosTimes = [];
  window.requestAnimationFrame = function (callback) {
    times.push(performance.now());
    return request.call(window, callback);
  };
})();`;

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const spread = (values, digits = 0) =>
    `${median(values).toFixed(digits)} (${Math.min(...values).toFixed(digits)} to ` +
    `${Math.max(...values).toFixed(digits)})`;

// One load of the page: the first frame after navigation, and the rate.
async function load(browser, url, network, frames) {
  const page = await browser.newPage();
  const cdp = await page.createCDPSession();
  await cdp.send("Network.enable");
  await cdp.send("Network.setCacheDisabled", {cacheDisabled: true});
  if (network) {
    await cdp.send("Network.emulateNetworkConditions", network);
  }
  await page.evaluateOnNewDocument(TIMING);
  await page.goto(url);
  await page.waitForFunction(`window.gldemosTimes.length > ${frames}`,
                             {timeout: 120000, polling: 50});
  const times = await page.evaluate(() => window.gldemosTimes);
  await page.close();
  const rate = frames > LAST_TIMED
      ? (LAST_TIMED - FIRST_TIMED) / (times[LAST_TIMED] - times[FIRST_TIMED]) * 1000 : 0;
  return {first: times[0], rate};
}

async function lighthouse_scores(browser, url) {
  // Lighthouse is an ES module, which import() finds only by its path:
  // require.resolve finds it where NODE_PATH says.
  const load_module = (name) => import(pathToFileURL(require.resolve(name)).href);
  const {default: lighthouse} = await load_module("lighthouse");
  const {default: desktop} = await load_module("lighthouse/core/config/desktop-config.js");
  const port = Number(new URL(browser.wsEndpoint()).port);
  const config = {...desktop, settings: {...desktop.settings, throttlingMethod: "provided"}};
  const result = await lighthouse(url, {port, output: "json", logLevel: "error"}, config);
  const categories = result.lhr.categories;
  return ["performance", "accessibility", "best-practices", "seo"]
      .map((c) => categories[c].score.toFixed(2)).join(" / ");
}

(async () => {
  const programs = JSON.parse(fs.readFileSync(path.join(site, "programs.json"), "utf8"));
  const server = await serve(path.resolve(site));
  const base = `http://127.0.0.1:${server.address().port}/`;
  const browser = await launch("chromium", true);
  const version = await browser.version();
  const rows = [], scores = [[ "index.html", await lighthouse_scores(browser, base + "index.html")]];
  for (const {name} of programs) {
    const bytes = fs.readFileSync(path.join(site, name + ".js"));
    const gzipped = zlib.gzipSync(bytes, {level: 9}).length;
    const local = [], slow = [];
    for (let round = 0; round < ROUNDS; ++round) {
      local.push(await load(browser, `${base}${name}.html`, null, LAST_TIMED + 1));
    }
    for (let round = 0; round < THROTTLED_ROUNDS; ++round) {
      slow.push(await load(browser, `${base}${name}.html`, SLOW, 1));
    }
    rows.push(`| \`${name}\` | ${bytes.length} | ${gzipped} ` +
              `(${(gzipped / 1024).toFixed(1)} KB) | ${spread(local.map((r) => r.first))} | ` +
              `${spread(slow.map((r) => r.first))} | ${spread(local.map((r) => r.rate), 1)} |`);
    scores.push([`${name}.html`, await lighthouse_scores(browser, `${base}${name}.html`)]);
    console.log(`measured ${name}`);
  }
  await browser.close();
  server.close();

  const section = [
    BEGIN,
    "## In the browser",
    "",
    `Measured by \`bench/web\` on ${new Date().toISOString().slice(0, 10)}, in headless ` +
    `Chromium ${version.replace(/^[^/]*\//, "")} with WebGL in software (SwiftShader), the ` +
    "pages of `tools/web` served on 127.0.0.1, the browser's cache off. The build's flags: " +
    `${FLAGS}. Medians of ${ROUNDS} page loads (${THROTTLED_ROUNDS} on the slow network: ` +
    "150 ms of latency, 1.6 Mbit/s), spread in brackets. The first frame counts from the " +
    "page's navigation to the program's first presented frame, the page and its script " +
    "loaded. Each pass waits for the next animation frame, so the frame rate is " +
    `the display's (headless Chromium's 60 Hz); frames ${FIRST_TIMED} to ${LAST_TIMED} are timed.`,
    "",
    "| Program | Script with its WebAssembly, bytes | Gzipped, bytes | First frame, ms | " +
    "First frame on the slow network, ms | Frames per second |",
    "|---|---|---|---|---|---|",
    ...rows,
    "",
    "Lighthouse (desktop, no throttling): performance / accessibility / best practices / SEO.",
    "",
    "| Page | Scores |",
    "|---|---|",
    ...scores.map(([page, s]) => `| \`${page}\` | ${s} |`),
    END,
  ].join("\n");
  let text = fs.existsSync(out) ? fs.readFileSync(out, "utf8") : "# Performance\n";
  const at = text.indexOf(BEGIN);
  if (at >= 0) {
    text = text.slice(0, at) + section + text.slice(text.indexOf(END, at) + END.length);
  } else {
    text = text.replace(/\n*$/, "\n\n") + section + "\n";
  }
  fs.writeFileSync(out, text);
  console.log(`wrote ${out}`);
})();
