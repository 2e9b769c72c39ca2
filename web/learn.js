// Runs a learn page's program when the reader asks: the page opens with the
// program's picture and a button, and the program's scripts (page.js, then
// the program's own, the same as on its own page) load only then, so that
// reading the page costs no processor time. "Start again" reloads the page
// with #run, which runs the program at once; #frame-N runs it to frame N and
// pauses it there (web/inspect.js, the frame inspector, which loads with
// the program).
(function () {
  var program = document.currentScript.dataset.program;
  var poster = document.getElementById("poster");
  var started = false;

  function run() {
    if (started) {
      return;
    }
    started = true;
    poster.hidden = true;
    var canvas = document.getElementById("canvas");
    canvas.hidden = false;
    // Keys pressed in the canvas reach the program. (A focus given while
    // the page still loads, as after "Start again", is given again once it
    // has loaded: Firefox gives the page's body the focus then.)
    canvas.focus();
    window.addEventListener("load", function () {
      if (document.activeElement === document.body) {
        canvas.focus();
      }
    });
    document.getElementById("status").hidden = false;
    if (!/^#frame-\d+$/.test(location.hash)) {
      history.replaceState(null, "", "#run");
    }
    // In order: page.js sets up what the program's script then runs in, and
    // the inspector wraps it.
    ["page.js", "inspect.js", program + ".js"].forEach(function (source) {
      var script = document.createElement("script");
      script.src = source;
      script.async = false;
      document.body.appendChild(script);
    });
  }

  document.getElementById("run").addEventListener("click", run);
  if (/^#(run|frame-\d+)$/.test(location.hash)) {
    run();
  }
})();
