#!/usr/bin/env bash
# A program of one's own, end to end: on a copy of the source tree, in a
# folder whose name holds a space, an accent and an apostrophe,
# tools/new-program adds gl_new_program_check (a name no real program is
# likely to take). First
# the README's commands for it run as a newcomer types them, on a tree never
# built: tools/run shows it, tools/test NAME passes on its untouched scene,
# saying that no picture is recorded yet, and runs a scene test of its own
# put where the README says, tools/make-pictures NAME records its pictures,
# and tools/test logic passes after it.
# With no other step the build, its tests, the installed tree, the Debian
# package, both Windows zips and installers (a shortcut named by its
# caption) and the web site all carry it, and the names of the build's
# targets for it are refused for another program, as are scenes' archives that
# are not one (tools/new-program --scene). Then tools/run shows another
# program while this one does not compile, a scene that selects
# GL_PROJECTION fails tools/test NAME and the logic tests with the call
# named at its line and the state named, every way a scene ends the program
# (an endless loop, a crash, exit(3), an uncaught exception, a SIGKILL, a
# frame too slow for the tests) is said once by tools/calls, tools/run,
# tools/make-pictures and tools/test NAME, and tools/remove-program leaves
# the tree as it was. The copy is thrown away afterwards.
#
#   check_new_program.sh SOURCE_DIR WINDOWS_BUILD_DIR
# Needs DISPLAY and the wine prefix of tools/test (WINEPREFIX). SDL's Windows
# build is taken from WINDOWS_BUILD_DIR, and the npm packages and the other
# programs' scripts from the tree's web build (build-web/: the same sources),
# rather than made again: the copy's site links only its new program. What
# other tests prove of every program and installer is not proven again
# here: tools/test NAME runs the tests of what every program shares for it,
# and the packages and installers are only searched for it.
set -euo pipefail
source_dir=$1
windows_build=$2
name=gl_new_program_check
caption="New Program Check"
tab=$'\t'
fail() { echo "FAIL: $*" >&2; exit 1; }

# In a folder whose name holds a space, an accent and an apostrophe, as a
# learner's may ("Mes projets/l'atelier gl"): every command the build runs
# is quoted for the shell.
copy=$(mktemp -d "${TMPDIR:-/tmp}/gldemos new program é l'atelier-XXXXXX")
trap 'rm -rf "$copy"' EXIT
"$source_dir/tests/support/copy_tree.sh" "$source_dir" "$copy"
mkdir -p "$copy/build-windows" "$copy/build-web"
for built in "$windows_build"/sdl-* "$windows_build/apt"; do
    ln -s "$built" "$copy/build-windows/"
done
# The npm packages of the same lock file, which tools/web installed for the
# tree, rather than installed again.
[ ! -d "$source_dir/build-web/npm" ] || ln -s "$source_dir/build-web/npm" "$copy/build-web/npm"
cd "$copy"

# left_running: the processes of this copy's programs that still run, one
# a line. (Only this copy's: the Debian 13 run beside this one, in a root
# of its own, runs a program of the same name, which pgrep sees too.)
left_running() {
    local pid
    for pid in $(pgrep -f "bin/(calls/)?$name\$"); do
        [[ "$(readlink "/proc/$pid/cwd" 2>/dev/null)/" != "$copy/"* ]] || ps -o pid=,args= -p "$pid"
    done
}

tools/new-program "$name" "$caption" >/dev/null
if tools/new-program "$name" "$caption" >/dev/null 2>&1; then
    fail "a second $name was accepted"
fi
# A scene's archive or link that is not one is refused, with nothing changed.
mkdir "$copy/archives"
python3 - "$copy/archives" <<'PY'
import io, sys, tarfile
def archive(name, members):
    with tarfile.open(f"{sys.argv[1]}/{name}.tar", "w") as tar:
        for member, text in members:
            info = tarfile.TarInfo(member)
            if text is None:
                info.type, info.linkname = tarfile.SYMTYPE, "/etc/passwd"
                tar.addfile(info)
            else:
                info.size = len(text)
                tar.addfile(info, io.BytesIO(text))
