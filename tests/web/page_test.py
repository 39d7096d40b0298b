"""The real page in headless Chromium (Debian's chromium and chromedriver,
driven by python3-selenium): keys typed into the page must draw on the
canvas exactly what `zorvantic --keys ... --png --size 640x400` saves; the
page takes only the keys the program takes, picks its language, says a
wrong ?today= is wrong, loads nothing from outside its folder, opens from
file:// and from a static server, ends with a line and a restart button;
at a phone's 390x844 with touch it fits the width at 4:3, brings up the
keyboard on a tap and takes the on-screen keys, and lays itself out again
when turned.

    python3 page_test.py PAGE_DIR NATIVE_PROGRAM WORK_DIR
"""

import base64
import datetime
import functools
import http.server
import json
import os
import pathlib
import shutil
import subprocess
import sys
import tempfile
import threading
import time
import unittest

from selenium import webdriver
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.keys import Keys

sys.path.insert(0, str(pathlib.Path(__file__).parent))
from png_pixels import png_pixels  # noqa: E402

PAGE_DIR, PROGRAM, WORK_DIR = (pathlib.Path(arg).resolve() for arg in sys.argv[1:4])
TODAY = "2026-12-24"
WIDTH, HEIGHT = 640, 400
WAIT_SECONDS = 20
SELENIUM_KEYS = {
    "{Up}": Keys.ARROW_UP, "{Down}": Keys.ARROW_DOWN, "{Esc}": Keys.ESCAPE, "{Bksp}": Keys.BACKSPACE,
    "\n": Keys.ENTER, "{F10}": Keys.F10, "{Home}": Keys.HOME,
}


def key_tokens(script):
    """The keys of a key script, each as the script writes it."""
    tokens, at = [], 0
    while at < len(script):
        end = script.index("}", at) + 1 if script[at] == "{" else at + 1
        tokens.append(script[at:end])
        at = end
    return tokens


def browser_options(extra=(), languages="en-US,en"):
    options = webdriver.ChromeOptions()
    options.binary_location = shutil.which("chromium") or "/usr/bin/chromium"
    profile = tempfile.mkdtemp(prefix="profile-", dir=WORK_DIR)
    for argument in ("--headless", "--disable-gpu", "--no-first-run", "--disable-background-networking",
                     "--disable-component-update", "--disable-sync", f"--user-data-dir={profile}", *extra):
        options.add_argument(argument)
    # Chromium's sandbox cannot start as root; anyone else keeps it.
    if os.geteuid() == 0:
        options.add_argument("--no-sandbox")
    # A file the page offers is saved in the tests' own folder, never the user's.
    options.add_experimental_option("prefs", {"intl.accept_languages": languages,
                                              "download.default_directory": str(WORK_DIR / "downloads"),
                                              "download.prompt_for_download": False})
    # Every request the page makes, from the browser's own log.
    options.set_capability("goog:loggingPrefs", {"performance": "ALL", "browser": "ALL"})
    return options


def start_browser(options):
    driver = shutil.which("chromedriver") or "/usr/bin/chromedriver"
    return webdriver.Chrome(service=Service(executable_path=driver), options=options)


def quit_browser(browser, options):
    """Ends the browser and removes its fresh profile."""
    browser.quit()
    for argument in options.arguments:
        if argument.startswith("--user-data-dir="):
            shutil.rmtree(argument.split("=", 1)[1], ignore_errors=True)


@functools.lru_cache(maxsize=None)
def native_picture(language, script):
    """The program's own picture after the keys, as RGB bytes."""
    keys = WORK_DIR / f"native-{abs(hash((language, script)))}.keys"
    picture = keys.with_suffix(".png")
    keys.write_text(script, encoding="utf-8")
    subprocess.run([str(PROGRAM), "--keys", str(keys), "--png", str(picture), "--size", "640x400",
                    "--today", TODAY, "--language", language], cwd=WORK_DIR, check=False)
    width, height, rgb = png_pixels(picture.read_bytes())
    assert (width, height) == (WIDTH, HEIGHT)
    return rgb


CANVAS_RGBA = """
const data = window.zorvanticPage.frame();
let text = '';
for (let at = 0; at < data.length; at += 8192) text += String.fromCharCode.apply(null, data.subarray(at, at + 8192));
return btoa(text);
"""


class Page:
    """One browser tab on the page, with the waits the tests share."""

    def __init__(self, browser, url):
        self.browser = browser
        browser.get(url)
        self.wait_for(lambda: self.frames() >= 1, "the first frame")

    def state(self, expression):
        return self.browser.execute_script(f"return {expression};")

    def frames(self):
        return self.state("window.zorvanticPage ? window.zorvanticPage.timings.frames : 0")

    def wait_for(self, condition, what):
        deadline = time.monotonic() + WAIT_SECONDS
        while not condition():
            if time.monotonic() > deadline:
                raise AssertionError(f"timed out waiting for {what}")
            time.sleep(0.02)

    def type(self, script, element_id=None):
        """Types the keys as the keyboard would, one frame a key."""
        target = self.browser.switch_to.active_element if element_id is None else \
            self.browser.find_element("id", element_id)
        for token in key_tokens(script):
            before = self.frames()
            target.send_keys(SELENIUM_KEYS.get(token, token))
            self.wait_for(lambda: self.frames() > before or self.state("window.zorvanticPage.ended"),
                          f"the frame after {token!r}")

    def canvas(self):
        rgba = base64.b64decode(self.browser.execute_script(CANVAS_RGBA))
        rgb = bytearray(WIDTH * HEIGHT * 3)
        rgb[0::3], rgb[1::3], rgb[2::3] = rgba[0::4], rgba[1::4], rgba[2::4]
        return bytes(rgb)


