#!/usr/bin/python3
"""The page of examples/MIXED.CFG as a real browser renders it.

Run as: browser_test.py PROGRAM SOURCE_DIR. Headless chromium renders the
page kirnov-report writes to a PNG, which must not be blank and must show
both pictures' colours, and dumps the DOM it built, which must hold the total
drop and every tag. Exits with 77 (skipped), saying so, where no browser is
installed.
"""
import json
import os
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

# The colours of the pictures: the pressure trace and the curve (also the
# rule under each file's heading), the drop bars of the profile, and the
# laminar-turbulent jump of the curve, which MIXED.CFG's curve crosses.
TRACE = (0x1f, 0x5f, 0xa8)
DROP = (0xe0, 0x8a, 0x2e)
JUMP = (0xc0, 0x39, 0x2b)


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


def near(pixel, colour, by=24):
    return all(abs(a - b) <= by for a, b in zip(pixel, colour))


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

    def test_the_rendered_page_is_not_blank_and_shows_both_pictures(self):
        shot = os.path.join(self.dir, 'mixed.png')
        done = browser('--window-size=1000,3000', '--screenshot=' + shot,
                       'file://' + self.page, cwd=self.dir)
        self.assertTrue(os.path.exists(shot), done.stderr.decode('utf-8', 'replace'))
        width, height, rows = png_pixels(shot)
        self.assertEqual((width, height), (1000, 3000))
        pixels = [p for row in rows for p in row]
        inked = sum(1 for p in pixels if min(p) < 235)
        self.assertGreater(inked / len(pixels), 0.02)
        self.assertGreater(len(set(pixels)), 64)
        # Measured: the rule alone gives about 1900 pixels of the trace's
        # colour, with the pictures 4800; the bars 4400, the jump 240.
        self.assertGreater(sum(1 for p in pixels if near(p, TRACE)), 3000)
        self.assertGreater(sum(1 for p in pixels if near(p, DROP)), 2000)
        self.assertGreater(sum(1 for p in pixels if near(p, JUMP)), 100)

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
