// Binds the imports of a scene that the reader compiled in the page to a
// host built for it: the step's program (<program>-host.js, on the page,
// web/run_scene.js) or the page's rule checks (scene-rules.js, in the
// compiler's worker, web/compile_worker.js). Each OpenGL call is the host's
// host_<call>, by the table gl-exports.json, its pointer arguments copied
// from the module's memory first; begin_spin and end_spin are the host's
// spinning placement; and the call-site macros' notes are the host's own
// where it records call sites (their texts copied once each), and do
// nothing where it does not. Anything else the module imports is refused.
//
//   gldemos_bind_scene(module, table, host, memory, provided) -> {env, refused}
//   `memory()` gives the module's memory once it is instantiated; `refused`
//   is a sentence, or "" where every import is bound. `provided` holds
//   further imports by module and name (the system interface, WASI's
//   wasi_snapshot_preview1, in web/scene_worker.js), which are bound too.
//   gldemos_start_scene(bytes, table, host, wrap, provided) -> a promise of
//   a scene whose frame() draws one frame (the host's spin angle copied into
//   the module first) and says what stopped it, if anything: a trap's
//   message, or "a write through a null pointer"; and whose
//   stack_overflowed() tells whether the stack pointer left the stack;
//   rejected with the sentence that refuses the module. `wrap(env, memory)`,
//   where given, may wrap imports; `provided.initialize(instance)`, where
//   given, starts the module (its constructors).
//   gldemos_host_text(host, text) -> `text` copied into the host's memory.
(function (scope) {
  var BEGIN_SPIN = "_Z10begin_spinRK13SpinPlacement";
  var END_SPIN = "_Z8end_spinv";
  var NOTE_CALL_SITE = "_Z14note_call_sitePKci";
  var NOTE_CALLER = "_Z11note_callerPKcS0_S0_i";
  var END_CALLER = "_Z10end_callerv";
  var DRAW_FRAME = "_Z10draw_framev";

  // "a", "a and b", "a, b and c".
  function listed(names) {
    return names.length < 2 ? names.join("")
                            : names.slice(0, -1).join(", ") + " and " + names[names.length - 1];
  }

  scope.gldemos_bind_scene = function (module, table, host, memory, provided) {
    provided = provided || {};
    var env = {};
    var refused = [];    // imports that are not OpenGL's or the spin's
    var pointers = [];   // OpenGL calls the page cannot make
    var texts = {};      // the module's string at an address -> its copy in the host

    function text(at) {
      if (!(at in texts)) {
        var bytes = new Uint8Array(memory().buffer, at);
        var end = bytes.indexOf(0);
        var copy = host._malloc(end + 1);
        host.HEAPU8.set(bytes.subarray(0, end + 1), copy);
        texts[at] = copy;
      }
      return texts[at];
    }
    function gl_call(name, entry) {
      return function () {
        var args = Array.prototype.slice.call(arguments);
        var scratch = 0;
        entry.parameters.forEach(function (kind, i) {
          if (typeof kind === "object") {
            var base = host._host_scratch();
            var buffer = memory().buffer;
            var size = Math.max(0, Math.min(kind.pointer, buffer.byteLength - args[i]));
            host.HEAPU8.set(new Uint8Array(buffer, args[i], size), base + scratch);
            args[i] = base + scratch;
            scratch += 128;
          }
        });
        return host["_host_" + name].apply(null, args);
      };
    }
    var notes = typeof host._host_note_call_site === "function";
    var others = {};     // the provided imports, by module
    WebAssembly.Module.imports(module).forEach(function (wanted) {
      var name = wanted.name;
      var own = wanted.module === "env";
      var given = provided[wanted.module];
      if (given && typeof given[name] === "function") {
        if (!own) {
          others[wanted.module] = others[wanted.module] || {};
          others[wanted.module][name] = given[name];
        } else {
          env[name] = given[name];
        }
      } else if (own && name === BEGIN_SPIN) {
        env[name] = function (placement) {
          var at = new Float32Array(memory().buffer, placement, 4);
          host._host_begin_spin(at[0], at[1], at[2], at[3]);
        };
      } else if (own && name === END_SPIN) {
        env[name] = function () { host._host_end_spin(); };
      } else if (own && !notes && (name === NOTE_CALL_SITE || name === NOTE_CALLER ||
                                   name === END_CALLER)) {
        // A host that records no call sites (the step's program) has the
        // macros' notes do nothing.
        env[name] = function () {};
      } else if (own && name === NOTE_CALL_SITE) {
        env[name] = function (file, line) { host._host_note_call_site(text(file), line); };
      } else if (own && name === NOTE_CALLER) {
        env[name] = function (routine, routine_file, file, line) {
          host._host_note_caller(text(routine), text(routine_file), text(file), line);
        };
      } else if (own && name === END_CALLER) {
        env[name] = function () { host._host_end_caller(); };
      } else if (own && table[name]) {
        env[name] = gl_call(name, table[name]);
      } else if (own && name in table) {
        pointers.push(name);
      } else {
        refused.push((own ? "" : wanted.module + ".") + name);
      }
    });
    var why = [];
    if (refused.length) {
      why.push(listed(refused) + ", which " + (refused.length > 1 ? "are" : "is") +
               " not OpenGL, begin_spin or end_spin, all that a scene reaches on the page");
    }
    if (pointers.length) {
      why.push(listed(pointers) + ", which the page cannot make: " +
               (pointers.length > 1 ? "they hand" : "it hands") + " back or fill memory");
    }
    return {env: env, others: others,
            refused: why.length ? "The scene cannot run on the page: it uses " + why.join("; and ") + "."
                                : ""};
  };

  scope.gldemos_start_scene = function (bytes, table, host, wrap, provided) {
    var memory = null;
    var instance = null;
    return WebAssembly.compile(bytes).catch(function (error) {
      throw new Error("The compiled scene is not a module the browser takes: " + error.message);
    }).then(function (module) {
      var bound = scope.gldemos_bind_scene(module, table, host, function () { return memory; },
                                           provided);
      if (bound.refused) {
        throw new Error(bound.refused);
      }
      if (wrap) {
        wrap(bound.env, function () { return memory; });
      }
      var imports = Object.assign({env: bound.env}, bound.others);
      return WebAssembly.instantiate(module, imports);
    }).then(function (made) {
      instance = made;
      memory = instance.exports.memory;
      if (provided && provided.initialize) {
        provided.initialize(instance);
      }
      var draw = instance.exports[DRAW_FRAME];
      var counter = instance.exports.spin_counter;
      if (!draw) {
        throw new Error("The scene defines no draw_frame().");
      }
      return {
        frame: function () {
          if (counter) {
            new Int32Array(memory.buffer, counter.value, 1)[0] = host._host_spin_counter();
          }
          try {
            draw();
          } catch (error) {
            return (error && error.message) || String(error);
          }
          // The module's first bytes are the far end of its stack, which only
          // a write through a null pointer reaches.
          return new Uint8Array(memory.buffer, 0, 8).some(function (b) { return b !== 0; })
              ? "a write through a null pointer" : null;
        },
        // The stack is the memory's first STACK_BYTES (--stack-first) and
        // grows down: a pointer out of it has gone past its end.
        stack_overflowed: function () {
          var pointer = instance.exports.__stack_pointer;
          if (!pointer) {
            return false;
          }
          var at = pointer.value >>> 0;
          return at < 1024 || at > memory.buffer.byteLength;
        },
      };
    });
  };

  scope.gldemos_host_text = function (host, text) {
    var bytes = new TextEncoder().encode(text + "\0");
    var at = host._malloc(bytes.length);
    host.HEAPU8.set(bytes, at);
    return at;
  };
})(typeof window !== "undefined" ? window : self);
