// Measures the programs' web pages in headless Chromium (WebGL in software,
// through SwiftShader): each program's page (its script, with its
// WebAssembly, and its style sheet inside) in bytes and gzipped; the first
// presented frame after the page's navigation, local and on puppeteer's
// Fast 3G profile, side by side with a bare WebGL page (a canvas cleared
// once an animation frame, nothing else), round by round; the frame rate,
// which follows the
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
// VARIANTS.tsv: a line for each build, its label, its build folder, which
// holds the flags it was made with (web_tuning.txt), and its site (the
// build folder's site/ where none is named); the last line is the build as
// it is.
"use strict";
const fs = require("node:fs");
const path = require("node:path");
const {pathToFileURL} = require("node:url");
const zlib = require("node:zlib");
const {PredefinedNetworkConditions} = require("puppeteer-core");
const {launch, serve} = require("../tests/platforms/web/browser.cjs");

const [variants_file, out = "docs/performance.md"] = process.argv.slice(2);
const ROUNDS = 5, THROTTLED_ROUNDS = 3;
const BEGIN = "<!-- web figures: bench/web_bench.cjs -->";
const END = "<!-- end of web figures -->";
// The hook notes when each frame is presented; these frames are timed.
const FIRST_TIMED = 60, LAST_TIMED = 360;
// A slow network: puppeteer's (and Chrome's DevTools') Fast 3G profile.
const FAST_3G = PredefinedNetworkConditions["Fast 3G"];
const SLOW = {offline: false, latency: FAST_3G.latency, downloadThroughput: FAST_3G.download,
              uploadThroughput: FAST_3G.upload};
// The page every program page is measured against: a WebGL canvas of the
// window's size, cleared once an animation frame, in the same browser.
const BARE = (width, height) => `<!doctype html>
<html lang="en"><head><meta charset="utf-8"><title>Bare WebGL</title></head>
<body><canvas id="canvas" width="${width}" height="${height}"></canvas><script>
var gl = document.getElementById("canvas").getContext("webgl",
    {alpha: false, antialias: false, depth: true, stencil: false});
function frame() {
  gl.clearColor(0, 0, 0, 1);
  gl.clear(gl.COLOR_BUFFER_BIT | gl.DEPTH_BUFFER_BIT);
  requestAnimationFrame(frame);
}
frame();
</script></body></html>
`;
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

// The program's page (with its script inside, or beside it) and its
// WebAssembly, where that is a file of its own: their bytes, and gzipped.
function sizes(site, name) {
  const page = fs.readFileSync(path.join(site, name + ".html"), "utf8");
  const linked = page.includes(`<script src="${name}.js"`);
  const files = [".html", ...(linked ? [".js"] : []), ".wasm"].map((ext) => path.join(site, name + ext))
      .filter(fs.existsSync);
  const bytes = files.map((f) => fs.readFileSync(f));
  return {text: bytes.map((b) => b.length).join(" + "),
          gzipped: bytes.reduce((sum, b) => sum + zlib.gzipSync(b, {level: 9}).length, 0)};
}

const gzipped_text = (bytes) => `${bytes} (${(bytes / 1024).toFixed(1)} KB)`;

