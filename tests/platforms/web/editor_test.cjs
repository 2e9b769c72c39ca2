// The learn pages' editor, in the browser named. The learner's scenes of
// learner_scenes.cjs, typed into the step's files and run with the real
// compiler in the page, each show what the desktop did with the same files
// (desktop_scenes.cjs, run before this test): a compile or link error at
// the desktop's line, marked in the editor, nothing running; the frame's
// rules broken, in tools/test's words at its lines, with "Run anyway"
// offered; a crash, a frame that never ends or an exit named in the
// desktop's sentence (the page says more: what the trap was, the frame's
// last OpenGL call, how the program ended), the page answering all the
// while; or the scene running, its frame the desktop's picture within the
// web tolerance and what it printed the desktop's terminal, a warning kept
// shown and marked. A throw is said at once to need the desktop. On the
// white triangle the frame inspector lists the calls at the editor's
// lines, through a reload at its frame too, and Enter on Step advances it.
// An edit stays through a reload and Reset restores the step's own code;
// Download gives the files, as tar reads them; the keyboard alone reaches
// every control of the editor; "Check my answer" fails with the step's own
// code and shows where; each break of the rule breaker, typed in, is said
// in the desktop's words at its line. On each step's page, at a phone's
// width without overflowing, Edit opens the scene's own files, and each of
// its exercises' answers, typed in, passes "Check my answer": the page
// draws the desktop's picture for the same files (also with the browser on
// one core beside a busy loop: GLDEMOS_LOADED_CORE). On each answer's
// page, "Run the answer here" compiles the answer's own files and runs
// them in its step's program, and "Check my answer" finds that they draw
// the answer's picture.
//
//   node editor_test.cjs SITE_DIR chromium|firefox RULE_BREAKER_FAULTS
// (RULE_BREAKER_FAULTS: the desktop's words for each break, from the
// build's tests/rules/rule_breaker_faults; GLDEMOS_DESKTOP_OUTCOMES: the
// folder where desktop_scenes.cjs wrote what the desktop did.)
// (NODE_PATH names the node_modules that the tree's package.json pins.)
"use strict";
const assert = require("node:assert/strict");
const {execFileSync} = require("node:child_process");
const fs = require("node:fs");
const path = require("node:path");
const {describe, it} = require("node:test");
const {HOOK, downloaded, site_in_browser} = require("./browser.cjs");

const [site, browserName, BREAKER_FAULTS] = process.argv.slice(2);
const SOURCE_DIR = path.join(__dirname, "..", "..", "..");
const PAGE = "learn-2-triangle.html";
const FILE = "programs/triangles/draw_frame.cpp";
// The first compile fetches the compiler (about 100 MB) from the test's own
// server; later ones take a second or less.
const COMPILE_MS = 240000;
// A phone's width.
const PHONE_WIDTH = 375;
const read_json = (file) => JSON.parse(fs.readFileSync(path.join(site, file), "utf8"));
const original = read_json("gl_triangles-scene.json").files[FILE];
// The learner's scenes, and what the desktop did with each
// (desktop_scenes.cjs, run before this test).
const {SCENES, line_of} = require("./learner_scenes.cjs");
const EDITS = SCENES.filter((s) => s.page === PAGE);
const LEARN = read_json("learn.json");
const STEPS = LEARN.filter((l) => l.program);
const ANSWERS = LEARN.filter((l) => l.scene);

const wait_for = (page, condition, timeout, ...args) =>
    page.waitForFunction(condition, {timeout, polling: 50}, ...args);

// The scene's text in the editor of `file`, read or replaced through
// CodeMirror, as typing would change it.
const editor_text = (page, file) => page.evaluate((f) => {
  const dom = document.querySelector(`#editor .edit-code[data-path="${f}"] .cm-content`);
  return window.gldemos_codemirror.text_of(window.gldemos_codemirror.view_of(dom));
}, file);
const type_text = (page, file, text) => page.evaluate((f, t) => {
  const dom = document.querySelector(`#editor .edit-code[data-path="${f}"] .cm-content`);
  window.gldemos_codemirror.set_text(window.gldemos_codemirror.view_of(dom), t);
}, file, text);

