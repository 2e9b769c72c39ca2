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
const {describe, it} = require("node:test");
const {site_in_browser} = require("./browser.cjs");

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
  const opened = site_in_browser(site, browserName);

  // What a reader meets besides, tried on the last step's page: Tab and
  // Shift+Tab leave the canvas without ending the program; the line under
  // the canvas follows a pause; an empty frame field is refused in words,
  // a frame beyond the page's reach too; a far frame is reached in seconds;
  // the address keeps the frame on show through a reload, and a new one in
  // the address goes there; at 1440 px the calls sit beside the canvas.
  const last = LEARN.filter((l) => l.program).at(-1);
  it(`${last.page}: Tab leaves the canvas, far frames, the address, a wide screen`, async () => {
    const page = await opened.browser.newPage();
    const problems = [];
    page.on("console", (m) => m.type() === "error" && problems.push(`console error: ${m.text()}`));
    page.on("pageerror", (e) => problems.push(`uncaught: ${e.message || e}`));
    await page.setViewport({width: 1440, height: 900});
    await page.goto(opened.base + last.page);
    await page.focus("#run");
    await page.keyboard.press("Enter");
    await wait_for(page, () => document.getElementById("status").dataset.state === "running");
    assert.equal(await page.evaluate(() => document.activeElement.id), "canvas", "Run focused the canvas");
    const ended = () => page.evaluate(() => document.body.classList.contains("ended"));
    for (const keys of [["Tab"], ["Shift", "Tab"]]) {
      await page.focus("#canvas");
      for (const key of keys) await page.keyboard.down(key);
      for (const key of keys.slice().reverse()) await page.keyboard.up(key);
      await new Promise((resolve) => setTimeout(resolve, 300));
      assert.equal(await ended(), false, `${keys.join("+")} in the canvas reached the program`);
      assert.notEqual(await page.evaluate(() => document.activeElement.id), "canvas",
                      `${keys.join("+")} left the focus on the canvas`);
    }

    await type_frame(page, "");
    await wait_for(page, () => /^Type the frame's number/.test(
        document.getElementById("frame-status").textContent));
    await type_frame(page, "99999999");
    await wait_for(page, () => /^The page goes up to frame \d+/.test(
        document.getElementById("frame-status").textContent));

    const started = Date.now();
    await type_frame(page, "3000");
    await expect_desktop_calls(page, last.program, 3000);
    const far = Date.now() - started;
    assert.ok(far < 30000, `frame 3000 took ${far} ms to reach`);
    assert.equal(await page.evaluate(() => location.hash), "#frame-3000", "the address names the frame");
    assert.match(await page.$eval("#status", (s) => s.textContent), /^Paused at frame 3000\./,
                 "the line under the canvas says the program is paused");
    const beside = await page.evaluate(() => {
      const canvas = document.getElementById("canvas").getBoundingClientRect();
      const calls = document.getElementById("calls").getBoundingClientRect();
      return calls.left >= canvas.right && calls.top < canvas.bottom;
    });
    assert.ok(beside, "at 1440 px the frame's calls are not beside the canvas");

    await page.reload();
    await expect_desktop_calls(page, last.program, 3000);
    await page.evaluate(() => { location.hash = "#frame-3010"; });
    await expect_desktop_calls(page, last.program, 3010);
    assert.deepEqual(problems, []);
    await page.close();
  });

  for (const {page: file, program} of LEARN.filter((l) => l.program)) {
    it(`${file}: pauses, steps, goes to frames 90 and 0 and resumes; the calls are tools/calls'`, async () => {
      const page = await opened.browser.newPage();
      const problems = [];
      page.on("console", (m) => m.type() === "error" && problems.push(`console error: ${m.text()}`));
      page.on("pageerror", (e) => problems.push(`uncaught: ${e.message || e}`));
      await page.setViewport({width: PHONE_WIDTH, height: 800});
      await page.goto(opened.base + file);
      await page.click("#run");
      await wait_for(page, () => document.getElementById("status").dataset.state === "running");

      // Pause by keyboard, Step by pointer and by keyboard; each keeps the
      // focus.
      const focused = () => page.evaluate(() => document.activeElement.id);
      await page.focus("#pause");
      await page.keyboard.press("Enter");
      await wait_for(page, () => /^Paused at frame \d+:/.test(
          document.getElementById("frame-status").textContent));
      assert.equal(await focused(), "pause", "Pause lost the focus");
      const first = Number(await page.$eval("#frame-number", (f) => f.value));
      await page.click("#step");
      await paused_at(page, first + 1);
      assert.equal(await focused(), "step", "Step lost the focus");
      await page.keyboard.press("Enter");
      await paused_at(page, first + 2);

      // Frame 90 typed in; the call that makes the first matrix is chosen.
      await type_frame(page, "90");
      const at90 = await expect_desktop_calls(page, program, 90);
      const changing = at90.calls.findIndex((c) => c.changed);
      if (changing >= 0) {
        await page.click(`#calls li:nth-child(${changing + 1}) a`);
        const view = await page.evaluate(() => ({
          text: document.getElementById("matrix-view").textContent,
          first: [...document.querySelectorAll("#matrix-view table.matrix")[0].querySelectorAll("tr")]
                     .slice(1).map((tr) => `[${[...tr.querySelectorAll("td")].map((td) => td.textContent)
                     .join(" ")}]`).join(" "),
          caption: document.querySelector("#matrix-view table.matrix caption").textContent,
          headers: [...document.querySelectorAll("#matrix-view table.matrix")[0].querySelectorAll("th")]
                       .map((th) => th.scope),
          tables: document.querySelectorAll("#matrix-view table.matrix").length,
          marked: [...document.querySelectorAll(".listing .marked")].map((l) => l.id),
        }));
        const call = at90.calls[changing];
        assert.equal(view.first, call.modelview, "the matrix after the chosen call");
        assert.match(view.caption, /, row by row$/, "the matrix's caption says its layout");
        assert.deepEqual(view.headers, ["col", "col", "col", "col", "row", "row", "row", "row"],
                         "each column and each row of the matrix has its header");
        assert.equal(view.tables, 1 + call.saved.length, "the matrix and each copy glPushMatrix saved");
        assert.deepEqual(view.marked, [`L-${call.file}-${call.line}`], "the chosen call's line is marked");
      }

      // Back to frame 0 by pointer: the program runs again up to it.
      await page.$eval("#frame-number", (field) => { field.value = "0"; });
      await page.click("#go");
      await expect_desktop_calls(page, program, 0);
      assert.equal(await focused(), "go", "going back to frame 0 lost the focus");

      // Resume by keyboard; the program runs on until a key pressed in its
      // canvas ends it.
      await page.focus("#resume");
      await page.keyboard.press(" ");
      await wait_for(page, () => document.getElementById("frame-status").textContent === "Running.");
      assert.equal(await focused(), "resume", "Resume lost the focus");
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
