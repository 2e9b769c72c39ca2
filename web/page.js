// Sets up one program on its page, before the program's own script (the
// page's next) runs it: the canvas is its window, any key ends it (after one
// more frame, as on the desktop), and the page then says so and offers to
// start it again. Without WebGL the program cannot set up its display: the
// page says so, and the run ends with status 1 as on the desktop.
(function () {
  var status = document.getElementById("status");
  var restart = document.getElementById("restart");
  var end = document.getElementById("end");
  var canvas = document.getElementById("canvas");
  var ended = false;

  // Shows how the run ended, with its exit status.
  function finish(code, text) {
    ended = true;
    document.body.classList.add("ended");
    end.hidden = true;
    status.textContent = text + " (exit status " + code + ").";
    if (code === 0) {
      restart.hidden = false;
      restart.focus();
    }
  }

  // Emscripten's SDL takes every key press on the page and cancels it. Once
  // the program has ended, keys belong to the page again: they no longer
  // reach SDL, so Enter and Space work the focused button and Tab moves on.
  window.addEventListener("keydown", leave_keys_to_the_page, true);
  window.addEventListener("keypress", leave_keys_to_the_page, true);
  window.addEventListener("keyup", leave_keys_to_the_page, true);
  function leave_keys_to_the_page(event) {
    if (ended) {
      event.stopImmediatePropagation();
    }
  }

  // SDL would listen for the page's unload to post a quit event, which these
  // programs ignore; such a listener only keeps the page out of the
  // browser's back/forward cache.
  var add_listener = window.addEventListener;
  window.addEventListener = function (type) {
    if (type !== "unload") {
      return add_listener.apply(this, arguments);
    }
  };

  // The program asks for an animation frame once it has drawn a frame: the
  // first such call is its first frame on the page.
  var request_frame = window.requestAnimationFrame;
  window.requestAnimationFrame = function (callback) {
    if (!ended && status.dataset.state === "loading") {
      status.dataset.state = "running";
      status.textContent = "Running. Press any key to end the program.";
      end.hidden = !touch_screen();
    }
    return request_frame.call(window, callback);
  };

  function touch_screen() {
    return navigator.maxTouchPoints > 0 || window.matchMedia("(pointer: coarse)").matches;
  }
  // Without a keyboard: the on-screen button delivers a key press, as if
  // pressed in the canvas.
  end.addEventListener("click", function () {
    canvas.dispatchEvent(new KeyboardEvent("keydown", {key: " ", code: "Space", keyCode: 32,
                                                        bubbles: true}));
  });
  restart.addEventListener("click", function () {
    location.reload();
  });
  // The source listing arrives when it is first opened.
  var source = document.getElementById("source");
  if (source && source.dataset.listing) {
    source.addEventListener("toggle", function show_source() {
      source.removeEventListener("toggle", show_source);
      fetch(source.dataset.listing).then(function (response) {
        if (!response.ok) {
          throw new Error(response.status + " " + response.statusText);
        }
        return response.text();
      }).then(function (listing) {
        document.getElementById("source-loading").remove();
        source.insertAdjacentHTML("beforeend", listing);
      }, function (error) {
        document.getElementById("source-loading").textContent =
            "The source could not be loaded (" + error.message + ").";
      });
    });
  }

  // The canvas is the window: a right click there opens no menu.
  canvas.addEventListener("contextmenu", function (event) {
    event.preventDefault();
  });

  // The program's own context, made here with the attributes that
  // Emscripten's SDL 1.2 asks for (no alpha, no antialiasing, a depth
  // buffer, no stencil): the program then gets this same context, and a
  // browser without WebGL is known before the program runs, which then
  // does not start.
  var context = window.WebGLRenderingContext &&
      canvas.getContext("webgl", {alpha: false, antialias: false, depth: true, stencil: false});
  window.Module = {
    canvas: canvas,
    noInitialRun: !context,
    // Emscripten's notices that the program runs on its emulation of
    // immediate-mode OpenGL are warnings, whichever way the Emscripten at
    // hand prints them (its runtime prints them even where the program does
    // not start); anything else it reports is an error.
    printErr: function (text) {
      (/^WARNING: using emscripten GL /.test(text) ? console.warn : console.error)(text);
    },
    onExit: function (code) {
      finish(code, code === 0 ? "The program has ended"
                              : "The program could not set up its display");
    },
  };
  if (!context) {
    finish(1, "This browser could not start WebGL, which the program needs to draw. Turn on " +
              "hardware acceleration or WebGL in the browser's settings, or open the page in " +
              "another browser. The program could not set up its display");
  }
})();
