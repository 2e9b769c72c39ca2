// Runs one program on its page: the canvas is its window, any key ends it
// (after one more frame, as on the desktop), and the page then says so and
// offers to start it again. The program's name comes from the script tag.
(function () {
  var script = document.currentScript;
  var program = script.dataset.program;
  var status = document.getElementById("status");
  var restart = document.getElementById("restart");
  var canvas = document.getElementById("canvas");

  window.Module = {
    canvas: canvas,
    onExit: function (code) {
      document.body.classList.add("ended");
      status.textContent = code === 0
        ? "The program has ended (exit status 0)."
        : "The program could not set up its display (exit status " + code + ").";
      restart.hidden = false;
      restart.focus();
    },
  };
  // The program leaves through exit(), which Emscripten carries out by
  // throwing an ExitStatus out of the frame loop; that is the program's
  // normal end, which onExit has reported, not an error.
  function ignore_exit(event) {
    var thrown = event.error || event.reason;
    if (thrown && thrown.name === "ExitStatus") {
      event.preventDefault();
    }
  }
  window.addEventListener("error", ignore_exit);
  window.addEventListener("unhandledrejection", ignore_exit);
  restart.addEventListener("click", function () {
    location.reload();
  });
  // The canvas is the window: a right click there opens no menu.
  canvas.addEventListener("contextmenu", function (event) {
    event.preventDefault();
  });

  var code = document.createElement("script");
  code.src = program + ".js";
  document.body.appendChild(code);
})();
