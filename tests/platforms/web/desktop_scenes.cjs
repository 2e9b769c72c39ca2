// The learner's scenes of learner_scenes.cjs, built and run as the desktop
// builds and runs them: each program's twin in the build tree (declared
// beside this test) is built from the scene's files, with the build's own
// compiler and flags, and run in a window under the frame hook, as
// tools/run runs it, to the scene's frame. What the desktop did is written
// to OUT/<slug>/desktop.json for the editor's test, which holds the page to
// it: the compiler's or the linker's first error, or the faults that the
// frame's rules find (tools/test's words for them), and the program's status,
// what it printed (standard output and error together, as a terminal shows
// them), the sentence the hook said of its end, and its frame, saved as
// frame-NNNNNN.ppm.
//
//   node desktop_scenes.cjs BUILD_DIR TWINS_DIR OUT_DIR FRAME_HOOK PROGRAM:SOURCE_DIR...
"use strict";
const {execFileSync, spawn, spawnSync} = require("node:child_process");
const fs = require("node:fs");
const path = require("node:path");
const {SCENES} = require("./learner_scenes.cjs");

const [build, twins, out, hook, ...programs] = process.argv.slice(2);
const SOURCES = Object.fromEntries(programs.map((p) => p.split(/:(.*)/s).slice(0, 2)));
// Past the frame hook's own limit for a frame that never ends (10 s).
const RUN_SECONDS = 60;

// Builds the scene in its program's twin: its copies of the program's
// sources, with the scene's files in place of those it edits.
function build_scene(scene) {
  const folder = path.join(twins, scene.program);
  fs.mkdirSync(folder, {recursive: true});
  const from = SOURCES[scene.program];
  for (const file of fs.readdirSync(from).filter((f) => f.endsWith(".cpp"))) {
    const edited = Object.entries(scene.files).find(([p]) => path.basename(p) === file);
    const text = edited ? edited[1] : fs.readFileSync(path.join(from, file), "utf8");
    const copy = path.join(folder, file);
    if (!fs.existsSync(copy) || fs.readFileSync(copy, "utf8") !== text) {
      fs.writeFileSync(copy, text);
    }
  }
  const built = spawnSync("cmake", ["--build", build, "--target", `${scene.program}_learner_scene`],
                          {encoding: "utf8"});
  const place = path.join(out, scene.slug);
  fs.mkdirSync(place, {recursive: true});
  if (built.status !== 0) {
    return {place, outcome: {built: false, output: built.stdout + built.stderr}};
  }
  fs.copyFileSync(path.join(folder, "bin", scene.program), path.join(place, scene.program));
  const rules = `${scene.program}_learner_scene_rules`;
  execFileSync("cmake", ["--build", build, "--target", rules], {stdio: "ignore"});
  fs.copyFileSync(path.join(folder, "bin", rules), path.join(place, "rules"));
  return {place, outcome: {built: true, output: built.stdout + built.stderr}};
}

// Holds the built scene to the frame's rules, as tools/test does: the
// faults, in the words and at the lines that tools/test shows.
function check_rules(place) {
  return new Promise((resolve) => {
    const child = spawn(path.join(place, "rules"), [], {cwd: place, stdio: ["ignore", "pipe", "pipe"]});
    let said = "";
    child.stdout.on("data", (d) => { said += d; });
    child.stderr.on("data", (d) => { said += d; });
    child.on("close", () => resolve(said.split("\n").filter((l) => /^[^\s:]+:\d+: /.test(l) &&
                                                                   !/: Failure$/.test(l))));
  });
}

// Runs the built scene to its frame, in a window, under the frame hook.
function run_scene(scene, place) {
  const terminal = path.join(place, "terminal");
  const ending = path.join(place, "ending");
  const output = fs.openSync(terminal, "w");
  const child = spawn(path.join(place, scene.program), [], {
    cwd: place, stdio: ["ignore", output, output],
    env: {...process.env, LD_PRELOAD: path.basename(hook),
          LD_LIBRARY_PATH: [path.dirname(hook), process.env.LD_LIBRARY_PATH].filter(Boolean).join(":"),
          GLDEMOS_HOOK: `capture=${scene.frame};quit_after=${Math.max(scene.frame, 1)};dir=${place};` +
                        `ending=${ending}`},
  });
  fs.closeSync(output);
  return new Promise((resolve) => {
    const timer = setTimeout(() => child.kill("SIGKILL"), RUN_SECONDS * 1000);
    child.on("exit", (status, signal) => {
      clearTimeout(timer);
      const read = (file) => (fs.existsSync(file) ? fs.readFileSync(file, "utf8") : "");
      const sentence = read(ending).trim();
      const picture = path.join(place, `frame-${String(scene.frame).padStart(6, "0")}.ppm`);
      resolve({status, signal, sentence, terminal: sentence ? read(terminal).replace(`${sentence}\n`, "") : read(terminal),
               picture: fs.existsSync(picture) ? picture : null});
    });
  });
}

async function main() {
  fs.rmSync(out, {recursive: true, force: true});
  const runs = [];
  for (const scene of SCENES) {
    const {place, outcome} = build_scene(scene);
    const written = (more) => fs.writeFileSync(path.join(place, "desktop.json"),
                                               JSON.stringify({...outcome, ...more}, null, 1));
    if (!outcome.built) {
      written({});
      console.log(`${scene.slug}: did not build`);
      continue;
    }
    // The runs side by side, each in a window of its own.
    runs.push(Promise.all([run_scene(scene, place), check_rules(place)]).then(([ran, faults]) => {
      written({...ran, faults});
      console.log(`${scene.slug}: status ${ran.status}${ran.signal ? ` (${ran.signal})` : ""}` +
                  `${ran.sentence ? `: ${ran.sentence}` : ""}${faults.length ? `; ${faults.length} faults` : ""}`);
      if (ran.signal === "SIGKILL") {
        throw new Error(`${scene.slug} did not end within ${RUN_SECONDS} s under the frame hook`);
      }
    }));
  }
  await Promise.all(runs);
}

main().catch((error) => {
  console.error(error.message);
  process.exit(1);
});
