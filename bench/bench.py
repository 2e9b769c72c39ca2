#!/usr/bin/env python3
"""Measures the real programs of the build's list against a bare GLX loop on
this stack and writes docs/performance.md. Run through bench/run, which
builds in Release and starts Xvfb; see --help for the sizes of the runs."""
import argparse
import json
import os
import pathlib
import platform
import re
import statistics
import subprocess
import sys
import tempfile
import time

# The programs of the build's list (read in main), the first of which, the
# template, is the measure of the others; the animated ones are compared
# with it.
PROGRAMS = []
ANIMATED = []
COMPAT_DIR = f"/usr/lib/{platform.machine()}-linux-gnu/sdl12-compat"
# The libraries measured: the system's SDL 1.2 (the classic library, or
# sdl12-compat where the system has no other), and sdl12-compat beside it,
# once on its own framebuffer with a copy to the window at every swap (its
# default, which the programs used to get) and once drawing straight into
# the window, which the programs ask for unless the user has chosen. Each
# label names the library that the measured processes really loaded.
SYSTEM = "the system's SDL 1.2"
COMPAT_COPY = "sdl12-compat, own framebuffer (SDL12COMPAT_OPENGL_SCALING=1)"
COMPAT_DIRECT = "sdl12-compat, straight into the window (the programs' default)"
CONFIGURATIONS = [
    (SYSTEM, {}),
    (COMPAT_COPY, {"LD_LIBRARY_PATH": COMPAT_DIR, "SDL12COMPAT_OPENGL_SCALING": "1"}),
    (COMPAT_DIRECT, {"LD_LIBRARY_PATH": COMPAT_DIR}),
]


def read_report(path):
    values = {}
    with open(path) as report:
        for line in report:
            fields = line.split()
            values[" ".join(fields[:-1])] = int(fields[-1])
    return values


def library_path(build, env):
    """LD_LIBRARY_PATH with the build's preload libraries' folder first."""
    return ":".join(filter(None, [os.path.join(build, "lib"), env.get("LD_LIBRARY_PATH")]))


def run(build, program, frames, extra_env=None, preload=("frame_hook",), wrapper=(),
        hook_settings=()):
    """Runs a real program (or the bare loop) until `frames` frames are
    presented, with the frame hook's further `hook_settings` ("key=value");
    returns its report and the exec time."""
    with tempfile.TemporaryDirectory() as work:
        report = os.path.join(work, "report")
        env = dict(os.environ, **(extra_env or {}))
        if program == "bare_glx_loop":
            command = [os.path.join(build, "bin-bench", program), str(frames), report]
        else:
            command = [os.path.join(build, "bin", program)]
            # By file name, with their folder in LD_LIBRARY_PATH: ld.so splits
            # LD_PRELOAD at spaces, which a checkout's path may hold.
            env["LD_PRELOAD"] = ":".join(p + ".so" for p in preload)
            env["LD_LIBRARY_PATH"] = library_path(build, env)
            env["GLDEMOS_HOOK"] = ";".join([f"quit_after={frames - 1}", f"report={report}",
                                            *hook_settings])
        started = time.monotonic_ns()
        result = subprocess.run(list(wrapper) + command, env=env, stdout=subprocess.DEVNULL,
                                stderr=subprocess.DEVNULL, timeout=3600)
        if result.returncode != 0:
            sys.exit(f"{program} ended with status {result.returncode}")
        values = read_report(report)
        values["started_ns"] = started
        return values


def library_loaded(build, env):
    """The SDL 1.2 implementation that a real program loads with `env`."""
    report = run(build, PROGRAMS[0], 3, env)
    return "sdl12-compat" if report.get("sdl2_loaded") else "classic SDL 1.2"


def implementations(build):
    """The configurations to measure, each named by the library its processes
    load (the system's own is left out where it is sdl12-compat, which the
    other two measure), and the name of the system's library."""
    measured = []
    system = None
    for name, env in CONFIGURATIONS:
        library = library_loaded(build, env)
        if name == SYSTEM:
            system = library
            if library == "sdl12-compat":
                print("the system's SDL 1.2 is sdl12-compat: the classic library is not measured",
                      flush=True)
                continue
            name = library
        elif library != "sdl12-compat":
            sys.exit(f"{COMPAT_DIR} does not hold sdl12-compat")
        measured.append((name, env))
    return measured, system


def fps(report):
    return (report["frames"] - 1) / ((report["last_frame_ns"] - report["first_frame_ns"]) / 1e9)


def startup_ms(report):
    return (report["first_frame_ns"] - report["started_ns"]) / 1e6


def summary(values, digits=2):
    """Median and spread (lowest to highest) of the paired runs."""
    return (f"{statistics.median(values):.{digits}f} "
            f"({min(values):.{digits}f} to {max(values):.{digits}f})")