frame = ("draw_frame.cpp", b"void draw_frame() {}\n")
archive("path", [frame, ("../escape.h", b"")])
archive("link", [frame, ("draw_frame.h", None)])
archive("main", [frame, ("main.cpp", b"int main() {}\n")])
archive("no_frame", [("draw_cube.cpp", b"")])
open(f"{sys.argv[1]}/not_tar.tar", "w").write("not an archive\n")
# Links as a page's Share makes them (web/scene_link.js), that must be
# refused all the same.
import base64, json, zlib
def link(name, files, fmt=1, cut=0):
    data = base64.urlsafe_b64encode(zlib.compress(json.dumps(
        {"page": "learn-2-triangle.html", "files": files}).encode(), 9)[2:-4]).decode().rstrip("=")
    text = f"https://example.invalid/learn-2-triangle.html#scene={fmt}.{data}"
    open(f"{sys.argv[1]}/{name}.link", "w").write(text[:len(text) - cut])
scene = {"programs/triangles/draw_frame.cpp": "void draw_frame() {}\n"}
link("link_cut", scene, cut=12)
link("link_path", {**scene, "programs/triangles/../x.h": ""})
link("link_main", {**scene, "programs/triangles/main.cpp": "int main() {}\n"})
link("link_unknown", {**scene, "programs/triangles/other.h": ""})
link("link_format", scene, fmt=2)
PY
while IFS='|' read -r archive words; do
    scene=$copy/archives/$archive.tar
    [ ! -f "$copy/archives/$archive.link" ] || scene=$(cat "$copy/archives/$archive.link")
    said=$(tools/new-program gl_scene_check "Scene Check" --scene "$scene" 2>&1) &&
        fail "tools/new-program took the archive with $archive"
    grep -qF "$words" <<<"$said" && grep -qF "nothing was changed" <<<"$said" ||
        fail "tools/new-program refused the archive with $archive without saying why: $said"
    [ ! -e programs/scene_check ] && ! grep -q gl_scene_check CMakeLists.txt README.md ||
        fail "tools/new-program changed the tree for the archive with $archive"
done <<EOF
path|holds ../escape.h, which is not a scene's file
link|holds draw_frame.h, which is not a scene's file
main|holds a main.cpp
no_frame|holds no draw_frame.cpp
not_tar|is not a tar archive
missing|cannot be read: No such file or directory
link_cut|the link cannot be read: it was cut short or changed on its way
link_path|the link holds "programs/triangles/../x.h", which is not a scene's file
link_main|the link holds a main.cpp
link_unknown|the link holds programs/triangles/other.h, which no scene of this tree has
link_format|the link holds a scene in format 2, and this tree reads format 1
EOF

echo "The README's commands for it, in a newcomer's order, on a tree never built:"
run=$(env -u DISPLAY tools/run "$name") || fail "tools/run $name failed: $run"
grep -q "^Frame 0: .*/$name.png$" <<<"$run" || fail "tools/run $name took no screenshot: $run"
said=$(tools/test "$name" 2>&1) || fail "tools/test $name failed on the untouched scene: $said"
grep -qF "no picture recorded for $name yet; \`tools/make-pictures $name\` records it" <<<"$said" ||
    fail "tools/test $name did not say that no picture is recorded: $said"
