#!/usr/bin/python3
"""Measures the four programs' web pages in headless Chromium (WebGL in
software, through SwiftShader): the frame rate, which follows the display's
animation frames, and the start-up from the page's navigation to the first
presented frame. Writes the figures into docs/performance.md, between the
markers that keep them apart from bench/bench.py's desktop figures.

    tools/web --out build-web/site && bench/web_bench.py build-web/site
"""
import argparse
import datetime
import os
import pathlib
import statistics
import sys

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent.parent / "tests" / "web"))
import web_test  # noqa: E402  (the tests' browser, server and frame hook)
import bench  # noqa: E402  (the report's sections)

BEGIN = "<!-- web figures: bench/web_bench.py -->"
END = "<!-- end of web figures -->"
# The hook notes when each frame is presented; these frames are timed.
FIRST_TIMED, LAST_TIMED = 60, 360


def measure(driver, base, program):
    script = driver.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument", {"source": (
        web_test.hook_script("")) + """
        (function () {
          var hook = window.gldemosHook;
          hook.times = [];
          Object.defineProperty(hook, "frames", {
            get: function () { return hook.times.length; },
            set: function () { hook.times.push(performance.now()); },
          });
        })();"""})
    driver.get(base + program + ".html")
    driver.execute_cdp_cmd("Page.removeScriptToEvaluateOnNewDocument",
                           {"identifier": script["identifier"]})
    web_test.wait_until(lambda: driver.execute_script(
        "return window.gldemosHook.times.length > %d;" % LAST_TIMED))
    times = driver.execute_script("return window.gldemosHook.times;")
    rate = (LAST_TIMED - FIRST_TIMED) / (times[LAST_TIMED] - times[FIRST_TIMED]) * 1000
    return rate, times[0]


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("site")
    parser.add_argument("--rounds", type=int, default=5)
    parser.add_argument("--out", default="docs/performance.md")
    args = parser.parse_args()
    server = web_test.serve(args.site)
    base = "http://127.0.0.1:%d/" % server.server_address[1]
    driver, _ = web_test.chromium()
    version = driver.capabilities.get("browserVersion", "?")
    rows = []
    try:
        for program, _ in web_test.site_programs(args.site):
            results = [measure(driver, base, program) for _ in range(args.rounds)]
            rates = [r for r, _ in results]
            starts = [s for _, s in results]
            rows.append(f"| `{program}` | {statistics.median(rates):.1f} ({min(rates):.1f} to "
                        f"{max(rates):.1f}) | {statistics.median(starts):.0f} ({min(starts):.0f} "
                        f"to {max(starts):.0f}) |")
    finally:
        driver.quit()
        server.shutdown()
    section = "\n".join([
        BEGIN,
        "## In the browser",
        "",
        f"Measured by `bench/web_bench.py` on {datetime.date.today()}, {os.cpu_count()} cores, in "
        f"headless Chromium {version} with WebGL in software (SwiftShader), the pages of "
        f"`tools/web` served on 127.0.0.1. Medians of {args.rounds} page loads, spread in "
        f"brackets. In the browser each pass waits for the next animation frame, so the frame "
        f"rate is the display's (headless Chromium's is 60 Hz), not the renderer's limit; frames "
        f"{FIRST_TIMED} to {LAST_TIMED} are timed. Start-up runs from the page's navigation to the "
        f"first presented frame, loading the page, its script and its WebAssembly included.",
        "",
        "| Program | Frames per second | Start-up, ms |",
        "|---|---|---|",
        *rows,
        END,
    ])
    bench.write_section(args.out, BEGIN, END, section)


if __name__ == "__main__":
    main()
