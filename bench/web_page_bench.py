"""The web page's costs, in headless Chromium: the bytes a browser loads,
the time from the start of loading to the first frame on the canvas, and a
key's time to its frame (from the key handed to the program to the canvas
holding the new screen). Goals: at most 250 KB, 100 ms, 2 ms.

The key's reference ("bare loop") turns a text screen of 80x25 cells into
640x400 pixels through a 16-row font and puts them on the same canvas, in
one pass straight into the canvas's own image: any page that shows a
screen of cells must at least look up each cell's 128 pixels and hand the
frame to the canvas; the program does that and its own work besides.

    /usr/bin/python3 web_page_bench.py build/web [LOADS]
"""

import gzip
import os
import pathlib
import statistics
import sys
import tempfile
import time

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent.parent / "tests" / "web"))

from selenium import webdriver  # noqa: E402
from selenium.webdriver.chrome.service import Service  # noqa: E402
from selenium.webdriver.common.keys import Keys  # noqa: E402

PAGE_DIR = pathlib.Path(sys.argv[1]).resolve()
LOADS = int(sys.argv[2]) if len(sys.argv) > 2 else 9
PAGE_FILES = ["index.html", "page.js", "page.css", "zorvantic.js"]

BARE_FRAME = """
const BARE_FRAMES = 500;
const canvas = document.getElementById('screen');
const context = canvas.getContext('2d', { alpha: false });
const image = context.createImageData(640, 400);
const pixels = new Uint32Array(image.data.buffer);
// A text screen of 80x25 cells (character and attribute), a font of 256
// glyphs of 16 rows, sixteen colours: the same shapes the program has.
const chars = new Uint8Array(2000), attrs = new Uint8Array(2000), font = new Uint8Array(256 * 16);
const colours = new Uint32Array(16);
for (let i = 0; i < 2000; ++i) { chars[i] = (i * 31) & 255; attrs[i] = (i * 7) & 255; }
for (let i = 0; i < font.length; ++i) font[i] = (i * 73) & 255;
for (let i = 0; i < 16; ++i) colours[i] = 0xff000000 | (i * 0x0f0f0f);
// The browser's clock counts in tenths of a millisecond: the loop is timed whole.
const start = performance.now();
for (let k = 0; k < BARE_FRAMES; ++k) {
  chars[k % 2000] ^= 1;
  for (let cell = 0; cell < 2000; ++cell) {
    const fore = colours[attrs[cell] & 15], back = colours[attrs[cell] >> 4];
    const glyph = chars[cell] * 16;
    let at = ((cell / 80) | 0) * 16 * 640 + (cell % 80) * 8;
    for (let line = 0; line < 16; ++line, at += 640) {
      const bits = font[glyph + line];
      for (let bit = 0; bit < 8; ++bit) pixels[at + bit] = (bits >> (7 - bit)) & 1 ? fore : back;
    }
  }
  context.putImageData(image, 0, 0);
}
return (performance.now() - start) / BARE_FRAMES;
"""


def browser():
    options = webdriver.ChromeOptions()
    options.binary_location = "/usr/bin/chromium"
    for argument in ("--headless", "--disable-gpu", "--no-first-run", "--disable-background-networking",
                     "--disable-component-update", "--disable-sync", "--window-size=1024,800",
                     f"--user-data-dir={tempfile.mkdtemp(prefix='zorvantic-bench-')}"):
        options.add_argument(argument)
    if os.geteuid() == 0:
        options.add_argument("--no-sandbox")
    return webdriver.Chrome(service=Service(executable_path="/usr/bin/chromedriver"), options=options)


def wait_for(driver, expression):
    deadline = time.monotonic() + 20
    while not driver.execute_script(f"return {expression};"):
        if time.monotonic() > deadline:
            raise SystemExit(f"timed out waiting for {expression}")
        time.sleep(0.005)


def type_keys(driver, keys):
    target = driver.switch_to.active_element
    for key in keys:
        before = driver.execute_script("return window.zorvanticPage.timings.frames;")
        target.send_keys(key)
        wait_for(driver, f"window.zorvanticPage.timings.frames > {before}")


def key_times(driver, keys):
    driver.execute_script("window.zorvanticPage.timings.keyToFrame.length = 0;")
    type_keys(driver, keys)
    return driver.execute_script("return window.zorvanticPage.timings.keyToFrame.slice();")


def milliseconds(values):
    return f"median {statistics.median(values):.3f} ms, max {max(values):.3f} ms ({len(values)} keys)"


def main():
    total = total_gzip = 0
    print("bytes loaded:")
    for name in PAGE_FILES:
        data = (PAGE_DIR / name).read_bytes()
        packed = len(gzip.compress(data, 9))
        total += len(data)
        total_gzip += packed
        print(f"  {name:14} {len(data):8} bytes, {packed:7} gzipped")
    print(f"  {'in all':14} {total:8} bytes ({total / 1024:.1f} KiB), {total_gzip:7} gzipped  (goal 250 KB)")

    driver = browser()
    try:
        url = (PAGE_DIR / "index.html").as_uri() + "?lang=en&today=2026-12-24"
        first_frames = []
        for _ in range(LOADS):
            driver.get("about:blank")
            driver.get(url)
            wait_for(driver, "window.zorvanticPage && window.zorvanticPage.timings.firstFrame !== null")
            first_frames.append(driver.execute_script("return window.zorvanticPage.timings.firstFrame;"))
        print(f"first frame after the start of loading: {milliseconds(first_frames).replace(' keys', ' loads')}"
              "  (goal 100 ms)")

        type_keys(driver, list("Ivan") + [Keys.ENTER] + list("15/03/1985") + [Keys.ENTER, Keys.ENTER])
        typed = key_times(driver, ["7", Keys.ENTER] + list("Anna") + [Keys.BACKSPACE, "a"])
        type_keys(driver, [Keys.ENTER] + list("10/10/1970") + [Keys.ENTER, " ", " "])
        menu = key_times(driver, [Keys.ARROW_DOWN, Keys.ARROW_UP] * 10)
        charts = key_times(driver, ["1", Keys.ENTER, " "] * 5)
        lists = key_times(driver, ["2", Keys.ENTER, " ", "3", Keys.ENTER, " "] * 3)
        bare = driver.execute_script(BARE_FRAME)
        print("key to frame:")
        print(f"  typing a line:         {milliseconds(typed)}")
        print(f"  menu moves:            {milliseconds(menu)}")
        print(f"  charts and back:       {milliseconds(charts)}")
        print(f"  lists and back:        {milliseconds(lists)}")
        every = typed + menu + charts + lists
        print(f"  every key:             {milliseconds(every)}  (goal 2 ms)")
        print(f"  bare frame (reference): {bare:.3f} ms a frame (500 frames); "
              f"every key's median / bare: {statistics.median(every) / bare:.1f}x")
        print("  (the browser's clock counts in steps of 0.1 ms)")
    finally:
        driver.quit()


if __name__ == "__main__":
    main()
