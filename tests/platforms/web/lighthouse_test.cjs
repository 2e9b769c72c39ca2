// Lighthouse's audit of the walk-through's pages (learn.json), in the
// installed Chromium as the web pages' tests start it: each page scores at
// least 0.95 in accessibility, best practices and SEO, with Lighthouse's
// own settings (a phone, throttled), the site served compressed as
// tools/serve-site serves it. A page that scores less names the audits it
// fails. So does each step's page with its editor open ("Edit the scene"),
// and the first answer's ("Edit the answer"), audited as they then stand
// (Lighthouse's snapshot). Performance, whose score follows the machine's
// load, is measured by the benchmark (bench/web), never judged here.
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
// What Lighthouse's snapshot of a page as it stands audits of these.
const SNAPSHOT_CATEGORIES = ["accessibility", "best-practices"];

describe("Lighthouse on the learn pages", () => {
  let server, base, browser, lighthouse, startFlow;
  before(async () => {
    // Lighthouse is an ES module; NODE_PATH finds it only for require.
    ({default: lighthouse, startFlow} = await import(pathToFileURL(require.resolve("lighthouse"))));
    server = await serve(path.resolve(site), {gzip: true});
    base = `http://127.0.0.1:${server.address().port}/`;
    browser = await launch("chromium", true);
  });
  after(async () => {
    try {
      if (browser) {
        await browser.close();
      }
    } finally {
      if (server) {
        server.closeAllConnections();
        server.close();
      }
    }
  });

  for (const {page} of LEARN) {
    it(`${page} scores at least ${LEAST} in every category`, async () => {
      const port = Number(new URL(browser.wsEndpoint()).port);
      // No full-page screenshot: only the HTML report shows it, and no audit
      // reads it (a second per page).
      const result = await lighthouse(base + page, {port, output: "json", logLevel: "error",
                                                    onlyCategories: CATEGORIES,
                                                    disableFullPageScreenshot: true});
      const faults = low_scores(result.lhr, CATEGORIES);
      assert.deepEqual(faults, [], `${page}: ${faults.join(" | ")}`);
    });
  }

  // (The answers' pages all open the same editor: the first stands for them.)
  for (const {page} of [...LEARN.filter((l) => l.program), LEARN.find((l) => l.scene)]) {
    it(`${page} with its editor open scores at least ${LEAST}`, async () => {
      const tab = await browser.newPage();
      await tab.goto(base + page);
      await tab.click("#edit");
      await tab.waitForSelector("#edit-run");
      const flow = await startFlow(tab, {config: {extends: "lighthouse:default", settings: {
        onlyCategories: SNAPSHOT_CATEGORIES, disableFullPageScreenshot: true}}});
      await flow.snapshot();
      const faults = low_scores((await flow.createFlowResult()).steps[0].lhr, SNAPSHOT_CATEGORIES);
      await tab.close();
      assert.deepEqual(faults, [], `${page} with the editor open: ${faults.join(" | ")}`);
    });
  }
});

// What scores less than LEAST in `categories` of a Lighthouse result, with
// the audits each fails.
function low_scores(lhr, categories) {
  const faults = [];
  for (const id of categories) {
    const category = lhr.categories[id];
    if (category.score >= LEAST) {
      continue;
    }
    const failing = category.auditRefs
        .map((ref) => lhr.audits[ref.id])
        .filter((audit) => audit.score !== null && audit.score < 1 &&
                           audit.scoreDisplayMode !== "informative")
        .map((audit) => `${audit.id} (${audit.score}${audit.displayValue ? `, ${audit.displayValue}` : ""})`);
    faults.push(`${category.title} ${category.score}: ${failing.join("; ")}`);
  }
  return faults;
}