// "Check my answer" for `answer`, pressed: what the page then says of it.
async function checked(page, answer) {
  await page.evaluate(() => document.getElementById("answer-check") &&
                            document.getElementById("answer-check").remove());
  await page.click(`.check-answer[data-answer="${answer}"]`);
  await wait_for(page, () => document.getElementById("answer-check") &&
                             document.getElementById("answer-check").dataset.matches, COMPILE_MS);
  return page.$eval("#answer-check", (place) => ({
    matches: place.dataset.matches, text: place.textContent,
    difference: Boolean(place.querySelector("canvas.answer-difference"))}));
}

// What the desktop did with a scene (desktop_scenes.cjs), as what the page
// must show for it: the line of the first error; the faults of the
// frame's rules; the sentence that ended the program, and its status; or
// the picture of the scene's frame and what it printed.
function desktop_outcome(scene) {
  const place = path.join(process.env.GLDEMOS_DESKTOP_OUTCOMES || "", scene.slug);
  const outcome = JSON.parse(fs.readFileSync(path.join(place, "desktop.json"), "utf8"));
  if (!outcome.built) {
    const first = outcome.output.split("\n").find((l) => /: (error|undefined reference)/.test(l));
    const [, file, line] = first.match(/([^/:]+):(\d+):/);
    const tree_path = Object.keys(scene.files).find((p) => path.basename(p) === file);
    return {error: `${tree_path}:${line}`, desktop: first, place};
  }
  return {...outcome, place};
}

// A sentence of the page in the desktop's words: the page says more after
// the signal (what the trap was), where the frame's last call was, and how
// the program ended.
const as_the_desktop_says = (sentence) => sentence.replace(/ \((SIG[A-Z]+): [^)]*\)/, " ($1)")
    .replace(/; its last OpenGL call in the frame was at [^;]*/, "")
    .replace(/; the program (was stopped|ended with status \d+)\.$/, "");

// The frame the page drew (RGBA, bottom row first) against the desktop's
// (a PPM, top row first), within the web pictures' tolerance: a pixel
// matches one of the desktop's within a pixel of it, and at most one pixel
// in picture_share may match none. The page's frame is written beside the
// desktop's where they differ.
function differing_pixels(page_rgba, ppm_file, limits, place) {
  const ppm = fs.readFileSync(ppm_file);
  const header = ppm.toString("latin1", 0, 32).match(/^P6\s+(\d+)\s+(\d+)\s+255\s/);
  const [w, h] = [Number(header[1]), Number(header[2])];
  const desktop = ppm.subarray(header[0].length);
  const mine = Buffer.from(page_rgba, "base64");
  assert.equal(mine.length, w * h * 4, "the page's frame is not the desktop's size");
  let differing = 0;
  const near = (at, x, y) => {
    if (x < 0 || y < 0 || x >= w || y >= h) return false;
    const other = (y * w + x) * 3;
    return [0, 1, 2].every((c) => Math.abs(mine[at + c] - desktop[other + c]) <= limits.picture_tolerance);
  };
  const top_first = Buffer.alloc(w * h * 3);
  for (let y = 0; y < h; y += 1) {
    for (let x = 0; x < w; x += 1) {
      const at = ((h - 1 - y) * w + x) * 4;
      [0, 1, 2].forEach((c) => { top_first[(y * w + x) * 3 + c] = mine[at + c]; });
      let matched = false;
      for (let dy = -1; dy <= 1 && !matched; dy += 1) {
        for (let dx = -1; dx <= 1 && !matched; dx += 1) matched = near(at, x + dx, y + dy);
      }
      differing += matched ? 0 : 1;
    }
  }
  const most = Math.floor(w * h / limits.picture_share);
  if (differing > most) {
    fs.writeFileSync(path.join(place, "page-frame.ppm"),
                     Buffer.concat([Buffer.from(`P6\n${w} ${h}\n255\n`), top_first]));
  }
  return {differing, most};
}

