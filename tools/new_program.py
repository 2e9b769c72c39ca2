"""Adds a demo program of your own, made from the template:

    tools/new-program NAME "CAPTION" [--scene ARCHIVE]

NAME is the program's name: gl_ and then lower-case letters, digits and
underscores (gl_spinning_demo). CAPTION is its window title ("Spinning
Demo"). It writes programs/<NAME without gl_>/ from programs/template/: the
main routine with the caption, the empty scene and an icon picture of its
own (a coloured outline, until tools/make-pictures draws it from the
program); the build writes its desktop entry and its Windows icon from
them. It declares the program in CMakeLists.txt and lists it in the
README's table. From then on every tool, test and package takes it along with the
others; tools/remove-program NAME takes it out again.

With --scene, the program's scene is the one in ARCHIVE, a tar archive such
as the walk-through's editor gives with "Download": its draw_frame.cpp,
draw_frame.h and the scene's other code take the template's scene's place,
and each .cpp file of it is one of the program's sources. An archive that
holds anything but plain files named NAME.cpp or NAME.h (a folder, a link, a
path), or a main.cpp (the program's own is made from the template), or no
draw_frame.cpp, is refused.

A name or caption that cannot be used, or that another program has, is
refused with a message, and nothing is changed; so is a name that the
build would give a target of another program (gl_triangles_calls is
gl_triangles' list of calls). Interrupted, or killed with SIGTERM, it
leaves the tree as it was.
"""
import os
import signal


def stop(number, _frame):
    """The first SIGINT, SIGTERM or SIGHUP, raised where the program is, so
    that what it began is undone; any that follow are ignored (a Ctrl+C
    reaches it from the terminal and from tools/new-program alike)."""
    for taken in (signal.SIGINT, signal.SIGTERM, signal.SIGHUP):
        signal.signal(taken, signal.SIG_IGN)
    if number == signal.SIGINT:
        raise KeyboardInterrupt
    raise Stopped(number)


class Stopped(BaseException):
    """SIGTERM or SIGHUP, raised where the program is, so that what it began
    is undone."""


def take_signals():
    """From here on this process takes SIGINT, SIGTERM and SIGHUP itself.
    Until now tools/new-program, which started it with them ignored, ended
    it at once on one (nothing was begun); it is told by the removal of the
    file GLDEMOS_NEW_PROGRAM_STARTING names, and a signal that it passed on
    meanwhile is in that file's name with ".signal"."""
    starting = os.environ.get("GLDEMOS_NEW_PROGRAM_STARTING")
    if starting:
        try:
            os.remove(starting)
        except OSError:
            pass
    for taken in (signal.SIGINT, signal.SIGTERM, signal.SIGHUP):
        signal.signal(taken, stop)
    if starting and os.path.exists(starting + ".signal"):
        with open(starting + ".signal", encoding="ascii") as passed:
            stop(int(passed.read().strip() or signal.SIGINT), None)

import colorsys
import hashlib
import pathlib
import re
import shutil
import subprocess
import sys
import tarfile
import tempfile
import textwrap

ROOT = pathlib.Path(__file__).resolve().parent.parent
sys.path.insert(0, str(ROOT / "tools"))
import readme_table  # noqa: E402

TEMPLATE_DIR = ROOT / "programs" / "template"
# The template program's name, from its icon picture's file name.
TEMPLATE = next(TEMPLATE_DIR.glob("*.png")).stem
CMAKE = ROOT / "CMakeLists.txt"
ANSWERS_CMAKE = ROOT / "docs" / "learn" / "answers" / "CMakeLists.txt"
DECLARATION = re.compile(r"^add_demo_program\((\w+)", re.M)
ANSWER_DECLARATION = re.compile(r"^add_exercise_answer\((\w+)", re.M)
# A program's name goes into file names, targets, desktop entries and
# Windows paths: short enough for all of them.
NAME_LENGTH = 64
# The targets the build makes for a program NAME (cmake/add_demo_program.cmake,
# cmake/platform-linux.cmake, cmake/web_calls.cmake,
# tests/support/test_helpers.cmake, tests/programs/) and for its folder's
# name SHORT (tests/programs/, tests/learn/); an exercise answer's SHORT is
# its name. No two programs may share one: CMake refuses the whole build.
NAME_TARGETS = ("{}", "{}_icon", "{}_manual", "{}_calls", "{}_tests", "{}_recorded_scene",
                "{}_web_recorded_scene")
SHORT_TARGETS = ("{}_scene_rules", "{}_scene_tests", "{}_picture_tests", "{}_program_tests")
CAPTION_LITERAL = re.compile(r'run_app\("([^"\\]*)"')
# A caption goes into C++ string literals, desktop entries, NSIS scripts,
# JSON and HTML; these characters mean something in one of them.
CAPTION_FORBIDDEN = set('"\\$@`') | {chr(c) for c in range(32)} | {chr(127)}


