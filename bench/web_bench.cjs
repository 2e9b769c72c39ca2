// Measures the programs' web pages in headless Chromium (WebGL in software,
// through SwiftShader): each program's script (its WebAssembly inside) in
// bytes and gzipped; the first presented frame after the page's navigation,
// local and on a throttled network; the frame rate, which follows the
// display's animation frames; Lighthouse's four scores (desktop, no throttling)
// on the index and every page; and Lighthouse's performance score on each
// page of the walk-through with its own settings (a phone, throttled), the
// median of three, which the tests leave to this benchmark: it follows the
// machine's load. The same for one program built with fewer
// of the web build's flags for size and start-up, step by step up to the
// build as it is. Writes the figures into docs/performance.md, between the
// markers that keep them apart from bench/bench.py's.
//
//   node web_bench.cjs VARIANTS.tsv [OUT.md]      (bench/web builds them)
//
// VARIANTS.tsv: a line for each build, its label and its build folder, which
// holds its site and the flags it was made with (web_tuning.txt); the last
// line is the build as it is.
"use strict";
const fs = require("node:fs");
const path = require("node:path");
const {pathToFileURL} = require("node:url");
const zlib = require("node:zlib");
const {launch, serve} = require("../tests/web/browser.cjs");

const [variants_file, out = "docs/performance.md"] = process.argv.slice(2);
const ROUNDS = 5, THROTTLED_ROUNDS = 3;
const BEGIN = "<!-- web figures: bench/web_bench.cjs -->";
const END = "<!-- end of web figures -->";
// The hook notes when each frame is presented; these frames are timed.
const FIRST_TIMED = 60, LAST_TIMED = 360;
// A slow network: 150 ms of latency, 1.6 Mbit/s each way.
const SLOW = {offline: false, latency: 150, downloadThroughput: 200000, uploadThroughput: 200000};
// The program whose builds are compared flag by flag.
const COMPARED = "gl_rotating_cube";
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

// Lighthouse's performance score with its own settings (a phone, a
// throttled network and processor), the site served compressed: the
// median of three, with the range, and the median total blocking time.
async function mobile_performance(browser, url) {
  const load_module = (name) => import(pathToFileURL(require.resolve(name)).href);
  const {default: lighthouse} = await load_module("lighthouse");
  const port = Number(new URL(browser.wsEndpoint()).port);
  const runs = [];
  for (let round = 0; round < 3; ++round) {
    const result = await lighthouse(url, {port, output: "json", logLevel: "error",
                                          onlyCategories: ["performance"]});
    runs.push({score: result.lhr.categories.performance.score,
               blocking: result.lhr.audits["total-blocking-time"].numericValue});
  }
  return `${spread(runs.map((r) => r.score), 2)} | ${median(runs.map((r) => r.blocking)).toFixed(0)}`;
}

// The program's script and its WebAssembly, where that is a file of its
// own: their bytes, and gzipped.
function sizes(site, name) {
  const files = [".js", ".wasm"].map((ext) => path.join(site, name + ext)).filter(fs.existsSync);
  const bytes = files.map((f) => fs.readFileSync(f));
  return {text: bytes.map((b) => b.length).join(" + "),
          gzipped: bytes.reduce((sum, b) => sum + zlib.gzipSync(b, {level: 9}).length, 0)};
}

const gzipped_text = (bytes) => `${bytes} (${(bytes / 1024).toFixed(1)} KB)`;

