// The learn pages' editor, measured in the browser named: from "Run" to
// the first frame of the edited scene in the step's program (compile, link,
// the rule checks in the worker, its first frame in the scene's worker and
// in the program, in place of the scene it ran), cold (a
// fresh profile: the compiler, about 27 MB as the browser fetches it
// compressed, comes from the site first, here over the loopback) and warm
// (later runs, the compiler made ready while the reader edits, as the editor
// does where the browser keeps it). Prints one Markdown table row: the cold run,
// the median of ROUNDS warm runs with their spread, and the browser's
// memory (all its processes) after the cold run and after the warm ones. With --fast-3g
// (Chromium only, whose network emulation puppeteer reaches), the cold run
// alone, the site served compressed as tools/serve-site serves it, over
// DevTools' Fast 3G (about 1.6 Mbit/s down, 560 ms round trips).
//
//   node web_edit_bench.cjs SITE_DIR chromium|firefox [ROUNDS]
//   node web_edit_bench.cjs SITE_DIR chromium --fast-3g
"use strict";
const path = require("node:path");
const {PredefinedNetworkConditions} = require("puppeteer-core");
const {HOOK, launch, serve} = require("../tests/platforms/web/browser.cjs");

const [site, browserName, rounds = "5"] = process.argv.slice(2);
const FAST_3G = rounds === "--fast-3g";
const PAGE = "learn-2-triangle.html";
const FILE = "programs/triangles/draw_frame.cpp";

const median = (values) => values.slice().sort((a, b) => a - b)[Math.floor(values.length / 2)];

// One Run of an edit (a new colour each time) until the edited scene's
// first frame: milliseconds.
async function run_once(page, shade, warm) {
  await page.waitForSelector("#edit-run", {timeout: 600000});
  if (warm) {
    // As a reader who takes a few seconds to edit: the compiler made ready.
    await page.waitForFunction(() => window.gldemos_editor_warm, {timeout: 60000});
  }
  await page.evaluate((file, value) => {
    const dom = document.querySelector(`#editor .edit-code[data-path="${file}"] .cm-content`);
    const view = window.gldemos_codemirror.view_of(dom);
    const text = window.gldemos_codemirror.text_of(view);
    window.gldemos_codemirror.set_text(view, text.replace(/\{[0-9.]+f, /, `{${value}f, `));
  }, FILE, shade.toFixed(2));
  const before = await page.evaluate(() => (window.gldemos_scene_drawn || {run: 0}).run);
  const started = Date.now();
  await page.click("#edit-run");
  // Until the program has drawn the first frame of the scene just run (and
  // the browser has shown it: the next animation frame).
  for (;;) {
    const drawn = await page.evaluate((run) => window.gldemos_scene_drawn &&
        window.gldemos_scene_drawn.run > run, before).catch(() => false);
    if (drawn) return Date.now() - started;
    if (Date.now() - started > 900000) throw new Error("the edited scene never drew a frame");
    await new Promise((resolve) => setTimeout(resolve, 2));
  }
}

// The resident memory of the browser's processes, all of them, in MB.
function browser_memory(browser) {
  const fs = require("node:fs");
  const parents = {};
  for (const pid of fs.readdirSync("/proc").filter((name) => /^\d+$/.test(name))) {
    try {
      const stat = fs.readFileSync(`/proc/${pid}/stat`, "utf8");
      parents[pid] = stat.slice(stat.lastIndexOf(")") + 2).split(" ")[1];
    } catch (error) {
      // Ended meanwhile.
    }
  }
  const top = String(browser.process().pid);
  let kilobytes = 0;
  for (const pid of Object.keys(parents)) {
    let up = pid;
    while (up && up !== top && up !== "1" && up !== "0") up = parents[up];
    if (up !== top) continue;
    try {
      const rss = /VmRSS:\s+(\d+)/.exec(fs.readFileSync(`/proc/${pid}/status`, "utf8"));
      kilobytes += rss ? Number(rss[1]) : 0;
    } catch (error) {
      // Ended meanwhile.
    }
  }
  return Math.round(kilobytes / 1024);
}

async function measure(base, server) {
  const browser = await launch(browserName, true);
  try {
    const page = await browser.newPage();
    if (FAST_3G) {
      await page.emulateNetworkConditions(PredefinedNetworkConditions["Fast 3G"]);
    }
    await page.evaluateOnNewDocument(`window.GLDEMOS_HOOK = "";\n${HOOK}`);
    await page.goto(base + PAGE);
    const before = server.bytes_sent;
    await page.click("#edit");
    const cold = await run_once(page, 0.5, false);
    const wire = server.bytes_sent - before;
    const warm = [];
    const memory = [browser_memory(browser)];
    for (let i = 0; i < (FAST_3G ? 0 : Number(rounds)); i += 1) {
      warm.push(await run_once(page, 0.05 * (i + 1), true));
      memory.push(browser_memory(browser));
    }
    return {cold, warm, memory, wire};
  } finally {
    await browser.close();
  }
}

(async () => {
  const server = await serve(path.resolve(site), {gzip: FAST_3G});
  const base = `http://127.0.0.1:${server.address().port}/`;
  try {
    const {cold, warm, memory, wire} = await measure(base, server);
    if (FAST_3G) {
      console.log(`| ${browserName}, Fast 3G, ${(wire / 1e6).toFixed(1)} MB on the wire | ` +
                  `${(cold / 1000).toFixed(0)} s | | |`);
      return;
    }
    console.log(`| ${browserName} | ${(cold / 1000).toFixed(1)} s | ` +
                `${median(warm)} ms (${Math.min(...warm)} to ${Math.max(...warm)}) | ` +
                `${memory[0]} MB, then ${memory.at(-1)} MB |`);
  } finally {
    server.close();
  }
})().catch((error) => {
  console.error(error);
  process.exit(1);
});
