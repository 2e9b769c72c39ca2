// The frame inspector of the walk-through's pages, in the browser named, at a
// phone's width (375 px), for every step that runs a program live: Pause
// and Resume by keyboard, Step and "Go to frame" by pointer and by keyboard,
// none of which reaches the program; paused at frames 0 and 90, the page
// holds exactly what the desktop's tools/calls records of that frame (the
// same calls, arguments and lines, and the same matrices), lists each call
// at its line, and a chosen call shows the modelview matrix after it, the
// copies glPushMatrix saved, and marks its line in the scene's code; a key
// pressed in the canvas still ends the program; nothing overflows sideways
// and nothing reaches the console as an error.
//
//   node inspector_test.cjs SITE_DIR CALLS_DIR chromium|firefox
// CALLS_DIR holds the desktop's calls/<program> (tools/calls' programs).
// (NODE_PATH names the node_modules that the tree's package.json pins.)
"use strict";
const assert = require("node:assert/strict");
const {execFileSync} = require("node:child_process");
const fs = require("node:fs");
const path = require("node:path");
const {after, before, describe, it} = require("node:test");
const {launch, serve} = require("./browser.cjs");

const [site, callsDir, browserName] = process.argv.slice(2);
const PAGE_MS = 60000;
const PHONE_WIDTH = 375;
const LEARN = JSON.parse(fs.readFileSync(path.join(site, "learn.json"), "utf8"));

// What the desktop's tools/calls records of frame `frame`.
function desktop_calls(program, frame) {
  return JSON.parse(execFileSync(path.join(callsDir, program), ["--frame", String(frame), "--json"],
                                 {encoding: "utf8"}));
}

const wait_for = (page, condition, ...args) =>
    page.waitForFunction(condition, {timeout: PAGE_MS, polling: 20}, ...args);
const paused_at = (page, frame) => wait_for(page, (n) => {
  const status = document.getElementById("frame-status");
  return status && status.textContent.startsWith(`Paused at frame ${n}:`);
}, frame);

// What the page shows of the paused frame.
const shown = (page) => page.evaluate(() => ({
  recorded: document.getElementById("inspector").calls,
  items: [...document.querySelectorAll("#calls li")].map((li) => li.textContent),
  hrefs: [...document.querySelectorAll("#calls a")].map((a) => a.getAttribute("href")),
  ended: document.body.classList.contains("ended"),
  overflow: document.documentElement.scrollWidth - document.documentElement.clientWidth,
}));

// The page's calls are the desktop's, each listed at its file and line.
async function expect_desktop_calls(page, program, frame) {
  await paused_at(page, frame);
  const now = await shown(page);
  const desktop = desktop_calls(program, frame);
  assert.deepEqual(now.recorded, desktop,
                   `frame ${frame}: the inspector's calls are not those of tools/calls ${program} --frame ${frame}`);
  assert.equal(now.items.length, desktop.calls.length, `frame ${frame}: one item a call`);
  desktop.calls.forEach((call, i) => {
    const where = `${call.file.replace(/^.*\//, "")}:${call.line}: ${call.call}`;
    assert.ok(now.items[i].startsWith(where), `frame ${frame}, call ${i + 1}: "${now.items[i]}", not "${where}"`);
    assert.equal(now.hrefs[i], `#L-${call.file}-${call.line}`, `frame ${frame}, call ${i + 1}'s link`);
  });
  assert.equal(now.ended, false, "the inspector's keys reached the program");
  assert.equal(now.overflow, 0, `the paused page scrolls sideways at ${PHONE_WIDTH} px`);
  return desktop;
}

// Types `text` into the frame field and presses Enter there.
async function type_frame(page, text) {
  await page.$eval("#frame-number", (field) => { field.value = ""; });
  await page.focus("#frame-number");
  await page.keyboard.type(text);
  await page.keyboard.press("Enter");
}

describe(`the frame inspector in ${browserName}`, () => {
  let server, base, browser;
  before(async () => {
    server = await serve(path.resolve(site));
    base = `http://127.0.0.1:${server.address().port}/`;
    browser = await launch(browserName, true);
  });
  after(async () => {
    await browser.close();
    server.close();
  });

  for (const {page: file, program} of LEARN.filter((l) => l.program)) {
    it(`${file}: pauses, steps, goes to frames 90 and 0 and resumes; the calls are tools/calls'`, async () => {
      const page = await browser.newPage();
      const problems = [];
      page.on("console", (m) => m.type() === "error" && problems.push(`console error: ${m.text()}`));
      page.on("pageerror", (e) => problems.push(`uncaught: ${e.message || e}`));
      await page.setViewport({width: PHONE_WIDTH, height: 800});
      await page.goto(base + file);
      await page.click("#run");
      await wait_for(page, () => document.getElementById("status").dataset.state === "running");

      // Pause by keyboard, Step by pointer.
      await page.focus("#pause");
      await page.keyboard.press("Enter");
      await wait_for(page, () => /^Paused at frame \d+:/.test(
          document.getElementById("frame-status").textContent));
      const first = Number(await page.$eval("#frame-number", (f) => f.value));
      await page.click("#step");
      await paused_at(page, first + 1);

      // Frame 90 typed in; the call that makes the first matrix is chosen.
      await type_frame(page, "90");
      const at90 = await expect_desktop_calls(page, program, 90);
      const changing = at90.calls.findIndex((c) => c.changed);
      if (changing >= 0) {
        await page.click(`#calls li:nth-child(${changing + 1}) a`);
        const view = await page.evaluate(() => ({
          text: document.getElementById("matrix-view").textContent,
          first: [...document.querySelectorAll("#matrix-view table.matrix")[0].querySelectorAll("tr")]
                     .map((tr) => `[${[...tr.cells].map((td) => td.textContent).join(" ")}]`).join(" "),
          tables: document.querySelectorAll("#matrix-view table.matrix").length,
          marked: [...document.querySelectorAll(".listing .marked")].map((l) => l.id),
        }));
        const call = at90.calls[changing];
        assert.equal(view.first, call.modelview, "the matrix after the chosen call");
        assert.equal(view.tables, 1 + call.saved.length, "the matrix and each copy glPushMatrix saved");
        assert.deepEqual(view.marked, [`L-${call.file}-${call.line}`], "the chosen call's line is marked");
      }

      // Back to frame 0 by pointer: the program runs again up to it.
      await page.$eval("#frame-number", (field) => { field.value = "0"; });
      await page.click("#go");
      await expect_desktop_calls(page, program, 0);

      // Resume by keyboard; the program runs on until a key pressed in its
      // canvas ends it.
      await page.focus("#resume");
      await page.keyboard.press(" ");
      await wait_for(page, () => document.getElementById("frame-status").textContent === "Running.");
      assert.equal((await shown(page)).ended, false, "Resume ended the program");
      await page.focus("#canvas");
      await page.keyboard.press("KeyA");
      await wait_for(page, () => document.body.classList.contains("ended"));
      assert.match(await page.$eval("#status", (s) => s.textContent), /exit status 0/);
      assert.deepEqual(problems, []);
      await page.close();
    });
  }
});
