// What the web pages' tests and the web benchmark share: the site served on
// the loopback interface, the browsers as puppeteer-core starts them (the
// installed ones: it downloads none), and the frame hook's source.
"use strict";
const fs = require("node:fs");
const http = require("node:http");
const os = require("node:os");
const path = require("node:path");
const zlib = require("node:zlib");
const puppeteer = require("puppeteer-core");

const HOOK = fs.readFileSync(path.join(__dirname, "..", "..", "support", "hooks", "web_hook.js"), "utf8");

const TYPES = {".html": "text/html", ".js": "text/javascript", ".wasm": "application/wasm",
               ".css": "text/css", ".png": "image/png", ".gif": "image/gif",
               ".json": "application/json", ".svg": "image/svg+xml"};

// The site on a port of its own, on the loopback interface; with `gzip`,
// compressed for a browser that asks, as tools/serve-site serves it (the
// files it stores compressed, *.gz and *.br, as they are).
function serve(directory, {gzip = false} = {}) {
  const server = http.createServer((request, response) => {
    const name = decodeURIComponent(new URL(request.url, "http://host").pathname);
    const file = path.join(directory, path.normalize(name));
    fs.readFile(file, (error, data) => {
      if (error || !file.startsWith(directory)) {
        response.writeHead(404).end();
        return;
      }
      const headers = {"Content-Type": TYPES[path.extname(file)] || "application/octet-stream"};
      if (gzip && !/\.(gz|br)$/.test(file) && /\bgzip\b/.test(request.headers["accept-encoding"] || "")) {
        headers["Content-Encoding"] = "gzip";
        data = zlib.gzipSync(data);
      }
      response.writeHead(200, headers);
      response.end(data);
      server.bytes_sent += data.length;
    });
  });
  // The bytes of the bodies sent so far (bench/web-edit's bytes on the wire).
  server.bytes_sent = 0;
  // (Unreferenced: a test whose browser never started ends all the same,
  // rather than held open by its server until its time limit.)
  server.unref();
  return new Promise((resolve) => server.listen(0, "127.0.0.1", () => resolve(server)));
}

// The browser, with or without WebGL, in a profile of its own, which goes
// when the browser is closed (or at the latest when this process ends).
async function launch(browserName, webgl) {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), `gldemos-${browserName}-`));
  const remove = () => fs.rmSync(profile, {recursive: true, force: true});
  process.on("exit", remove);
  const browser = await start(browserName, webgl, profile);
  const close = browser.close.bind(browser);
  browser.close = async () => {
    try {
      await close();
    } finally {
      remove();
    }
  };
  return browser;
}

// The browser's home and XDG folders are its profile's too: what it keeps
// beside the profile (caches, downloads, settings) goes with it, and the
// user's home stays as it was.
function start(browserName, webgl, profile) {
  const env = {...process.env, HOME: profile, XDG_CONFIG_HOME: path.join(profile, "config"),
               XDG_CACHE_HOME: path.join(profile, "cache"),
               XDG_DATA_HOME: path.join(profile, "data")};
  const common = {userDataDir: profile, defaultViewport: {width: 1024, height: 900}, env};
  if (browserName === "firefox") {
    return puppeteer.launch({
      ...common,
      browser: "firefox",
      executablePath: process.env.FIREFOX || "/usr/bin/firefox-esr",
      headless: false,
      extraPrefsFirefox: webgl ? {} : {"webgl.disabled": true},
    });
  }
  const args = ["--use-gl=angle", "--use-angle=swiftshader", "--enable-unsafe-swiftshader",
                "--disable-background-networking", "--disable-component-update",
                "--disable-sync", "--no-first-run", "--disable-quic"];
  if (!webgl) {
    args.push("--disable-webgl");
  }
  if (process.getuid && process.getuid() === 0) {
    args.push("--no-sandbox");  // Chromium will not start as root without it
  }
  return puppeteer.launch({
    ...common,
    browser: "chrome",
    executablePath: process.env.CHROMIUM || "/usr/bin/chromium",
    headless: true,
    args,
  });
}

// For a node:test suite: the site served and the browser started before its
// tests, both ended after them. The object's `base` (the site's address)
// and `browser` are set once the suite's `before` has run.
function site_in_browser(site, browserName) {
  const {after, before} = require("node:test");
  const opened = {base: null, browser: null};
  let server = null;
  before(async () => {
    server = await serve(path.resolve(site));
    opened.base = `http://127.0.0.1:${server.address().port}/`;
    opened.browser = await launch(browserName, true);
  });
  // (A browser that could not start fails the suite's tests at once with
  // its own words, which puppeteer's error carries; the server goes all
  // the same.)
  after(async () => {
    try {
      if (opened.browser) {
        await opened.browser.close();
      }
    } finally {
      if (server) {
        server.closeAllConnections();
        server.close();
      }
    }
  });
  return opened;
}

// The bytes that a click on `selector` makes the page download (the Blob it
// hands to URL.createObjectURL), as a Buffer.
async function downloaded(page, selector) {
  const bytes = await page.evaluate((button) => new Promise((resolve) => {
    const make = URL.createObjectURL;
    URL.createObjectURL = (blob) => {
      URL.createObjectURL = make;
      blob.arrayBuffer().then((got) => {
        let text = "";
        new Uint8Array(got).forEach((b) => { text += String.fromCharCode(b); });
        resolve(btoa(text));
      });
      return make(blob);
    };
    document.querySelector(button).click();
  }), selector);
  return Buffer.from(bytes, "base64");
}

module.exports = {HOOK, downloaded, launch, serve, site_in_browser};
