// What a scene compiled in the page reaches besides OpenGL, for the
// workers that run it (web/scene_worker.js) and hold it to the rules
// (web/compile_worker.js): the recording stand-ins and the frame's rules
// (scene-rules.js), its system interface, WASI
// (@bjorn3/browser_wasi_shim, bundled as wasi-shim.js), the words for how
// a frame ended it, and its call sites passed on to the page.
import {WASI, WASIProcExit, OpenFile, File, ConsoleStdout} from "./wasi-shim.js";

// The page's rule checks (scene-rules.js: the recording stand-ins and the
// frame's rules, as tools/test runs them), once a worker.
let rules = null;
export async function rules_host() {
  if (!rules) {
    await import(new URL("bind_scene.js", self.location).href);
    const make = (await import(new URL("scene-rules.js", self.location).href)).default;
    rules = await make({print: () => {}, printErr: (text) => console.error(text)});
  }
  return rules;
}

// At most this much of a frame's output is handed on, the rest counted.
const OUTPUT_PER_FRAME = 65536;
const ERRNO_NOSYS = 52;

// The scene's system interface: its standard output and error as one
// stream, as a terminal shows them, nothing to read, and no clock.
export function system(ended) {
  const decoder = new TextDecoder();
  const state = {output: "", left_out: 0};
  const write = (bytes) => {
    const text = decoder.decode(bytes, {stream: true});
    const room = OUTPUT_PER_FRAME - state.output.length;
    if (room > 0) {
      state.output += text.slice(0, room);
    }
    state.left_out += Math.max(0, text.length - Math.max(0, room));
  };
  const wasi = new WASI(["scene"], [], [new OpenFile(new File([])), new ConsoleStdout(write),
                                         new ConsoleStdout(write)]);
  wasi.wasiImport.proc_exit = (status) => {
    ended.how = "exit";
    ended.status = status;
    throw new WASIProcExit(status);
  };
  wasi.wasiImport.clock_time_get = () => ERRNO_NOSYS;
  wasi.wasiImport.clock_res_get = () => ERRNO_NOSYS;
  wasi.wasiImport.poll_oneoff = () => ERRNO_NOSYS;
  const provided = {
    wasi_snapshot_preview1: wasi.wasiImport,
    env: {scene_abort: () => { ended.how = "abort"; }},
    initialize: (instance) => wasi.initialize(instance),
  };
  return {wasi, provided, state};
}

// What a trap was, in the words the desktop gives the signal it would be.
export function crash_words(message, ended) {
  if (ended.how === "abort") {
    return "SIGABRT: abort() was called";
  }
  if (/out of bounds/.test(message) && ended.stack_overflow) {
    return "SIGSEGV: the stack overflowed, a recursion too deep?";
  }
  if (/out of bounds|null function|signature mismatch|a write through a null pointer/.test(message)) {
    return "SIGSEGV: " + (/null pointer/.test(message) ? "a write through a null pointer"
                                                         : "a memory access out of bounds");
  }
  if (/divide by zero|division by zero|integer overflow/.test(message)) {
    return "SIGFPE: an integer division by zero";
  }
  if (/unreachable/.test(message)) {
    return "SIGILL: an unreachable instruction, a trap";
  }
  if (/call stack|too much recursion/.test(message)) {
    return "SIGSEGV: the stack overflowed, a recursion too deep?";
  }
  return message;
}

// Passes the call sites that the call-site macros note on to the page, as
// they change (at most every 50 ms once a frame has made a thousand calls).
export function site_notes(env, memory) {
  let posted = "", when = 0, count = 0;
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
  return () => { posted = ""; count = 0; };
}
