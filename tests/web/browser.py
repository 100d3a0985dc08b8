"""Debian's chromium without a screen, driven over the DevTools protocol on a pipe
(--remote-debugging-pipe: commands on fd 3, answers and events on fd 4, each a JSON text ended
by NUL). No package that downloads a browser: only the standard library."""

import json
import os
import pathlib
import shutil
import subprocess
import tempfile
import time


class BrowserError(Exception):
    pass


def find_chromium():
    for name in ("chromium", "chromium-browser"):
        path = shutil.which(name)
        if path:
            return path
    raise BrowserError("chromium is missing: scripts/install-deps --web installs it")


class Browser:
    def __init__(self):
        self.profile = tempfile.mkdtemp(prefix="kovarin-browser-")
        to_browser_read, self._to_browser = os.pipe()
        self._from_browser, from_browser_write = os.pipe()

        def give_pipes():
            # Out of the way of 3 and 4 first (a pipe may have got one of them), then into place;
            # dup2 leaves the copies open across exec.
            high = [os.dup(fd) for fd in (to_browser_read, from_browser_write)]
            os.dup2(high[0], 3)
            os.dup2(high[1], 4)

        self.process = subprocess.Popen(
            [find_chromium(), "--headless=new", "--remote-debugging-pipe", "--no-sandbox",
             "--no-first-run", "--no-default-browser-check", "--disable-gpu",
             "--disable-extensions", "--disable-background-networking",
             "--disable-component-update", "--disable-sync", "--disable-breakpad",
             "--metrics-recording-only", "--user-data-dir=" + self.profile, "about:blank"],
            stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
            # The pipes go to fds 3 and 4 after the fork; closing the other fds would close them.
            preexec_fn=give_pipes, close_fds=False)
        os.close(to_browser_read)
        os.close(from_browser_write)
        for end in (self._to_browser, self._from_browser):
            os.set_inheritable(end, False)
        self._buffer = b""
        self._next_id = 1
        self.events = []
        # The URL of every request any page or worker made.
        self.requested = []
        # Workers that wait for their Network domain before they run.
        self._waiting = []
        self._releasing = False

    def close(self):
        try:
            self.send("Browser.close")
        except BrowserError:
            pass
        try:
            self.process.wait(timeout=10)
        except subprocess.TimeoutExpired:
            self.process.kill()
            self.process.wait()
        os.close(self._to_browser)
        os.close(self._from_browser)
        shutil.rmtree(self.profile, ignore_errors=True)

    def __enter__(self):
        return self

    def __exit__(self, *exception):
        self.close()

    def _read_message(self, timeout):
        deadline = time.monotonic() + timeout
        while b"\0" not in self._buffer:
            import select
            left = deadline - time.monotonic()
            if left <= 0:
                raise BrowserError("the browser did not answer in time")
            ready, _, _ = select.select([self._from_browser], [], [], left)
            if not ready:
                continue
            chunk = os.read(self._from_browser, 1 << 20)
            if not chunk:
                raise BrowserError("the browser ended")
            self._buffer += chunk
        message, self._buffer = self._buffer.split(b"\0", 1)
        return json.loads(message)

    def send(self, method, session=None, timeout=60, **params):
        """Sends a command and returns its result; events met on the way are kept."""
        message_id = self._next_id
        self._next_id += 1
        message = {"id": message_id, "method": method, "params": params}
        if session:
            message["sessionId"] = session
        os.write(self._to_browser, json.dumps(message).encode() + b"\0")
        while True:
            answer = self._read_message(timeout)
            if answer.get("id") == message_id:
                if "error" in answer:
                    raise BrowserError(f"{method}: {answer['error']}")
                self._release_workers()
                return answer.get("result", {})
            self._keep(answer)

    def _keep(self, event):
        self.events.append(event)
        if event.get("method") == "Network.requestWillBeSent":
            self.requested.append(event["params"]["request"]["url"])
        if event.get("method") == "Target.attachedToTarget" and \
                event["params"].get("waitingForDebugger"):
            self._waiting.append(event["params"]["sessionId"])

    def _release_workers(self):
        """Lets each new worker run once its requests are watched too."""
        if self._releasing:
            return
        self._releasing = True
        try:
            while self._waiting:
                session = self._waiting.pop()
                self.send("Network.enable", session=session)
                self.send("Runtime.runIfWaitingForDebugger", session=session)
        finally:
            self._releasing = False

    def pump(self, timeout=0.05):
        """Keeps the events that arrive within timeout."""
        try:
            while True:
                self._keep(self._read_message(timeout))
        except BrowserError:
            pass
        self._release_workers()

    def open_page(self, watch_workers=True):
        """A new tab; with watch_workers its workers' requests are seen too, for which each
        worker waits at its start until the driver has switched the watch on (a delay that a
        measurement must leave out)."""
        target = self.send("Target.createTarget", url="about:blank")["targetId"]
        session = self.send("Target.attachToTarget", targetId=target, flatten=True)["sessionId"]
        return Page(self, session, watch_workers)


