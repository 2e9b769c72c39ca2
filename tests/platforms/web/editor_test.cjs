// The learn pages' editor, in the browser named, on the triangle's step: a
// table of edits typed into the scene's own file and run with the real
// compiler in the page, each checked for what the reader then sees: a
// changed colour (white corners) draws in the step's program, and the
// frame inspector lists its calls at the editor's lines, through a reload
// at its frame too; a missing semicolon is
// clang's error at its line, marked in the editor, and nothing runs; a
// scene without glFlush breaks the frame's rules, said as tools/test says
// it at its line, marked, with "Run anyway" offered (and each break of the
// rule breaker, typed in, is said in the desktop's words at its line); a
// write through a null pointer, an endless loop and unbounded recursion
// are named with their frame, in the desktop's words, when the worker
// tries the frames, and nothing runs; an undefined function is the
// linker's error at the line that calls it, and a throw is said to need
// the desktop; printf, std::cout and the standard library's containers
// run, and what they print shows under the canvas, as do <cmath>, a lambda,
// a constexpr table and a table of 2 MB; a warning stays marked while the
// scene runs; a hang at frame 30 and
// exit(3), past the frames tried, end the program as the desktop ends it,
// the page answering. An edit
// stays through a reload and Reset restores the step's own code; Download
// gives the files, as tar reads them; the keyboard alone reaches every
// control of the editor; "Check my answer" fails with the step's own code
// and shows where. On each step's page, at a phone's width without
// overflowing, Edit opens the scene's own files,
// and each of its exercises' answers, typed in, passes "Check my answer": the
// page draws the desktop's picture for the same files (also with the
// browser on one core beside a busy loop: GLDEMOS_LOADED_CORE). On each answer's
// page, "Run the answer here" compiles the answer's own files and runs
// them in its step's program, and "Check my answer" finds that they draw
// the answer's picture.
//
//   node editor_test.cjs SITE_DIR chromium|firefox RULE_BREAKER_FAULTS
// (RULE_BREAKER_FAULTS: the desktop's words for each break, from the
// build's tests/rules/rule_breaker_faults.)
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
const LEARN = read_json("learn.json");
const STEPS = LEARN.filter((l) => l.program);
const ANSWERS = LEARN.filter((l) => l.scene);
const line_of = (text, piece) => text.slice(0, text.indexOf(piece)).split("\n").length;

