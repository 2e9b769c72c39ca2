// Compiles the scene that the reader edited, in a worker of its own, with
// Clang and LLD built for WebAssembly (@yowasp/clang, which tools/web puts
// beside the site, or wherever the page's publisher named): the files as
// the desktop compiles them, C++17 with its warnings, the paths as in the
// tree, into a module whose imports are the scene's OpenGL calls and the
// spinning placement (web/run_scene.js binds them).
//
// Asked {toolchain, files, sources, include_dirs}, it answers
// {progress: {done, total}} while the toolchain arrives, then
// {wasm, diagnostics} or {diagnostics, failed: true}, diagnostics being
// what clang printed.
"use strict";
let clang = null;

self.onmessage = async (event) => {
  const {toolchain, files, sources, include_dirs} = event.data;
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
    self.postMessage({wasm: out["scene.wasm"], diagnostics: printed});
  } catch (error) {
    self.postMessage({diagnostics: "The compiler could not run here: " + (error && error.message || error),
                      failed: true, broken: true});
  }
};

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
