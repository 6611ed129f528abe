#!/usr/bin/python3
"""kirnov-report's pictures and page through the real executable.

Run as: pictures_test.py PROGRAM SOURCE_DIR. The SVG files and the HTML page
the tool writes are checked as XML by xmllint (Debian's libxml2-utils) and
read with Python's own XML parser; their figures are compared with the CSV
and JSON forms of the same run.
"""
import os
import re
import shutil
import sys
import unittest
import subprocess
import xml.etree.ElementTree as ET

import report_test
from report_test import ReportCase, Run, configuration, long_pipe

SVG = '{http://www.w3.org/2000/svg}'
XHTML = '{http://www.w3.org/1999/xhtml}'
XMLLINT = shutil.which('xmllint')


def read(path):
    with open(path, encoding='utf-8') as f:
        return f.read()


def numbers(text):
    return [float(n) for n in re.findall(r'-?\d+(?:\.\d+)?', text)]


def texts(root, tag=SVG + 'text'):
    return [''.join(e.itertext()) for e in root.iter(tag)]


def of_class(root, tag, name):
    return [e for e in root.iter(tag) if e.get('class') == name]


def flow_of_x(svg):
    """The flow at a picture x, from the ticks of the curve's flow axis."""
    axis = of_class(svg, SVG + 'g', 'flow-axis')[0]
    ticks = [(float(t.get('x')), float(t.text)) for t in axis.iter(SVG + 'text')
             if t.get('class') != 'axis-title']
    (x0, f0), (x1, f1) = ticks[0], ticks[-1]
    return lambda x: f0 + (x - x0) * (f1 - f0) / (x1 - x0)


def curve_points(svg):
    return [tuple(map(float, p.split(','))) for line in of_class(svg, SVG + 'polyline', 'curve')
            for p in line.get('points').split()]


# A chain with a tag that XML must escape, and an element whose drop is
# undefined (a user loss with a zero diameter).
def awkward_chain():
    return configuration([('K', '<A&B>', ['1', '1']), ('K', 'ZERO D', ['1', '0'])])


class PictureCase(ReportCase):
    def pictures(self, args, name='p'):
        """Runs the tool for all three pictures; their paths."""
        paths = [os.path.join(self.dir, name + ending)
                 for ending in ('.profile.svg', '.curve.svg', '.html')]
        run = Run(['--svg-profile', paths[0], '--svg-curve', paths[1], '--html', paths[2]] + args)
        return run, paths

    def well_formed(self, path):
        if not XMLLINT:
            self.skipTest('xmllint is not installed (Debian package libxml2-utils)')
        done = subprocess.run([XMLLINT, '--noout', path], capture_output=True, text=True)
        self.assertEqual((done.returncode, done.stderr), (0, ''), path)

    def self_contained(self, text):
        self.assertNotIn('<script', text.lower())
        # Nothing is fetched: no reference of any kind, none to a file, a
        # font or a style sheet outside.
        self.assertIsNone(re.search(r'\b(href|src)\s*=', text, re.I))
        self.assertIsNone(re.search(r'url\(|@import|<link|<image|<iframe|<object|<embed', text))


