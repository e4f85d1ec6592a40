"""The browser build as a player meets it: a real rail-cloud on a free loopback port serves the
build at /play, headless Chromium (WebGL 2 on SwiftShader) opens it, a finger holds 0.6 s and
lets go, and the page's read-only figures (Module.railState: the HUD's level and coins) show the
train launched and a coin counted; a reload keeps the coins (IndexedDB); a second tab is refused,
a browser without WebGL 2 is told so, and the files go out compressed with the right types and
cache lifetimes. Prints the figures (transfer size, first frame, frames a second) and writes a
screenshot of the canvas.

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
                cold = first_frame(browser, base + "/play")
                check(state(browser)["status"] == 1, "the game waits in its menu")
                after = play_a_piece(browser, base + "/play/")
                screenshot(browser, os.path.join(out_dir, "web-play.png"))
                warm = first_frame(browser, base + "/play/")
                check(state(browser)["coins"] == after["coins"], "a reload keeps the coins (%d)" % after["coins"])
                fps = frames_per_second(browser)
                check_second_tab(browser, base + "/play/")
                print(browser.console[-20:] and "page console (last lines):\n  " + "\n  ".join(browser.console[-20:]))
            finally:
                browser.close()
            check_no_webgl2(base + "/play/")
        finally:
            cloud.terminate()
            cloud.wait(timeout=30)
    print("figures: transfer %.2f MB (brotli), first frame %.2f s cold, %.2f s warm, %.0f frames a second"
          % (transfer / 1e6, cold, warm, fps))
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
