// From the page to a program of one's own: on the cube's step, whose scene
// has a source besides draw_frame.cpp, a colour is edited and "Download"
// pressed in Chromium; then, in a copy of the source tree (in a folder whose
// name holds a space and an accent, as a learner's may), the archive is put
// where the page's commands name it and those commands are run as the page
// words them: tools/new-program with --scene, then tools/test, which must
// pass on the edited scene, its draw_cube.cpp among the program's sources.
// The same scene, shared as a link ("Share"), goes the same way through the
// command the page's Share box shows, under another name.
//
//   node download_test.cjs SITE_DIR SOURCE_DIR
// (NODE_PATH names the node_modules that the tree's package.json pins.)
"use strict";
const assert = require("node:assert/strict");
const {execFileSync, spawnSync} = require("node:child_process");
const fs = require("node:fs");
const os = require("node:os");
const path = require("node:path");
const {describe, it} = require("node:test");
const {downloaded, site_in_browser} = require("./browser.cjs");

const [site, source] = process.argv.slice(2);
const PAGE = "learn-4-cube.html";
const FILE = "programs/rotating_cube/draw_cube.cpp";
// The first Edit loads the editor only: nothing is compiled.
const LOAD_MS = 60000;
// tools/test NAME builds the copy's program and its tests from nothing.
const TEST_MS = 600000;

describe("the scene's Download, made a program of one's own", () => {
  const opened = site_in_browser(site, "chromium");

  it(`${PAGE}: an edited scene, downloaded, passes tools/test as the page says`, async () => {
    const page = await opened.browser.newPage();
    page.setDefaultTimeout(LOAD_MS);
    await page.goto(opened.base + PAGE);
    await page.click("#edit");
    await page.waitForSelector("#edit-download");
    const edited = await page.evaluate((f) => {
      const dom = document.querySelector(`#editor .edit-code[data-path="${f}"] .cm-content`);
      const view = window.gldemos_codemirror.view_of(dom);
      const text = window.gldemos_codemirror.text_of(view).replace(/1\.0f, 0\.0f, 0\.0f/, "1.0f, 1.0f, 1.0f");
      window.gldemos_codemirror.set_text(view, text);
      return text;
    }, FILE);
    assert.ok(edited.includes("{1.0f, 1.0f, 1.0f, {{-1, -1, 1}"), `${FILE}: the colour was not edited`);
    const archive = await downloaded(page, "#edit-download");
    const commands = await page.$eval(".edit-desktop pre", (pre) => pre.textContent);
    const name = /--scene (\S+)/.exec(commands);
    assert.ok(name, `the page names no archive in its commands: ${commands}`);
    // The same scene shared as a link, under a name of its own.
    await page.click("#edit-share");
    await page.waitForSelector("#edit-share-command");
    const shared = (await page.$eval("#edit-share-command", (pre) => pre.textContent))
        .replaceAll("gl_my_scene", "gl_my_link").replace('"My Scene"', '"My Link"');
    await page.close();

    const copy = fs.mkdtempSync(path.join(os.tmpdir(), "gldemos download é-"));
    try {
      execFileSync(path.join(source, "tests", "support", "copy_tree.sh"), [source, copy]);
      fs.writeFileSync(path.join(copy, name[1]), archive);
      const run = spawnSync("bash", ["-euo", "pipefail", "-c", `${commands}\n${shared}`],
                            {cwd: copy, encoding: "utf8", timeout: TEST_MS, killSignal: "SIGTERM"});
      const said = `${run.stdout}${run.stderr}`;
      assert.equal(run.status, 0, `the page's commands failed:\n${commands}\n${shared}\n${said}`);
      for (const program of ["my_scene", "my_link"]) {
        assert.match(said, new RegExp(`^tools/test gl_${program}: \\d+ tests passed`, "m"),
                     `tools/test's words:\n${said}`);
        assert.equal(fs.readFileSync(path.join(copy, "programs", program, "draw_cube.cpp"), "utf8"),
                     edited, `gl_${program}'s draw_cube.cpp is not the edited one`);
      }
    } finally {
      fs.rmSync(copy, {recursive: true, force: true});
    }
  });
});