# A test of its own, where the README says it goes, is found and run.
own_tests=tests/programs/${name#gl_}
mkdir -p "$own_tests"
cat >"$own_tests/scene_test.cpp" <<'CPP'
#include <gtest/gtest.h>

#include "draw_frame.h"
#include "expect_calls.h"
#include "recording.h"

TEST(OwnScene, ClearsAndFlushes) {
    reset_recording();
    draw_frame();
    EXPECT_CALLS(recorded_calls(),
                 (std::vector<std::string>{"glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT)",
                                           "glFlush()"}));
}
CPP
said=$(tools/test "$name" 2>&1) || fail "tools/test $name failed with its own scene test: $said"
grep -qE "^tools/test $name: [0-9]+ tests passed \(.*\<${name#gl_}_scene_tests\>" <<<"$said" ||
    fail "tools/test $name did not run its own tests/programs/${name#gl_}/scene_test.cpp: $said"
# Stopped while its tests run, tools/test NAME says so on the terminal, not
# in its log, and leaves nothing running.
rm -f "build/Testing/$name-ctest.log"
tools/test "$name" >"$copy/stopped.out" 2>&1 &
test_pid=$!
for _ in $(seq 1 300); do
    [ ! -s "build/Testing/$name-ctest.log" ] || break
    sleep 0.1
done
kill -TERM "$test_pid"
stopped_status=0
wait "$test_pid" || stopped_status=$?
stopped_words="tools/test $name: stopped by SIGTERM; every process it started has ended, and no later part was started"
[ "$stopped_status" -eq 143 ] && [ "$(tail -n 1 "$copy/stopped.out")" = "$stopped_words" ] ||
    fail "tools/test $name stopped by SIGTERM ended with $stopped_status and said: $(cat "$copy/stopped.out")"
[ -z "$(left_running)" ] || fail "tools/test $name stopped by SIGTERM left $name running: $(left_running)"
# The README's next steps: its pictures recorded, then the quick tests, which
# hold the README's table to the build's list.
tools/make-pictures "$name" >/dev/null || fail "tools/make-pictures $name failed"
[ -f "docs/$name.png" ] || fail "tools/make-pictures $name recorded no docs/$name.png"
said=$(tools/test logic 2>&1) || fail "tools/test logic failed after tools/make-pictures $name: $said"

echo "The names the build takes for the program's own targets:"
# Each target the build makes for the program is one that tools/new-program
# keeps from other programs; a name that would take one is refused.
known=$(python3 -c 'import runpy, sys
targets = runpy.run_path("tools/new-program")["targets"]
print("\n".join(sorted(targets(sys.argv[1], sys.argv[1][3:]))))' "$name")
listing=$(cmake --build build --target help)
while read -r target; do
    grep -qxF "$target" <<<"$known" ||
        fail "the build has a target $target of $name's that tools/new-program does not know of"
done < <(sed -n 's/^\.\.\. //p' <<<"$listing" | grep -E "^($name|${name#gl_})(_|\$)")
for taken in "${name}_calls" "${name}_tests"; do
    said=$(tools/new-program "$taken" "Taken Target" 2>&1) && fail "tools/new-program took $taken"
    grep -qF "would share the target $taken with $name" <<<"$said" ||
        fail "tools/new-program refused $taken without saying why: $said"
done

echo "The build and the installed tree:"
# tools/test NAME above ran the tests of what every program shares for it.
# cpack installs what the package holds and no more: the programs with
# their manual pages and the changelog, built side by side first.
cmake --preset linux -DCMAKE_SKIP_INSTALL_ALL_DEPENDENCY=ON >/dev/null
[ "$(tools/programs build --name "$name" caption)" = "$caption" ] || fail "$name is not in the build's list"
mapfile -t programs < <(tools/programs build name)
cmake --build --preset linux --parallel "$(nproc)" --target "${programs[@]}" \
    "${programs[@]/%/_manual}" changelog >/dev/null
ctest --test-dir build --output-on-failure -R "^installed_tree$" || fail "the installed tree lacks $name"
# (Listings are read whole: grep -q would end a pipe early, and under
# pipefail the writer's SIGPIPE would fail the check.)
listing=$(ctest --test-dir build -N -L "^$name\$")
grep -q "scene_rules.$name" <<<"$listing" || fail "no test knows $name"

echo "The Debian package:"
(cd build && cpack -G DEB >/dev/null)
listing=$(dpkg-deb -c build/gldemos_*.deb)
grep -q "/usr/bin/$name$" <<<"$listing" || fail "the .deb lacks $name"
grep -q "/usr/share/applications/$name.desktop$" <<<"$listing" || fail "the .deb lacks $name.desktop"

echo "The Windows zips and installers:"
tools/windows --no-tests >/dev/null
for bits in 64 32; do
    listing=$(unzip -l "dist/gldemos-"*"-win$bits.zip")
    grep -q "/$name.exe$" <<<"$listing" || fail "the win$bits zip lacks $name.exe"
    readme=$(unzip -p "dist/gldemos-"*"-win$bits.zip" "*/README.txt")
    grep -q "$name.exe: $caption" <<<"$readme" || fail "the win$bits readme does not name $name"
    "$source_dir/tests/platforms/windows/check_installer.sh" --carries "dist/gldemos-"*"-win$bits-setup.exe" \
        "$bits" build/programs.json >/dev/null || fail "the win$bits installer does not carry $name"
done

echo "The web site:"
tools/web --out site --scripts-from "$source_dir/build-web" >/dev/null
[ -f "site/$name.html" ] && [ -f "site/$name.js" ] ||
    fail "the site lacks $name's page"
grep -q "<title>$caption</title>" "site/$name.html" || fail "$name's page is not titled $caption"
grep -q "href=\"$name.html\"" site/index.html || fail "the index does not link $name"

echo "tools/run while another program does not compile:"
scene="programs/${name#gl_}/draw_frame.cpp"
cp "$scene" "$scene.kept"
echo "this line does not compile" >>"$scene"
# (The list read above: head would end the pipe early, and under pipefail
# the writer's broken pipe would fail the check.)
first=${programs[0]}
env -u DISPLAY tools/run "$first" >/dev/null || fail "tools/run $first failed while $name does not compile"

echo "A scene that breaks a rule, in tools/test $name and the logic tests:"
sed 's/^\( *\)glClear(.*);$/&\n\1glMatrixMode(GL_PROJECTION);/' "$scene.kept" >"$scene"
grep -q "glMatrixMode(GL_PROJECTION)" "$scene" || fail "could not break $name's scene"
if said=$(tools/test "$name" 2>&1); then
    fail "tools/test $name passed a scene that selects GL_PROJECTION"
fi
line=$(grep -n "glMatrixMode(GL_PROJECTION)" "$scene" | cut -d: -f1)
logic_said="draw_frame calls glMatrixMode(GL_PROJECTION) in frame 0"
logic_call="$scene:$line: $logic_said"
real_state="$name: after 5 frames, the matrix mode is GL_PROJECTION, where the frame selected GL_MODELVIEW"
grep -qF "$logic_call" <<<"$said" || fail "tools/test $name did not name the call at its line: $said"
grep -qF "$real_state" <<<"$said" || fail "tools/test $name did not name the state: $said"
# Each said once, however many tests found it, and the run summed up in a line.
[ "$(grep -cF "$logic_said" <<<"$said")" -eq 1 ] && [ "$(grep -cF "$real_state" <<<"$said")" -eq 1 ] ||
    fail "tools/test $name did not say each fault once: $said"
grep -qE "^tools/test $name: [0-9]+ of [0-9]+ tests failed \(" <<<"$said" ||
    fail "tools/test $name did not sum up the failed run in a line: $said"
echo "  the call at its line and the state, each said once, and a line that sums up"
if ctest --test-dir build -L logic -R "^scene_rules\.$name$" --output-on-failure >"$copy/logic.log" 2>&1; then
    fail "the logic tests passed a scene that selects GL_PROJECTION"
fi
grep -qF "$logic_call" "$copy/logic.log" || fail "the logic tests did not name the call"
[ -z "$(left_running)" ] || fail "tools/test $name left $name running: $(left_running)"

echo "Every way a scene ends, said once in the same words by tools/calls, tools/run, tools/make-pictures and tools/test $name:"
limit=$(sed -n 's/^constexpr int FRAME_SECONDS = \([0-9]*\);$/\1/p' tests/support/stopped_frame.h)
clear_line=$(grep -n "glClear(" "$scene.kept" | cut -d: -f1)
clear_line=$((clear_line + 1))  # below the #include line each row adds
hung="$name's frame 0 did not end within $limit s: draw_frame never returned (an endless loop?)"
last_call="; its last OpenGL call in the frame was at $scene:$clear_line"
killed="$name was killed by SIGKILL, which no program can catch: the system ends a program so when it runs out of memory"
# Each row names the tools it goes through: c(alls), r(un), p (make-pictures)
# and t(est NAME); where the stand-ins add the last OpenGL call's place (+);
# and ~ where the sentence's figures are the machine's (compared as N). A
# frame that takes 3 s is no fault of tools/run's, but the tests cannot
# wait for the frames they need.
same() {
    if [ "$placed" = "~" ]; then
        [ "$(sed 's/[0-9][0-9.]*/N/g' <<<"$1")" = "$(sed 's/[0-9][0-9.]*/N/g' <<<"$2")" ]
    else
        [ "$1" = "$2" ]
    fi
}
while IFS='|' read -r mistake include statement status tools placed sentence; do
    { echo "$include"; sed "s|^\( *\)glFlush();\$|\1$statement\n&|" "$scene.kept"; } >"$scene"
    for tool in calls run make-pictures test; do
        case "$tool" in calls) letter=c ;; run) letter=r ;; make-pictures) letter=p ;; test) letter=t ;; esac
        [[ "$tools" == *"$letter"* ]] || continue
        said_status=0
        wanted=$sentence
        case "$tool" in
            calls) said=$(tools/calls "$name" 2>&1) || said_status=$?
                   [ "$placed" != + ] || wanted=$sentence$last_call ;;
            run) said=$(env -u DISPLAY tools/run "$name" --frame 0 2>&1) || said_status=$? ;;
            make-pictures) said=$(tools/make-pictures "$name" 2>&1) || said_status=$? ;;
            test) said=$(tools/test "$name" 2>&1) || said_status=$?
                  [ "$placed" != + ] || wanted=$sentence$last_call ;;
        esac
        if [ "$tool" = test ]; then
            # Said once, then the line that sums the run up, and nothing else
            # (but why a test was skipped, as Debian 13 has no classic
            # library, and how long a slow scene's tests have taken so far).
            said=$(grep -Ev '^Skipped: |^  .*: [0-9]+ s so far' <<<"$said")
            [ "$said_status" -ne 0 ] || fail "tools/test $name passed a scene with $mistake: $said"
            same "$(head -n 1 <<<"$said")" "$wanted" && [ "$(wc -l <<<"$said")" -eq 2 ] &&
                grep -q "^tools/test $name: [0-9]* of [0-9]* tests failed" <<<"$said" ||
                fail "tools/test $name on a scene with $mistake did not say \"$wanted\" once and alone: $said"
        else
            [ "$said_status" -eq "$status" ] ||
                fail "tools/$tool on a scene with $mistake ended with $said_status, not $status: $said"
            same "$said" "$wanted" ||
                fail "tools/$tool on a scene with $mistake did not say \"$wanted\" alone: $said"
        fi
        [ -z "$(left_running)" ] ||
            fail "tools/$tool on a scene with $mistake left $name running: $(left_running)"
    done
    echo "  $mistake: said once by each tool ($tools), status $status, nothing left running"