// Types the scene's files into the editor, presses Run, and holds what the
// page then shows to what the desktop did with the same files.
async function holds_to_the_desktop(page, scene) {
  const [file] = Object.keys(scene.files);
  for (const [path_in_tree, text] of Object.entries(scene.files)) {
    await type_text(page, path_in_tree, text);
  }
  const wanted = desktop_outcome(scene);
  const started = Date.now();
  await page.evaluate((frame) => {
    window.gldemos_same_page = true;
    sessionStorage.setItem("gldemos-hook-scene-capture", String(frame));
    window.gldemosHook.sceneCapture = frame;
    window.gldemosHook.scenePictures = {};
    window.gldemos_runs_before = (window.gldemos_scene_at || {run: 0}).run;
  }, scene.frame);
  await page.click("#edit-run");
  const said = () => page.evaluate(() => ({
    editor: document.getElementById("edit-status").textContent,
    canvas: document.getElementById("status").textContent,
    diagnostics: document.getElementById("edit-diagnostics").textContent}))
    // (While the page starts again to run the scene.)
    .catch(() => ({editor: "", canvas: "", diagnostics: ""}));
  if (wanted.faults && wanted.faults.length) {
    // Held to the frame's rules in tools/test's words, at the lines, marked,
    // with "Run anyway" offered.
    await wait_for(page, () => /breaks the frame's rules/.test(
        document.getElementById("edit-status").textContent), COMPILE_MS);
    assert.deepEqual((await said()).diagnostics.split("\n").filter(Boolean), wanted.faults,
                     `${scene.name}: the rules' words, as tools/test says them`);
    await page.waitForSelector(`#editor .edit-code[data-path="${file}"] .cm-lintRange-error`, {timeout: 5000});
    assert.ok(await page.$("#edit-run-anyway"), `${scene.name}: no "Run anyway"`);
    assert.equal(await page.evaluate(() => window.gldemos_same_page), true,
                 `${scene.name}: the page started again to run it`);
  } else if (wanted.error) {
    // Not built on the desktop: the page's compiler or linker says so at
    // the same line, marked in the editor, and nothing runs.
    await wait_for(page, () => !/^(Compiling|Loading)/.test(document.getElementById("edit-status").textContent),
                   COMPILE_MS);
    await page.waitForFunction(() => /does not compile/.test(document.getElementById("edit-status").textContent),
                               {timeout: 10000, polling: 50}).catch(async () => {
      assert.fail(`${scene.name}: the desktop says\n  ${wanted.desktop}\nbut the page ` +
                  JSON.stringify(await said()));
    });
    const lines = (await said()).diagnostics.split("\n");
    assert.ok(lines.some((l) => l.startsWith(`${wanted.error}:`) && /error|undefined reference/.test(l)),
              `${scene.name}: the desktop says\n  ${wanted.desktop}\nand the page\n  ${lines.join("\n  ")}`);
    await page.waitForSelector(`#editor .edit-code[data-path="${file}"] .cm-lintRange-error, ` +
                               `#editor .edit-code[data-path="${file}"] .cm-lintPoint-error`, {timeout: 5000});
    assert.equal(await page.evaluate(() => window.gldemos_same_page), true,
                 `${scene.name}: the page started again to run it`);
  } else if (scene.page_only === "exceptions") {
    // The desktop names the exception; the page's compiler has none, which
    // the page says at once, then marks the line that clang names.
    assert.match(wanted.sentence, /threw std::runtime_error/, `${scene.name} on the desktop`);
    assert.match((await said()).editor, scene.status, `${scene.name}: the sentence by the editor, at once`);
    await wait_for(page, () => /does not compile/.test(document.getElementById("edit-status").textContent) &&
                               !/Compiling/.test(document.getElementById("edit-status").textContent),
                   COMPILE_MS);
    assert.match((await said()).diagnostics, /error: cannot use 'throw' with exceptions disabled/,
                 `${scene.name}: clang's words`);
    await page.waitForSelector(`#editor .edit-code[data-path="${file}"] .cm-lintRange-error, ` +
                               `#editor .edit-code[data-path="${file}"] .cm-lintPoint-error`, {timeout: 5000});
  } else if (wanted.sentence) {
    // Ended as the desktop ends it: by the frames the compiler's worker
    // tries, or in the running program, the page answering all the while.
    const until = Date.now() + COMPILE_MS;
    for (;;) {
      const {editor, canvas} = await said();
      if ([editor, canvas].some((s) => as_the_desktop_says(s) === wanted.sentence)) break;
      assert.ok(Date.now() < until, `${scene.name}: the desktop says ${JSON.stringify(wanted.sentence)}; ` +
                `the page ${JSON.stringify({editor, canvas})}`);
      await new Promise((resolve) => setTimeout(resolve, 100));
    }
    const {editor, canvas} = await said();
    assert.equal(as_the_desktop_says(editor), wanted.sentence, `${scene.name}: the sentence by the editor`);
    if (wanted.status !== null && wanted.status !== 124) {
      assert.match(editor, new RegExp(`; the program ended with status ${wanted.status}\\.$`),
                   `${scene.name}: the program's status`);
    }
    if (canvas !== editor) {
      // Named before it ran, by the frames tried: nothing ran.
      assert.equal(await page.evaluate(() => window.gldemos_same_page), true,
                   `${scene.name}: the page started again to run it`);
    }
    const answered = Date.now();
    await page.evaluate(() => document.title);
    assert.ok(Date.now() - answered < 1000, `${scene.name}: the page did not answer`);
  } else {
    // It runs: the scene's frame is the desktop's picture, and what it
    // printed is what the desktop printed, from the start.
    const picture = await wait_for(page, () => {
      const pictures = window.gldemosHook.scenePictures;
      const before = window.gldemos_runs_before === undefined ? 0 : window.gldemos_runs_before;
      const run = Object.keys(pictures).map(Number).find((n) => n > before);
      return run === undefined ? null : pictures[run];
    }, 60000).then((handle) => handle.jsonValue()).catch(async () => {
      assert.fail(`${scene.name}: the page never drew the scene's frame ${scene.frame}: ` +
                  JSON.stringify(await said()));
    });
    console.log(`  ${scene.name}: from Run to frame ${scene.frame} in ${Date.now() - started} ms`);
    const limits = read_json(`${scene.program}-scene.json`);
    const {differing, most} = differing_pixels(picture, wanted.picture, limits, wanted.place);
    assert.ok(differing <= most, `${scene.name}: frame ${scene.frame} differs from the desktop's in ${differing} ` +
              `pixels, where the tests allow ${most} (both in ${wanted.place})`);
    if (wanted.terminal) {
      await wait_for(page, (length) => (document.getElementById("output-text") || {textContent: ""})
          .textContent.length >= length, 30000, wanted.terminal.length).catch(() => {});
      const printed = await page.$eval("#output-text", (o) => o.textContent).catch(() => "");
      assert.equal(printed.slice(0, wanted.terminal.length), wanted.terminal,
                   `${scene.name}: what the scene printed`);
    }
    if (scene.warns) {
      await wait_for(page, () => /it runs in the program above/.test(
          document.getElementById("edit-status").textContent), 30000);
      assert.match((await said()).diagnostics, scene.warns, `${scene.name}: the warning while it runs`);
      await page.waitForSelector(`#editor .edit-code[data-path="${file}"] .cm-lintRange-warning`,
                                 {timeout: 5000});
    }
    if (scene.inspect) {
      await inspected(page, scene, file);
    }
  }
  await page.waitForSelector("#edit-run");
  assert.equal(await editor_text(page, file), scene.files[file], `${scene.name}: the edit after the run`);
}