(async () => {
  const variants = fs.readFileSync(variants_file, "utf8").trim().split("\n").map((line) => {
    const [label, build, site_dir] = line.split("\t");
    const flags = fs.readFileSync(path.join(build, "web_tuning.txt"), "utf8").trim();
    return {label, flags: flags ? flags.split(";") : [], site: path.resolve(site_dir || path.join(build, "site"))};
  });
  const built = variants[variants.length - 1];
  const site = built.site;
  const programs = JSON.parse(fs.readFileSync(path.join(site, "programs.json"), "utf8"));
  const learn = JSON.parse(fs.readFileSync(path.join(site, "learn.json"), "utf8"));
  const display = JSON.parse(fs.readFileSync(path.join(site, "display.json"), "utf8"));
  const bare_dir = fs.mkdtempSync(path.join(require("node:os").tmpdir(), "gldemos-bare-"));
  fs.writeFileSync(path.join(bare_dir, "bare.html"), BARE(display.width, display.height));
  // Every page served compressed, as tools/serve-site serves the site.
  const bare_server = await serve(bare_dir, {gzip: true});
  const bare = `http://127.0.0.1:${bare_server.address().port}/bare.html`;
  const servers = await Promise.all(variants.map((v) => serve(v.site, {gzip: true})));
  const bases = servers.map((s) => `http://127.0.0.1:${s.address().port}/`);
  const base = bases[bases.length - 1];
  const browser = await launch("chromium", true);
  const version = await browser.version();
  const rows = [], scores = [[ "index.html", await lighthouse_scores(browser, base + "index.html")]];
  const against = [];
  for (const {name} of programs) {
    const size = sizes(site, name);
    // The program's page and the bare page take turns, round by round.
    const local = [], slow = [], bare_local = [], bare_slow = [];
    for (let round = 0; round < ROUNDS; ++round) {
      bare_local.push(await load(browser, bare, null, 1));
      local.push(await load(browser, `${base}${name}.html`, null, LAST_TIMED + 1));
    }
    for (let round = 0; round < THROTTLED_ROUNDS; ++round) {
      bare_slow.push(await load(browser, bare, SLOW, 1));
      slow.push(await load(browser, `${base}${name}.html`, SLOW, 1));
    }
    const times = (runs) => runs.map((r) => r.first);
    const ratio = (a, b) => `${(median(times(a)) / median(times(b))).toFixed(2)}x`;
    rows.push(`| \`${name}\` | ${size.text} | ${gzipped_text(size.gzipped)} | ` +
              `${spread(times(local))} | ${spread(times(slow))} | ` +
              `${spread(local.map((r) => r.rate), 1)} |`);
    against.push(`| \`${name}\` | ${spread(times(local))} | ${spread(times(bare_local))} | ` +
                 `${ratio(local, bare_local)} | ${spread(times(slow))} | ${spread(times(bare_slow))} | ` +
                 `${ratio(slow, bare_slow)} |`);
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
    const url = base + page;
    learn_rows.push(`| \`${page}\` | ${await mobile_performance(browser, url)} |`);
  }
  console.log("measured the walk-through's pages");
  await browser.close();
  servers.forEach((s) => s.close());
  bare_server.close();
  fs.rmSync(bare_dir, {recursive: true, force: true});

  const flags = built.flags.join(", ")
      .replace("--closure 1", "$& (npm's google-closure-compiler)");
  const section = [
    BEGIN,
    "## In the browser",
    "",
    `Measured by \`bench/web\` on ${new Date().toISOString().slice(0, 10)}, in headless ` +
    `Chromium ${version.replace(/^[^/]*\//, "")} with WebGL in software (SwiftShader), the ` +
    "pages of `tools/web` served on 127.0.0.1 compressed (gzip, as `tools/serve-site` serves " +
    "them), the browser's cache off. The build's flags " +
    `for size and start-up: ${flags}. Medians of ${ROUNDS} page loads (${THROTTLED_ROUNDS} ` +
    `on the slow network, puppeteer's Fast 3G: ${FAST_3G.latency} ms of latency, ` +
    `${(FAST_3G.download * 8 / 1e6).toFixed(2)} Mbit/s down), spread in brackets. A program's ` +
    "page carries its script (the WebAssembly inside) and its style sheet in its HTML. The first " +
    "frame counts from the page's navigation to the program's first presented frame, the " +
    "page and its script loaded. Each pass waits for the next animation frame, so the frame " +
    `rate is the display's (headless Chromium's 60 Hz); frames ${FIRST_TIMED} to ` +
    `${LAST_TIMED} are timed.`,
    "",
    "| Program | Page (and WebAssembly), bytes | Gzipped, bytes | First frame, ms | " +
    "First frame on the slow network, ms | Frames per second |",
    "|---|---|---|---|---|---|",
    ...rows,
    "",
    "Side by side with a bare WebGL page (a canvas of the window's size cleared once an " +
    "animation frame, nothing else), its loads taking turns with the program's: the first " +
    "frame of each, and the program's over the bare page's (medians). The aims: at most " +
    "1.2x locally and 1.3x on the slow network.",
    "",
    "| Program | First frame, ms | Bare page, ms | Against it | On the slow network, ms | " +
    "Bare page, ms | Against it |",
    "|---|---|---|---|---|---|---|",
    ...against,
    "",
    `Step by step, \`${COMPARED}\` built with none of those flags, then more of them, up to ` +
    "the build as it is (the sources compiled with -Oz throughout; every page but the last " +
    "links and preloads its files, the last carries them inside). The builds' loads take " +
    "turns, round by round.",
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