done <<EOF
an endless loop||while (true) {}|124|cr|+|$hung
a null pointer written||*static_cast<volatile int*>(nullptr) = 1;|139|crpt|+|$name crashed in frame 0 (SIGSEGV)
exit(3)|#include <cstdlib>|std::exit(3);|3|crpt|-|$name's scene called exit(3) in frame 0
an uncaught exception|#include <stdexcept>|throw std::runtime_error("boom");|134|crpt|-|$name's scene threw std::runtime_error in frame 0, and nothing caught it: what() is "boom"
a SIGKILL|#include <csignal>|raise(SIGKILL);|137|crpt|-|$killed
a frame of 3 s|#include <unistd.h>|sleep(3);|0|t|~|$name drew 6 frames in 20 s, 3.3 s a frame; its tests need frame 6 and gave up waiting
EOF
mv "$scene.kept" "$scene"

echo "tools/remove-program $name takes it out again:"
# (The test of its own goes first, as the learner who wrote it removes it.)
rm -r "$own_tests"
tools/remove-program "$name" --yes >/dev/null || fail "tools/remove-program $name failed"
for file in CMakeLists.txt README.md; do
    cmp -s "$file" "$source_dir/$file" || fail "tools/remove-program left $file changed"
done
[ ! -e "programs/${name#gl_}" ] || fail "tools/remove-program left programs/${name#gl_}"

echo "new program: 1 passed, 0 failed"