class Documents(PictureCase):
    def test_every_picture_and_page_is_well_formed_and_self_contained(self):
        awkward = self.write('AWKWARD.CFG', awkward_chain())
        cases = [('mixed-us', [self.example('MIXED.CFG')]),
                 ('mixed-si', ['--units', 'si', self.example('MIXED.CFG')]),
                 ('jump', ['--curve', '0.1:0.2:11', self.write('LONG.CFG', long_pipe())]),
                 ('awkward', [awkward])]
        for name, args in cases:
            with self.subTest(case=name):
                run, paths = self.pictures(args, name)
                self.assertEqual(run.status, 0, run.err)
                for path in paths:
                    self.well_formed(path)
                    text = read(path)
                    self.self_contained(text)
                    self.assertNotIn('<A&B>', text)
                    self.assertIsNone(re.search(r'\b(nan|inf)\b', text, re.I))

    def test_tag_and_file_name_come_out_escaped_and_read_back_as_given(self):
        path = self.write('<A&B>.CFG', awkward_chain())
        run, (profile, curve, page) = self.pictures([path])
        self.assertEqual(run.status, 0, run.err)
        for picture in (profile, curve, page):
            self.assertIn('&lt;A&amp;B&gt;', read(picture))
        svg = ET.parse(profile).getroot()
        self.assertIn('<A&B>', texts(svg))
        self.assertEqual(svg.find(SVG + 'title').text, 'Pressure profile: ' + path)
        html = ET.parse(page).getroot()
        self.assertEqual(html.find('.//' + XHTML + 'h2').text, path)
        self.assertIn('<A&B>', texts(html, XHTML + 'td'))

    def test_pictures_alone_write_no_form_and_with_format_the_same_form(self):
        mixed = self.example('MIXED.CFG')
        run, paths = self.pictures([mixed])
        self.assertEqual((run.status, run.out), (0, b''))
        csv_alone = self.run_ok(['--format', 'csv', mixed]).out
        run, paths = self.pictures(['--format', 'csv', mixed])
        self.assertEqual(run.out, csv_alone)
        # A page to standard output, and nothing else there.
        page = self.run_ok(['--html', '-', mixed]).out.decode()
        self.assertTrue(page.startswith('<!DOCTYPE html>\n'))
        self.assertEqual(page, read(paths[2]))

    def test_the_page_has_a_section_per_file(self):
        files = [self.example(name) for name in ('MIXED.CFG', 'VALVE.CFG', 'FRICTION.CFG')]
        self.run_ok(['--html', os.path.join(self.dir, 'all.html')] + files)
        html = ET.parse(os.path.join(self.dir, 'all.html')).getroot()
        sections = list(html.iter(XHTML + 'section'))
        self.assertEqual([s.find(XHTML + 'h2').text for s in sections], files)
        for section in sections:
            self.assertEqual(len(list(section.iter(SVG + 'svg'))), 2)


class Statuses(PictureCase):
    def test_usage_errors_before_any_file_is_read(self):
        cases = [
            (['--svg-profile', 'p.svg', 'X.CFG', 'Y.CFG'],
             '--svg-profile takes exactly one configuration file, not 2'),
            (['--svg-curve', 'c.svg', 'X.CFG', 'Y.CFG', 'Z.CFG'],
             '--svg-curve takes exactly one configuration file, not 3'),
            (['--svg-profile', 'p.svg'], 'FILE.CFG is required'),
            (['--html'], '--html'),
            (['--svg-curve', '', 'X.CFG'], '--svg-curve needs a file name'),
            (['--svg-profile', 'a.svg', '--svg-curve', './a.svg', 'X.CFG'],
             '--svg-profile and --svg-curve name the same file'),
            (['--html', 'out', '-o', 'out', 'X.CFG'], '--output and --html name the same file'),
            (['--html', '-', '--format', 'json', 'X.CFG'],
             'the JSON form and --html cannot both write to standard output'),
            (['--html', 'X.CFG', 'X.CFG'], '--html names the configuration file X.CFG'),
            (['-o', 'X.CFG', 'X.CFG'], '--output names the configuration file X.CFG'),
        ]
        for args, words in cases:
            with self.subTest(args=args):
                run = Run(args, cwd=self.dir)
                self.assertEqual(run.status, 64, run.err)
                self.assertEqual(run.out, b'')
                self.assertEqual(len(run.err_lines()), 1, run.err)
                self.assertIn(words, run.err)
                self.assertEqual(os.listdir(self.dir), [])

    def test_a_failed_write_leaves_every_old_file_as_it_was(self):
        old = {name: self.write(name, 'old ' + name) for name in ('p.svg', 'c.svg', 'p.html')}
        # The file size limit makes the page's write fail: no file is
        # replaced, the pictures written before it neither.
        run = Run(['--svg-profile', old['p.svg'], '--svg-curve', old['c.svg'], '--html',
                   old['p.html'], self.example('MIXED.CFG')], limit_file_size=16384)
        self.assertEqual(run.status, 1)
        self.assertEqual(run.err_lines()[-1], 'kirnov-report: cannot write the file ' +
                         old['p.html'] + ': File too large')
        for name, path in old.items():
            self.assertEqual(read(path), 'old ' + name)
        self.assertEqual(sorted(os.listdir(self.dir)), sorted(old))

    def test_a_picture_that_cannot_be_written_ends_the_run_at_once(self):
        target = os.path.join(self.dir, 'no-such-dir', 'p.svg')
        run = Run(['--svg-profile', target, 'missing.CFG'])
        self.assertEqual((run.status, run.out), (1, b''))
        self.assertEqual(run.err_lines(), ['kirnov-report: cannot write the file ' + target +
                                           ': No such file or directory'])

    def test_an_invalid_file_gives_2_and_leaves_its_picture_alone(self):
        bad = self.write('BAD.CFG', configuration([('A', 'W. FRIC.', ['0.0018', 'x', '1', '1'])]))
        old = self.write('p.svg', 'old picture')
        run = Run(['--svg-profile', old, bad])
        self.assertEqual(run.status, 2)
        self.assertEqual(read(old), 'old picture')
        # The page would lack the invalid file: the old one stays, and so
        # does every other output of the run.
        page = self.write('p.html', 'old page')
        run = Run(['--html', page, '--svg-curve', old, bad])
        self.assertEqual(run.status, 2)
        run = Run(['--html', page, '-o', old, bad, self.example('VALVE.CFG')])
        self.assertEqual(run.status, 2)
        self.assertEqual((read(page), read(old)), ('old page', 'old picture'))
        self.assertEqual(run.err_lines()[-1], 'kirnov-report: no output file was replaced, '
                         'as not every configuration was reported')
        self.assertEqual(sorted(os.listdir(self.dir)), ['BAD.CFG', 'p.html', 'p.svg'])

    def test_a_drop_that_no_flow_gives_is_drawn_at_the_files_flow_with_4(self):
        path = self.write('LONG.CFG', long_pipe())
        run, (profile, curve, page) = self.pictures(['--for-drop', '3.2', path])
        self.assertEqual(run.status, 4)
        html = ET.parse(page).getroot()
        self.assertIn('no flow found', texts(html, XHTML + 'td'))
        self.assertEqual(len(texts(html, XHTML + 'li')), 1)