// The inspector lists the edited scene's calls, at the editor's lines, and
// choosing one selects its line there; Enter on Step advances the edited
// scene as it does the step's own; a reload comes back to the frame on
// show, of the edited scene.
async function inspected(page, scene, file) {
  const text = scene.files[file];
  await page.waitForSelector("#edit-run");
  await page.click("#pause");
  await wait_for(page, () => /^Paused at frame \d+:/.test(
      document.getElementById("frame-status").textContent), 30000);
  const paused = Number(await page.$eval("#frame-number", (f) => f.value));
  await page.focus("#step");
  await page.keyboard.press("Enter");
  await wait_for(page, (n) => new RegExp(`^Paused at frame ${n}:`).test(
      document.getElementById("frame-status").textContent), 30000, paused + 1);
  const listed = await page.evaluate(() => document.getElementById("inspector").calls);
  const colour = listed.calls.find((c) => c.call === "glColor3f(red=1, green=1, blue=1)");
  assert.ok(colour && colour.file === file, `${scene.name}: the inspector lists no white glColor3f`);
  assert.equal(colour.line, line_of(text, "glColor3f("), `${scene.name}: the glColor3f's line`);
  const index = listed.calls.indexOf(colour);
  await page.click(`#calls li:nth-child(${index + 1}) a`);
  const selected = await page.evaluate((f) => {
    const dom = document.querySelector(`#editor .edit-code[data-path="${f}"] .cm-content`);
    const view = window.gldemos_codemirror.view_of(dom);
    return view.state.doc.lineAt(view.state.selection.main.head).number;
  }, file);
  assert.equal(selected, colour.line, `${scene.name}: choosing the call selects its line`);
  await page.reload();
  await wait_for(page, () => /^Paused at frame \d+:/.test(
      document.getElementById("frame-status").textContent), 30000);
  const again = await page.evaluate(() => document.getElementById("inspector").calls);
  assert.ok(again.calls.some((c) => c.call === colour.call),
            `${scene.name}: a reload at a frame ran the step's own scene, not the edited one`);
}

