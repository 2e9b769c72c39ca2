// The programs' web pages in the browsers the site is tested in: headless
// Chromium (over CDP) and Firefox ESR on the test's X server (over WebDriver
// BiDi; its WebGL needs a display), both driven by puppeteer-core, which
// downloads no browser. For every page: the title is the caption; chosen
// frames are saved as PPM pictures for web_picture_test.cpp; a key press
// ends the program one frame later with "exit status 0" shown; Enter and
// Space on the focused "Start again" run it again and Tab moves on; a mouse
// click changes nothing; nothing is uncaught and the console holds no error;
// at a phone's width nothing overflows sideways; each program's page arrives
// whole (its style sheet and scripts inline) in at most 30 KB gzipped, and
// its source listing opens a click away. Without WebGL each page
// says so, shows exit status 1 and offers no restart. The index links every
// program with its picture. The walk-through's pages (learn.json) load
// without a problem; a step's program, run by its button, draws the same
// frames as its own page and ends on a key; a step shows its highlighted code and diffs; a
// camera diagram names the projection of glframe/display.h; the keyboard
// reaches every link, button and code block; and every link and picture of
// the site resolves, to the anchor it names.
//
//   node web_test.cjs SITE_DIR FRAMES_DIR chromium|firefox
// (NODE_PATH names the node_modules that the tree's package.json pins.)
"use strict";
const assert = require("node:assert/strict");
const fs = require("node:fs");
const path = require("node:path");
const zlib = require("node:zlib");
const {after, before, describe, it} = require("node:test");
const {HOOK, launch, site_in_browser} = require("./browser.cjs");

const [site, framesDir, browserName] = process.argv.slice(2);
// Generous bounds for a loaded machine; a healthy page takes a fraction.
const PAGE_MS = 60000;
// The window and the projection of glframe/display.h, as the build wrote
// them for the site.
const DISPLAY = JSON.parse(fs.readFileSync(path.join(site, "display.json"), "utf8"));
const WIDTH = DISPLAY.width, HEIGHT = DISPLAY.height;
// A phone's width, at which nothing may overflow sideways.
const PHONE_WIDTH = 375;
// The most a program's page may weigh, gzipped, its script inside.
const PAGE_KB = 30;
// The frames saved of every program for the picture tests to probe: the
// first, the quarter turns and the eighth between two of them, and the two
// frames after a full turn.
const FRAMES = [0, 1, 90, 135, 180, 270, 360, 361];
const PROGRAMS = JSON.parse(fs.readFileSync(path.join(site, "programs.json"), "utf8"));
const LEARN = JSON.parse(fs.readFileSync(path.join(site, "learn.json"), "utf8"));
// Each program page's frames, which the picture tests probe, to compare a
// learn page's live program with.
const drawn = {};

// The projection, which the camera diagrams must show.
function projection() {
  return {fovy: DISPLAY.fovy, near: DISPLAY.near, far: DISPLAY.far};
}

// A new page that records what would reach the console as a problem: errors
// logged and anything uncaught.
async function open_page(browser) {
  const page = await browser.newPage();
  page.problems = [];
  page.on("console", (message) => {
    if (message.type() === "error") {
      page.problems.push(`console error: ${message.text()}`);
    }
  });
  page.on("pageerror", (error) => page.problems.push(`uncaught: ${error.message || error}`));
  return page;
}

// Opens a program's page with the frame hook and its settings in place.
async function open_hooked(page, base, program, settings) {
  const script = await page.evaluateOnNewDocument(
      `window.GLDEMOS_HOOK = ${JSON.stringify(settings)};\n${HOOK}`);
  await page.goto(`${base}${program}.html`);
  await page.removeScriptToEvaluateOnNewDocument(script.identifier);
}

function state(page) {
  return page.evaluate(() => ({
    frames: window.gldemosHook ? window.gldemosHook.frames : -1,
    ended: document.body.classList.contains("ended"),
    status: document.getElementById("status").textContent,
    running: document.getElementById("status").dataset.state === "running",
    restartShown: !document.getElementById("restart").hidden,
    focused: document.activeElement ? document.activeElement.id : "",
  }));
}

// Polled on a timer: puppeteer's default polls on animation frames, which
// the frame hook would count as the program's.
const wait_for = (page, condition) =>
    page.waitForFunction(condition, {timeout: PAGE_MS, polling: 20});
const wait_for_end = (page) => wait_for(page, () => document.body.classList.contains("ended"));
const wait_for_running = (page) => wait_for(page, () =>
    document.getElementById("status").dataset.state === "running" &&
    !document.body.classList.contains("ended"));