def requested_urls(browser):
    """The URLs of every request since the log was last read."""
    urls = []
    for entry in browser.get_log("performance"):
        message = json.loads(entry["message"])["message"]
        if message["method"] == "Network.requestWillBeSent":
            urls.append(message["params"]["request"]["url"])
    return urls


def shown_screen(browser):
    """The screen as the window shows it: the page's rule for it (whole
    device pixels across and down, or shrunk) and a function giving its
    device pixels, cut from a screenshot as RGB, moved by (dx, dy) device
    pixels from where its box says (the browser rounds the box's edges to
    device pixels its own way)."""
    shown = browser.execute_script("return window.zorvanticPage.shown();")
    left, top = browser.execute_script(
        "const r = document.getElementById('screen').getBoundingClientRect(); return [r.left, r.top];")
    width, _, rgb = png_pixels(browser.get_screenshot_as_png())
    x0, y0 = round(left * shown["ratio"]), round(top * shown["ratio"])

    def cut(dx, dy):
        return b"".join(rgb[((y0 + dy + y) * width + x0 + dx) * 3:((y0 + dy + y) * width + x0 + dx + shown["deviceWidth"]) * 3]
                        for y in range(shown["deviceHeight"]))
    return shown, cut


def shows_exactly(cut, picture):
    """Whether the screenshot holds the picture, pixel for pixel, within a device pixel of the screen's box."""
    return any(cut(dx, dy) == picture for dy in (-1, 0, 1) for dx in (-1, 0, 1))


