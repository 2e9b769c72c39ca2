#!/usr/bin/env python3
"""Measures the frame rate of the arm64 build under qemu's user-mode
emulation beside the native build's, on the system's SDL 1.2, each against
its own bare GLX loop, and writes the figures into docs/performance.md
between the markers that keep them apart from bench/bench.py's. Run through
bench/arm64, which builds both and starts Xvfb."""
import argparse
import json
import os
import statistics
import time

import bench

BEGIN = "<!-- arm64 figures: bench/arm64_bench.py -->"
END = "<!-- end of arm64 figures -->"


def measure(build, rounds, frames):
    """Frames per second of the bare loop and every program, in paired
    rounds; the median and spread of each."""
    rows = {p: [] for p in ["bare_glx_loop"] + bench.PROGRAMS}
    for _ in range(rounds):
        for program in rows:
            rows[program].append(bench.fps(bench.run(build, program, frames)))
    return rows


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--native", default="build-bench")
    parser.add_argument("--arm64", default="build-bench-arm64")
    parser.add_argument("--rounds", type=int, default=3)
    parser.add_argument("--frames", type=int, default=300)
    parser.add_argument("--out", default="docs/performance.md")
    args = parser.parse_args()
    with open(os.path.join(args.native, "programs.json")) as listed:
        bench.PROGRAMS.extend(p["name"] for p in json.load(listed))
    library = bench.library_loaded(args.native, {})
    native = measure(args.native, args.rounds, args.frames)
    emulated = measure(args.arm64, args.rounds, args.frames)

    rows = []
    for program in native:
        ratio = statistics.median(emulated[program]) / statistics.median(native[program])
        rows.append(f"| `{program}` | {bench.summary(native[program], 0)} "
                    f"| {bench.summary(emulated[program], 0)} | {ratio:.3f} |")
    section = "\n".join([
        BEGIN,
        "## arm64 under emulation",
        "",
        f"Measured by `bench/arm64` on {time.strftime('%Y-%m-%d')}, {os.cpu_count()} cores, "
        f"{library}, under Xvfb with Mesa's llvmpipe renderer, Release builds: the native "
        "(x86-64) build beside the arm64 build run under qemu's user-mode emulation "
        "(qemu-aarch64 through binfmt_misc, with the arm64 SDL, GL and llvmpipe, which "
        "qemu emulates too). The emulated figures say how the arm64 build behaves under "
        "emulation, not how fast a Raspberry Pi is. Each figure is the median of "
        f"{args.rounds} rounds of {args.frames} frames, the spread in brackets.",
        "",
        "| Program | Native, frames per second | arm64 under qemu (emulation), frames per second "
        "| Emulated against native |",
        "|---|---|---|---|",
        *rows,
        END,
    ])
    bench.write_section(args.out, BEGIN, END, section)


if __name__ == "__main__":
    main()
