"""The browser build as a player meets it: a real rail-cloud on a free loopback port serves the
build at /play, headless Chromium (WebGL 2 on SwiftShader) opens it, a finger holds 0.6 s and
lets go, and the page's read-only figures (Module.railState: the HUD's level and coins) show the
train launched and a coin counted; a reload keeps the coins (IndexedDB); a tab hidden in the
middle of a launch comes back paused; the sound waits for the first touch; a browser that
refuses storage plays on and says so once, without an error; a second tab is refused, a browser
without WebGL 2 is told so, and the files go out compressed with the right types and cache
lifetimes. Prints the figures (transfer size, first frame, longest frame, frames a second at the
automatic level and at Low) and writes screenshots of the page at a phone's and a desktop's sizes.

    test_web.py RAIL_CLOUD WEB_DIR OUT_DIR
"""

import base64
import json
import os
import subprocess
import sys
import tempfile
import time
import urllib.request

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from devtools import Browser, DevToolsError  # noqa: E402

failures = []


def check(condition, what):
    print(("ok   " if condition else "FAIL ") + what, flush=True)
    if not condition:
        failures.append(what)


def start_cloud(executable, web_dir, data_dir):
    """rail-cloud on a port the system picks; its "listening" log line says which."""
    process = subprocess.Popen([executable, "--listen", "127.0.0.1:0", "--data-dir", data_dir, "--web", web_dir],
                               stdout=subprocess.PIPE, text=True)
    for line in process.stdout:
        event = json.loads(line)
        if event.get("event") == "listening":
            return process, event["port"]
    raise RuntimeError("rail-cloud ended before it listened")


def fetch(url, encoding="br, gzip"):
    request = urllib.request.Request(url, headers={"Accept-Encoding": encoding})
    with urllib.request.urlopen(request, timeout=30) as reply:
        return reply.status, dict(reply.headers), reply.read()


def check_serving(base, web_dir):
    status, headers, body = fetch(base + "/play/")
    check(status == 200 and headers.get("Content-Encoding") == "br", "the page goes out as brotli")
    check(headers.get("Cache-Control") == "no-cache", "the page is asked about on every visit")
    names = sorted(n for n in os.listdir(web_dir) if not n.endswith((".br", ".gz")))
    wasm = next(n for n in names if n.endswith(".wasm"))
    status, headers, body = fetch(base + "/play/" + wasm, encoding="gzip")
    check(headers.get("Content-Type") == "application/wasm" and headers.get("Content-Encoding") == "gzip",
          "the wasm has its type, as gzip to a browser without brotli")
    check("immutable" in headers.get("Cache-Control", ""), "hashed names are kept for a year")
    status, headers, body = fetch(base + "/play/" + wasm, encoding="identity")
    check(body == open(os.path.join(web_dir, wasm), "rb").read(), "uncompressed to a client that takes no encoding")
    try:
        fetch(base + "/play/../../etc/passwd")
        check(False, "a path outside the build is refused")
    except urllib.error.HTTPError as error:
        check(error.code == 404, "a path outside the build is refused")
    leaderboard = fetch(base + "/", encoding="identity")[2].decode()
    check('href="/play/"' in leaderboard, "the leaderboard page links to the game")
    return sum(os.path.getsize(os.path.join(web_dir, n + ".br")) for n in names)


def state(browser):
    return browser.evaluate("Module.railState()")


# The page's animation frames as they come (each the time the page's main thread took since the
# last, the game's frame among them), and when the game drew its first.
FRAME_LOG = """
window.railFrameTimes = [];
window.railFirstFrameAt = 0;
(function tick() {
  var now = performance.now();
  window.railFrameTimes.push(now);
  if (!window.railFirstFrameAt && window.Module && Module.calledRun && Module.railState().frames > 0) {
    window.railFirstFrameAt = now;
  }
  requestAnimationFrame(tick);
})();
"""