// The canvas's rows run from the bottom, as OpenGL reads them.
function write_ppm(file, rgba) {
  const body = Buffer.alloc(WIDTH * HEIGHT * 3);
  for (let y = 0; y < HEIGHT; ++y) {
    const row = (HEIGHT - 1 - y) * WIDTH * 4;
    for (let x = 0; x < WIDTH; ++x) {
      rgba.copy(body, (y * WIDTH + x) * 3, row + x * 4, row + x * 4 + 3);
    }
  }
  fs.writeFileSync(file, Buffer.concat([Buffer.from(`P6\n${WIDTH} ${HEIGHT}\n255\n`), body]));
}

// Whether the page scrolls sideways at its viewport's width.
const overflow = (page) => page.evaluate(() =>
    document.documentElement.scrollWidth - document.documentElement.clientWidth);

describe(`the web pages in ${browserName}`, () => {
  const opened = site_in_browser(site, browserName);
  before(() => fs.rmSync(framesDir, {recursive: true, force: true}));

  for (const {name, caption} of PROGRAMS) {
    it(`${name}: draws, ends on a key one frame later, restarts from the keyboard`, async () => {
      const page = await open_page(opened.browser);
      const quitAfter = Math.max(...FRAMES) + 1;
      await open_hooked(page, opened.base, name,
                        `capture=${FRAMES.join(",")};quit_after=${quitAfter}`);
      assert.equal(await page.title(), caption);
      await wait_for_end(page);
      let now = await state(page);
      assert.equal(now.frames, quitAfter + 1,
                   `the key press ends the program one frame later: ${JSON.stringify(now)}`);
      assert.match(now.status, /exit status 0/);
      assert.ok(now.restartShown && now.focused === "restart",
                "\"Start again\" is shown and has the focus");
      const pictures = await page.evaluate(() => window.gldemosHook.pictures);
      assert.deepEqual(Object.keys(pictures).map(Number).sort((a, b) => a - b), FRAMES);
      drawn[name] = pictures;
      fs.mkdirSync(path.join(framesDir, name), {recursive: true});
      for (const [frame, data] of Object.entries(pictures)) {
        const file = `frame-${String(frame).padStart(6, "0")}.ppm`;
        write_ppm(path.join(framesDir, name, file), Buffer.from(data, "base64"));
      }

      // Enter, then Space, on the focused button runs the program again;
      // Tab moves the focus on.
      for (const key of ["Enter", " "]) {
        await page.keyboard.press(key);
        await wait_for_running(page);
        await page.keyboard.press("KeyA");
        await wait_for_end(page);
        assert.match((await state(page)).status, /exit status 0/, `after a restart by ${JSON.stringify(key)}`);
      }
      await page.keyboard.press("Tab");
      now = await state(page);
      assert.ok(now.ended && now.focused !== "restart", "Tab moves the focus on");
      assert.deepEqual(page.problems, []);
      await page.close();
    });

    it(`${name}: the page arrives whole in ${PAGE_KB} KB gzipped; its source opens a click away`, async () => {
      // Its style sheet and scripts are in the HTML, so the program draws
      // after one round trip; the source listing comes when opened.
      const html = fs.readFileSync(path.join(site, `${name}.html`));
      const gzipped = zlib.gzipSync(html, {level: 9}).length;
      assert.ok(gzipped <= PAGE_KB * 1024, `${name}.html is ${gzipped} bytes gzipped, over ${PAGE_KB} KB`);
      const page = await open_page(opened.browser);
      await page.goto(`${opened.base}${name}.html`);
      const external = await page.$$eval("script[src], link[rel=stylesheet]", (all) => all.length);
      assert.equal(external, 0, "the page's scripts and style sheet are inline");
      await page.click("#source summary");
      await wait_for(page, () => document.querySelectorAll("#source pre").length > 0);
      const listed = await page.$$eval("#source h3", (all) => all.map((h) => h.textContent));
      const {directory} = PROGRAMS.find((p) => p.name === name);
      assert.ok(listed.includes(`${directory}/draw_frame.cpp`) && listed.includes("glframe/run_app.cpp"),
                `the source lists the scene and the frame: ${listed}`);
      assert.deepEqual(page.problems, []);
      await page.close();
    });

    it(`${name}: a click changes nothing, a real key ends it`, async () => {
      const page = await open_page(opened.browser);
      await open_hooked(page, opened.base, name, "");
      await wait_for(page, () => window.gldemosHook.frames > 5);
      const canvas = await page.$("#canvas");
      await canvas.click();
      await canvas.click({offset: {x: 50, y: 30}});
      const afterClick = (await state(page)).frames;
      await wait_for(page, `window.gldemosHook.frames > ${afterClick + 10}`);
      assert.equal((await state(page)).ended, false, "a click must not end the program");
      await page.keyboard.press("KeyA");
      await wait_for_end(page);
      assert.match((await state(page)).status, /exit status 0/);
      assert.deepEqual(page.problems, []);
      await page.close();
    });
  }

  it("every page fits a phone's width", async () => {
    const page = await open_page(opened.browser);
    await page.setViewport({width: PHONE_WIDTH, height: 800});
    // A program's page last, for its canvas below.
    for (const file of ["index.html", ...LEARN.map((l) => l.page),
                        ...PROGRAMS.map((p) => `${p.name}.html`)]) {
      await page.goto(opened.base + file);
      assert.equal(await overflow(page), 0, `${file} scrolls sideways at ${PHONE_WIDTH} px`);
    }
    const canvas = await page.evaluate(() => {
      const c = document.getElementById("canvas");
      return {width: c.width, height: c.height, shown: c.clientWidth, tall: c.clientHeight};
    });
    assert.deepEqual([canvas.width, canvas.height], [WIDTH, HEIGHT], "the drawing buffer");
    assert.ok(canvas.shown <= PHONE_WIDTH && Math.abs(canvas.tall * 4 - canvas.shown * 3) <= 4,
              `the canvas keeps its 4:3 shape: ${canvas.shown}x${canvas.tall}`);
    assert.deepEqual(page.problems, []);
    await page.close();
  });

  it("the index links every program with its picture", async () => {
    const page = await open_page(opened.browser);
    await page.goto(opened.base + "index.html");
    await wait_for(page, () => [...document.images].every((i) => i.complete));
    const links = await page.$$eval("ul.programs a", (all) => all.map((a) => ({
      href: a.getAttribute("href"), text: a.textContent,
      picture: a.querySelector("img") && a.querySelector("img").naturalWidth > 0})));
    assert.deepEqual(links.map((l) => l.href).sort(), PROGRAMS.map((p) => `${p.name}.html`).sort());
    for (const {name, caption} of PROGRAMS) {
      const link = links.find((l) => l.href === `${name}.html`);
      assert.ok(link.text.includes(caption) && link.picture, `${name}'s link and picture`);
    }
    assert.deepEqual(page.problems, []);
    await page.close();
  });

  for (const {page: file, title, program} of LEARN) {
    it(`${file}: loads cleanly${program ? `, runs ${program} live as its page does` : ""}`, async () => {
      const page = await open_page(opened.browser);
      if (program) {
        const quitAfter = Math.max(...FRAMES) + 1;
        await open_hooked(page, opened.base, file.replace(/\.html$/, ""),
                          `capture=${FRAMES.join(",")};quit_after=${quitAfter}`);
        assert.equal(await page.$eval("#canvas", (c) => c.hidden), true,
                     "the program waits for its button");
        await page.click("#run");
        await wait_for_end(page);
        const now = await state(page);
        assert.match(now.status, /exit status 0/, "the key press ends the live program");
        const pictures = await page.evaluate(() => window.gldemosHook.pictures);
        assert.ok(drawn[program], `${program}'s own page ran first`);
        for (const frame of FRAMES) {
          assert.ok(pictures[frame] === drawn[program][frame],
                    `frame ${frame} on ${file} differs from frame ${frame} on ${program}.html`);
        }
        // "Start again" (which has the focus) runs it again at once. The
        // page takes keys in its canvas, which it focuses again once it has
        // loaded (Firefox gives the body the focus at the load); on a busy
        // machine the first frame can come before that, and the key is
        // pressed when a reader's would reach the program.
        await page.keyboard.press("Enter");
        await wait_for_running(page);
        await wait_for(page, () => document.readyState === "complete" &&
                                   document.activeElement === document.getElementById("canvas"));
        await page.keyboard.press("KeyA");
        await wait_for_end(page);
        assert.match((await state(page)).status, /exit status 0/, "after Start again");
      } else {
        await page.goto(opened.base + file);
      }
      // (A live program's caption becomes the page's title, as on the
      // program's own page.)
      const heading = await page.$eval("h1", (h) => h.textContent);
      assert.equal(heading, title);
      const shown = await page.evaluate(() => ({
        added: document.querySelectorAll(".diff .diff-added").length,
        highlighted: document.querySelectorAll(".highlight .k, .highlight .kt, .highlight .nf").length,
        diagrams: [...document.images].map((i) => i.getAttribute("src")).filter((s) => s.endsWith(".svg")),
        images: [...document.images].filter((i) => !i.complete || i.naturalWidth === 0)
                    .map((i) => i.getAttribute("src")),
      }));
      // Each step after the first shows what changed as a diff (the first
      // shows the template itself), and each answer shows its code.
      if (program && program !== LEARN.find((l) => l.program).program) {
        assert.ok(shown.added > 0, `${file} shows what changed as a diff`);
      }
      if (program || file.startsWith("learn-answer-")) {
        assert.ok(shown.highlighted > 0, `${file} shows highlighted code`);
      }
      assert.deepEqual(shown.images, [], `${file}'s pictures all load`);
      const {fovy, near, far} = projection();
      for (const diagram of shown.diagrams) {
        const svg = await (await fetch(opened.base + diagram)).text();
        for (const words of [`${fovy}°`, `near plane, z = -${near}`, `far plane: z = -${far}`]) {
          assert.ok(svg.includes(words), `${diagram} shows "${words}", as glframe/display.h has it`);
        }
      }
      assert.deepEqual(page.problems, []);
      await page.close();
    });
  }

  it("the keyboard reaches every link, button and code block of the learn pages", async () => {
    const page = await open_page(opened.browser);
    for (const {page: file} of LEARN) {
      await page.goto(opened.base + file);
      // (What is not shown, such as the frame inspector before the program
      // runs, is not reached and not counted.)
      const wanted = await page.$$eval("a[href], button:not([hidden]), pre[tabindex]",
                                       (all) => all.filter((e) => e.getClientRects().length > 0).length);
      const reached = new Set();
      for (let i = 0; i < 2 * wanted + 2; ++i) {
        await page.keyboard.press("Tab");
        reached.add(await page.evaluate(() => {
          const all = [...document.querySelectorAll("a[href], button:not([hidden]), pre[tabindex]")]
                          .filter((e) => e.getClientRects().length > 0);
          return all.indexOf(document.activeElement);
        }));
      }
      reached.delete(-1);
      assert.equal(reached.size, wanted, `${file}: Tab reaches ${reached.size} of ${wanted}`);
    }
    assert.deepEqual(page.problems, []);
    await page.close();
  });

  it("every link and picture of the site resolves, to the anchor it names; every footer names the build", async () => {
    const page = await open_page(opened.browser);
    const pages = ["index.html", ...PROGRAMS.map((p) => `${p.name}.html`), ...LEARN.map((l) => l.page)];
    const broken = [];
    for (const file of pages) {
      await page.goto(opened.base + file);
      const footer = await page.evaluate(() => document.querySelector("footer")?.textContent ?? "");
      if (!footer.includes(`gldemos ${process.env.GLDEMOS_VERSION}`)) {
        broken.push(`${file}: its footer says "${footer}", not gldemos ${process.env.GLDEMOS_VERSION}`);
      }
      const targets = await page.evaluate(() => [
        ...[...document.querySelectorAll("a[href]")].map((a) => a.getAttribute("href")),
        ...[...document.querySelectorAll("img[src], script[src], link[href]")]
              .map((e) => e.getAttribute("src") || e.getAttribute("href"))]);
      for (const target of targets) {
        const url = new URL(target, opened.base + file);
        if (url.origin !== new URL(opened.base).origin) {
          broken.push(`${file}: ${target} leaves the site`);
          continue;
        }
        const response = await fetch(url.href);
        if (!response.ok) {
          broken.push(`${file}: ${target} gives ${response.status}`);
        } else if (url.hash) {
          const text = await response.text();
          if (!text.includes(`id="${decodeURIComponent(url.hash.slice(1))}"`)) {
            broken.push(`${file}: ${target} names an anchor its page does not have`);
          }
        }
      }
    }
    assert.deepEqual(broken, []);
    await page.close();
  });

  describe("without WebGL", () => {
    let plain;
    before(async () => {
      plain = await launch(browserName, false);
    });
    after(async () => plain.close());
    for (const {name} of PROGRAMS) {
      it(`${name}: says so and ends with status 1`, async () => {
        const page = await open_page(plain);
        await page.goto(`${opened.base}${name}.html`);
        await wait_for_end(page);
        const now = await state(page);
        assert.match(now.status, /could not start WebGL/);
        assert.match(now.status, /exit status 1/);
        assert.equal(now.restartShown, false, "no restart that cannot work");
        assert.deepEqual(page.problems, []);
        await page.close();
      });
    }
  });
});
