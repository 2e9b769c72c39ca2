// Compiles the scene that the reader edited, in a worker of its own, with
// Clang and LLD built for WebAssembly (@yowasp/clang, which tools/web puts
// beside the site, or wherever the page's publisher named): the files as
// the desktop compiles them, C++17 with its warnings, the paths as in the
// tree, into a module whose imports are the scene's OpenGL calls and the
// spinning placement (web/run_scene.js binds them).
//
// Asked {toolchain, files, sources, include_dirs, frames}, it answers
// {progress: {done, total}} while the toolchain arrives, then, once the
// scene compiled, {frame: n} as it tries each of the first `frames` frames
// (try_frames), and {wasm, diagnostics, trial} or {diagnostics, failed:
// true}, diagnostics being what clang printed.
"use strict";
let clang = null;

self.onmessage = async (event) => {
  const {toolchain, files, sources, include_dirs, frames} = event.data;
  try {
    if (!clang) {
      clang = (await import(new URL("bundle.js", toolchain).href)).runClang;
    }
    const args = ["clang++", "--target=wasm32-wasip1", "-std=c++17", "-Wall", "-Wextra", "-Wpedantic",
                  "-Oz", "-fno-exceptions", "-fdiagnostics-color=never"];
    include_dirs.forEach((dir) => args.push("-I" + dir));
    args.push("-isystem", "include", ...sources, "-nostartfiles", "-Wl,--no-entry",
              "-Wl,--allow-undefined", "-Wl,--export=_Z10draw_framev", "-Wl,--export=spin_counter",
              "-Wl,--stack-first", "-Wl,-z,stack-size=65536", "-o", "scene.wasm");
    let printed = "";
    const decoder = new TextDecoder();
    const collect = (bytes) => { if (bytes) printed += decoder.decode(bytes, {stream: true}); };
    let out = null;
    try {
      out = await clang(args, tree(files), {
        stdout: collect, stderr: collect,
        fetchProgress: ({totalLength, doneLength}) =>
          self.postMessage({progress: {done: doneLength, total: totalLength}}),
      });
    } catch (error) {
      if (error && typeof error.code === "number") {
        self.postMessage({diagnostics: printed, failed: true});
        return;
      }
      throw error;
    }
    const wasm = out["scene.wasm"];
    // Tried first, here, where a frame that never returns cannot freeze
    // the page: the frames the tests draw, against calls that do nothing.
    // The page stops this worker when a frame takes too long.
    const trial = await try_frames(wasm, frames);
    self.postMessage({wasm, diagnostics: printed, trial});
  } catch (error) {
    self.postMessage({diagnostics: "The compiler could not run here: " + (error && error.message || error),
                      failed: true, broken: true});
  }
};

// Runs draw_frame `frames` times with every import a call that does
// nothing (and hands back 0), saying {frame: n} before each: null where each
// returned, else what stopped it ({frame, fault}).
async function try_frames(wasm, frames) {
  const module = await WebAssembly.compile(wasm);
  if (WebAssembly.Module.imports(module).some((wanted) => wanted.module !== "env")) {
    return null;  // The page refuses such a scene before it runs (web/run_scene.js).
  }
  const imports = {};
  for (const wanted of WebAssembly.Module.imports(module)) {
    if (wanted.kind === "function") {
      (imports[wanted.module] = imports[wanted.module] || {})[wanted.name] = () => 0;
    }
  }
  const instance = await WebAssembly.instantiate(module, imports);
  const draw = instance.exports._Z10draw_framev;
  const memory = instance.exports.memory;
  if (!draw) {
    return null;
  }
  for (let frame = 0; frame < frames; frame += 1) {
    self.postMessage({frame});
    try {
      draw();
    } catch (error) {
      return {frame, fault: (error && error.message) || String(error)};
    }
    if (new Uint8Array(memory.buffer, 0, 8).some((b) => b !== 0)) {
      return {frame, fault: "a write through a null pointer"};
    }
  }
  return null;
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
