// A scene in a link, between the two browsers: on each step's page an
// edited scene (a colour, where the step has one, and a line with an accent
// in each of its files) is shared in one browser, and its link opened in
// the other, in a fresh profile that holds an edit of its own for the page:
// the editor opens with the link's files byte for byte and says that they
// came with the link, nothing runs before Run, Run draws them, and "Back to
// my own edit" gives the reader's own edit back, untouched. Then a table of
// links that must be refused (for another step, cut short, a path out of
// the scene, main.cpp, a later format, past the bound), opened in each
// browser: each gets its sentence, and the reader's edit is as it was.
//
//   node share_test.cjs SITE_DIR
// (NODE_PATH names the node_modules that the tree's package.json pins;
// Firefox needs an X server: the test runs under with_x.sh.)
"use strict";
const assert = require("node:assert/strict");
const fs = require("node:fs");
const path = require("node:path");
const zlib = require("node:zlib");
const {after, before, describe, it} = require("node:test");
const {HOOK, launch, serve} = require("./browser.cjs");

const [site] = process.argv.slice(2);
const read_json = (file) => JSON.parse(fs.readFileSync(path.join(site, file), "utf8"));
const STEPS = read_json("learn.json").filter((l) => l.program);
// The first Run in a fresh profile fetches the compiler from the test's own
// server.
const RUN_MS = 240000;
const OWN_EDIT = "// My own edit, which a link must leave alone.\n";

const wait_for = (page, condition, timeout, ...args) =>
    page.waitForFunction(condition, {timeout, polling: 50}, ...args);
const editor_files = (page) => page.evaluate(() => {
  const files = {};
  document.querySelectorAll("#editor .edit-code").forEach((holder) => {
    const view = window.gldemos_codemirror.view_of(holder.querySelector(".cm-content"));
    files[holder.dataset.path] = window.gldemos_codemirror.text_of(view);
  });
  return files;
});
const type_files = (page, files) => page.evaluate((all) => {
  for (const [file, text] of Object.entries(all)) {
    const dom = document.querySelector(`#editor .edit-code[data-path="${file}"] .cm-content`);
    window.gldemos_codemirror.set_text(window.gldemos_codemirror.view_of(dom), text);
  }
}, files);

// A step's files, edited as a learner might: a line with an accent on top
// of each, and a colour changed where the step has one.
function edited(files) {
  const out = {};
  for (const [file, text] of Object.entries(files)) {
    out[file] = `// Mon dessin, modifié.\n${text.replace(/\{1\.0f, 0\.0f, 0\.0f,/, "{1.0f, 1.0f, 1.0f,")}`;
  }
  return out;
}

// A link as a page's Share makes it (web/scene_link.js), from its parts:
// for the table of links that must be refused.
function link(base, page, json, format = 1) {
  const data = zlib.deflateRawSync(Buffer.from(typeof json === "string" ? json : JSON.stringify(json)))
      .toString("base64url");
  return `${base}${page}#scene=${format}.${data}`;
}

// A fresh profile (a browser context of its own) that keeps an edit of its
// own for the page: the context, its page, and that edit.
async function fresh_profile(browser, base, page_name) {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  page.setDefaultTimeout(RUN_MS);
  const problems = [];
  page.on("pageerror", (e) => problems.push(`uncaught: ${e.message || e}`));
  await page.evaluateOnNewDocument(`window.GLDEMOS_HOOK = "scene_capture=0";\n${HOOK}`);
  await page.goto(base + page_name);
  await page.click("#edit");
  await page.waitForSelector("#edit-run");
  const own = Object.fromEntries(Object.entries(await editor_files(page)).map(([f, t]) => [f, OWN_EDIT + t]));
  await type_files(page, own);
  return {context, page, own, problems};
}
// Opens `address` there, from another page, so that it loads anew.
async function opened(profile, address) {
  await profile.page.goto("about:blank");
  await profile.page.goto(address);
  await profile.page.waitForSelector("#edit-link", {timeout: 60000});
  return profile;
}

