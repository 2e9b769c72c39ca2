// Compiles the scene that the reader edited, in a worker of its own, with
// Clang and LLD built for WebAssembly (@yowasp/clang, which tools/web puts
// beside the site, or wherever the page's publisher named): the files as
// the desktop compiles them, C++17 with its warnings, the paths as in the
// tree, into a module whose imports are the scene's OpenGL calls and the
// spinning placement (web/run_scene.js binds them).
//
// Asked {toolchain, warm: true}, it makes itself ready and answers
// {warmed: true}. Asked {toolchain, files, sources, include_dirs, program, table}, it
// answers {progress: {done, total}} while the toolchain arrives, then, once
// the scene compiled, {frame: n} as each frame of its rule checks starts
// and {noted: "file:line"} as its calls are made (check), and {wasm, diagnostics, faults} or {wasm, diagnostics, crash} or
// {diagnostics, failed: true}, diagnostics being what clang printed.
"use strict";
let clang = null;

// One request at a time, in order: a Run asked while the worker still
// makes itself ready waits for it.
let queue = Promise.resolve();
self.onmessage = (event) => {
  queue = queue.then(() => handle(event));
};

async function handle(event) {
  const {toolchain, files, sources, include_dirs, program, table, warm} = event.data;
  try {
    if (!clang) {
      clang = (await import(new URL("bundle.js", toolchain).href)).runClang;
    }
    if (warm) {
      // Made ready before the first Run (the compiler instantiated, the rule
      // checks loaded), where the browser already keeps the compiler.
      await clang(["clang", "--version"], {}, {stdout: () => {}, stderr: () => {}});
      await rules_host();
      self.postMessage({warmed: true});
      return;
    }
    const args = ["clang++", "--target=wasm32-wasip1", "-std=c++17", "-Wall", "-Wextra", "-Wpedantic",
                  "-Oz", "-fno-exceptions", "-fdiagnostics-color=never"];
    include_dirs.forEach((dir) => args.push("-I" + dir));
    args.push("-isystem", "include", ...sources, "-nostartfiles", "-Wl,--no-entry",
              "-Wl,--allow-undefined", "-Wl,--export=_Z10draw_framev", "-Wl,--export=spin_counter",
              "-Wl,--stack-first", "-Wl,-z,stack-size=65536");
    // extra flags, output -> {wasm (null where it does not compile), printed}
    const compile = async (extra, output) => {
      let printed = "";
      const decoder = new TextDecoder();
      const collect = (bytes) => { if (bytes) printed += decoder.decode(bytes, {stream: true}); };
      try {
        const out = await clang(args.concat(extra, ["-o", output]), tree(files), {
          stdout: collect, stderr: collect,
          fetchProgress: ({totalLength, doneLength}) =>
            self.postMessage({progress: {done: doneLength, total: totalLength}}),
        });
        return {wasm: out[output], printed};
      } catch (error) {
        if (error && typeof error.code === "number") {
          return {wasm: null, printed};
        }
        throw error;
      }
    };
    // Once with the call-site macros: the module that the rule checks hold
    // to the rules here (where a frame that never returns cannot freeze the
    // page, which stops this worker when a frame takes too long), that the
    // inspector lists and that runs (its notes then do nothing). Where that
    // build says anything, or fails, once more as written, for clang's own
    // words about the files and a module made of them as they are.
    const checked = await compile(["-include", "recording/call_sites.h"], "checked.wasm");
    let plain = {wasm: checked.wasm, printed: ""};
    if (!checked.wasm || checked.printed) {
      plain = await compile([], "scene.wasm");
    }
    if (!plain.wasm) {
      self.postMessage({diagnostics: plain.printed, failed: true});
      return;
    }
    const wasm = checked.printed ? plain.wasm : checked.wasm;
    const verdict = checked.wasm ? await check(checked.wasm, program, table) : {faults: []};
    self.postMessage({wasm, checked: checked.wasm, diagnostics: plain.printed, ...verdict});
  } catch (error) {
    self.postMessage({diagnostics: "The compiler could not run here: " + (error && error.message || error),
                      failed: true, broken: true});
  }
}

// The page's rule checks (scene-rules.js: the recording stand-ins and the
// frame's rules, as tools/test runs them), once a worker.
let rules = null;
async function rules_host() {
  if (!rules) {
    await import(new URL("bind_scene.js", self.location).href);
    const make = (await import(new URL("scene-rules.js", self.location).href)).default;
    rules = await make({print: () => {}, printErr: (text) => console.error(text)});
  }
  return rules;
}

// Holds the module compiled with the call-site macros to the frame's rules
// over the frames the tests draw, saying {frame: n} as each starts: {faults}
// (in tools/test's words, at the reader's lines), or {crash: {frame, fault}}
// where a frame trapped or wrote through a null pointer.
async function check(wasm, program, table) {
  const host = await rules_host();
  // Each call site the scene notes is passed on as it changes (at most every
  // 50 ms once a frame has made a thousand calls), so that a frame the page
  // stops can be placed at its last OpenGL call, as the frame watch does.
  let posted = "", when = 0, count = 0;
  const pass_on_sites = (env, memory) => {
    const places = {};
    const pass_on = (file, line) => {
      if (!(file in places)) {
        const bytes = new Uint8Array(memory().buffer, file);
        places[file] = new TextDecoder().decode(bytes.subarray(0, bytes.indexOf(0)));
      }
      const place = places[file] + ":" + line;
      count += 1;
      if (place !== posted && (count < 1000 || performance.now() - when > 50)) {
        posted = place;
        when = performance.now();
        self.postMessage({noted: place});
      }
    };
    for (const [name, where] of [["_Z14note_call_sitePKci", 0], ["_Z11note_callerPKcS0_S0_i", 2]]) {
      const note = env[name];
      if (note) {
        env[name] = (...args) => {
          note(...args);
          pass_on(args[where], args[args.length - 1]);
        };
      }
    }
  };
  let scene;
  try {
    scene = await self.gldemos_start_scene(wasm, table, host, pass_on_sites);
  } catch (error) {
    return {faults: []};  // The page refuses it in the same words before it runs.
  }
  let frame = -1;
  let crash = null;
  host.reader_draw_frame = () => {
    frame += 1;
    posted = "";
    count = 0;
    self.postMessage({frame});
    const fault = scene.frame();
    if (fault) {
      crash = {frame, fault};
      throw new Error(fault);
    }
  };
  try {
    const said = host.UTF8ToString(host._check_reader_scene(self.gldemos_host_text(host, program)));
    return {faults: said.split("\n").filter((line) => line)};
  } catch (error) {
    if (crash) {
      return {crash};
    }
    throw error;
  }
}

// {"programs/x/draw_frame.cpp": text, ...} as the toolchain's tree of folders.
function tree(files) {
  const root = {};
  for (const [path, text] of Object.entries(files)) {
    const parts = path.split("/");
    let folder = root;
    for (const part of parts.slice(0, -1)) {
      folder = folder[part] = folder[part] || {};
    }
    folder[parts[parts.length - 1]] = text;
  }
  return root;
}
