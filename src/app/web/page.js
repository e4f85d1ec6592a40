// The game's own part of the page, run inside the game's script before main (--pre-js): its saves
// in the origin's IndexedDB, its arguments, sound after the first touch, and the page's read-only
// look at the game (Module.railState). Under node (the headless runs) only the arguments apply.
(function () {
  var inPage = typeof window === "object" && typeof document === "object";
  var saves = "/saves";
  var mounted = false;
  var notices = {};

  // One line at the foot of the page, once per kind (the shell shows it; none under node).
  function notice(kind, text) {
    if (notices[kind]) return;
    notices[kind] = true;
    if (typeof Module.railNotice === "function") Module.railNotice(text);
    console.warn("Rail Charge: " + text);
  }

  if (inPage) {
    // The cloud service is the page's own origin: its calls need no CORS.
    Module.arguments = (Module.arguments || []).concat(["--data-dir", saves, "--cloud-url", location.origin]);
    // "?quality=N" plays this visit at quality N (0 "Low" to 5), as --quality does; nothing else
    // of the address reaches the game.
    var quality = /[?&]quality=([0-5])(?:&|$)/.exec(location.search);
    if (quality) Module.arguments.push("--quality", quality[1]);
  }

  Module.preRun = Module.preRun || [];
  Module.preRun.push(function mountSaves() {
    if (!inPage) return;
    FS.mkdirTree(saves);
    if (typeof indexedDB === "undefined") {
      notice("storage", "This browser keeps no data for this page: you can play, but your progress will not be kept.");
      return;
    }
    FS.mount(IDBFS, {}, saves);
    addRunDependency("saves");
    FS.syncfs(true, function (error) {
      mounted = !error;
      if (error) notice("storage", "This browser refused to keep data for this page: you can play, but your progress will not be kept.");
      removeRunDependency("saves");
    });
  });

  // The data folder into IndexedDB, after every save and when the tab is hidden or closed. One
  // copy at a time; a save meanwhile makes one more afterwards.
  var persisting = false;
  var again = false;
  Module.railPersist = function () {
    if (!mounted) return;
    if (persisting) {
      again = true;
      return;
    }
    persisting = true;
    FS.syncfs(false, function (error) {
      persisting = false;
      if (error) notice("persist", "Your progress could not be stored in this browser (" + error + "); it is kept while the page is open.");
      if (again) {
        again = false;
        Module.railPersist();
      }
    });
  };

  // The latest figures the game published (platform/services/PageState.h), parsed, and whether
  // the page's sound runs: "running", "suspended" (waiting for the first touch) or "none".
  Module.railState = function () {
    var state = JSON.parse(UTF8ToString(Module._rc_page_state()));
    state.sound = soundState();
    return state;
  };

  function audioContexts() {
    var found = [];
    if (typeof AL === "undefined" || !AL.contexts) return found;
    for (var id in AL.contexts) {
      var context = AL.contexts[id];
      if (context && context.audioCtx) found.push(context.audioCtx);
    }
    return found;
  }

  function soundState() {
    var contexts = audioContexts();
    if (!contexts.length) return "none";
    return contexts.every(function (c) { return c.state === "running"; }) ? "running" : "suspended";
  }

  if (!inPage) return;
  document.addEventListener("visibilitychange", function () {
    if (document.hidden) Module.railPersist();
  });
  window.addEventListener("pagehide", function () { Module.railPersist(); });

  // Browsers start a page's sound only after the player has touched it: the first touch, click
  // or key resumes the audio contexts Emscripten's OpenAL made.
  function resumeSound() {
    audioContexts().forEach(function (context) {
      // A browser that still says no rejects the promise: the next touch tries again.
      if (context.state === "suspended") context.resume().catch(function () {});
    });
  }
  ["touchend", "mouseup", "keydown"].forEach(function (type) {
    window.addEventListener(type, resumeSound, true);
  });
})();