describe("a scene in a link, between Chromium and Firefox", () => {
  let server = null;
  let base = null;
  const browsers = {};
  before(async () => {
    server = await serve(path.resolve(site));
    base = `http://127.0.0.1:${server.address().port}/`;
    browsers.chromium = await launch("chromium", true);
    browsers.firefox = await launch("firefox", true);
  });
  after(async () => {
    for (const browser of Object.values(browsers)) {
      await browser.close();
    }
    server.closeAllConnections();
    server.close();
  });

  it("each step's scene, shared in one browser, opens and runs in the other", async () => {
    for (const [i, {page: page_name}] of STEPS.entries()) {
      // Made in Chromium and opened in Firefox, and the other way round,
      // step by step.
      const [maker, opener] = i % 2 === 0 ? ["chromium", "firefox"] : ["firefox", "chromium"];
      const context = await browsers[maker].createBrowserContext();
      const page = await context.newPage();
      await page.goto(base + page_name);
      await page.click("#edit");
      await page.waitForSelector("#edit-share");
      const files = edited(await editor_files(page));
      await type_files(page, files);
      await page.click("#edit-share");
      await page.waitForSelector("#edit-share-link");
      await wait_for(page, () => /characters long/.test(document.getElementById("edit-share-words").textContent),
                     10000);
      const address = await page.$eval("#edit-share-link", (f) => f.value);
      const words = await page.$eval("#edit-share-words", (f) => f.textContent);
      const command = await page.$eval("#edit-share-command", (f) => f.textContent);
      assert.match(words, new RegExp(`${address.length.toLocaleString("en")} characters long`),
                   `${page_name} in ${maker}: the length said`);
      assert.ok(address.length < 4000, `${page_name}: a link of ${address.length} characters`);
      assert.ok(command.includes(`--scene '${address}'`), `${page_name}: the command for the desktop: ${command}`);
      await context.close();

      const fresh = await opened(await fresh_profile(browsers[opener], base, page_name), address);
      const said = `${page_name}, made in ${maker}, opened in ${opener}`;
      assert.match(await fresh.page.$eval("#edit-link", (n) => n.textContent), /came with the link/, said);
      assert.deepEqual(await editor_files(fresh.page), files, `${said}: the editor's files`);
      assert.equal(await fresh.page.evaluate(() => window.gldemos_scene_at), undefined,
                   `${said}: a scene ran before Run`);
      await fresh.page.click("#edit-run");
      await wait_for(fresh.page, () => /it runs in the program above/.test(
          document.getElementById("edit-status").textContent), RUN_MS).catch(async () => {
        assert.fail(`${said}: Run says ${await fresh.page.$eval("#edit-status", (s) => s.textContent)}`);
      });
      await wait_for(fresh.page, () => Object.keys(window.gldemosHook.scenePictures).length > 0, 30000);
      await fresh.page.click("#edit-own");
      assert.deepEqual(await editor_files(fresh.page), fresh.own, `${said}: the reader's own edit, given back`);
      assert.deepEqual(fresh.problems, [], said);
      await fresh.context.close();
    }
  });

  it("a link that cannot be opened is refused in a sentence, in each browser, the reader's edit as it was",
     async () => {
    const triangle = "learn-2-triangle.html";
    const files = read_json("gl_triangles-scene.json").files;
    const [first] = Object.keys(files);
    const good = link(base, triangle, {page: triangle, files});
    const LINKS = [
      {name: "a link for another step", address: link(base, triangle, {page: "learn-4-cube.html", files}),
       said: /^This link holds a scene of another page, learn-4-cube\.html: open the link there\./},
      {name: "a link cut short", address: good.slice(0, -30),
       said: /^This link's scene cannot be read: the link was cut short or changed on its way\./},
      {name: "a path out of the scene",
       address: link(base, triangle, {page: triangle, files: {"programs/triangles/../x.h": "int x;\n"}}),
       said: /^This link holds "programs\/triangles\/\.\.\/x\.h", which this page's scene does not have/},
      {name: "main.cpp", address: link(base, triangle, {page: triangle, files: {
         ...files, "programs/triangles/main.cpp": "int main() {}\n"}}),
       said: /^This link holds "programs\/triangles\/main\.cpp", which this page's scene does not have/},
      {name: "a later format", address: link(base, triangle, {page: triangle, files}, 2),
       said: /^This link was made by another version of this site \(its scenes' format 2; this page reads format 1\)/},
      {name: "past the bound", address: link(base, triangle, {page: triangle, files: {
         [first]: "// ".padEnd(300000, "x")}}),
       said: /^This link's scene is larger than any scene of this site \(more than 262144 bytes\)/},
    ];
    // (One profile for each browser's links, which leave it as it was.)
    for (const browser of ["chromium", "firefox"]) {
      const profile = await fresh_profile(browsers[browser], base, triangle);
      for (const {name, address, said} of LINKS) {
        await opened(profile, address);
        const where = `${name}, in ${browser}`;
        const notice = await profile.page.$eval("#edit-link", (n) => n.textContent);
        assert.match(notice, said, `${where}: the sentence`);
        assert.match(notice, /Your own edit of this page is as it was\./, where);
        assert.deepEqual(await editor_files(profile.page), profile.own, `${where}: the reader's edit`);
        assert.equal(await profile.page.$("#edit-own"), null, `${where}: "Back to my own edit" offered`);
      }
      assert.deepEqual(profile.problems, [], browser);
      await profile.context.close();
    }
  });
});
