// What the learn pages' editor (web/edit.js) takes from CodeMirror 6, which
// tools/web bundles with esbuild into the site's codemirror.js, loaded only
// when the reader asks to edit: the editor with its usual set-up (line
// numbers, highlighting, undo, search), C++, and diagnostics at their lines.
// Tab is left to the page, so that the keyboard alone moves on from the
// editor; Escape and then Tab do as well, as CodeMirror documents.
import {basicSetup, EditorView} from "codemirror";
import {cpp} from "@codemirror/lang-cpp";
import {setDiagnostics} from "@codemirror/lint";

// An editor of `text` in `parent`, labelled `label`; `changed(text)` after
// each change.
export function make_editor(parent, text, label, changed) {
  return new EditorView({
    doc: text,
    parent,
    extensions: [
      basicSetup,
      cpp(),
      EditorView.contentAttributes.of({"aria-label": label}),
      EditorView.updateListener.of((update) => {
        if (update.docChanged) changed(update.state.doc.toString());
      }),
    ],
  });
}

export function text_of(view) {
  return view.state.doc.toString();
}

export function set_text(view, text) {
  view.dispatch({changes: {from: 0, to: view.state.doc.length, insert: text}});
}

// Marks clang's diagnostics [{line, column, severity, message}] in `view`.
export function mark(view, found) {
  const doc = view.state.doc;
  view.dispatch(setDiagnostics(view.state, found.map((d) => {
    const line = doc.line(Math.min(Math.max(d.line, 1), doc.lines));
    const from = Math.min(line.from + Math.max(d.column - 1, 0), line.to);
    return {from, to: Math.max(from, line.to), severity: d.severity, message: d.message};
  })));
}

// Selects `line` and scrolls it into view.
export function show_line(view, line) {
  const at = view.state.doc.line(Math.min(Math.max(line, 1), view.state.doc.lines));
  view.dispatch({selection: {anchor: at.from, head: at.to}, scrollIntoView: true});
}

// The editor whose element holds `dom`, as CodeMirror finds it.
export function view_of(dom) {
  return EditorView.findFromDOM(dom);
}