def longest_frame(browser, seconds=5.0):
    """The longest time between two animation frames of the page (ms) over the first seconds of
    the game, its first frame included (the time from the frame before it)."""
    browser.evaluate("new Promise(r => setTimeout(() => r(true), %d))" % int(seconds * 1000))
    return browser.evaluate("""(() => {
      var t = railFrameTimes, longest = 0;
      for (var i = 1; i < t.length; ++i) {
        if (t[i] >= railFirstFrameAt && t[i - 1] <= railFirstFrameAt + %d) longest = Math.max(longest, t[i] - t[i - 1]);
      }
      return longest;
    })()""" % int(seconds * 1000))


def first_frame(browser, url):
    """Opens the page; the seconds until the game has drawn its first frame."""
    began = time.monotonic()
    browser.page("Page.navigate", url=url)
    browser.wait_for("window.Module && Module.calledRun && Module.railState().frames > 0", 120, "the first frame")
    seconds = time.monotonic() - began
    # The scene has settled once the game has drawn a few dozen frames.
    browser.wait_for("Module.railState().frames > 30", 120, "the game to settle")
    return seconds


def frames_per_second(browser, seconds=3.0):
    before, began = state(browser)["frames"], time.monotonic()
    browser.evaluate("new Promise(r => setTimeout(() => r(true), %d))" % int(seconds * 1000))
    return (state(browser)["frames"] - before) / (time.monotonic() - began)


def touch(browser, kind, x, y):
    points = [] if kind == "touchEnd" else [{"x": x, "y": y, "id": 1}]
    browser.page("Input.dispatchTouchEvent", type=kind, touchPoints=points)


def launch(browser):
    """One finger on the middle of the canvas for 0.6 s, then lifted."""
    size = browser.evaluate("[innerWidth, innerHeight]")
    x, y = size[0] / 2, size[1] * 0.45
    touch(browser, "touchStart", x, y)
    browser.evaluate("new Promise(r => setTimeout(() => r(true), 600))")
    touch(browser, "touchEnd", x, y)


def launch_once(browser):
    """One launch from the menu; the state once the train has stopped and the piece is decided."""
    before = state(browser)
    launch(browser)
    browser.wait_for("Module.railState().speed > 0", 30, "the train to move")
    browser.wait_for("Module.railState().speed == 0", 60, "the train to stop")
    browser.wait_for("Module.railState().coins > %d || Module.railState().status == 2" % before["coins"], 30,
                     "a coin or the game over")
    return before, state(browser)


def play_a_piece(browser, url):
    """Launches until a coin is counted. How far a 0.6 s hold sends the train depends on the frames
    the loaded machine draws meanwhile (the charge swings), so a run that ends short starts again
    with a reload, a few times."""
    for attempt in range(4):
        before, after = launch_once(browser)
        if attempt == 0:
            check(True, "the train launched")
        if after["coins"] > before["coins"]:
            break
        print("     (the train stopped without a coin; another run)")
        first_frame(browser, url)
    check(after["coins"] > before["coins"], "a coin was counted (%d -> %d)" % (before["coins"], after["coins"]))
    return after


def screenshot(browser, path):
    shot = browser.page("Page.captureScreenshot", format="png")
    with open(path, "wb") as out:
        out.write(base64.b64decode(shot["data"]))


def check_hidden_tab(browser, shot):
    """A tab hidden while the train runs: the game comes back paused, on its pause screen (the
    launched train rolls on meanwhile, as pausing lets it)."""
    before = state(browser)
    size = browser.evaluate("[innerWidth, innerHeight]")
    touch(browser, "touchStart", size[0] / 2, size[1] * 0.45)
    touch(browser, "touchEnd", size[0] / 2, size[1] * 0.45)
    browser.wait_for("Module.railState().speed > 0", 30, "the train to move")
    # A tab opened in front of the game's: the browser hides the game's.
    target = browser.call("Target.createTarget", url="about:blank")["targetId"]
    browser.call("Target.activateTarget", targetId=target)
    browser.wait_for("document.visibilityState == 'hidden'", 30, "the game's tab to be hidden")
    browser.call("Target.closeTarget", targetId=target)
    browser.wait_for("document.visibilityState == 'visible' && Module.railState().status == 3", 30,
                     "the game to show its pause screen")
    screenshot(browser, shot)
    paused = state(browser)
    check(paused["level"] == before["level"], "a tab hidden during a launch comes back paused, in the same run")