def shown(character):
    """A character as a refusal shows it: itself in quotes (a backslash as
    one backslash), or its code where it cannot be seen."""
    return f"'{character}'" if character.isprintable() else f"U+{ord(character):04X}"


def refuse(message):
    sys.exit(f"new-program: {message}; nothing was changed.")


def targets(name, short):
    """The build's targets for program `name` in programs/`short`/."""
    return ({pattern.format(name) for pattern in NAME_TARGETS} |
            {pattern.format(short) for pattern in SHORT_TARGETS})


def taken_targets():
    """Each target of the declared programs and answers, with its owner."""
    owners = {}
    for name in DECLARATION.findall(CMAKE.read_text()):
        for target in targets(name, name[len("gl_"):]):
            owners[target] = name
    if ANSWERS_CMAKE.exists():
        for name in ANSWER_DECLARATION.findall(ANSWERS_CMAKE.read_text()):
            for target in targets(name, name):
                owners[target] = name
    return owners


def taken_captions():
    captions = {}
    for main in (ROOT / "programs").glob("*/main.cpp"):
        match = CAPTION_LITERAL.search(main.read_text())
        if match:
            captions[match.group(1)] = main.parent.name
    return captions


def check(name, caption):
    """The directory the program gets, once the name and caption are fit."""
    if not re.fullmatch(r"gl_[a-z][a-z0-9_]*", name):
        refuse(f"the name '{name}' is not a valid program name: it must be gl_ and then a "
               "lower-case letter, then lower-case letters, digits and underscores "
               "(gl_spinning_demo)")
    if len(name) > NAME_LENGTH:
        refuse(f"the name is {len(name)} characters long; a program's name has at most "
               f"{NAME_LENGTH}")
    if name in DECLARATION.findall(CMAKE.read_text()):
        refuse(f"a program named {name} is declared in CMakeLists.txt already")
    owners = taken_targets()
    clashes = sorted(targets(name, name[len("gl_"):]) & owners.keys())
    if clashes:
        owner = owners[clashes[0]]
        refuse(f"{name} would share the target {clashes[0]} with {owner} (the build names "
               f"each program's targets after it and its folder, such as {owner}_calls and "
               f"{owner}_tests); choose another name")
    directory = ROOT / "programs" / name[len("gl_"):]
    if directory.exists():
        refuse(f"{directory.relative_to(ROOT)} exists already")
    if not caption or caption != caption.strip() or len(caption) > 60:
        refuse("the caption must be 1 to 60 characters, not beginning or ending with a space")
    bad = sorted(set(caption) & CAPTION_FORBIDDEN)
    if bad:
        refuse(f"the caption may not hold {' '.join(shown(c) for c in bad)}")
    if caption in taken_captions():
        refuse(f"the caption \"{caption}\" is the caption of programs/"
               f"{taken_captions()[caption]} already")
    return directory


def icon_colour(name):
    """A bright colour of the program's own, from its name."""
    hue = int(hashlib.sha256(name.encode()).hexdigest()[:4], 16) / 0xFFFF
    return tuple(round(255 * c) for c in colorsys.hsv_to_rgb(hue, 0.8, 1.0))


def write_icon(name, directory):
    """A coloured outline on the template's black, 32x32 and 4 pixels wide:
    the program's icon picture, from which the build writes its Windows
    icon. Drawn with ImageMagick, as every picture of the tree is made."""
    colour = "rgb({},{},{})".format(*icon_colour(name))
    imagemagick = shutil.which("magick") or shutil.which("convert")
    if not imagemagick:
        raise SystemExit("tools/new-program: ImageMagick draws the icon; "
                         "tools/install-deps installs it")
    subprocess.run([imagemagick, "-size", "32x32", "xc:black", "+antialias",
                    "-fill", colour, "-draw", "rectangle 4,4 27,27",
                    "-fill", "black", "-draw", "rectangle 8,8 23,23",
                    "-define", "png:exclude-chunks=date,time",
                    f"PNG24:{directory / (name + '.png')}"], check=True)


SCENE_FILE = re.compile(r"[A-Za-z0-9_][A-Za-z0-9_.-]*\.(cpp|h)")


def read_scene(archive):
    """The files of a scene's tar archive: {file name: text}."""
    try:
        with tarfile.open(archive) as tar:
            members = tar.getmembers()
            for member in members:
                if not member.isfile() or not SCENE_FILE.fullmatch(member.name):
                    refuse(f"{archive} holds {member.name}, which is not a scene's file: the "
                           "archive may hold only plain files named like draw_frame.cpp or "
                           "draw_frame.h")
            scene = {m.name: tar.extractfile(m).read().decode("utf-8") for m in members}
    except tarfile.TarError:
        refuse(f"{archive} is not a tar archive")
    except OSError as error:
        refuse(f"{archive} cannot be read: {error.strerror}")
    except UnicodeDecodeError:
        refuse(f"{archive} holds a file that is not UTF-8 text")
    if "main.cpp" in scene:
        refuse(f"{archive} holds a main.cpp; the program's own is made from the template, with "
               "its caption")
    if "draw_frame.cpp" not in scene:
        refuse(f"{archive} holds no draw_frame.cpp")
    return scene


