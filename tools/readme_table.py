#!/usr/bin/env python3
"""Writes the README's table of programs, between the lines
"<!-- programs -->" and "<!-- /programs -->", from the build's list
(programs.json, which the configuration writes from the add_demo_program
declarations), with each program's picture from docs/.

    tools/readme_table.py [BUILD_DIR]          writes README.md where it changed
    tools/readme_table.py --check [BUILD_DIR]  changes nothing; fails, saying
                                               so, where the table is stale

BUILD_DIR is build/ unless named. tools/new-program and
tools/remove-program add and remove their program's row through it
(add_row, remove_row); the configuration never writes into the tree.
"""
import json
import pathlib
import sys

ROOT = pathlib.Path(__file__).resolve().parent.parent
START = "<!-- programs -->\n"
END = "<!-- /programs -->"


def row(program):
    caption = program["caption"].replace("|", "\\|")
    summary = program["summary"].replace("|", "\\|")
    name = program["name"]
    picture = f"docs/{name}.{'gif' if program['animated'] else 'png'}"
    if (ROOT / picture).exists():
        shown = f'<img src="{picture}" width="160" alt="{caption}">'
    else:
        shown = f"(`tools/make-pictures {name}` draws it)"
    return f"| [`{name}`]({program['directory']}/) | {caption} | {summary} | {shown} |\n"


def _rows_span(text):
    at, until = text.find(START), text.find(END)
    if at == -1 or until < at:
        sys.exit(f"readme_table.py: README.md has no {START.strip()} ... {END} lines")
    return at + len(START), until


def add_row(program):
    """Adds `program` (as programs.json holds one) as the table's last row."""
    readme = ROOT / "README.md"
    text = readme.read_text()
    _, until = _rows_span(text)
    readme.write_text(text[:until] + row(program) + text[until:])


def remove_row(name):
    """Removes program `name`'s row from the table."""
    readme = ROOT / "README.md"
    text = readme.read_text()
    at, until = _rows_span(text)
    rows = [line for line in text[at:until].splitlines(keepends=True)
            if not line.startswith(f"| [`{name}`](")]
    readme.write_text(text[:at] + "".join(rows) + text[until:])


def table(build):
    listed = build / "programs.json"
    if not listed.exists():
        sys.exit(f"readme_table.py: {listed} is missing: configure the tree first "
                 "(cmake --preset linux)")
    programs = json.loads(listed.read_text())
    return ("| Program | Window caption | What it shows | Picture |\n|---|---|---|---|\n" +
            "".join(row(p) for p in programs))


def main():
    arguments = sys.argv[1:]
    check = bool(arguments) and arguments[0] == "--check"
    arguments = arguments[1:] if check else arguments
    if len(arguments) > 1 or any(a.startswith("-") for a in arguments):
        sys.exit(__doc__.strip())
    build = pathlib.Path(arguments[0]) if arguments else ROOT / "build"
    readme = ROOT / "README.md"
    text = readme.read_text()
    at, until = _rows_span(text)
    written = text[:at] + table(build) + text[until:]
    if written == text:
        return
    if check:
        sys.exit("README.md's table of programs is not the build's list; "
                 "tools/readme_table.py writes it")
    readme.write_text(written)
    print("README.md: the table of programs written from the build's list")


if __name__ == "__main__":
    if sys.argv[1:2] in (["-h"], ["--help"]):
        print(__doc__.strip())
        sys.exit(0)
    main()