class Profile(PictureCase):
    def test_profile_of_mixed_falls_monotonically_through_every_element(self):
        run, (profile, _, _) = self.pictures([self.example('MIXED.CFG')])
        svg = ET.parse(profile).getroot()
        lines = of_class(svg, SVG + 'polyline', 'pressure')
        self.assertEqual(len(lines), 1)
        points = [tuple(map(float, p.split(','))) for p in lines[0].get('points').split()]
        self.assertEqual(len(points), 2 + 2 * 12)  # the inlet, a level and a fall each
        for (x0, y0), (x1, y1) in zip(points, points[1:]):
            self.assertGreaterEqual(x1, x0)
            self.assertGreaterEqual(y1, y0)  # down the picture: the pressure falls
        self.assertGreater(points[-1][1], points[0][1])
        report = self.run_ok(['--format', 'json', self.example('MIXED.CFG')]).json()[0]
        labels = texts(svg)
        for element in report['elements']:
            self.assertIn(element['tag'], labels)
            self.assertIn(str(element['element']), labels)
        self.assertIn('inlet 100 psia', labels)

    def test_both_unit_systems_label_the_axes(self):
        for units, words in (('us', ['Static pressure (psia)', 'Drop (psid)',
                                     'Total pressure drop (psid)', 'Mass flow (lbm/s)']),
                             ('si', ['Static pressure (kPa abs)', 'Drop (kPa)',
                                     'Total pressure drop (kPa)', 'Mass flow (kg/s)'])):
            with self.subTest(units=units):
                run, (profile, curve, page) = self.pictures(
                    ['--units', units, self.example('MIXED.CFG')], units)
                labels = texts(ET.parse(profile).getroot()) + texts(ET.parse(curve).getroot())
                for word in words:
                    self.assertIn(word, labels)
                headings = texts(ET.parse(page).getroot(), XHTML + 'th')
                suffix = {'us': ['diameter_in', 'drop_psid', 'pressure_psia'],
                          'si': ['diameter_mm', 'drop_kpa', 'pressure_kpa']}[units]
                for heading in suffix:
                    self.assertIn(heading, headings)