class Page:
    def __init__(self, browser, session, watch_workers):
        self.browser = browser
        self.session = session
        for domain in ("Page", "Runtime", "Network", "DOM"):
            self.send(domain + ".enable")
        if watch_workers:
            self.send("Target.setAutoAttach", autoAttach=True, waitForDebuggerOnStart=True,
                      flatten=True)


    def send(self, method, **params):
        return self.browser.send(method, session=self.session, **params)

    def evaluate(self, expression):
        result = self.send("Runtime.evaluate", expression=expression, returnByValue=True,
                           awaitPromise=True)
        if "exceptionDetails" in result:
            raise BrowserError(f"{expression}: {result['exceptionDetails']}")
        return result["result"].get("value")

    def wait_for(self, expression, timeout=60):
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            value = self.evaluate(expression)
            if value:
                return value
            time.sleep(0.01)
        raise BrowserError(f"waited in vain for {expression}")

    def navigate(self, url):
        self.send("Page.navigate", url=url)

    def choose_files(self, selector, paths):
        """Puts files into a file input as a user's choice does (its change event fires)."""
        root = self.send("DOM.getDocument")["root"]["nodeId"]
        node = self.send("DOM.querySelector", nodeId=root, selector=selector)["nodeId"]
        self.send("DOM.setFileInputFiles", nodeId=node, files=[str(p) for p in paths])

    def requests(self):
        """The URLs of every request the page and its workers have made so far."""
        self.browser.pump()
        return list(self.browser.requested)

    def download(self, folder, action, timeout=120):
        """Runs action (a script that starts a download) and returns the file downloaded into
        folder, or None when action ended with no download started."""
        folder = pathlib.Path(folder)
        folder.mkdir(parents=True, exist_ok=True)
        self.browser.send("Browser.setDownloadBehavior", behavior="allow",
                          downloadPath=str(folder), eventsEnabled=True)
        self.browser.events.clear()
        self.evaluate(action)
        guid = name = None
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            self.browser.pump()
            for event in self.browser.events:
                method, params = event.get("method"), event.get("params", {})
                if method == "Browser.downloadWillBegin":
                    guid, name = params["guid"], params["suggestedFilename"]
                elif method == "Browser.downloadProgress" and params.get("guid") == guid:
                    if params["state"] == "completed":
                        return folder / name
                    if params["state"] == "canceled":
                        raise BrowserError("the download was canceled")
            if guid is None and self.evaluate("document.body.dataset.busy !== 'true'"):
                # The run ended; give a download a moment to announce itself.
                self.browser.pump(0.3)
                if not any(e.get("method") == "Browser.downloadWillBegin"
                           for e in self.browser.events):
                    return None
        raise BrowserError("no download arrived")