// The edits: what is typed, and what the reader must then see.
const flush = "    glFlush();\n";
const EDITS = [
  {name: "a colour", text: original.replace(/\{[01]\.0f, [01]\.0f, [01]\.0f, /g, "{1.0f, 1.0f, 1.0f, "),
   runs: true},
  {name: "a missing semicolon", text: original.replace(flush, "    glFlush()\n"),
   error: new RegExp(`^${FILE}:${line_of(original, flush)}:\\d+: error: expected ';'`, "m")},
  {name: "no glFlush", text: original.replace(flush, ""),
   faults: new RegExp(`^${FILE}:\\d+: draw_frame's last call is glPopMatrix\\(\\) in frame 0; `, "m")},
  {name: "a write through a null pointer",
   text: original.replace(flush, "    *static_cast<volatile int*>(nullptr) = 1;\n" + flush),
   tried: "gl_triangles crashed in frame 0 (SIGSEGV: a write through a null pointer)"},
  {name: "an endless loop",
   text: original.replace(flush, "    for (volatile bool forever = true; forever;) {\n    }\n" + flush),
   tried: "gl_triangles's frame 0 did not end within 10 s: draw_frame never returned (an endless " +
          `loop?); its last OpenGL call in the frame was at ${FILE}:${line_of(original, "glPopMatrix")}`},
  {name: "unbounded recursion",
   text: original.replace("void draw_frame() {",
                          "int deeper(int n) {\n    volatile int pad[64] = {n};\n" +
                          "    return deeper(n + 1) + pad[0];\n}\n\nvoid draw_frame() {")
                 .replace(flush, "    deeper(0);\n" + flush),
   tried: "gl_triangles crashed in frame 0 (SIGSEGV: the stack overflowed, a recursion too deep?)"},
  {name: "an undefined function",
   text: original.replace("void draw_frame() {", "void helper();\n\nvoid draw_frame() {")
                 .replace(flush, "    helper();\n" + flush),
   error: new RegExp(`^${FILE}:${line_of(original, flush) + 2}: undefined reference to 'helper\\(\\)'$`, "m")},
  {name: "a throw",
   text: "#include <stdexcept>\n" + original.replace(flush, '    throw std::runtime_error("boom");\n' + flush),
   error: /error: cannot use 'throw' with exceptions disabled/m,
   status: /^The scene does not compile here: the page's compiler has no C\+\+ exceptions/},
  // What runs on the desktop runs here: the standard library, and what the
  // scene prints shows under the canvas, as a terminal shows it.
  {name: "printf, std::cout, std::vector and std::array",
   text: "#include <array>\n#include <cstdio>\n#include <iostream>\n#include <vector>\n" +
         original.replace(flush, "    static std::vector<int> frames;\n    frames.push_back(1);\n" +
                          "    std::array<int, 2> two = {1, 2};\n" +
                          '    std::printf("frame %zu\\n", frames.size() - 1);\n' +
                          '    std::cout << "sum " << two[0] + two[1] << std::endl;\n' + flush),
   prints: /^frame 0\nsum 3\nframe 1\nsum 3\n/},
  // Frames the rule checks do not try end the program as on the desktop,
  // and the page answers all the while.
  {name: "a hang at frame 30",
   text: original.replace(flush, "    static int n;\n    if (++n == 30) {\n" +
                          "        for (volatile bool forever = true; forever;) {\n        }\n    }\n" + flush),
   ended: "gl_triangles's frame 29 did not end within 10 s: draw_frame never returned (an endless " +
          `loop?); its last OpenGL call in the frame was at ${FILE}:${line_of(original, "glPopMatrix")}; ` +
          "the program was stopped."},
  {name: "exit(3) in frame 4",
   text: "#include <cstdlib>\n" + original.replace(flush, "    static int m;\n    if (++m == 5) {\n" +
                                                   "        std::exit(3);\n    }\n" + flush),
   ended: "gl_triangles's scene called exit(3) in frame 4; the program ended with status 3."},
  // Ordinary code a learner writes runs, its frames counted; a warning stays
  // shown and marked while the scene runs.
  {name: "<cmath>, a lambda and a constexpr table, printing each frame",
   text: "#include <cmath>\n#include <cstdio>\n" +
         original.replace(flush, "    constexpr float TABLE[] = {0.0f, 0.5f, 1.0f};\n" +
                          "    auto half = [](float x) { return x / 2.0f; };\n" +
                          '    std::printf("%.2f %.2f\\n", std::sqrt(TABLE[2] * 4.0f), half(TABLE[1]));\n' + flush),
   prints: /^2\.00 0\.25\n2\.00 0\.25\n/},
  {name: "an unused variable",
   text: original.replace(flush, "    int unused = 3;\n" + flush),
   warns: new RegExp(`^${FILE}:${line_of(original, flush)}:9: warning: unused variable 'unused'`, "m")},
  {name: "a table of 2 MB",
   text: "#include <cstdio>\n\nnamespace {\nunsigned char table[2 * 1024 * 1024] = {7};\n}\n\n" +
         original.replace(flush, '    std::printf("%d\\n", table[0] + table[sizeof table - 1]);\n' + flush),
   prints: /^7\n7\n/},
];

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

// The near-white pixels of frame 0, as the web frame hook read it.
function white_pixels(picture) {
  const pixels = Buffer.from(picture, "base64");
  let count = 0;
  for (let i = 0; i < pixels.length; i += 4) {
    if (pixels[i] > 230 && pixels[i + 1] > 230 && pixels[i + 2] > 230) count += 1;
  }
  return count;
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
    await page.evaluateOnNewDocument(`window.GLDEMOS_HOOK = "capture=0";\n${HOOK}`);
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
      await type_text(page, FILE, edit.text);
      const started = Date.now();
      await page.evaluate(() => { window.gldemos_same_page = true; });
      await page.click("#edit-run");
      if (edit.tried) {
        // Tried in the compiler's worker before it runs: named there, and
        // the page answers all the while.
        await wait_for(page, (words) => document.getElementById("edit-status").textContent === words,
                       COMPILE_MS, edit.tried);
        assert.equal(await page.evaluate(() => window.gldemos_same_page), true,
                     `${edit.name}: the page started again to run it`);
        continue;
      }
      if (edit.faults) {
        // Held to the frame's rules in tools/test's words, at the line.
        await wait_for(page, () => /breaks the frame's rules/.test(
            document.getElementById("edit-status").textContent), COMPILE_MS);
        assert.match(await page.$eval("#edit-diagnostics", (d) => d.textContent), edit.faults,
                     `${edit.name}: the rule's words`);
        await page.waitForSelector(`#editor .edit-code[data-path="${FILE}"] .cm-lintRange-error`,
                                   {timeout: 5000});
        assert.ok(await page.$("#edit-run-anyway"), `${edit.name}: no "Run anyway"`);
        assert.equal(await page.evaluate(() => window.gldemos_same_page), true,
                     `${edit.name}: the page started again to run it`);
        continue;
      }
      if (edit.error) {
        await wait_for(page, () => /does not compile/.test(document.getElementById("edit-status").textContent),
                       COMPILE_MS);
        const said = await page.$eval("#edit-diagnostics", (d) => d.textContent);
        assert.match(said, edit.error, `${edit.name}: clang's words`);
        if (edit.status) {
          assert.match(await page.$eval("#edit-status", (d) => d.textContent), edit.status,
                       `${edit.name}: the sentence by the editor`);
        }
        await page.waitForSelector(`#editor .edit-code[data-path="${FILE}"] .cm-lintRange-error, #editor .edit-code[data-path="${FILE}"] .cm-lintPoint-error`,
                                   {timeout: 5000}).catch(async () => {
          assert.fail(`${edit.name}: the editor marks no error (${JSON.stringify(
              await page.evaluate(() => window.gldemos_diagnostics))})`);
        });
        assert.equal(await page.evaluate(() => window.gldemos_same_page), true,
                     `${edit.name}: the page started again to run it`);
        continue;
      }
      await wait_for(page, () => document.getElementById("status").dataset.state === "running" ||
                                 document.body.classList.contains("ended"), COMPILE_MS);
      const status = () => page.$eval("#status", (s) => s.textContent);
      if (edit.runs) {
        await wait_for(page, () => window.gldemosHook.pictures[0] !== undefined, 30000);
        const white = await page.evaluate(() => window.gldemosHook.pictures[0]);
        assert.ok(white_pixels(white) > 2000, `${edit.name}: frame 0 shows no white triangle`);
        console.log(`  ${edit.name}: from Run to frame 0 in ${Date.now() - started} ms`);
        // The inspector lists the edited scene's calls, at the editor's
        // lines, and choosing one selects its line there.
        await page.waitForSelector("#edit-run");
        await page.click("#pause");
        await wait_for(page, () => /^Paused at frame \d+:/.test(
            document.getElementById("frame-status").textContent), 30000);
        // Enter on Step advances the edited scene as it does the step's own.
        const paused = Number(await page.$eval("#frame-number", (f) => f.value));
        await page.focus("#step");
        await page.keyboard.press("Enter");
        await wait_for(page, (n) => new RegExp(`^Paused at frame ${n}:`).test(
            document.getElementById("frame-status").textContent), 30000, paused + 1);
        const listed = await page.evaluate(() => document.getElementById("inspector").calls);
        const colour = listed.calls.find((c) => c.call === "glColor3f(red=1, green=1, blue=1)");
        assert.ok(colour && colour.file === FILE, `${edit.name}: the inspector lists no white glColor3f`);
        assert.equal(colour.line, line_of(edit.text, "glColor3f("), `${edit.name}: the glColor3f's line`);
        const index = listed.calls.indexOf(colour);
        await page.click(`#calls li:nth-child(${index + 1}) a`);
        const selected = await page.evaluate((f) => {
          const dom = document.querySelector(`#editor .edit-code[data-path="${f}"] .cm-content`);
          const view = window.gldemos_codemirror.view_of(dom);
          return view.state.doc.lineAt(view.state.selection.main.head).number;
        }, FILE);
        assert.equal(selected, colour.line, `${edit.name}: choosing the call selects its line`);
        // A reload comes back to the frame on show, of the edited scene.
        await page.reload();
        await wait_for(page, () => /^Paused at frame \d+:/.test(
            document.getElementById("frame-status").textContent), 30000);
        const again = await page.evaluate(() => document.getElementById("inspector").calls);
        assert.ok(again.calls.some((c) => c.call === colour.call),
                  `${edit.name}: a reload at a frame ran the step's own scene, not the edited one`);
      } else if (edit.warns) {
        await wait_for(page, () => /it runs in the program above/.test(
            document.getElementById("edit-status").textContent), 30000);
        assert.match(await page.$eval("#edit-diagnostics", (d) => d.textContent), edit.warns,
                     `${edit.name}: the warning while it runs`);
        await page.waitForSelector(`#editor .edit-code[data-path="${FILE}"] .cm-lintRange-warning`,
                                   {timeout: 5000});
      } else if (edit.prints) {
        await wait_for(page, (wanted) => new RegExp(wanted).test(
            (document.getElementById("output-text") || {}).textContent), 30000, edit.prints.source);
      } else {
        await wait_for(page, (words) => document.getElementById("status").textContent === words,
                       60000, edit.ended).catch(async () => {
          assert.fail(`${edit.name}: the line under the canvas says ${JSON.stringify(await status())}`);
        });
        assert.equal(await page.$eval("#edit-status", (d) => d.textContent), edit.ended,
                     `${edit.name}: the sentence by the editor`);
        const answered = Date.now();
        await page.evaluate(() => document.title);
        assert.ok(Date.now() - answered < 1000, `${edit.name}: the page did not answer`);
      }
      await page.waitForSelector("#edit-run");
      assert.equal(await editor_text(page, FILE), edit.text, `${edit.name}: the edit after the run`);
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