def check_second_tab(browser, url):
    target = browser.call("Target.createTarget", url=url)["targetId"]
    session = browser.call("Target.attachToTarget", targetId=target, flatten=True)["sessionId"]
    deadline = time.monotonic() + 60
    text = ""
    while time.monotonic() < deadline and "already open" not in text:
        result = browser.call("Runtime.evaluate", session=session, returnByValue=True,
                              expression="document.getElementById('message') ? document.getElementById('message').textContent : ''")
        text = result["result"].get("value", "")
        time.sleep(0.1)
    check("already open in another tab" in text, "a second tab is refused with a message")
    browser.call("Target.closeTarget", targetId=target)


# The browsers' rule for sound (which headless Chromium does not keep): a page's audio context
# starts suspended, and resumes only once the player has touched, clicked or typed on the page.
SOUND_RULE = """
(function () {
  var Real = window.AudioContext;
  function Guarded(options) {
    var context = new Real(options);
    if (!navigator.userActivation.hasBeenActive) context.suspend();
    var resume = context.resume.bind(context);
    context.resume = function () {
      // Before the first touch the browser keeps the promise waiting, and the context suspended.
      return navigator.userActivation.hasBeenActive ? resume() : new Promise(function () {});
    };
    return context;
  }
  Guarded.prototype = Real.prototype;
  window.AudioContext = window.webkitAudioContext = Guarded;
})();
"""

# A source of Emscripten's OpenAL playing stereo 32 kHz chunks: the music.
MUSIC_PLAYS = """Object.values(AL.contexts).some(c => Object.values(c.sources).some(s => s.state == 0x1012 &&
    s.bufQueue.some(b => b && b.channels == 2 && b.frequency == 32000)))"""


def check_sound_on_first_touch(url):
    """The sound waits for the player's first touch, then starts, the music with it."""
    browser = Browser(sound_before_touch=False)
    try:
        browser.on_new_document(SOUND_RULE)
        first_frame(browser, url)
        # The rule suspends a context as it is made (a step of its own); then nothing but a touch
        # may start it, however many frames go by.
        browser.wait_for("Module.railState().sound == 'suspended'", 30, "the sound to wait")
        frames = state(browser)["frames"]
        browser.wait_for("Module.railState().frames > %d" % (frames + 30), 60, "more frames")
        check(state(browser)["sound"] == "suspended", "the sound waits before the first touch")
        touch(browser, "touchStart", 100, 400)
        touch(browser, "touchEnd", 100, 400)
        browser.wait_for("Module.railState().sound == 'running'", 30, "the sound to start")
        check(True, "the first touch starts the sound")
        browser.wait_for(MUSIC_PLAYS, 60, "the music")
        check(True, "the music plays")
        check(not browser.exceptions, "no error in the page (%s)" % "; ".join(browser.exceptions[:3]))
    finally:
        browser.close()


# The ways a browser refuses a page its storage (private modes): no IndexedDB at all; a database
# that will not open (here: one of a newer version already there, so the game's open fails as it
# would); and one that opens but takes no writes (the quota of some private modes).
REFUSED_STORAGE = [
    ("no IndexedDB", "Object.defineProperty(window, 'indexedDB', {value: undefined});", "will not be kept"),
    ("a database that will not open", "indexedDB.open('/saves', 1000000);", "will not be kept"),
    ("a database that takes no writes",
     "IDBObjectStore.prototype.put = function () { throw new DOMException('quota', 'QuotaExceededError'); };",
     "could not be stored"),
]


def check_refused_storage(url):
    """Each refusal: the game plays (a launch, a saved coin or game over), says so once at the foot
    of the page, and no error reaches the console."""
    for name, refusal, said in REFUSED_STORAGE:
        browser = Browser()
        try:
            browser.on_new_document(refusal)
            first_frame(browser, url)
            # Two launches where the first leaves the run going: a coin saved, then another save.
            for attempt in range(2):
                if state(browser)["status"] != 2:
                    launch_once(browser)
            # A refused write is told when the copy into IndexedDB after the save fails, a moment later.
            browser.wait_for("document.getElementById('notice').textContent.includes(%r)" % said, 30, "the notice")
            notices = [line for line in browser.console if line.startswith("Rail Charge:")]
            shown = browser.evaluate("document.getElementById('notice').textContent")
            check(len(notices) == 1 and said in notices[0] and said in shown,
                  "%s: the game plays and says once that progress is not kept (%s)" % (name, notices))
            check(not browser.exceptions, "%s: no error in the page (%s)" % (name, "; ".join(browser.exceptions[:3])))
        finally:
            browser.close()