class Curve(PictureCase):
    def test_jump_lies_between_the_two_flows_the_warning_names(self):
        path = self.write('LONG.CFG', long_pipe())
        args = ['--curve', '0.1:0.2:11', path]
        warning = self.run_ok(['--format', 'json'] + args).json()[0]['warnings'][0]
        lower, upper = map(float, re.fullmatch(
            r'element 1 \(W\. FRIC\.\) changes from laminar to turbulent friction between '
            r'(\S+) and (\S+) lbm/s', warning).groups())
        run, (_, curve, _) = self.pictures(args)
        svg = ET.parse(curve).getroot()
        flow = flow_of_x(svg)
        jumps = of_class(svg, SVG + 'path', 'jump')
        self.assertEqual(len(jumps), 1)
        from_x, from_y, middle_x, to_y, to_x = numbers(jumps[0].get('d'))
        pixel = flow(1) - flow(0)
        self.assertAlmostEqual(flow(from_x), lower, delta=pixel)
        self.assertAlmostEqual(flow(to_x), upper, delta=pixel)
        self.assertLess(lower, flow(middle_x))
        self.assertLess(flow(middle_x), upper)
        self.assertLess(to_y, from_y)  # the drop rises there: up the picture
        # The curve is broken at the jump: no line runs across the step.
        lines = [line.get('points').split() for line in of_class(svg, SVG + 'polyline', 'curve')]
        self.assertEqual(len(lines), 2)
        self.assertEqual(float(lines[0][-1].split(',')[0]), from_x)
        self.assertEqual(float(lines[1][0].split(',')[0]), to_x)

    def test_without_curve_a_quarter_to_twice_the_reported_flow_in_200_points(self):
        for args, flow in ((['--mass-flow', '2'], 2), ([], 1),
                           (['--units', 'si'], 0.45359237)):
            with self.subTest(args=args):
                run, (_, curve, page) = self.pictures(args + [self.example('MIXED.CFG')])
                svg = ET.parse(curve).getroot()
                points = curve_points(svg)
                self.assertEqual(len(points), 200)
                flow_at = flow_of_x(svg)
                pixel = flow_at(1) - flow_at(0)
                self.assertAlmostEqual(flow_at(points[0][0]), flow / 4, delta=pixel)
                self.assertAlmostEqual(flow_at(points[-1][0]), flow * 2, delta=pixel)
                marked = of_class(svg, SVG + 'circle', 'operating-point')
                self.assertAlmostEqual(flow_at(float(marked[0].get('cx'))), flow, delta=pixel)
                # Without a pump the mark is the reported flow: nothing
                # meets the system at an operating point.
                label = texts(of_class(svg, SVG + 'text', 'operating-label')[0])[0]
                self.assertTrue(label.startswith('reported flow '), label)
                self.assertIn('reported flow', texts(svg))
                self.assertNotIn('operating point', read(curve) + read(page))

    def test_a_default_curve_draws_its_jumps_and_adds_no_warning(self):
        # MIXED.CFG's pipes and bend turn laminar near 0.26 lbm/s, inside a
        # quarter of its flow of 1 lbm/s and twice it.
        run, (_, curve, page) = self.pictures([self.example('MIXED.CFG')])
        svg = ET.parse(curve).getroot()
        self.assertEqual(len(of_class(svg, SVG + 'path', 'jump')), 1)
        self.assertIn('elements 2 W. FRIC., 5 W. FRIC., 10 SH. BEND', texts(svg))
        warnings = texts(ET.parse(page).getroot(), XHTML + 'li')
        self.assertFalse([w for w in warnings if 'friction between' in w], warnings)
        self.assertNotIn('friction between', run.err)


