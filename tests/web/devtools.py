"""A small client of the Chrome DevTools protocol over Chromium's --remote-debugging-pipe (the
protocol's JSON messages, each ended by a NUL byte, on file descriptors 3 and 4): no websocket and
no package beyond Python's own library."""

import json
import os
import select
import subprocess
import tempfile
import time


class DevToolsError(RuntimeError):
    pass


class Browser:
    """Headless Chromium with one page, driven by protocol commands."""

    def __init__(self, chromium="chromium", extra_args=(), sound_before_touch=True):
        """sound_before_touch: the page may start sound before the player has touched it (as the
        browser test's other checks want it); False keeps the browsers' usual rule."""
        self.profile = tempfile.TemporaryDirectory(prefix="rc-chromium-")
        to_browser_r, self._to_browser = os.pipe()
        self._from_browser, from_browser_w = os.pipe()
        args = [chromium, "--headless=new", "--remote-debugging-pipe", "--no-first-run", "--no-default-browser-check",
                "--user-data-dir=" + self.profile.name, "--use-angle=swiftshader", "--enable-unsafe-swiftshader",
                "--ignore-gpu-blocklist", "--no-sandbox",
                "--autoplay-policy=" + ("no-user-gesture-required" if sound_before_touch else "user-gesture-required"),
                "--window-size=540,960", *extra_args, "about:blank"]
        # The browser reads the protocol on descriptor 3 and writes it on 4.
        wrapper = ["sh", "-c", 'exec "$@" 3<&%d 4>&%d' % (to_browser_r, from_browser_w), "chromium"]
        self.process = subprocess.Popen(wrapper + args, pass_fds=(to_browser_r, from_browser_w),
                                        stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(to_browser_r)
        os.close(from_browser_w)
        self._next_id = 0
        self._buffer = b""
        self.events = []
        self.console = []
        self.exceptions = []  # the page's uncaught exceptions, as the console shows them
        targets = self.call("Target.getTargets")["targetInfos"]
        page = next(t for t in targets if t["type"] == "page")
        self.session = self.call("Target.attachToTarget", targetId=page["targetId"], flatten=True)["sessionId"]
        for domain in ("Page", "Runtime"):
            self.page(domain + ".enable")

    def close(self):
        try:
            self.call("Browser.close")
        except (DevToolsError, OSError):
            pass
        try:
            self.process.wait(timeout=30)
        except subprocess.TimeoutExpired:
            self.process.kill()
            self.process.wait()
        os.close(self._to_browser)
        os.close(self._from_browser)
        self.profile.cleanup()

    def _send(self, message):
        os.write(self._to_browser, json.dumps(message).encode() + b"\0")

    def _receive(self, timeout):
        while b"\0" not in self._buffer:
            ready, _, _ = select.select([self._from_browser], [], [], timeout)
            if not ready:
                raise DevToolsError("no message from the browser within %.0f s" % timeout)
            chunk = os.read(self._from_browser, 1 << 20)
            if not chunk:
                raise DevToolsError("the browser closed the pipe")
            self._buffer += chunk
        text, self._buffer = self._buffer.split(b"\0", 1)
        return json.loads(text)

    def _note(self, message):
        self.events.append(message)
        if message.get("method") == "Runtime.consoleAPICalled":
            args = message["params"]["args"]
            self.console.append(" ".join(str(a.get("value", a.get("description", ""))) for a in args))
        elif message.get("method") == "Runtime.exceptionThrown":
            details = message["params"]["exceptionDetails"]
            self.exceptions.append(details.get("exception", {}).get("description", details.get("text", "")))

    def call(self, method, timeout=60, session=None, **params):
        """Sends one command and returns its result; the events that arrive meanwhile are kept."""
        self._next_id += 1
        message = {"id": self._next_id, "method": method, "params": params}
        if session:
            message["sessionId"] = session
        self._send(message)
        deadline = time.monotonic() + timeout
        while True:
            reply = self._receive(max(0.1, deadline - time.monotonic()))
            if reply.get("id") == self._next_id:
                if "error" in reply:
                    raise DevToolsError("%s: %s" % (method, reply["error"]))
                return reply.get("result", {})
            self._note(reply)

    def page(self, method, timeout=60, **params):
        return self.call(method, timeout=timeout, session=self.session, **params)

    def on_new_document(self, source):
        """Runs `source` in every page this tab opens from now on, before the page's own scripts;
        returns the id that `forget_on_new_document` takes."""
        return self.page("Page.addScriptToEvaluateOnNewDocument", source=source)["identifier"]

    def forget_on_new_document(self, identifier):
        self.page("Page.removeScriptToEvaluateOnNewDocument", identifier=identifier)

    def evaluate(self, expression, timeout=60):
        """The value of a JavaScript expression in the page (awaited when it is a promise)."""
        result = self.page("Runtime.evaluate", timeout=timeout, expression=expression, returnByValue=True,
                           awaitPromise=True)
        if "exceptionDetails" in result:
            details = result["exceptionDetails"]
            raise DevToolsError("page script failed: %s" % details.get("exception", {}).get("description", details.get("text")))
        return result["result"].get("value")

    def wait_for(self, expression, timeout, what):
        """Waits until the expression is true in the page; the browser test's events, not a fixed time."""
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            if self.evaluate("(() => { try { return !!(%s); } catch (e) { return false; } })()" % expression):
                return
            # The page's next animation frame: one round trip to the browser, then look again.
            self.evaluate("new Promise(r => requestAnimationFrame(() => r(true)))")
        raise DevToolsError("timed out waiting for %s" % what)