def write_program(name, caption, directory, scene=None):
    """The program's files, from the template's, into `directory`, with the
    files of `scene` ({file name: text}) for its own, where it has one."""
    directory.mkdir(parents=True)
    for source in ("main.cpp", "draw_frame.cpp", "draw_frame.h"):
        text = (TEMPLATE_DIR / source).read_text().replace(TEMPLATE, name)
        (directory / source.replace(TEMPLATE, name)).write_text(text)
    for file_name, text in (scene or {}).items():
        (directory / file_name).write_text(text)
    main = directory / "main.cpp"
    text = main.read_text()
    first_comment = re.match(r"(// .*\n)+", text).group(0)
    summary = textwrap.wrap(f"{name}: {caption}, started from the template's empty black frame.",
                            77)
    text = text.replace(first_comment, "".join(f"// {line}\n" for line in summary), 1)
    text = CAPTION_LITERAL.sub(lambda _: f'run_app("{caption}"', text, count=1)
    main.write_text(text)
    write_icon(name, directory)


SUMMARY = "A new program, started from the template's empty black frame and ready for a scene."
SCENE_SUMMARY = "A new program, with a scene of its own brought in from an archive."


def declaration(name, directory, scene):
    relative = directory.relative_to(ROOT).as_posix()
    others = sorted(f for f in scene if f.endswith(".cpp") and f != "draw_frame.cpp")
    sources = " ".join(f"{relative}/{f}" for f in ["main.cpp", "draw_frame.cpp"] + others)
    return (f"add_demo_program({name}\n"
            f"    SUMMARY \"{SCENE_SUMMARY if scene else SUMMARY}\"\n"
            f"    SOURCES {sources})\n")


def declare(name, directory, scene):
    """Adds the declaration after the last one in CMakeLists.txt."""
    text = CMAKE.read_text()
    last = list(DECLARATION.finditer(text))[-1]
    end = text.index(")\n", last.start()) + 2
    CMAKE.write_text(text[:end] + declaration(name, directory, scene) + text[end:])


def add(name, caption, directory, scene):
    """Writes the program and declares it; on any failure or signal, undoes
    what it did."""
    # Written aside first, in the build folder (on the tree's file system, and
    # not among the programs), so that a failure leaves the tree as it was and
    # even a kill leaves no half-made program.
    aside = ROOT / "build" / "new-program"
    aside.mkdir(parents=True, exist_ok=True)
    with tempfile.TemporaryDirectory(dir=aside) as work:
        staged = pathlib.Path(work) / directory.name
        write_program(name, caption, staged, scene)
        cmake_text = CMAKE.read_text()
        readme_text = (ROOT / "README.md").read_text()
        try:
            shutil.move(str(staged), str(directory))
            declare(name, directory, scene)
            readme_table.add_row({"name": name, "caption": caption,
                                  "summary": SCENE_SUMMARY if scene else SUMMARY,
                                  "directory": directory.relative_to(ROOT).as_posix(),
                                  "animated": False})
        except BaseException:
            # Undone with the signals held, so that a second one cannot cut
            # the undoing short.
            held = signal.pthread_sigmask(signal.SIG_BLOCK, {signal.SIGINT, signal.SIGTERM,
                                                            signal.SIGHUP})
            shutil.rmtree(directory, ignore_errors=True)
            CMAKE.write_text(cmake_text)
            (ROOT / "README.md").write_text(readme_text)
            signal.pthread_sigmask(signal.SIG_SETMASK, held)
            raise


def main():
    if len(sys.argv) not in (3, 5) or (len(sys.argv) == 5 and sys.argv[3] != "--scene"):
        sys.exit(__doc__.strip())
    name, caption = sys.argv[1], sys.argv[2]
    try:
        take_signals()
        directory = check(name, caption)
        scene = read_scene(sys.argv[4]) if len(sys.argv) == 5 else {}
        add(name, caption, directory, scene)
    except KeyboardInterrupt:
        print("new-program: interrupted; nothing was changed.", file=sys.stderr)
        sys.exit(130)
    except Stopped as stopped:
        print(f"new-program: stopped by {signal.Signals(stopped.args[0]).name}; nothing was "
              "changed.", file=sys.stderr)
        sys.exit(128 + stopped.args[0])
    except OSError as error:
        where = f" {error.filename}" if error.filename else ""
        refuse(f"could not write{where}: {error.strerror}")
    print(f"Added {name} (\"{caption}\") in {directory.relative_to(ROOT)}/, declared it in "
          "CMakeLists.txt and listed it in README.md.")
    print(f"Run it with: tools/run {name}")


if __name__ == "__main__":
    if sys.argv[1:2] in (["-h"], ["--help"]):
        print(__doc__.strip())
        sys.exit(0)
    main()
