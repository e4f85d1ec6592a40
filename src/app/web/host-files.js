// Run by node (the browser build played headless: the same-runs check, a record replayed or
// verified by the wasm), the game works on the host's files as the desktop build does. The folder
// node was started in is mounted at its own path and made the current folder, so the paths given
// to --replay, --record, --verify and --data-dir inside it are real files; and the script finds
// its data file and wasm beside itself wherever node was started. In a page none of this applies.
// Placed before the whole script (--extern-pre-js): the data file is asked for as it starts.
if (typeof process === "object" && typeof window === "undefined") {
  var Module = typeof Module !== "undefined" ? Module : {};
  Module.locateFile = function (path) { return __dirname + "/" + path; };
  Module.preRun = Module.preRun || [];
  Module.preRun.push(function mountHostFolder() {
    var folder = process.cwd();
    if (folder === "/") return;  // the whole file system cannot be mounted over the game's own
    FS.mkdirTree(folder);
    FS.mount(NODEFS, { root: folder }, folder);
    FS.chdir(folder);
  });
}