def measure_rates(build, measured, rounds, frames):
    """Frame rates and start-up times, in paired rounds: each round runs the
    bare loop and then every program, one after the other."""
    results = {}
    for name, env in measured:
        rows = {p: {"fps": [], "ratio_bare": [], "ratio_template": [], "startup": [],
                    "startup_ratio": []} for p in ["bare_glx_loop"] + PROGRAMS}
        for _ in range(rounds):
            bare = run(build, "bare_glx_loop", frames, env)
            reports = {p: run(build, p, frames, env) for p in PROGRAMS}
            reports["bare_glx_loop"] = bare
            for program, report in reports.items():
                row = rows[program]
                row["fps"].append(fps(report))
                row["ratio_bare"].append(fps(report) / fps(bare))
                row["ratio_template"].append(fps(report) / fps(reports[PROGRAMS[0]]))
                row["startup"].append(startup_ms(report))
                row["startup_ratio"].append(startup_ms(report) / startup_ms(bare))
        results[name] = rows
        print(f"rates measured on {name}", flush=True)
    return results


def measure_allocations(build, measured, frames):
    counts = {}
    for name, env in measured:
        for program in PROGRAMS:
            report = run(build, program, frames + 101, env, ("frame_hook", "alloc_count"),
                         hook_settings=[f"allocations=100,{100 + frames}"])
            counts[(name, program)] = (report["allocations_own"] / frames,
                                       report["allocations_all"] / frames)
    print("allocations counted", flush=True)
    return counts


def measure_soak(build, soak_frames):
    """Resident memory at frame 1,000 and at the end of a long run, the
    programs side by side."""
    processes = {}
    work = tempfile.mkdtemp()
    for program in PROGRAMS:
        report = os.path.join(work, program)
        env = dict(os.environ, LD_PRELOAD="frame_hook.so",
                   LD_LIBRARY_PATH=library_path(build, os.environ),
                   GLDEMOS_HOOK=f"quit_after={soak_frames};report={report};"
                                f"rss_at=1000,{soak_frames}")
        processes[program] = (subprocess.Popen([os.path.join(build, "bin", program)], env=env,
                                               stdout=subprocess.DEVNULL,
                                               stderr=subprocess.DEVNULL), report)
    rss = {}
    for program, (process, report) in processes.items():
        if process.wait() != 0:
            sys.exit(f"{program} ended with status {process.returncode} in the soak")
        values = read_report(report)
        rss[program] = (values["rss_kib_at 1000"], values[f"rss_kib_at {soak_frames}"])
    print("soak done", flush=True)
    return rss


def own_instructions(build, program, frames):
    """Instructions that callgrind counts in the program's own functions, and
    in the whole process, over a run of `frames` frames."""
    with tempfile.TemporaryDirectory() as work:
        out = os.path.join(work, "callgrind.out")
        run(build, program, frames, {"LP_NUM_THREADS": "0"},
            wrapper=("valgrind", "--tool=callgrind", f"--callgrind-out-file={out}"))
        text = subprocess.run(["callgrind_annotate", "--inclusive=no", "--threshold=100", out],
                              capture_output=True, text=True, check=True).stdout
    binary = os.path.abspath(os.path.join(build, "bin", program))
    own = 0
    total = 0
    for line in text.splitlines():
        match = re.match(r"\s*([\d,]+)\s", line)
        if match and line.rstrip().endswith(f"[{binary}]"):
            own += int(match.group(1).replace(",", ""))
        if "PROGRAM TOTALS" in line and match:
            total = int(match.group(1).replace(",", ""))
    return own, total


def measure_instructions(build, short, long):
    costs = {}
    for program in PROGRAMS:
        own_short, total_short = own_instructions(build, program, short)
        own_long, total_long = own_instructions(build, program, long)
        frames = long - short
        costs[program] = ((own_long - own_short) / frames, (total_long - total_short) / frames)
    print("instructions counted", flush=True)
    return costs


