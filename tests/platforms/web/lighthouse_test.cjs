// Lighthouse's audit of the walk-through's pages (learn.json), in the
// installed Chromium as the web pages' tests start it: each page scores at
// least 0.95 in accessibility, best practices and SEO, with Lighthouse's
// own settings (a phone, throttled), the site served compressed as
// tools/serve-site serves it. A page that scores less names the audits it
// fails. Performance, whose score follows the machine's load, is measured
// by the benchmark (bench/web), never judged here.
//
//   node lighthouse_test.cjs SITE_DIR
// (NODE_PATH names the node_modules that the tree's package.json pins.)
"use strict";
const assert = require("node:assert/strict");
const fs = require("node:fs");
const path = require("node:path");
const {pathToFileURL} = require("node:url");
const {after, before, describe, it} = require("node:test");
const {launch, serve} = require("./browser.cjs");

const [site] = process.argv.slice(2);
const LEARN = JSON.parse(fs.readFileSync(path.join(site, "learn.json"), "utf8"));
const CATEGORIES = ["accessibility", "best-practices", "seo"];
const LEAST = 0.95;

describe("Lighthouse on the learn pages", () => {
  let server, base, browser, lighthouse;
  before(async () => {
    // Lighthouse is an ES module; NODE_PATH finds it only for require.
    lighthouse = (await import(pathToFileURL(require.resolve("lighthouse")))).default;
    server = await serve(path.resolve(site), {gzip: true});
    base = `http://127.0.0.1:${server.address().port}/`;
    browser = await launch("chromium", true);
  });
  after(async () => {
    await browser.close();
    server.close();
  });

  for (const {page} of LEARN) {
    it(`${page} scores at least ${LEAST} in every category`, async () => {
      const port = Number(new URL(browser.wsEndpoint()).port);
      // No full-page screenshot: only the HTML report shows it, and no audit
      // reads it (a second per page).
      const result = await lighthouse(base + page, {port, output: "json", logLevel: "error",
                                                    onlyCategories: CATEGORIES,
                                                    disableFullPageScreenshot: true});
      const faults = [];
      for (const id of CATEGORIES) {
        const category = result.lhr.categories[id];
        if (category.score >= LEAST) {
          continue;
        }
        const failing = category.auditRefs
            .map((ref) => result.lhr.audits[ref.id])
            .filter((audit) => audit.score !== null && audit.score < 1 &&
                               audit.scoreDisplayMode !== "informative")
            .map((audit) => `${audit.id} (${audit.score}${audit.displayValue ? `, ${audit.displayValue}` : ""})`);
        faults.push(`${category.title} ${category.score}: ${failing.join("; ")}`);
      }
      assert.deepEqual(faults, [], `${page}: ${faults.join(" | ")}`);
    });
  }
});
