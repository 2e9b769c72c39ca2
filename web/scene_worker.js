// Runs a scene that the reader compiled in the page, in a worker of its own,
// where a frame that never ends cannot freeze the page: the page stops the
// worker (web/run_scene.js). Each frame's OpenGL calls and spinning
// placement are recorded here, with the bytes their pointers name, and
// handed to the page, which makes them in the step's program; the calls
// also reach the recording stand-ins of scene-rules.js, which answer those
// that give a value (glGetError, glIsEnabled) and keep the spin's count as
// the program keeps it. What the scene prints (printf, std::cout) comes
// through WASI (@bjorn3/browser_wasi_shim, wasi-shim.js), with no file, no
// network and no clock: those calls fail as where there is none.
//
// Asked {start: {wasm, table, program}}, it answers {ready: true} or
// {refused: sentence}. Asked {frame: n}, it draws frame n and answers
// {drawn: {frame, calls, output, left_out}}, or {ended: {frame, how,
// status, fault, output}} where the frame ended the program: how is "exit"
// (exit(status)) or "crash" (fault: the signal the desktop would name and
// what happened). While a frame runs it says {noted: "file:line"} as the
// scene's call sites change, so that a frame the page stops is placed at
// its last OpenGL call.
//   Asked {calls: {wasm, table, program, at}}, it runs the scene from frame
// 0 to `at` against the stand-ins, as tools/calls --json lists a frame, and
// answers {listed: json}, saying {frame: n} as each frame starts.
"use strict";
import {system, crash_words, site_notes, rules_host} from "./scene_system.js";

// Each OpenGL call and the spin's two, recorded as [name, ...arguments]
// (a pointer's bytes copied) and handed to keep(), then made against the
// stand-ins.
function recorder(table, keep) {
  return (env, memory) => {
    for (const name of Object.keys(env)) {
      const entry = table[name];
      const spin = name === "_Z10begin_spinRK13SpinPlacement" || name === "_Z8end_spinv";
      if (!entry && !spin) {
        continue;
      }
      const made = env[name];
      env[name] = (...args) => {
        const call = [name];
        if (name === "_Z10begin_spinRK13SpinPlacement") {
          call.push(...new Float32Array(memory().buffer, args[0], 4));
        } else {
          args.forEach((value, i) => {
            const kind = entry.parameters[i];
            if (typeof kind === "object") {
              const buffer = memory().buffer;
              const size = Math.max(0, Math.min(kind.pointer, buffer.byteLength - value));
              call.push(new Uint8Array(buffer.slice(value, value + size)));
            } else {
              call.push(value);
            }
          });
        }
        keep(call);
        return made(...args);
      };
    }
  };
}

let running = null;  // {scene, frame(n)}

async function start({wasm, table}) {
  const host = await rules_host();
  const ended = {};
  const {provided, state} = system(ended);
  let calls = [];
  const record = recorder(table, (call) => calls.push(call));
  let clear_notes = () => {};
  const scene = await self.gldemos_start_scene(wasm, table, host, (env, memory) => {
    record(env, memory);
    clear_notes = site_notes(env, memory);
  }, provided);
  running = {
    frame(n) {
      calls = [];
      state.output = "";
      state.left_out = 0;
      clear_notes();
      host._host_reset_recording();
      const fault = scene.frame();
      const output = state.output;
      const left_out = state.left_out;
      if (ended.how === "exit") {
        return {ended: {frame: n, how: "exit", status: ended.status, output, left_out}};
      }
      if (fault) {
        ended.stack_overflow = scene.stack_overflowed();
        return {ended: {frame: n, how: "crash", fault: crash_words(fault, ended), output, left_out}};
      }
      return {drawn: {frame: n, calls, output, left_out}};
    },
  };
}

// Frame `at` of the scene as tools/calls --json lists it, run from frame 0.
async function list_calls({wasm, table, program, at}) {
  const host = await rules_host();
  const ended = {};
  const {provided} = system(ended);
  const scene = await self.gldemos_start_scene(wasm, table, host, null, provided);
  let frame = -1;
  host.reader_draw_frame = () => {
    frame += 1;
    self.postMessage({frame});
    const fault = scene.frame();
    if (fault || ended.how) {
      throw new Error(fault || "exit");
    }
  };
  const name = self.gldemos_host_text(host, program);
  return JSON.parse(host.UTF8ToString(host._reader_frame_calls(name, at)));
}

// One request at a time, in order.
let queue = Promise.resolve();
self.onmessage = (event) => {
  queue = queue.then(() => handle(event.data));
};

async function handle(asked) {
  if (asked.start) {
    try {
      await start(asked.start);
      self.postMessage({ready: true});
    } catch (error) {
      self.postMessage({refused: (error && error.message) || String(error)});
    }
  } else if (typeof asked.frame === "number") {
    const drawn = running.frame(asked.frame);
    // The calls' bytes move to the page rather than being copied.
    const moved = [];
    for (const call of drawn.drawn ? drawn.drawn.calls : []) {
      for (const value of call) {
        if (value instanceof Uint8Array) {
          moved.push(value.buffer);
        }
      }
    }
    self.postMessage(drawn, moved);
  } else if (asked.calls) {
    try {
      self.postMessage({listed: await list_calls(asked.calls)});
    } catch (error) {
      self.postMessage({failed: (error && error.message) || String(error)});
    }
  }
}