def write_markdown(path, args, system, rates, allocations, rss, costs):
    lines = [
        "# Performance",
        "",
        "Measured by `" + " ".join(["bench/run"] + sys.argv[1:]) + "` on "
        + time.strftime("%Y-%m-%d") + f", {os.cpu_count()} cores, under Xvfb with Mesa's "
        "llvmpipe renderer, Release build. Each figure is the median of "
        f"{args.rounds} paired rounds (A B A B: every round runs the bare loop and then each "
        f"program once), with the spread from lowest to highest in brackets; a run is "
        f"{args.frames} frames. The bare loop is `bench/bare_glx_loop.cpp`: GLX alone "
        "clearing and swapping a 640x480 window, the limit on this stack.",
        "",
        "## 1. Frame rate",
        "",
    ]
    for name, rows in rates.items():
        lines += [f"### {name}", "",
                  "| Program | Frames per second | Against the bare loop | Against "
                  f"{PROGRAMS[0]} |",
                  "|---|---|---|---|"]
        for program, row in rows.items():
            against_bare = "the limit" if program == "bare_glx_loop" else summary(row["ratio_bare"])
            against_template = summary(row["ratio_template"]) if program in ANIMATED else ""
            lines.append(f"| `{program}` | {summary(row['fps'], 0)} | {against_bare} "
                         f"| {against_template} |")
        lines.append("")
    lines += ["## 2. Start-up", "",
              "From exec to the first presented frame, in milliseconds.", ""]
    lines += ["| Program | " + " | ".join(rates) + " |", "|---|" + "---|" * len(rates)]
    for program in ["bare_glx_loop"] + PROGRAMS:
        cells = [f"{summary(rates[name][program]['startup'], 1)}, "
                 f"{statistics.median(rates[name][program]['startup_ratio']):.1f}x the bare loop"
                 for name in rates]
        lines.append(f"| `{program}` | " + " | ".join(cells) + " |")
    lines += ["", "## 3. Heap and resident memory", "",
              f"Heap allocations per frame between frames 100 and {100 + args.alloc_frames} "
              "(`bench/alloc_count.cpp` counts every malloc, calloc, realloc and operator new; "
              "the system's own are those called from the program's own code, where the frame "
              "and the scene live).", "",
              "| Program | SDL 1.2 | By the system's own code | By the libraries (SDL, GL, X) |",
              "|---|---|---|---|"]
    for (name, program), (own, total) in allocations.items():
        lines.append(f"| `{program}` | {name} | {own:g} | {total - own:g} |")
    lines += ["", f"Resident memory of a soak on {system}, the programs side by "
              f"side, at frame 1,000 and at frame {args.soak_frames:,}.", "",
              "| Program | At frame 1,000 (KiB) | At the end (KiB) | Growth (KiB) |",
              "|---|---|---|---|"]
    for program, (early, late) in rss.items():
        lines.append(f"| `{program}` | {early} | {late} | {late - early} |")
    lines += ["", "## 4. Instructions per frame", "",
              f"Counted by callgrind (`valgrind --tool=callgrind`, {system}, llvmpipe on one "
              f"thread) as the difference between a run of {args.callgrind_long} frames and one of "
              f"{args.callgrind_short}, per frame: the self cost of the program's own functions "
              "(frame loop, event polling, scene and spin) against the whole process.", "",
              "| Program | Own code | Whole process | Own share |", "|---|---|---|---|"]
    for program, (own, total) in costs.items():
        lines.append(f"| `{program}` | {own:,.0f} | {total:,.0f} | {100 * own / total:.3f}% |")
    lines.append("")
    with open(path, "w") as out:
        out.write("\n".join(lines))

# Where the sections of bench/web_bench.cjs and bench/arm64_bench.py begin:
# they follow this script's part of the report, which keeps them.
KEPT_BEGINS = ("<!-- web figures: bench/web_bench.cjs -->",
               "<!-- arm64 figures: bench/arm64_bench.py -->")


def write_section(path, begin, end, section):
    """Puts `section`, which runs from the marker `begin` to `end`, into the
    report at `path`: in place of its earlier version, or at the end."""
    report = pathlib.Path(path)
    text = report.read_text() if report.exists() else "# Performance\n"
    if begin in text:
        text = re.sub(re.escape(begin) + ".*?" + re.escape(end), lambda _: section, text,
                      flags=re.S)
    else:
        text = text.rstrip("\n") + "\n\n" + section + "\n"
    report.write_text(text)
    print(f"wrote {path}")


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--build", default="build-bench")
    parser.add_argument("--rounds", type=int, default=5)
    parser.add_argument("--frames", type=int, default=2000)
    parser.add_argument("--alloc-frames", type=int, default=1000)
    parser.add_argument("--soak-frames", type=int, default=1000000)
    parser.add_argument("--callgrind-short", type=int, default=20)
    parser.add_argument("--callgrind-long", type=int, default=120)
    parser.add_argument("--out", default="docs/performance.md")
    parser.add_argument("--analysis", default="bench/analysis.md",
                        help="hand-written findings appended to the report")
    args = parser.parse_args()
    with open(os.path.join(args.build, "programs.json")) as listed:
        programs = json.load(listed)
    PROGRAMS.extend(p["name"] for p in programs)
    ANIMATED.extend(p["name"] for p in programs if p["animated"])
    measured, system = implementations(args.build)
    rates = measure_rates(args.build, measured, args.rounds, args.frames)
    allocations = measure_allocations(args.build, measured, args.alloc_frames)
    costs = measure_instructions(args.build, args.callgrind_short, args.callgrind_long)
    rss = measure_soak(args.build, args.soak_frames)
    # The browser's and arm64's figures come from their own scripts and are
    # kept.
    web = ""
    if os.path.exists(args.out):
        old = open(args.out).read()
        begins = [old.index(begin) for begin in KEPT_BEGINS if begin in old]
        if begins:
            web = old[min(begins):]
    write_markdown(args.out, args, system, rates, allocations, rss, costs)
    if os.path.exists(args.analysis):
        with open(args.out, "a") as out, open(args.analysis) as analysis:
            out.write("\n" + analysis.read())
    if web:
        with open(args.out, "a") as out:
            out.write("\n" + web)
    print(f"wrote {args.out}")


if __name__ == "__main__":
    main()
