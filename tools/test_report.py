#!/usr/bin/env python3
"""What tools/test NAME says of one program's tests, read from the JUnit file
that ctest wrote: each fault once, however many tests found it (the rule
checks against the stand-ins and the real windows of both SDL 1.2
implementations often find the same), then one line that sums the run up.
Where no test's output holds a fault line, the failed tests' outputs are
shown whole; every test's whole output stays in the log ctest keeps.

    tools/test_report.py JUNIT_FILE PROGRAM LOG [CTEST_OUTPUT]

A fault line is one placed at a file and line outside tests/
("programs/x/draw_frame.cpp:8: draw_frame calls ..."), one that names the
program ("gl_x: after 5 frames, ..."), or a shell check's "FAIL: ...";
"Skipped: ..." lines say why a test was skipped. A test that ctest's own
output (CTEST_OUTPUT) says was killed ran the scene in its own process, against
the stand-ins, and is said as the program killed by SIGKILL.
"""
import pathlib
import re
import sys
import xml.etree.ElementTree as ElementTree

ROOT = pathlib.Path(__file__).resolve().parent.parent


def killed_words(program):
    """The words for a program ended by SIGKILL, as stopped_frame.h has them."""
    found = re.search(r'constexpr const char\* KILLED_WORDS =\s*((?:"[^"]*"\s*)+);',
                      (ROOT / "tests/support/stopped_frame.h").read_text())
    return "".join(re.findall(r'"([^"]*)"', found.group(1))) % program


def unique(lines):
    seen = set()
    return [line for line in lines if not (line in seen or seen.add(line))]


def main():
    if len(sys.argv) not in (4, 5):
        sys.exit(__doc__.strip())
    junit, program, log = sys.argv[1:4]
    killed = set()
    if len(sys.argv) == 5:
        killed = set(re.findall(r"Test +#\d+: (\S+) \.*\s*Subprocess killed",
                                pathlib.Path(sys.argv[4]).read_text(errors="replace")))
    # (Not the tests' own places, which gtest names for its traces, skips
    # and failures.)
    fault = re.compile(r"(?!\S*tests/)\S+:\d+: (?!Failure$).+|FAIL: .+|" + re.escape(program) +
                       r"[: ].+")
    # A frame that never ended or a crash, as the frame watch, the frame hook
    # and the window tests name it, wherever in a line a test quotes it.
    # Where a test's output holds one, it is that test's fault: what else
    # the test says (no window, no picture) follows from it. However many
    # tests name the same hang, or a crash by the same signal, it is one
    # fault, said once, in its fullest form (with the frame and the line
    # where the stand-ins could tell them).
    # The same for the other ways a program ends before its tests are done:
    # an exit its scene called, an exception nothing caught, a SIGKILL, and
    # frames too slow for the tests to wait for.
    stopped = re.compile(re.escape(program) +
                         r"(?:'s frame \d+ did not end within \d+ s: draw_frame never returned "
                         r"\(an endless loop\?\)| crashed(?: in frame \d+)? \((SIG[A-Z0-9]+)\)"
                         r"|(?P<exit>'s scene called \w+\(-?\d+\) in frame \d+)"
                         r"|(?P<uncaught>'s scene threw .+? in frame \d+, and nothing caught it"
                         r'(?:: what\(\) is \\?"[^"]*?\\?")?)'
                         r"|(?P<killed> was killed by SIGKILL, which no program can catch: the system "
                         r"ends a program so when it runs out of memory)"
                         r"|(?P<slow> drew (?:\d+ frames? in \d+ s, [\d.]+ s a frame|no frame in \d+ s); "
                         r"its tests need frame \d+ and gave up waiting))"
                         r"(?:; its last OpenGL call in the frame was at \S+"
                         r"|; it made no OpenGL call in the frame before that)?")
    passed, failed, skipped = [], [], []
    faults, shown, skip_notes = [], [], []
    stops = {}  # a hang, or a crash's signal -> its fullest sentence
    for case in ElementTree.parse(junit).getroot().iter("testcase"):
        name = case.get("name")
        output = "".join(part.text or "" for part in case.findall("system-out"))
        lines = [line.strip() for line in output.splitlines()]
        if case.find("skipped") is not None or case.get("status") == "notrun":
            skipped.append(name)
            skip_notes += [line for line in lines if line.startswith("Skipped: ")]
        elif case.find("failure") is not None or case.get("status") == "fail":
            failed.append(name)
            if name in killed:
                lines.append(killed_words(program))
            found = [m for m in map(stopped.search, lines) if m]
            if found:
                for m in found:
                    key = (m.group(1) or
                           next((kind for kind in ("exit", "uncaught", "killed", "slow")
                                 if m.group(kind)), "a frame that did not end"))
                    # (As gtest quotes a string, its quotes escaped.)
                    sentence = m.group(0).replace('\\"', '"')
                    stops[key] = max(stops.get(key, ""), sentence, key=len)
                    faults.append(key)
            else:
                found = [line for line in lines if fault.fullmatch(line)]
                faults += found
            if not found:
                shown.append((name, output.rstrip()))
        else:
            passed.append(name)
    for line in unique(faults):
        print(stops.get(line, line))
    # A failed test's whole output, where nothing the run found says why.
    for name, output in shown if not faults else []:
        print(f"{name} failed and said:\n{output}")
    for line in unique(skip_notes):
        print(line)
    total = len(passed) + len(failed) + len(skipped)
    also = f", {len(skipped)} skipped" if skipped else ""
    if failed:
        print(f"tools/test {program}: {len(failed)} of {total} tests failed "
              f"({', '.join(failed)}){also}; each test's whole output is in {log}")
    else:
        print(f"tools/test {program}: {len(passed)} tests passed ({', '.join(passed)}){also}")


if __name__ == "__main__":
    if sys.argv[1:2] in (["-h"], ["--help"]):
        print(__doc__.strip())
        sys.exit(0)
    main()