// With GLDEMOS_LOADED_CORE set, this process and the browser it starts run
// on one core of those it may use, beside a busy loop on the same core,
// which ends with it.
if (process.env.GLDEMOS_LOADED_CORE) {
  const {spawn} = require("node:child_process");
  // (Each browser's run its own core where there are two: the last and the
  // one before it.)
  const cores = [];
  const allowed = execFileSync("taskset", ["-pc", String(process.pid)], {encoding: "utf8"});
  for (const range of allowed.replace(/^.*:\s*/, "").trim().split(",")) {
    const [first, last = first] = range.split("-").map(Number);
    for (let core = first; core <= last; core += 1) cores.push(core);
  }
  const core = cores.at(browserName === "firefox" && cores.length > 1 ? -2 : -1);
  execFileSync("taskset", ["-a", "-pc", String(core), String(process.pid)], {stdio: "ignore"});
  const busy = spawn(process.execPath, ["-e", "for (;;) {}"], {stdio: "ignore"});
  busy.unref();
  process.on("exit", () => busy.kill("SIGKILL"));
}

describe(`the scene's editor in ${browserName}`, () => {
  const opened = site_in_browser(site, browserName);

  it(`${PAGE}: each edit of the table, run in the page`, async () => {
    const page = await opened.browser.newPage();
    page.setDefaultTimeout(COMPILE_MS);
    const problems = [];
    page.on("pageerror", (e) => problems.push(`uncaught: ${e.message || e}`));
    await page.evaluateOnNewDocument(`window.GLDEMOS_HOOK = "";\n${HOOK}`);
    await page.goto(opened.base + PAGE);
    await page.click("#edit");
    await page.waitForSelector("#edit-run");
    assert.equal(await editor_text(page, FILE), original, "the editor opens the step's own code");

    // With the keyboard alone: Tab goes through each file's editor (none
    // keeps it) to Run, Reset, Download and each "Check my answer".
    await page.focus("#edit");
    const reached = [];
    for (let i = 0; i < 80 && !reached.includes("check-answer"); i += 1) {
      await page.keyboard.press("Tab");
      reached.push(await page.evaluate(() => {
        const at = document.activeElement;
        return at.classList.contains("cm-content") ? `editor ${at.closest(".edit-code").dataset.path}`
             : at.classList.contains("check-answer") ? "check-answer" : at.id;
      }));
    }
    for (const wanted of [`editor ${FILE}`, "edit-run", "edit-reset", "edit-download", "check-answer"]) {
      assert.ok(reached.includes(wanted), `Tab never reached ${wanted}: ${reached.join(", ")}`);
    }
    assert.ok(reached.indexOf(`editor ${FILE}`) < reached.indexOf("edit-run"), "Tab stayed in the editor");

    for (const edit of EDITS) {
      await holds_to_the_desktop(page, edit);
    }
    // A scene of another step: an error in the cube's second file.
    for (const edit of SCENES.filter((s) => s.page !== PAGE)) {
      await page.goto(opened.base + edit.page);
      await page.click("#edit");
      await page.waitForSelector("#edit-run");
      await holds_to_the_desktop(page, edit);
      await page.click("#edit-reset");
    }

    // Kept through a reload; Reset gives the step's own code back.
    await page.goto(opened.base + PAGE);
    await page.click("#edit");
    await page.waitForSelector("#edit-run");
    assert.equal(await editor_text(page, FILE), EDITS.at(-1).text, "a reload lost the edit");
    await page.click("#edit-reset");
    assert.equal(await editor_text(page, FILE), original, "Reset left the edit");
    await page.goto(opened.base + PAGE);
    await page.click("#edit");
    await page.waitForSelector("#edit-run");
    assert.equal(await editor_text(page, FILE), original, "the reset did not last");

    // Download: the files as tar reads them, the edit included.
    await type_text(page, FILE, EDITS[0].text);
    const archive = await downloaded(page, "#edit-download");
    const folder = fs.mkdtempSync(path.join(require("node:os").tmpdir(), "gldemos-download-"));
    try {
      fs.writeFileSync(path.join(folder, "scene.tar"), archive);
      execFileSync("tar", ["-xf", "scene.tar"], {cwd: folder});
      assert.equal(fs.readFileSync(path.join(folder, "draw_frame.cpp"), "utf8"), EDITS[0].text,
                   "Download's draw_frame.cpp");
      assert.ok(fs.existsSync(path.join(folder, "draw_frame.h")), "Download left out draw_frame.h");
    } finally {
      fs.rmSync(folder, {recursive: true, force: true});
    }
    // "Check my answer" for the first exercise with the step's own code:
    // it does not match, and the page shows where.
    await type_text(page, FILE, original);
    const said = await checked(page, "answer_point_up");
    assert.equal(said.matches, "no", `Check my answer with the step's own files: ${said.text}`);
    assert.ok(said.difference, "no picture of the difference");
    await page.waitForSelector("#edit-run");

    assert.deepEqual(problems, []);
    await page.close();
  });

  it(`${PAGE}: each break of the rule breaker, typed in, said as tools/test says it, at its line`,
     async () => {
    // The rule breaker chooses its break by the environment, which a scene
    // on the page cannot read: each break is typed in chosen, on the same
    // lines, so that the desktop's words and lines hold for it.
    const breaker = path.join(SOURCE_DIR, "tests", "rules", "rule_breaker");
    const source = fs.readFileSync(path.join(breaker, "draw_frame.cpp"), "utf8");
    const chooser = /^( *)const char\* chosen = std::getenv\("GLDEMOS_BREAK"\);\n.*\n/m;
    assert.match(source, chooser, "the rule breaker no longer chooses its break as this test expects");
    const desktop = JSON.parse(execFileSync(BREAKER_FAULTS, {encoding: "utf8"}));
    const page = await opened.browser.newPage();
    page.setDefaultTimeout(COMPILE_MS);
    await page.goto(opened.base + PAGE);
    await page.click("#edit");
    await page.waitForSelector("#edit-run");
    await type_text(page, "programs/triangles/draw_frame.h",
                    fs.readFileSync(path.join(breaker, "draw_frame.h"), "utf8"));
    for (const [name, faults] of Object.entries(desktop)) {
      await type_text(page, FILE, source.replace(chooser, (_, indent) =>
          `${indent}const char* chosen = "${name}";\n${indent}while (*chosen != 0 && *chosen == *rule) ` +
          "{ ++chosen; ++rule; } return *chosen == *rule;\n"));
      await page.click("#edit-run");
      await wait_for(page, () => /breaks the frame's rules|does not compile|Compiled/.test(
          document.getElementById("edit-status").textContent), COMPILE_MS);
      const said = await page.$eval("#edit-diagnostics", (d) => d.textContent);
      const wanted = faults.map((f) => f.replaceAll("tests/rules/rule_breaker/draw_frame.cpp", FILE));
      assert.deepEqual(said.split("\n").filter(Boolean), wanted,
                       `${name}: the page said\n${said}`);
    }
    // (The edits are kept in the browser: the step's own code again.)
    await page.click("#edit-reset");
    await page.close();
  });

  it("each step's page: Edit opens its scene; each exercise's answer, typed in, draws the answer's picture",
     async () => {
    const page = await opened.browser.newPage();
    page.setDefaultTimeout(COMPILE_MS);
    const problems = [];
    page.on("pageerror", (e) => problems.push(`uncaught: ${e.message || e}`));
    // At a phone's width, where the editor must fit too.
    await page.setViewport({width: PHONE_WIDTH, height: 800});
    for (const {page: file, program} of STEPS) {
      await page.goto(opened.base + file);
      await page.click("#edit");
      await page.waitForSelector("#edit-run");
      assert.equal(await page.evaluate(() => document.documentElement.scrollWidth -
                                             document.documentElement.clientWidth), 0,
                   `${file} with the editor open scrolls sideways at ${PHONE_WIDTH} px`);
      const scene = read_json(`${program}-scene.json`).files;
      const shown = await page.$$eval("#editor .edit-code", (all) => all.map((e) => e.dataset.path));
      assert.deepEqual(shown, Object.keys(scene), `${file}: the editor's files`);
      for (const [path_in_tree, text] of Object.entries(scene)) {
        assert.equal(await editor_text(page, path_in_tree), text, `${file}: ${path_in_tree} in the editor`);
      }
      // Each answer's files in place of the step's of the same names.
      const answers = await page.$$eval(".check-answer", (all) => all.map((b) => b.dataset.answer));
      for (const answer of answers) {
        const answer_files = read_json(`${answer}-scene.json`).files;
        for (const path_in_tree of Object.keys(scene)) {
          const same = Object.keys(answer_files).find((a) => path.basename(a) === path.basename(path_in_tree));
          await type_text(page, path_in_tree, same ? answer_files[same] : scene[path_in_tree]);
        }
        const said = await checked(page, answer);
        assert.equal(said.matches, "yes", `${file}: ${answer}'s files, typed in: ${said.text}`);
      }
      await page.waitForSelector("#edit-reset");
      await page.click("#edit-reset");
    }
    assert.deepEqual(problems, []);
    await page.close();
  });

  it("each answer's page runs the answer's own files, which match its picture", async () => {
    const page = await opened.browser.newPage();
    page.setDefaultTimeout(COMPILE_MS);
    const problems = [];
    page.on("pageerror", (e) => problems.push(`uncaught: ${e.message || e}`));
    assert.ok(ANSWERS.length > 0, "learn.json lists no answer's page");
    for (const {page: file, scene, host} of ANSWERS) {
      await page.goto(opened.base + file);
      assert.equal(await page.$eval("#inspector", (i) => i.dataset.program), host,
                   `${file} runs the answer in ${host}`);
      await page.click("#run");
      await wait_for(page, () => document.getElementById("status").dataset.state === "running",
                     COMPILE_MS);
      assert.equal(await page.evaluate(() => location.hash), "#edited", `${file}: the answer runs`);
      await page.waitForSelector(`.check-answer[data-answer="${scene}"]`);
      const said = await checked(page, scene);
      assert.equal(said.matches, "yes", `${file}: the answer's own files on its page: ${said.text}`);
    }
    assert.deepEqual(problems, []);
    await page.close();
  });
});