def box_spans(source, target):
    """For each target pixel, the source pixels under it and how much of each (in 1/target of one)."""
    spans = []
    for t in range(target):
        start, end = t * source, (t + 1) * source
        spans.append([(s, min(end, (s + 1) * target) - max(start, s * target))
                      for s in range(start // target, -(-end // target))])
    return spans


def drawn_by_the_rule(native_rgb, shown):
    """The program's 640x400 picture as the page's rule draws it: each pixel
    `across` x `down` device pixels, or, shrunk, each device pixel the mean
    of the pixels it covers, in whole numbers."""
    if shown["across"]:
        rows = []
        for y in range(HEIGHT):
            row = native_rgb[y * WIDTH * 3:(y + 1) * WIDTH * 3]
            rows.append(b"".join(row[x * 3:x * 3 + 3] * shown["across"] for x in range(WIDTH)) * shown["down"])
        return b"".join(rows)
    width, height = shown["deviceWidth"], shown["deviceHeight"]
    across, down = box_spans(WIDTH, width), box_spans(HEIGHT, height)
    sums = [[[sum(native_rgb[(y * WIDTH + s) * 3 + c] * w for s, w in across[x]) for c in range(3)]
             for x in range(width)] for y in range(HEIGHT)]
    total = WIDTH * HEIGHT
    out = bytearray()
    for y in range(height):
        for x in range(width):
            for c in range(3):
                out.append((sum(sums[s][x][c] * w for s, w in down[y]) + total // 2) // total)
    return bytes(out)


def chunks_but_pixels(data):
    """A PNG's chunks other than its pixels' (IDAT), in order: the header and the texts."""
    at, chunks = 8, []
    while at < len(data):
        length = int.from_bytes(data[at:at + 4], "big")
        if data[at + 4:at + 8] != b"IDAT":
            chunks.append(data[at + 4:at + 8 + length])
        at += 12 + length
    return chunks


def first_difference(page_rgb, native_rgb):
    for i in range(0, len(page_rgb), 3):
        if page_rgb[i:i + 3] != native_rgb[i:i + 3]:
            pixel = i // 3
            return f"pixel ({pixel % WIDTH}, {pixel // WIDTH}): page {tuple(page_rgb[i:i + 3])}, --png {tuple(native_rgb[i:i + 3])}"
    return None


class StaticServer:
    """The page's folder over HTTP on a free port, as any static server serves it."""

    def __init__(self, folder):
        handler = functools.partial(http.server.SimpleHTTPRequestHandler, directory=str(folder))
        handler.log_message = lambda *args: None
        self.server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
        self.thread = threading.Thread(target=self.server.serve_forever, daemon=True)
        self.thread.start()
        self.url = f"http://127.0.0.1:{self.server.server_address[1]}/"

    def close(self):
        self.server.shutdown()
        self.server.server_close()


def page_url(query):
    return (PAGE_DIR / "index.html").as_uri() + query


class DesktopPage(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.options = browser_options(["--window-size=1024,800"], languages="de-DE,en-GB")
        cls.browser = start_browser(cls.options)

    @classmethod
    def tearDownClass(cls):
        quit_browser(cls.browser, cls.options)

    def assert_same_as_program(self, page, language, script):
        problem = first_difference(page.canvas(), native_picture(language, script))
        self.assertIsNone(problem, f"{language}, after {script!r}")

    def test_typed_keys_draw_what_the_program_saves(self):
        for language, steps in (
            ("en", ["", "Ivan\n15/03/1985\n\n", "1\n", " 2\n", " {Down}{Down}{Up}8\n", "  x7\nAnna\n10/10/1970\n", " "]),
            ("ru", ["", "Ivan{Bksp}n\n31/02/1990\n", "15/03/1985\n\n", "3\n", "{Esc}9\n", "N"]),
        ):
            page = Page(self.browser, page_url(f"?lang={language}&today={TODAY}"))
            self.assertEqual(page.state("window.zorvanticPage.language"), language)
            typed = ""
            for step in steps:
                page.type(step)
                typed += step
                self.assert_same_as_program(page, language, typed)

    def test_quitting_shows_the_line_and_starting_again_runs_anew(self):
        page = Page(self.browser, page_url(f"?lang=en&today={TODAY}"))
        self.assertFalse(self.browser.find_element("id", "ended").is_displayed())
        box = "const r = document.getElementById('screen').getBoundingClientRect(); return [r.left, r.top, r.width, r.height];"
        script = "Ivan\n15/03/1985\n\n9\nY"
        page.type(script[:-1])
        before_end = self.browser.execute_script(box)
        page.type(script[-1])
        page.wait_for(lambda: page.state("window.zorvanticPage.ended"), "the end")
        ended = self.browser.find_element("id", "ended")
        self.assertTrue(ended.is_displayed())
        self.assertIn("The program has ended.", ended.text)
        self.assert_same_as_program(page, "en", script)
        # The screen keeps its size and place, its last frame on it; the
        # line of the end stands where the keys stood.
        self.assertEqual(self.browser.execute_script(box), before_end)
        self.assertFalse(self.browser.find_element("id", "soft-keys").is_displayed())
        before = page.frames()
        self.browser.find_element("id", "restart").click()
        page.wait_for(lambda: page.frames() > before, "the first frame of the new run")
        self.assertFalse(ended.is_displayed())
        self.assert_same_as_program(page, "en", "")
        page.type("Bo\n")
        self.assert_same_as_program(page, "en", "Bo\n")

    def test_only_the_programs_keys_lose_their_browser_default(self):
        page = Page(self.browser, page_url(f"?lang=en&today={TODAY}"))
        cases = [
            ({"key": "ArrowDown"}, True), ({"key": "Enter"}, True), ({"key": "a"}, True),
            ({"key": "F1"}, True), ({"key": "Backspace"}, True), ({"key": "Tab"}, False),
            ({"key": "Tab", "shiftKey": True}, False),
            ({"key": "7", "location": 3}, True), ({"key": "\u0436"}, True),
            ({"key": "F5", "ctrlKey": True}, False), ({"key": "r", "ctrlKey": True}, False),
            ({"key": "F11"}, False), ({"key": "F12"}, False), ({"key": "Shift"}, False),
            ({"key": "c", "metaKey": True}, False), ({"key": "Tab", "altKey": True}, False),
            ({"key": "\u20ac"}, False), ({"key": "Unidentified"}, False),
        ]
        for init, taken in cases:
            prevented = self.browser.execute_script(
                "const e = new KeyboardEvent('keydown', Object.assign({cancelable: true, bubbles: true}, arguments[0]));"
                "document.getElementById('screen').dispatchEvent(e); return e.defaultPrevented;", init)
            self.assertEqual(prevented, taken, json.dumps(init))

    def test_a_screen_reader_reads_the_screens_text_and_tab_reaches_every_control(self):
        page = Page(self.browser, page_url(f"?lang=en&today={TODAY}"))
        page.type("Ivan\n15/03/1985\n\n")
        reader = self.browser.find_element("id", "reader")
        page.wait_for(lambda: "9: EXIT the program" in reader.get_attribute("textContent"), "the menu as text")
        text = reader.get_attribute("textContent")
        for row in ("1: Biorhythm chart", "2: Critical days", "8: H E L P"):
            self.assertIn(row, text)
        self.assertEqual(reader.get_attribute("aria-live"), "polite")
        self.assertNotIn("\u2550", text, "no frame lines read out")
        # Tab from the screen goes through every control in order, and
        # Shift-Tab back; each control has a name a reader says.
        self.browser.execute_script("document.getElementById('screen').focus()")
        order = ["screen"] + [f"key-{key}" for key in ("ArrowUp", "ArrowDown", "Enter", "Escape", "Backspace", "Y", "N")]
        order += ["people-title", "file-1", "file-2", "file-3", "language-ru", "language-en"]
        where = ("const e = document.activeElement; return e.id || (e.dataset.key ? 'key-' + e.dataset.key : "
                 "e.dataset.file ? 'file-' + e.dataset.file : "
                 "e.dataset.language ? 'language-' + e.dataset.language : e.tagName);")
        seen = [self.browser.execute_script(where)]
        for _ in order[1:]:
            self.browser.switch_to.active_element.send_keys(Keys.TAB)
            seen.append(self.browser.execute_script(where))
        self.assertEqual(seen, order)
        self.browser.switch_to.active_element.send_keys(Keys.SHIFT, Keys.TAB)
        self.assertEqual(self.browser.execute_script(where), order[-2])
        for button in self.browser.find_elements("css selector", "button"):
            name = button.get_attribute("aria-label") or button.get_attribute("textContent").strip()
            self.assertTrue(name, button.get_attribute("outerHTML"))
        # On the chart the reader is told what it shows: its days, each
        # cycle's value on the start date and the critical days in it, as
        # the commands give them.
        self.browser.execute_script("document.getElementById('screen').focus()")
        page.type("1\n")
        page.wait_for(lambda: "The chart shows" in reader.get_attribute("textContent"), "the chart in words")
        text = reader.get_attribute("textContent")
        self.assertIn("The chart shows 65 days from Thu, 17 December 2026.", text)
        values = subprocess.run([str(PROGRAM), "values", "--birth", "1985-03-15", "--days", "1", "--format", "csv",
                                 "--today", TODAY], capture_output=True, text=True, check=True).stdout
        physical, emotional, intellectual = values.splitlines()[1].split(",")[3:6]
        self.assertIn(f"On the start date, Thu, 24 December 2026: physical {physical}%, emotional {emotional}%, "
                      f"intellectual {intellectual}%.", text)
        critical = subprocess.run([str(PROGRAM), "critical", "--birth", "1985-03-15", "--start", "2026-12-17",
                                   "--days", "65", "--format", "csv", "--today", TODAY],
                                  capture_output=True, text=True, check=True).stdout.splitlines()[1:]
        names = ("physical", "emotional", "intellectual")
        said = "; ".join(
            datetime.date.fromisoformat(row.split(",")[0]).strftime("%a, %-d %B %Y") + " (" +
            ", ".join(name for name, flag in zip(names, row.split(",")[4:7]) if flag == "1") + ")"
            for row in critical)
        self.assertIn(f"Critical days: {said}.", text)

    def add_in_the_panel(self, name, birth):
        """Types a person into the people panel's form and adds them."""
        self.browser.execute_script("document.getElementById('people').open = true;")
        self.browser.find_element("id", "people-name").send_keys(name)
        self.browser.execute_script("document.getElementById('people-birth').value = arguments[0];", birth)
        self.browser.find_element("id", "people-add-button").click()

    def test_people_are_kept_in_the_browser_and_a_person_opens_on_the_menu(self):
        # The address's person opens on the menu the start-up dialog's
        # answers would.
        page = Page(self.browser, page_url(f"?name=Ivan&birth=1943-03-09&lang=ru&today={TODAY}"))
        self.assert_same_as_program(page, "ru", "Ivan\n9/3/1943\n\n")
        # One the dialog would refuse is told, and the dialog asks.
        page = Page(self.browser, page_url(f"?name=Ivan&birth=2999-01-01&lang=en&today={TODAY}"))
        self.assertIn("not after today", self.browser.find_element("id", "notice").text)
        self.assert_same_as_program(page, "en", "")
        # A person added in the panel is kept over a reload; made default,
        # the page opens on the menu for them.
        self.add_in_the_panel("Anna", "1970-10-10")
        page.wait_for(lambda: "Anna" in self.browser.find_element("id", "people-said").text, "the person added")
        self.browser.find_element("id", "people-add-button").click()  # the form is empty again: nothing added
        page = Page(self.browser, page_url(f"?lang=en&today={TODAY}"))
        self.assert_same_as_program(page, "en", "")
        self.browser.execute_script("document.getElementById('people').open = true;")
        self.assertIn("Anna, 1970-10-10", self.browser.find_element("id", "people-list").text)
        self.browser.find_element("css selector", "button[aria-label='Make default: Anna']").click()
        page = Page(self.browser, page_url(f"?lang=en&today={TODAY}"))
        page.wait_for(lambda: "9: EXIT" in self.browser.find_element("id", "reader").get_attribute("textContent"),
                      "the menu")
        self.assert_same_as_program(page, "en", "Anna\n10/10/1970\n\n")
        # A name twice is refused; forgetting all empties the book.
        self.add_in_the_panel("Anna", "1971-01-01")
        page.wait_for(lambda: "already" in self.browser.find_element("id", "people-said").text, "the refusal")
        self.browser.find_element("id", "people-forget").click()
        self.assertEqual(self.browser.execute_script("return localStorage.getItem('zorvantic.people');"),
                         '{"people":[],"default":null}')

    def offered_file(self, page, number):
        """Asks for file `number` (1 the calendar, 2 the values, 3 the screen) and gives its name and bytes."""
        self.browser.execute_script("window.zorvanticPage.lastFile = null;")
        self.browser.find_element("css selector", f"#files button[data-file='{number}']").click()
        page.wait_for(lambda: page.state("window.zorvanticPage.lastFile !== null"), f"file {number}")
        name, encoded = self.browser.execute_script(
            "const f = window.zorvanticPage.lastFile; let text = '';"
            "for (let at = 0; at < f.bytes.length; at += 8192)"
            "  text += String.fromCharCode.apply(null, f.bytes.subarray(at, at + 8192));"
            "return [f.name, btoa(text)];")
        self.browser.execute_script("document.getElementById('screen').focus()")
        return name, base64.b64decode(encoded)

    def command_output(self, *arguments):
        return subprocess.run([str(PROGRAM), *arguments, "--today", TODAY], cwd=WORK_DIR, check=True,
                              capture_output=True).stdout

    def test_the_files_it_offers_are_the_commands_own(self):
        # Before the start-up dialog is answered there is no person to write.
        page = Page(self.browser, page_url(f"?lang=en&today={TODAY}"))
        calendar_button = self.browser.find_element("css selector", "#files button[data-file='1']")
        self.assertFalse(calendar_button.is_enabled())
        page.type("Ivan\n15/03/1985\n\n")
        page.wait_for(calendar_button.is_enabled, "the calendar allowed once the person is given")
        calendar_button_enabled = lambda: self.browser.find_element(  # noqa: E731
            "css selector", "#files button[data-file='1']").is_enabled()
        for language, person, script in (
            ("ru", "?name=Ivan&birth=1943-03-09", "Ivan\n9/3/1943\n\n"),
            ("en", "?name=Anna%20Maria&birth=1970-02-28&start=1999-12-31", "Anna Maria\n28/2/1970\n31/12/1999\n"),
        ):
            page = Page(self.browser, page_url(f"{person}&lang={language}&today={TODAY}"))
            page.wait_for(calendar_button_enabled, "the person's files")
            name, start = ("Ivan", []) if language == "ru" else ("Anna Maria", ["--start", "1999-12-31"])
            birth = "1943-03-09" if language == "ru" else "1970-02-28"
            days = ["--birth", birth, *start, "--language", language]
            self.assertEqual(self.offered_file(page, 1), ("zorvantic-critical-days.ics", self.command_output(
                "critical", "--name", name, *days, "--format", "ics")))
            self.assertEqual(self.offered_file(page, 2),
                             ("zorvantic-values.csv", self.command_output("values", *days, "--format", "csv")))
            # The screen: the menu as text, then the chart in the
            # framebuffer's pixels, each the picture --png saves of it.
            for keys in ("", "1\n"):
                page.type(keys)
                file_name, png = self.offered_file(page, 3)
                self.assertEqual(file_name, "zorvantic-screen.png")
                saved = WORK_DIR / f"screen-{language}-{len(keys)}.png"
                key_file = saved.with_suffix(".keys")
                key_file.write_text(script + keys, encoding="utf-8")
                subprocess.run([str(PROGRAM), "--keys", str(key_file), "--png", str(saved), "--today", TODAY,
                                "--language", language], cwd=WORK_DIR, check=False)
                self.assertEqual(png_pixels(png), png_pixels(saved.read_bytes()), f"{language} after {keys!r}")
                self.assertEqual(chunks_but_pixels(png), chunks_but_pixels(saved.read_bytes()))
            self.assertTrue(calendar_button_enabled())
        # At the end nothing more can be made.
        page.type(" {Esc}9\nY")
        page.wait_for(lambda: page.state("window.zorvanticPage.ended"), "the end")
        for button in self.browser.find_elements("css selector", "#files button"):
            self.assertFalse(button.is_enabled())

    def test_a_tap_on_an_entry_runs_it_and_a_tap_continues(self):
        page = Page(self.browser, page_url(f"?lang=en&today={TODAY}"))
        page.type("Ivan\n15/03/1985\n\n")
        page.wait_for(lambda: "3" in page.state("window.zorvanticPage.taps()"), "the menu's rows")
        taps = page.state("window.zorvanticPage.taps()")
        self.assertEqual(sorted(c for c in taps if c != " "), list("123456789"))

        def tap_row(row):
            before = page.frames()
            self.browser.execute_script("""
                const box = arguments[0].getBoundingClientRect();
                const y = box.top + (arguments[1] + 0.5) * box.height / 25;
                arguments[0].dispatchEvent(new MouseEvent('click', {clientX: box.left + box.width / 2, clientY: y, bubbles: true}));
            """, self.browser.find_element("id", "screen"), row)
            page.wait_for(lambda: page.frames() > before, f"the frame after a tap on row {row}")
            time.sleep(0.2)

        tap_row(taps.index("3"))
        self.assert_same_as_program(page, "en", "Ivan\n15/03/1985\n\n3\n")
        self.assertEqual(set(page.state("window.zorvanticPage.taps()")), {"*"}, "the list waits for any key")
        tap_row(20)
        self.assert_same_as_program(page, "en", "Ivan\n15/03/1985\n\n3\n ")
        # A tap where the menu has no entry does nothing.
        before = page.frames()
        self.browser.execute_script("""
            const box = arguments[0].getBoundingClientRect();
            arguments[0].dispatchEvent(new MouseEvent('click', {clientX: box.left + 4, clientY: box.top + 4, bubbles: true}));
        """, self.browser.find_element("id", "screen"))
        time.sleep(0.3)
        self.assertEqual(page.frames(), before)

    def test_focus_is_on_the_screen_at_load_and_after_a_click(self):
        page = Page(self.browser, page_url(f"?lang=en&today={TODAY}"))
        self.assertEqual(page.state("document.activeElement.id"), "screen")
        self.browser.find_element("css selector", "#languages button[data-language='en']").click()
        page.wait_for(lambda: page.state("document.activeElement.id") == "screen", "the focus back on the screen")
        self.browser.execute_script("document.activeElement.blur()")
        self.browser.find_element("id", "screen").click()
        self.assertEqual(page.state("document.activeElement.id"), "screen")

    def test_language_from_the_address_the_browser_and_the_switch(self):
        # The browser asks for German first, then British English.
        page = Page(self.browser, page_url(f"?today={TODAY}"))
        self.assertEqual(page.state("window.zorvanticPage.language"), "en")
        self.assert_same_as_program(page, "en", "")
        page = Page(self.browser, page_url(f"?lang=ru&today={TODAY}"))
        self.assertEqual(page.state("window.zorvanticPage.language"), "ru")
        page.type("Ivan\n")
        before = page.frames()
        self.browser.find_element("css selector", "#languages button[data-language='en']").click()
        page.wait_for(lambda: page.frames() > before, "the English run")
        self.assertEqual(page.state("window.zorvanticPage.language"), "en")
        self.assertIn("lang=en", self.browser.current_url)
        self.assert_same_as_program(page, "en", "")
        page = Page(self.browser, page_url(f"?lang=xx&today={TODAY}"))
        self.assertEqual(page.state("window.zorvanticPage.language"), "en")

    def test_a_wrong_today_is_told_and_the_browsers_date_taken(self):
        for wrong in ("2026-02-30", "1799-12-31", "24.12.2026", "32768-01-01"):
            Page(self.browser, page_url(f"?lang=en&today={wrong}"))
            notice = self.browser.find_element("id", "notice")
            self.assertTrue(notice.is_displayed(), wrong)
            self.assertIn(wrong, notice.text)
        Page(self.browser, page_url(f"?lang=en&today={TODAY}"))
        self.assertFalse(self.browser.find_element("id", "notice").is_displayed())

    def test_a_today_of_any_length_or_byte_is_told_and_breaks_nothing(self):
        # Lengths about the program's stack (the value once went onto it),
        # up to a million characters; a NUL and bytes that are no UTF-8.
        values = ["2027-01-01" + "9" * (length - 10) for length in (12, 4096, 65525, 65528, 65540, 100000, 1000000)]
        values += ["2027-01-01%00junk", "2027-01-01%00", "%FF%FE", "%C3%28", "2027-01-0%001", "x", "2027-13-45x"]
        self.browser.get_log("browser")  # what came before
        for wrong in values:
            with self.subTest(length=len(wrong), start=wrong[:20]):
                page = Page(self.browser, page_url(f"?lang=en&today={wrong}"))
                notice = self.browser.find_element("id", "notice")
                self.assertTrue(notice.is_displayed())
                self.assertIn("is not a date", notice.text)
                self.assertLess(len(notice.text), 300, "the value is cut in the notice")
                # The program runs, with the browser's date: its first prompt types.
                before = page.frames()
                page.type("a")
                self.assertGreater(page.frames(), before)
        # An empty value is no value: the browser's date, and nothing said.
        page = Page(self.browser, page_url("?lang=en&today="))
        self.assertFalse(self.browser.find_element("id", "notice").is_displayed())
        errors = [entry for entry in self.browser.get_log("browser") if entry["level"] == "SEVERE"]
        self.assertEqual(errors, [])

    def test_over_http_it_installs_and_opens_offline(self):
        server = StaticServer(PAGE_DIR)
        try:
            self.browser.get_log("browser")  # what came before
            page = Page(self.browser, server.url + f"index.html?lang=en&today={TODAY}")
            ready = self.browser.execute_async_script(
                "const done = arguments[arguments.length - 1];"
                "navigator.serviceWorker.ready.then((r) => done(Boolean(r.active))).catch((e) => done(String(e)));")
            self.assertIs(ready, True)
            manifest = self.browser.execute_async_script(
                "const done = arguments[arguments.length - 1];"
                "fetch('manifest.webmanifest').then((r) => r.json()).then(done).catch((e) => done(String(e)));")
            self.assertEqual(manifest["name"], "Zorvantic")
            self.assertEqual(manifest["display"], "standalone")
            for icon in manifest["icons"]:
                size = self.browser.execute_async_script(
                    "const done = arguments[arguments.length - 1]; const image = new Image();"
                    "image.onload = () => done(image.naturalWidth + 'x' + image.naturalHeight);"
                    "image.onerror = () => done('no image'); image.src = arguments[0];", icon["src"])
                self.assertEqual(size, icon["sizes"])
            page.wait_for(lambda: page.state("Boolean(navigator.serviceWorker.controller)"), "the page under its worker")
            self.assertEqual([e for e in self.browser.get_log("browser") if e["level"] == "SEVERE"], [])
        finally:
            server.close()
        # The server gone, the page still opens, from what the worker kept.
        page = Page(self.browser, self.browser.current_url)
        self.assert_same_as_program(page, "en", "")

    def test_from_a_static_server_and_nothing_from_outside_the_folder(self):
        server = StaticServer(PAGE_DIR)
        try:
            for base in (server.url, (PAGE_DIR / "index.html").as_uri().rsplit("/", 1)[0] + "/"):
                self.browser.get_log("performance")  # what came before
                page = Page(self.browser, base + f"index.html?lang=ru&today={TODAY}")
                self.assert_same_as_program(page, "ru", "")
                requested = requested_urls(self.browser)
                self.assertTrue(any(url.endswith("/zorvantic.js") for url in requested), requested)
                for url in requested:
                    self.assertTrue(url.startswith(base) or url.startswith("data:"), f"{url} is not from {base}")
        finally:
            server.close()


class ScreenSizes(unittest.TestCase):
    """The screen at desktop and phone sizes: at whole device pixels a
    pixel, the largest the window holds, or shrunk with every row kept;
    and pixel for pixel what the rule makes of the program's picture."""

    @classmethod
    def setUpClass(cls):
        cls.options = browser_options()
        cls.browser = start_browser(cls.options)

    @classmethod
    def tearDownClass(cls):
        quit_browser(cls.browser, cls.options)

    def test_each_size_draws_the_programs_picture_by_the_rule(self):
        typed = "Ivan\n9/3/1943\n\n1\n"
        # width, height, device pixels a CSS pixel; the whole device pixels
        # across and down the rule gives there (0: shrunk).
        for width, height, ratio, across, down in (
            (1920, 1080, 1, 2, 2),
            (1280, 900, 1, 1, 1),
            (800, 600, 1, 1, 1),
            (700, 450, 1, 0, 0),
            (1280, 900, 2, 3, 4),
            (390, 844, 2, 1, 1),
            (844, 390, 2, 1, 1),
            (390, 844, 3, 1, 1),
            (844, 390, 3, 2, 2),
        ):
            with self.subTest(f"{width}x{height} at {ratio}"):
                self.browser.execute_cdp_cmd("Emulation.setDeviceMetricsOverride", {
                    "width": width, "height": height, "deviceScaleFactor": ratio, "mobile": ratio > 1})
                page = Page(self.browser, page_url(f"?name=Ivan&birth=1943-03-09&lang=en&today={TODAY}"))
                page.type("1\n")
                time.sleep(0.1)
                shown, cut = shown_screen(self.browser)
                self.assertEqual((shown["across"], shown["down"]), (across, down))
                if across:
                    self.assertEqual((shown["deviceWidth"], shown["deviceHeight"]), (640 * across, 400 * down))
                else:
                    # Shrunk to the 4:3 box the room holds, within the window.
                    self.assertAlmostEqual(shown["deviceHeight"] / shown["deviceWidth"], 3 / 4, delta=0.01)
                    self.assertLess(shown["deviceHeight"], 400)
                box = page.state("[document.getElementById('screen').getBoundingClientRect().width,"
                                 " document.getElementById('screen').getBoundingClientRect().height]")
                # The browser lays out in 64ths of a CSS pixel: a third of
                # one is as near as it comes.
                self.assertAlmostEqual(box[0] * ratio, shown["deviceWidth"], delta=ratio / 64)
                self.assertAlmostEqual(box[1] * ratio, shown["deviceHeight"], delta=ratio / 64)
                if ratio in (1, 2):
                    # Where a CSS pixel is a whole number of 64ths of the
                    # device pixels, the screenshot is the rule's picture
                    # exactly (at 3 it cannot be: 640 device pixels are no
                    # whole number of 64ths).
                    self.assertTrue(shows_exactly(cut, drawn_by_the_rule(native_picture("en", typed), shown)),
                                    f"the screen's device pixels at {width}x{height}")
                self.assertLessEqual(page.state("document.documentElement.scrollWidth"), width)
        self.browser.execute_cdp_cmd("Emulation.clearDeviceMetricsOverride", {})


class PhonePage(unittest.TestCase):
    PHONE = {"width": 390, "height": 844, "pixelRatio": 3, "touch": True}

    @classmethod
    def setUpClass(cls):
        options = cls.options = browser_options()
        options.add_experimental_option("mobileEmulation", {
            "deviceMetrics": cls.PHONE,
            "userAgent": "Mozilla/5.0 (Linux; Android 13; Phone) AppleWebKit/537.36 (KHTML, like Gecko) "
                         "Chrome/120.0 Mobile Safari/537.36"})
        cls.browser = start_browser(options)

    @classmethod
    def tearDownClass(cls):
        quit_browser(cls.browser, cls.options)

    def screen_box(self):
        return self.browser.execute_script(
            "const r = document.getElementById('screen').getBoundingClientRect();"
            "return [r.left, r.top, r.width, r.height, document.documentElement.scrollWidth, window.innerWidth];")

    def assert_fits_at_whole_pixels(self, width):
        left, _, shown_width, _, scroll_width, inner_width = self.screen_box()
        self.assertEqual(inner_width, width)
        self.assertLessEqual(scroll_width, width, "nothing wider than the phone")
        self.assertGreaterEqual(left, 0)
        shown = self.browser.execute_script("return window.zorvanticPage.shown();")
        self.assertGreaterEqual(shown["across"], 1)
        self.assertEqual(round(shown_width * shown["ratio"]), 640 * shown["across"])

    def test_a_long_wrong_today_keeps_the_page_within_the_phone(self):
        # The notice repeats the value cut to 60 characters of one word:
        # it breaks inside the word rather than widen the page.
        Page(self.browser, page_url("?lang=en&today=2027-01-01" + "9" * 5000))
        self.assertTrue(self.browser.find_element("id", "notice").is_displayed())
        self.assert_fits_at_whole_pixels(self.PHONE["width"])

    def test_phone_fits_types_by_tap_and_on_screen_keys_and_turns(self):
        page = Page(self.browser, page_url(f"?lang=en&today={TODAY}"))
        self.assert_fits_at_whole_pixels(390)
        self.assertEqual(page.state("getComputedStyle(document.getElementById('screen')).imageRendering"),
                         "pixelated")
        viewport = page.state("document.querySelector('meta[name=viewport]').content")
        self.assertIn("width=device-width", viewport)
        # A tap on the screen gives the hidden input the focus: the phone's keyboard.
        ActionChains(self.browser).move_to_element(self.browser.find_element("id", "screen")).click().perform()
        self.assertEqual(page.state("document.activeElement.id"), "typing")
        page.type("Ivan\n15/03/1985\n\n", element_id="typing")
        # What phone keyboards lack, from the row of keys.
        soft = {"{Down}": "ArrowDown", "{Up}": "ArrowUp", "\n": "Enter", "{Esc}": "Escape",
                "{Bksp}": "Backspace", "Y": "Y", "N": "N"}
        typed = "Ivan\n15/03/1985\n\n"

        def tap(tokens):
            nonlocal typed
            for token in tokens:
                before = page.frames()
                button = self.browser.find_element("css selector", f"#soft-keys button[data-key='{soft[token]}']")
                self.assertTrue(button.is_displayed())
                ActionChains(self.browser).move_to_element(button).click().perform()
                page.wait_for(lambda: page.frames() > before, f"the frame after the on-screen {soft[token]}")
                typed += token
            self.assertIsNone(first_difference(page.canvas(), native_picture("en", typed)), typed)

        tap(["{Down}", "{Down}", "{Up}", "{Up}", "\n"])  # the chart
        self.assertEqual(page.state("document.activeElement.id"), "typing", "the keyboard stays up")
        self.browser.save_screenshot(str(WORK_DIR / "phone.png"))
        tap(["{Esc}", "{Up}", "\n", "N", "{Down}"])  # to entry 9, the exit refused, back to entry 1
        # What a phone keyboard sends without key codes: characters as input,
        # a word composed with suggestions (taken once, when it is done),
        # Backspace as a deletion, Enter as a line break.
        before = page.frames()
        self.browser.execute_script(
            "const input = document.getElementById('typing');"
            "const send = (init) => input.dispatchEvent(new InputEvent('beforeinput', Object.assign({cancelable: true}, init)));"
            "send({inputType: 'insertText', data: '7'});"
            "send({inputType: 'insertLineBreak'});"
            "send({inputType: 'insertCompositionText', data: 'J'});"
            "send({inputType: 'insertCompositionText', data: 'Jo'});"
            "input.dispatchEvent(new CompositionEvent('compositionend', {data: 'Jo'}));"
            "send({inputType: 'deleteContentBackward'});"
            "send({inputType: 'insertText', data: 'e'});"
            "send({inputType: 'insertParagraph'});")
        typed += "7\nJo{Bksp}e\n"
        page.wait_for(lambda: page.frames() >= before + 7, "the frames of the typed input")
        self.assertEqual(page.frames(), before + 7, "each key once")
        self.assertEqual(page.state("document.getElementById('typing').value"), " ", "Backspace has a blank to delete")
        self.assertIsNone(first_difference(page.canvas(), native_picture("en", typed)), typed)
        page.type("19/09/1999\n", element_id="typing")
        typed += "19/09/1999\n"
        tap(["Y"])  # any key: the compatibility chart
        portrait_width = self.screen_box()[2]
        # Turned on its side, the page lays itself out again, the controls
        # beside the screen, which is then no smaller than upright.
        self.browser.execute_cdp_cmd("Emulation.setDeviceMetricsOverride", {
            "width": 844, "height": 390, "deviceScaleFactor": 3, "mobile": True,
            "screenOrientation": {"type": "landscapePrimary", "angle": 90}})
        page.wait_for(lambda: self.screen_box()[5] == 844, "the turned window")
        time.sleep(0.2)
        _, top, shown_width, shown_height, scroll_width, _ = self.screen_box()
        self.assertLessEqual(scroll_width, 844)
        self.assertLessEqual(top + shown_height, 390, "the whole screen in the turned window")
        shown = self.browser.execute_script("return window.zorvanticPage.shown();")
        self.assertEqual((shown["across"], shown["down"]), (2, 2), "turned, twice the device pixels")
        self.assertGreaterEqual(shown_width, portrait_width, "no smaller turned than upright")
        for control in ("soft-keys", "languages"):
            self.assertTrue(self.browser.find_element("id", control).is_displayed(), control)
        self.assertEqual(self.browser.execute_script(
            "const r = document.getElementById('languages').getBoundingClientRect(); return r.bottom <= 390;"), True)
        self.browser.execute_cdp_cmd("Emulation.setDeviceMetricsOverride", {
            "width": 390, "height": 844, "deviceScaleFactor": 3, "mobile": True,
            "screenOrientation": {"type": "portraitPrimary", "angle": 0}})
        page.wait_for(lambda: self.screen_box()[5] == 390, "the window turned back")
        time.sleep(0.2)
        self.assert_fits_at_whole_pixels(390)


if __name__ == "__main__":
    WORK_DIR.mkdir(parents=True, exist_ok=True)
    for path in (PAGE_DIR / "index.html", PROGRAM):
        if not path.exists():
            sys.exit(f"{path} is missing: build the default preset and the page first (make test does both)")
    # Test names after the three folders run those alone.
    unittest.main(argv=[sys.argv[0], "-v", *sys.argv[4:]])