(async () => {
  const variants = fs.readFileSync(variants_file, "utf8").trim().split("\n").map((line) => {
    const [label, build] = line.split("\t");
    const flags = fs.readFileSync(path.join(build, "web_tuning.txt"), "utf8").trim();
    return {label, flags: flags ? flags.split(";") : [], site: path.resolve(build, "site")};
  });
  const built = variants[variants.length - 1];
  const site = built.site;
  const programs = JSON.parse(fs.readFileSync(path.join(site, "programs.json"), "utf8"));
  const learn = JSON.parse(fs.readFileSync(path.join(site, "learn.json"), "utf8"));
  const servers = await Promise.all(variants.map((v) => serve(v.site)));
  const compressed = await serve(site, {gzip: true});
  const bases = servers.map((s) => `http://127.0.0.1:${s.address().port}/`);
  const base = bases[bases.length - 1];
  const browser = await launch("chromium", true);
  const version = await browser.version();
  const rows = [], scores = [[ "index.html", await lighthouse_scores(browser, base + "index.html")]];
  for (const {name} of programs) {
    const size = sizes(site, name);
    const local = [], slow = [];
    for (let round = 0; round < ROUNDS; ++round) {
      local.push(await load(browser, `${base}${name}.html`, null, LAST_TIMED + 1));
    }
    for (let round = 0; round < THROTTLED_ROUNDS; ++round) {
      slow.push(await load(browser, `${base}${name}.html`, SLOW, 1));
    }
    rows.push(`| \`${name}\` | ${size.text} | ${gzipped_text(size.gzipped)} | ` +
              `${spread(local.map((r) => r.first))} | ${spread(slow.map((r) => r.first))} | ` +
              `${spread(local.map((r) => r.rate), 1)} |`);
    scores.push([`${name}.html`, await lighthouse_scores(browser, `${base}${name}.html`)]);
    console.log(`measured ${name}`);
  }

  // The builds compared: their loads in turn, round by round, so that the
  // machine's ups and downs fall on all of them alike.
  const local = variants.map(() => []), slow = variants.map(() => []);
  for (let round = 0; round < ROUNDS; ++round) {
    for (let v = 0; v < variants.length; ++v) {
      local[v].push(await load(browser, `${bases[v]}${COMPARED}.html`, null, 1));
      if (round < THROTTLED_ROUNDS) {
        slow[v].push(await load(browser, `${bases[v]}${COMPARED}.html`, SLOW, 1));
      }
    }
  }
  const steps = variants.map((v, i) => {
    const added = v.flags.filter((f) => i === 0 || !variants[i - 1].flags.includes(f));
    const size = sizes(v.site, COMPARED);
    return `| ${v.label} | ${added.map((f) => `\`${f}\``).join(" ") || "none"} | ${size.text} | ` +
           `${gzipped_text(size.gzipped)} | ${spread(local[i].map((r) => r.first))} | ` +
           `${spread(slow[i].map((r) => r.first))} |`;
  });
  console.log("measured the builds compared");
  const learn_rows = [];
  for (const {page} of learn) {
    const url = `http://127.0.0.1:${compressed.address().port}/${page}`;
    learn_rows.push(`| \`${page}\` | ${await mobile_performance(browser, url)} |`);
  }
  console.log("measured the walk-through's pages");
  await browser.close();
  servers.forEach((s) => s.close());
  compressed.close();

  const flags = built.flags.join(", ")
      .replace("--closure 1", "$& (npm's google-closure-compiler)");
  const section = [
    BEGIN,
    "## In the browser",
    "",
    `Measured by \`bench/web\` on ${new Date().toISOString().slice(0, 10)}, in headless ` +
    `Chromium ${version.replace(/^[^/]*\//, "")} with WebGL in software (SwiftShader), the ` +
    "pages of `tools/web` served on 127.0.0.1, the browser's cache off. The build's flags " +
    `for size and start-up: ${flags}. Medians of ${ROUNDS} page loads (${THROTTLED_ROUNDS} ` +
    "on the slow network: 150 ms of latency, 1.6 Mbit/s), spread in brackets. The first " +
    "frame counts from the page's navigation to the program's first presented frame, the " +
    "page and its script loaded. Each pass waits for the next animation frame, so the frame " +
    `rate is the display's (headless Chromium's 60 Hz); frames ${FIRST_TIMED} to ` +
    `${LAST_TIMED} are timed.`,
    "",
    "| Program | Script (and WebAssembly), bytes | Gzipped, bytes | First frame, ms | " +
    "First frame on the slow network, ms | Frames per second |",
    "|---|---|---|---|---|---|",
    ...rows,
    "",
    `Step by step, \`${COMPARED}\` built with none of those flags, then more of them, up to ` +
    "the build as it is (the sources compiled with -Oz throughout; every page preloads its " +
    "files). The builds' loads take turns, round by round.",
    "",
    "| Build | Flags added | Script (+ WebAssembly), bytes | Gzipped, bytes | First frame, ms | " +
    "First frame on the slow network, ms |",
    "|---|---|---|---|---|---|",
    ...steps,
    "",
    "Lighthouse (desktop, no throttling): performance / accessibility / best practices / SEO.",
    "",
    "| Page | Scores |",
    "|---|---|",
    ...scores.map(([page, s]) => `| \`${page}\` | ${s} |`),
    "",
    "Lighthouse's performance on the walk-through's pages with its own settings (a phone, " +
    "a throttled network and processor), the site served compressed: the median of three " +
    "runs, the range in brackets, and the median total blocking time. The tests judge these " +
    "pages' other three categories; this score follows the machine's load, so only the " +
    "benchmark measures it.",
    "",
    "| Page | Performance | Total blocking time, ms |",
    "|---|---|---|",
    ...learn_rows,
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
