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
import {system, crash_words, site_notes, rules_host} from "./scene_system.js";

let clang = null;

// One request at a time, in order: a Run asked while the worker still
// makes itself ready waits for it.
let queue = Promise.resolve();
self.onmessage = (event) => {
  queue = queue.then(() => handle(event));
};

async function handle(event) {
  const {toolchain, packed, files, sources, include_dirs, program, table, warm} = event.data;
  try {
    if (!clang) {
      unpack_on_fetch(toolchain, packed || {});
      const bundle = await import(new URL("bundle.js", toolchain).href);
      // The compiler's files, fetched first with their progress said:
      // runClang fetches them without the progress it is given.
      await bundle.runLLVM(null, {}, {
        fetchProgress: ({totalLength, doneLength}) =>
          self.postMessage({progress: {done: doneLength, total: totalLength}}),
      });
      clang = bundle.runClang;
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
    // A reactor: no main, and its _initialize runs the constructors of the
    // scene's globals (a std::vector at namespace scope) before frame 0.
    // The stack comes first, so that an overflow leaves the memory and traps
    // rather than overwriting the scene's data, and its pointer is exported,
    // so that such a trap is called a stack overflow.
    args.push("-isystem", "include", ...sources, "-mexec-model=reactor",
              "-Wl,--allow-undefined-file=" + IMPORTS_FILE, "-Wl,--export=_Z10draw_framev", "-Wl,--export=spin_counter",
              "-Wl,--export=__stack_pointer", "-Wl,--stack-first", "-Wl,-z,stack-size=65536");
    // extra flags, output -> {wasm (null where it does not compile), printed}
    const compile = async (extra, output) => {
      let printed = "";
      const decoder = new TextDecoder();
      const collect = (bytes) => { if (bytes) printed += decoder.decode(bytes, {stream: true}); };
      try {
        const out = await clang(args.concat(extra, ["-o", output]), tree(files, table), {
          stdout: collect, stderr: collect,
        });
        return {wasm: out[output], printed};
      } catch (error) {
        if (error && typeof error.code === "number") {
          return {wasm: null, printed: linker_words(printed, files, sources)};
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
      // This compiler's C++ library has no exceptions: said once, in a
      // sentence, beside clang's own words at the line.
      const exceptions = /cannot use '(throw|try)' with exceptions disabled/.test(plain.printed);
      self.postMessage({diagnostics: plain.printed, failed: true, exceptions});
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

// The toolchain's large files are stored compressed beside the site
// (tools/pack_toolchain.py: FILE.br, Brotli, and `packed` says each one's
// size once decompressed): the compiler's fetch of FILE gets FILE.br,
// decompressed here as it arrives (brotli-dec-wasm, which the site carries:
// browsers decompress Brotli only as a server's Content-Encoding), with its
// size known, so that its progress moves from the first byte on any static
// host. (The compiler's bundle takes the worker's fetch when it loads.)
function unpack_on_fetch(toolchain, packed) {
  const fetch_plain = self.fetch.bind(self);
  // The decoder, loaded with the first packed file. (Its promise is handled
  // at once: a worker ended while it loads, as the page is left, would
  // otherwise report its failed import as an error of the page's.)
  let loading = null;
  const decoder = () => {
    if (!loading) {
      loading = import("./brotli-dec.js").then(async (brotli) => {
        await brotli.default({module_or_path: new URL("brotli-dec.wasm", self.location.href)});
        return brotli;
      });
      loading.catch(() => {});
    }
    return loading;
  };
  self.fetch = (input, init) => {
    const url = new URL(input instanceof Request ? input.url : input, self.location.href);
    const name = url.href.startsWith(toolchain) ? url.pathname.replace(/^.*\//, "") : "";
    if (!(name in packed)) {
      return fetch_plain(input, init);
    }
    return Promise.all([fetch_plain(url.href + ".br", init), decoder()]).then(([response, brotli]) => {
      if (!response.ok) {
        throw new Error(`${name}.br: ${response.status} ${response.statusText}`);
      }
      return new Response(response.body.pipeThrough(brotli_stream(brotli, name)), {
        headers: {"Content-Type": name.endsWith(".wasm") ? "application/wasm" : "application/octet-stream",
                  "Content-Length": String(packed[name])},
      });
    });
  };
}

// A stream that decompresses Brotli: each piece that arrives gives what it
// completes, a megabyte at a time at most.
function brotli_stream(brotli, name) {
  const stream = new brotli.BrotliDecStream();
  const {NeedsMoreOutput, ResultSuccess} = brotli.BrotliStreamResultCode;
  let done = false;
  return new TransformStream({
    transform(chunk, controller) {
      let offset = 0;
      let code;
      do {
        const result = stream.dec(chunk.subarray(offset), 1 << 20);
        offset += result.input_offset;
        code = result.code;
        const out = result.buf;
        if (out.length) {
          controller.enqueue(out);
        }
        result.free();
      } while (code === NeedsMoreOutput);
      done = code === ResultSuccess;
    },
    flush() {
      stream.free();
      if (!done) {
        throw new Error(`${name}.br ended before its end: the download was cut short`);
      }
    },
  });
}

// Holds the module compiled with the call-site macros to the frame's rules
// over the frames the tests draw, saying {frame: n} as each starts: {faults}
// (in tools/test's words, at the reader's lines), or {crash: {frame, fault}}
// where a frame trapped or wrote through a null pointer.
async function check(wasm, program, table) {
  const host = await rules_host();
  // Each call site the scene notes is passed on as it changes, so that a
  // frame the page stops can be placed at its last OpenGL call, as the
  // frame watch does.
  let clear_notes = () => {};
  const pass_on_sites = (env, memory) => { clear_notes = site_notes(env, memory); };
  // What the scene prints goes nowhere here; an exit ends the checks.
  const ended = {};
  const {provided} = system(ended);
  let scene;
  try {
    scene = await self.gldemos_start_scene(wasm, table, host, pass_on_sites, provided);
  } catch (error) {
    return {faults: []};  // The page refuses it in the same words before it runs.
  }
  let frame = -1;
  let crash = null;
  host.reader_draw_frame = () => {
    frame += 1;
    clear_notes();
    self.postMessage({frame});
    const fault = scene.frame();
    if (ended.how === "exit") {
      crash = {frame, exit: ended.status};
      throw new Error("exit");
    }
    if (fault) {
      ended.stack_overflow = scene.stack_overflowed();
      crash = {frame, fault: crash_words(fault, ended)};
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

// The functions a scene may leave to the page: OpenGL's calls, the spinning
// placement, the call-site macros' notes and abort's word to the page. Any
// other function the scene declares and never defines is the linker's
// error, as on the desktop.
const IMPORTS_FILE = "page-imports.txt";
const PAGE_FUNCTIONS = ["_Z10begin_spinRK13SpinPlacement", "_Z8end_spinv", "_Z14note_call_sitePKci",
                        "_Z11note_callerPKcS0_S0_i", "_Z10end_callerv", "scene_abort"];

// wasm-ld's "wasm-ld: error: /tmp/draw_frame-1a2b3c.o: undefined symbol:
// helper()" in the words of the desktop's linker, at the first line of the
// object's source that calls the function: "programs/x/draw_frame.cpp:38:
// undefined reference to 'helper()'".
function linker_words(printed, files, sources) {
  return printed.replace(/^wasm-ld: error: \S*?([\w.+-]+)-[0-9a-f]+\.o: undefined symbol: (.+)$/gm,
                         (whole, stem, symbol) => {
    const path = sources.find((p) => p.replace(/^.*\//, "").replace(/\.\w+$/, "") === stem);
    const name = symbol.replace(/\(.*$/, "").replace(/^.*::/, "");
    if (!path || !files[path] || !/^\w+$/.test(name)) {
      return whole;
    }
    const lines = files[path].split("\n");
    const call = new RegExp("\\b" + name + "\\s*\\(");
    // A line that names it without declaring it (a declaration ends at its
    // closing parenthesis with a semicolon and has a type before the name).
    const declaration = new RegExp("^\\s*(?!return\\b)\\w[\\w:<>,]*(\\s+[\\w:<>,]+)*[\\s*&]+" + name +
                                   "\\s*\\([^)]*\\)\\s*;");
    const at = lines.findIndex((line) => call.test(line) && !declaration.test(line));
    return at < 0 ? whole : `${path}:${at + 1}: undefined reference to '${symbol}'`;
  });
}

// {"programs/x/draw_frame.cpp": text, ...} as the toolchain's tree of
// folders, with the list of the functions left to the page.
function tree(files, table) {
  const root = {[IMPORTS_FILE]: Object.keys(table).concat(PAGE_FUNCTIONS).join("\n") + "\n"};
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
