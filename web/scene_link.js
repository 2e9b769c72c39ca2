// A scene in a link: the files of a learn page's editor, carried in the
// address's fragment (after "#", which no server receives), so that a reader
// can send what they made to anyone, and open it in the page or on the
// desktop (tools/new-program --scene LINK reads the same format).
//
//   #scene=1.DATA   DATA: base64url (no padding) of the raw DEFLATE of the
//                   UTF-8 JSON {"page": "learn-2-triangle.html",
//                   "files": {"programs/triangles/draw_frame.cpp": "...", ...}}
//
// The "1" is the format's version: a page reads the versions it knows and
// says in a sentence why it cannot read another.
//
//   gldemos_scene_link.make(page, files) -> a promise of the fragment
//   gldemos_scene_link.read(fragment, page, scene_files) -> a promise of
//     {files} (each one of scene_files' paths) or {refused: sentence}
(function () {
  var FORMAT = 1;
  var PREFIX = "#scene=";
  // What a link may carry at the most: its data, and its files once
  // decompressed (the walk-through's scenes are a few kilobytes).
  var MOST_CHARACTERS = 65536;
  var MOST_BYTES = 262144;
  // A link longer than this may be cut by chat programs and mail.
  var SHARE_MOST = 8000;

  function through(stream, bytes, most) {
    var piped = new Blob([bytes]).stream().pipeThrough(stream);
    var reader = piped.getReader();
    var parts = [];
    var length = 0;
    function next() {
      return reader.read().then(function (got) {
        if (got.done) {
          var all = new Uint8Array(length);
          var at = 0;
          parts.forEach(function (p) { all.set(p, at); at += p.length; });
          return all;
        }
        length += got.value.length;
        if (most && length > most) {
          reader.cancel();
          throw new RangeError("too large");
        }
        parts.push(got.value);
        return next();
      });
    }
    return next();
  }

  function to_base64url(bytes) {
    var text = "";
    for (var i = 0; i < bytes.length; i += 0x8000) {
      text += String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));
    }
    return btoa(text).replace(/\+/g, "-").replace(/\//g, "_").replace(/=+$/, "");
  }
  function from_base64url(data) {
    var text = atob(data.replace(/-/g, "+").replace(/_/g, "/"));
    var bytes = new Uint8Array(text.length);
    for (var i = 0; i < text.length; i += 1) {
      bytes[i] = text.charCodeAt(i);
    }
    return bytes;
  }

  function make(page, files) {
    var json = JSON.stringify({page: page, files: files});
    return through(new CompressionStream("deflate-raw"), new TextEncoder().encode(json)).then(function (packed) {
      return PREFIX + FORMAT + "." + to_base64url(packed);
    });
  }

  var UNREADABLE = "This link's scene cannot be read: the link was cut short or changed on its way. " +
      "Ask for it again, or for the files that Download gives.";

  function read(fragment, page, scene_files) {
    var found = /^#scene=(\d+)\.([A-Za-z0-9_-]*)$/.exec(fragment);
    var refused = function (sentence) { return Promise.resolve({refused: sentence}); };
    if (!found) {
      return refused(UNREADABLE);
    }
    if (Number(found[1]) !== FORMAT) {
      return refused("This link was made by another version of this site (its scenes' format " +
                     found[1] + "; this page reads format " + FORMAT + "), so it cannot open here.");
    }
    if (found[2].length > MOST_CHARACTERS) {
      return refused("This link is longer than any scene of this site makes (" + found[2].length +
                     " characters, where " + MOST_CHARACTERS + " at most are read), so it is not opened.");
    }
    var bytes;
    try {
      bytes = from_base64url(found[2]);
    } catch (error) {
      return refused(UNREADABLE);
    }
    return through(new DecompressionStream("deflate-raw"), bytes, MOST_BYTES).then(function (json) {
      var link = JSON.parse(new TextDecoder("utf-8", {fatal: true}).decode(json));
      return checked(link, page, scene_files);
    }, function (error) {
      return {refused: error instanceof RangeError
          ? "This link's scene is larger than any scene of this site (more than " + MOST_BYTES +
            " bytes), so it is not opened."
          : UNREADABLE};
    }).catch(function () {
      return {refused: UNREADABLE};
    });
  }

  // The link's files, if they are this page's scene's: a link for another
  // page, or with a file the scene does not have, is refused.
  function checked(link, page, scene_files) {
    if (!link || typeof link !== "object" || typeof link.page !== "string" ||
        !link.files || typeof link.files !== "object" || Array.isArray(link.files)) {
      return {refused: UNREADABLE};
    }
    if (link.page !== page) {
      if (!/^learn-[\w-]{1,60}\.html$/.test(link.page)) {
        return {refused: "This link holds a scene for a page this site does not have, so it is not opened."};
      }
      return {refused: "This link holds a scene of another page, " + link.page +
                       ": open the link there.", page: link.page};
    }
    var paths = Object.keys(link.files);
    var foreign = paths.filter(function (p) {
      return scene_files.indexOf(p) < 0 || typeof link.files[p] !== "string";
    });
    if (foreign.length || !paths.length) {
      // (Named shortly: the names are the link's, whatever they are.)
      var named = foreign.slice(0, 3).map(function (p) {
        return JSON.stringify(p.length > 80 ? p.slice(0, 80) + "…" : p);
      });
      if (foreign.length > 3) {
        named.push((foreign.length - 3) + " more");
      }
      return {refused: "This link holds " + (named.length ? named.join(", ") : "no file") +
                       ", which this page's scene does not have (its files are " +
                       scene_files.join(", ") + "), so it is not opened."};
    }
    var files = {};
    paths.forEach(function (p) { files[p] = link.files[p]; });
    return {files: files};
  }

  window.gldemos_scene_link = {make: make, read: read, PREFIX: PREFIX, SHARE_MOST: SHARE_MOST};
})();