class Page(PictureCase):
    def test_warned_elements_stand_out_and_a_gain_is_marked(self):
        # A 500-in pipe and a cone of 60 degrees to either side (slope
        # 1.73): its K is negative, and the total drop falls as the flow
        # rises over the curve.
        path = self.write('GAIN.CFG', configuration(
            [('A', 'W. FRIC.', ['0.0018', '6.493', '500', '2.067']),
             ('J', 'GRAD EXP', ['1', '2', '0.2887'])]))
        run, (profile, curve, page) = self.pictures(['--curve', '0.5:3:11', path])
        self.assertEqual(run.status, 0, run.err)
        svg = ET.parse(profile).getroot()
        self.assertEqual(len(of_class(svg, SVG + 'rect', 'warned')), 1)
        self.assertEqual(len(of_class(ET.parse(curve).getroot(), SVG + 'line', 'gain')), 10)
        html = ET.parse(page).getroot()
        rows = html.findall('.//' + XHTML + 'table[@class="elements"]/' + XHTML + 'tbody/'
                            + XHTML + 'tr')
        beside = [texts(row, XHTML + 'td')[-1] for row in rows]
        self.assertEqual(beside, ['', 'drop -0.5589 < 0: a loss element that gains pressure; '
                                      'K -9.61 <= 0: the cone fit gains pressure; use kind D'])
        # A chain without warnings draws no mark.
        run, (profile, curve, _) = self.pictures(['--curve', '0.5:3:11',
                                                  self.example('FRICTION.CFG')], 'plain')
        self.assertEqual(of_class(ET.parse(profile).getroot(), SVG + 'rect', 'warned'), [])
        self.assertEqual(of_class(ET.parse(curve).getroot(), SVG + 'line', 'gain'), [])

    def test_page_gives_the_totals_as_results_and_inputs_as_the_file_holds_them(self):
        path = self.write('SI.CFG', configuration(
            [('A', 'W. FRIC.', ['0.0018', '12.648', '120', '4.026'])]))
        # A converted input keeps the six significant digits the file holds.
        for units, drop_unit, system, inputs in (
                ('us', 'psid', ['5.6e-05 lbm/(in s)', '0.0361 lbm/in^3', '1 lbm/s', '100 psia'],
                 'roughness 0.0018 in; perimeter 12.648 in; length 120 in; diameter 4.026 in'),
                ('si', 'kPa', ['0.00100005 Pa s', '999.245 kg/m^3', '0.453592 kg/s', '689.476 kPa'],
                 'roughness 0.04572 mm; perimeter 321.259 mm; length 3048 mm; '
                 'diameter 102.26 mm')):
            with self.subTest(units=units):
                run, (_, _, page) = self.pictures(['--units', units, path], units)
                self.assertEqual(run.status, 0, run.err)
                section = ET.parse(page).getroot().find('.//' + XHTML + 'section')
                inputs_table, results_table = section.findall('.//' + XHTML + 'table[@class="system"]')
                heads = texts(inputs_table, XHTML + 'th')
                self.assertNotIn('Total pressure drop', heads)
                self.assertEqual(texts(inputs_table, XHTML + 'td'), system)
                self.assertEqual(texts(results_table, XHTML + 'th'),
                                 ['Total pressure drop', 'Outlet pressure (behind element 1)'])
                self.assertTrue(texts(results_table, XHTML + 'td')[0].endswith(' ' + drop_unit))
                self.assertIn(inputs, texts(section, XHTML + 'td'))

    def test_page_holds_inputs_both_tables_both_pictures_and_the_warnings(self):
        path = self.write('LONG.CFG', configuration(
            [('A', 'W. FRIC.', ['0.0001', '3.141592654', '1E5', '1']),
             ('H', 'VALVE', ['B', '2']), ('K', '<A&B>', ['1', '0'])], inlet='1000'))
        args = ['--curve', '0.1:0.2:11', path]
        report = self.run_ok(['--format', 'json'] + args).json()[0]
        csv_rows = self.run_ok(['--format', 'csv', path]).csv_rows()
        text = self.run_ok([path]).out.decode()
        run, (_, _, page) = self.pictures(args)
        self.assertEqual(run.status, 0, run.err)
        html = ET.parse(page).getroot()
        section = html.find('.//' + XHTML + 'section')
        cells = texts(section, XHTML + 'td')

        # Inputs: the fluid, the flow, the inlet pressure, each element's
        # kind, tag and inputs from the kind's fields.
        # The numbers as CSV and JSON write them; the undefined element makes
        # the total undefined.
        self.assertIsNone(report['total_drop_psid'])
        for value in ('5.6e-05 lbm/(in s)', '0.0361 lbm/in^3', '1 lbm/s', '1000 psia',
                      'undefined psid',
                      'A) PIPE - WALL FRICTION LOSS', 'H) VALVE', 'K) USER DEFINED LOSS #1',
                      'W. FRIC.', 'VALVE', '<A&B>',
                      'roughness 1e-04 in; perimeter 3.141592654 in; length 1e+05 in; '
                      'diameter 1 in', 'equation B; cv 2', 'diameter 0 in; user_k 1'):
            self.assertIn(value, cells)
        # The warnings word for word as the JSON gives them.
        self.assertEqual(texts(section, XHTML + 'li'), report['warnings'])
        self.assertEqual(len(report['warnings']), 3)
        # The results table as the text form writes it (its date line too).
        pre = section.find('.//' + XHTML + 'pre').text
        self.assertEqual(pre + '\n', text)
        # At full precision: the CSV's columns and number texts.
        tables = section.findall('.//' + XHTML + 'table[@class="full"]')
        columns, rows = [], [[] for _ in csv_rows]
        for table in tables:
            columns += texts(table, XHTML + 'th')[3:]
            for row, tr in zip(rows, table.find(XHTML + 'tbody')):
                row += [''.join(td.itertext()) for td in tr][3:]
        self.assertEqual(columns, list(csv_rows[0])[4:])
        self.assertEqual(rows, [list(r.values())[4:] for r in csv_rows])
        # Both pictures inline.
        self.assertEqual([s.find(SVG + 'title').text for s in section.iter(SVG + 'svg')],
                         ['Pressure profile: ' + path, 'System curve: ' + path])


if __name__ == '__main__':
    report_test.PROGRAM = os.path.abspath(sys.argv[1])
    report_test.SOURCE = os.path.abspath(sys.argv[2])
    unittest.main(argv=[sys.argv[0]] + sys.argv[3:], verbosity=2)
