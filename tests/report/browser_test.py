#!/usr/bin/python3
"""The page of examples/MIXED.CFG as a real browser renders it.

Run as: browser_test.py PROGRAM SOURCE_DIR. Headless chromium dumps the DOM
it built, which must hold both pictures, the total drop and every tag, and
renders the page to a PNG, where the area of each picture (as the browser
laid it out) must be inked. What is judged is structure, not the exact
colours or pixel counts, which change with the browser's version and fonts.
Exits with 77 (skipped), saying so, where no browser is installed.
"""
import json
import os
import re
import shutil
import struct
import subprocess
import sys
import tempfile
import unittest
import zlib

PROGRAM = ''
SOURCE = ''
BROWSER = shutil.which('chromium') or shutil.which('chromium-browser')
SKIPPED = 77

WINDOW = '--window-size=1000,3600'

# Appended to a copy of the page: writes where the browser laid out each
# picture, in page pixels, into the DOM it dumps.
LAYOUT_SCRIPT = """<pre id="kirnov-test-boxes"></pre><script>
document.getElementById('kirnov-test-boxes').textContent = JSON.stringify(
  Array.from(document.querySelectorAll('svg'), function (svg) {
    var box = svg.getBoundingClientRect();
    return [box.left + window.scrollX, box.top + window.scrollY, box.width, box.height];
  }));
</script>"""


def browser(*args, cwd):
    flags = ['--headless', '--disable-gpu', '--no-first-run', '--disable-background-networking',
             '--disable-component-update', '--disable-sync',
             '--user-data-dir=' + tempfile.mkdtemp(dir=cwd)]
    if os.geteuid() == 0:
        flags.append('--no-sandbox')  # chromium refuses to run as root with its sandbox
    return subprocess.run([BROWSER] + flags + list(args), capture_output=True, cwd=cwd,
                          timeout=120, stdin=subprocess.DEVNULL)


def png_pixels(path):
    """(width, height, rows of RGB tuples) of an 8-bit RGB or RGBA PNG."""
    with open(path, 'rb') as f:
        data = f.read()
    assert data[:8] == b'\x89PNG\r\n\x1a\n', 'not a PNG'
    at, idat = 8, b''
    while at < len(data):
        length, kind = struct.unpack('>I4s', data[at:at + 8])
        body = data[at + 8:at + 8 + length]
        if kind == b'IHDR':
            width, height, depth, colour, _, _, interlace = struct.unpack('>IIBBBBB', body)
            assert depth == 8 and colour in (2, 6) and interlace == 0, (depth, colour, interlace)
        elif kind == b'IDAT':
            idat += body
        at += 12 + length
    size = 3 if colour == 2 else 4
    raw = zlib.decompress(idat)
    stride = width * size
    rows, previous = [], bytearray(stride)
    for y in range(height):
        line = raw[y * (stride + 1):(y + 1) * (stride + 1)]
        kind, row = line[0], bytearray(line[1:])
        for i in range(stride):
            left = row[i - size] if i >= size else 0
            up = previous[i]
            corner = previous[i - size] if i >= size else 0
            if kind == 1:
                row[i] = (row[i] + left) & 0xFF
            elif kind == 2:
                row[i] = (row[i] + up) & 0xFF
            elif kind == 3:
                row[i] = (row[i] + (left + up) // 2) & 0xFF
            elif kind == 4:
                p = left + up - corner
                pa, pb, pc = abs(p - left), abs(p - up), abs(p - corner)
                guess = left if pa <= pb and pa <= pc else up if pb <= pc else corner
                row[i] = (row[i] + guess) & 0xFF
        rows.append([tuple(row[i:i + 3]) for i in range(0, stride, size)])
        previous = row
    return width, height, rows


def inked(pixel):
    return min(pixel) < 235


class Browser(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.mkdtemp(prefix='kirnov-browser-test-')
        self.example = os.path.join(SOURCE, 'examples', 'MIXED.CFG')
        self.page = os.path.join(self.dir, 'mixed.html')
        done = subprocess.run([PROGRAM, '--html', self.page, self.example], capture_output=True)
        self.assertEqual(done.returncode, 0, done.stderr)
        done = subprocess.run([PROGRAM, '--format', 'json', self.example], capture_output=True)
        self.report = json.loads(done.stdout)[0]

    def tearDown(self):
        shutil.rmtree(self.dir, ignore_errors=True)

    def picture_boxes(self):
        """Where the browser lays out each picture: (left, top, width,
        height) in page pixels."""
        with open(self.page, encoding='utf-8') as f:
            page = f.read()
        self.assertIn('</body>', page)
        measured = os.path.join(self.dir, 'measured.html')
        with open(measured, 'w', encoding='utf-8') as f:
            f.write(page.replace('</body>', LAYOUT_SCRIPT + '</body>', 1))
        done = browser(WINDOW, '--dump-dom', 'file://' + measured, cwd=self.dir)
        dom = done.stdout.decode('utf-8')
        found = re.search(r'<pre id="kirnov-test-boxes">([^<]*)</pre>', dom)
        self.assertIsNotNone(found, done.stderr.decode('utf-8', 'replace'))
        return [tuple(round(v) for v in box) for box in json.loads(found.group(1))]

    def test_the_rendered_page_inks_both_pictures(self):
        boxes = self.picture_boxes()
        self.assertEqual(len(boxes), 2)
        shot = os.path.join(self.dir, 'mixed.png')
        done = browser(WINDOW, '--screenshot=' + shot, 'file://' + self.page, cwd=self.dir)
        self.assertTrue(os.path.exists(shot), done.stderr.decode('utf-8', 'replace'))
        width, height, rows = png_pixels(shot)
        self.assertEqual((width, height), (1000, 3600))
        for number, (left, top, box_width, box_height) in enumerate(boxes, 1):
            with self.subTest(picture=number):
                self.assertGreater(box_width, 100)
                self.assertGreater(box_height, 100)
                self.assertLessEqual(left + box_width, width + 1)
                self.assertLessEqual(top + box_height, height + 1, 'below the screenshot')
                area = [p for row in rows[top:top + box_height]
                        for p in row[left:left + box_width]]
                # Axes, lines, bars and labels: a picture drawn blank, or not
                # drawn at all, inks next to nothing of its area.
                self.assertGreater(sum(1 for p in area if inked(p)) / len(area), 0.02)
                self.assertGreater(len(set(area)), 8, 'drawn in a single colour')

    def test_the_rendered_dom_holds_the_total_drop_and_every_tag(self):
        done = browser('--dump-dom', 'file://' + self.page, cwd=self.dir)
        dom = done.stdout.decode('utf-8')
        self.assertIn('</html>', dom, done.stderr.decode('utf-8', 'replace'))
        total = self.report['total_drop_psid']
        self.assertIn(repr(total) + ' psid', dom)  # at full precision
        self.assertIn('TOTAL PRESSURE DROP =  1.491E+00 LBM/IN^2', dom)  # as the program writes it
        for element in self.report['elements']:
            self.assertIn('<td>' + element['tag'] + '</td>', dom)
        self.assertEqual(dom.count('<svg '), 2)


if __name__ == '__main__':
    PROGRAM = os.path.abspath(sys.argv[1])
    SOURCE = os.path.abspath(sys.argv[2])
    if not BROWSER:
        print('report.browser: skipped: no browser is installed (Debian package chromium)')
        sys.exit(SKIPPED)
    unittest.main(argv=[sys.argv[0]] + sys.argv[3:], verbosity=2)