# The page's size on the screens it meets: the first test's window less a browser's bars, a phone
# held upright and turned, a desktop window. Each: (name, width, height, a phone's).
VIEWPORTS = [("540x817", 540, 817, True), ("phone-390x844", 390, 844, True), ("landscape-844x390", 844, 390, True),
             ("desktop-1280x800", 1280, 800, False)]


def check_layouts(browser, out_dir):
    """The game at each size: the canvas's drawing buffer follows the page, and a screenshot of
    each (looked at by the developer) goes to the output folder."""
    for name, width, height, mobile in VIEWPORTS:
        browser.page("Emulation.setDeviceMetricsOverride", width=width, height=height, deviceScaleFactor=1,
                     mobile=mobile)
        browser.wait_for("document.getElementById('canvas').width == %d && document.getElementById('canvas').height == %d"
                         % (width, height), 30, "the canvas at " + name)
        frames = state(browser)["frames"]
        browser.wait_for("Module.railState().frames > %d" % (frames + 5), 30, "frames at " + name)
        check(True, "the canvas follows a %dx%d page" % (width, height))
        screenshot(browser, os.path.join(out_dir, "web-%s.png" % name))
    browser.page("Emulation.clearDeviceMetricsOverride")


def check_no_webgl2(url):
    browser = Browser(extra_args=["--disable-webgl"])
    try:
        browser.page("Page.navigate", url=url)
        browser.wait_for("document.getElementById('message').textContent.includes('WebGL 2')", 60, "the message")
        check(True, "a browser without WebGL 2 is told so")
    finally:
        browser.close()


def main():
    executable, web_dir, out_dir = sys.argv[1:4]
    os.makedirs(out_dir, exist_ok=True)
    with tempfile.TemporaryDirectory(prefix="rc-web-") as data:
        cloud, port = start_cloud(executable, web_dir, data)
        base = "http://127.0.0.1:%d" % port
        try:
            transfer = check_serving(base, web_dir)
            browser = Browser()
            try:
                browser.on_new_document(FRAME_LOG)
                cold = first_frame(browser, base + "/play")
                check(state(browser)["status"] == 1, "the game waits in its menu")
                after = play_a_piece(browser, base + "/play/")
                screenshot(browser, os.path.join(out_dir, "web-play.png"))
                warm = first_frame(browser, base + "/play/")
                longest = longest_frame(browser)
                check(state(browser)["coins"] == after["coins"], "a reload keeps the coins (%d)" % after["coins"])
                fps = frames_per_second(browser)
                check_hidden_tab(browser, os.path.join(out_dir, "web-paused.png"))
                first_frame(browser, base + "/play/")
                check_layouts(browser, out_dir)
                first_frame(browser, base + "/play/?quality=0")
                fps_low = frames_per_second(browser)
                check_second_tab(browser, base + "/play/")
                check(not browser.exceptions, "no error in the page (%s)" % "; ".join(browser.exceptions[:3]))
                print(browser.console[-20:] and "page console (last lines):\n  " + "\n  ".join(browser.console[-20:]))
            finally:
                browser.close()
            check_sound_on_first_touch(base + "/play/")
            check_refused_storage(base + "/play/")
            check_no_webgl2(base + "/play/")
        finally:
            cloud.terminate()
            cloud.wait(timeout=30)
    print("figures: transfer %.2f MB (brotli), first frame %.2f s cold, %.2f s warm, longest frame in the first 5 s"
          " %.0f ms (warm), %.0f frames a second at the automatic level, %.0f at Low"
          % (transfer / 1e6, cold, warm, longest, fps, fps_low))
    if failures:
        print("%d check(s) failed" % len(failures))
        return 1
    return 0


if __name__ == "__main__":
    try:
        sys.exit(main())
    except DevToolsError as error:
        print("FAIL " + str(error))
        sys.exit(1)
