#!/usr/bin/python3
"""kirnov-report's questions through the real executable: water at a
temperature, values with their units, cavitation, a pump's operating
point, a size to find, a sweep and the summary of several files.

Run as: questions_test.py PROGRAM SOURCE_DIR. Every result is held against
a number worked out apart from the program: Debian's iapws for water, the
exact factors of the unit definitions, a run with --mass-flow at the
operating point, a configuration with the found size written in by hand,
and single runs for each value of a sweep.
"""
import json
import os
import re
import subprocess
import sys
import tempfile
import unittest

PROGRAM = ''
SOURCE = ''

try:
    from iapws.iapws97 import _Region1, _PSat_T
    from iapws._iapws import _Viscosity
except ImportError:  # the water cases say so and are skipped
    _Region1 = None

PSI_KPA = 6.894757293168361
LBM_KG = 0.45359237
LBM_IN3_KG_M3 = 0.45359237 / 0.0254 ** 3


def run(*args, status=0, cwd=None):
    done = subprocess.run([PROGRAM, *args], capture_output=True, text=True, timeout=120,
                          cwd=cwd)
    if done.returncode != status:
        raise AssertionError(f'{args}: status {done.returncode}, not {status}\n{done.stderr}')
    return done


def report(*args, status=0):
    return json.loads(run('--format', 'json', *args, status=status).stdout)[0]


def example(name):
    return os.path.join(SOURCE, 'examples', name)


def with_lines(name, changes, directory):
    """The example with some of its lines (numbered from 1) replaced."""
    with open(example(name), newline='') as f:
        lines = f.read().split('\r\n')
    for number, text in changes.items():
        lines[number - 1] = text
    path = os.path.join(directory, 'CHANGED.CFG')
    with open(path, 'w', newline='') as f:
        f.write('\r\n'.join(lines))
    return path


def close(a, b, relative):
    return abs(a - b) <= relative * abs(b)


@unittest.skipIf(_Region1 is None, 'iapws not installed (python3-iapws)')
class WaterTest(unittest.TestCase):
    def test_properties_match_iapws_from_32_to_212_F(self):
        # 21 temperatures, every 9 F, in the three ways of writing one.
        for i in range(21):
            fahrenheit = 32 + 9 * i
            kelvin = (fahrenheit + 459.67) / 1.8
            for typed in (f'{fahrenheit}F', f'{kelvin - 273.15:.12g}C', f'{kelvin:.12g}K'):
                with self.subTest(typed=typed):
                    got = report('--units', 'si', '--fluid', 'water', '--temperature', typed,
                                 example('MIXED.CFG'))
                    mpa = got['inlet_pressure_kpa'] / 1000
                    rho = 1 / _Region1(kelvin, mpa)['v']
                    self.assertTrue(close(got['density_kg_m3'], rho, 1e-4))
                    self.assertTrue(close(got['viscosity_pa_s'], _Viscosity(rho, kelvin), 1e-4))
                    self.assertTrue(close(got['fluid']['vapour_pressure_kpa'],
                                          _PSat_T(kelvin) * 1000, 1e-4))

    def test_properties_match_the_table_of_docs_fluids(self):
        # The table is at 1 atm: an inlet pressure of 14.6959 psia.
        with open(os.path.join(SOURCE, 'docs', 'fluids.md')) as f:
            rows = re.findall(r'^\| (\d+) \| [\d.]+ \| ([\d.]+) \| [\d.]+ \| ([\d.]+) \|', f.read(),
                              re.M)
        self.assertGreaterEqual(len(rows), 20)
        with tempfile.TemporaryDirectory() as d:
            path = with_lines('FRICTION.CFG', {4: ' 1.46959E+01      INLET PRESSURE IN PSIA'}, d)
            for fahrenheit, density, centipoise in rows:
                with self.subTest(fahrenheit=fahrenheit):
                    got = report('--units', 'si', '--fluid', 'water', '--temperature',
                                 fahrenheit + 'F', path)
                    # The table is of the scientific formulation, rounded: within
                    # 0.01 % and half a unit of its last digit.
                    self.assertLessEqual(abs(got['density_kg_m3'] - float(density)),
                                         1e-4 * float(density) + 0.005)
                    self.assertLessEqual(abs(got['viscosity_pa_s'] * 1000 - float(centipoise)),
                                         1e-4 * float(centipoise) + 0.00005)

    def test_every_form_names_the_fluid(self):
        text = run('--fluid', 'water', '--temperature', '20C', example('VALVE.CFG')).stdout
        self.assertIn('FLUID: water at 68 F', text)
        csv_text = run('--format', 'csv', '--units', 'si', '--fluid', 'water', '--temperature',
                       '68F', example('VALVE.CFG')).stdout
        self.assertIn(',fluid,vapour_pressure_kpa\n', csv_text)
        self.assertIn(',water at 20 C,', csv_text)
        for args in (['--curve', '1:2:3'], ['--sweep', '1.diameter=1:2:3']):
            with self.subTest(args=args):
                named = ['--fluid', 'water', '--temperature', '68F', *args, example('FRICTION.CFG')]
                self.assertIn('FLUID: water at 68 F', run(*named).stdout)
                self.assertIn(',water at 68 F\n', run('--format', 'csv', *named).stdout)
        with tempfile.TemporaryDirectory() as d:
            page = os.path.join(d, 'page.html')
            run('--html', page, '--fluid', 'water', '--temperature', '68F', example('VALVE.CFG'))
            with open(page) as f:
                self.assertIn('water at 68 F', f.read())


class TemperatureOptionTest(unittest.TestCase):
    def test_range_ends_are_taken_and_beyond_them_refused(self):
        for typed in ('32F', '212F', '0C', '100C', '273.15K', '373.15K'):
            with self.subTest(typed=typed):
                run('--fluid', 'water', '--temperature', typed, example('VALVE.CFG'))
        for typed in ('31.9F', '212.1F', '-1C', '101C', '68', '68R', 'F', 'hot'):
            with self.subTest(typed=typed):
                done = run('--fluid', 'water', '--temperature', typed, example('VALVE.CFG'),
                           status=64)
                self.assertEqual(done.stdout, '')
        run('--fluid', 'water', example('VALVE.CFG'), status=64)
        run('--temperature', '68F', example('VALVE.CFG'), status=64)
        run('--fluid', 'oil', '--temperature', '68F', example('VALVE.CFG'), status=64)


class UnitsTest(unittest.TestCase):
    def test_flows_convert_by_the_exact_definitions(self):
        density = 0.0361  # lbm/in^3, the example's
        cases = [('6.94lb/s', 6.94), ('3.15kg/s', 3.15 / LBM_KG),
                 ('50gal/min', 50 * 231 / 60 * density),
                 ('3.2L/s', 3.2 / 0.016387064 * density),
                 ('0.2m3/min', 0.2 / 60 / 0.0254 ** 3 * density)]
        for typed, lbm_s in cases:
            with self.subTest(typed=typed):
                got = report('--mass-flow', typed, example('FRICTION.CFG'))
                self.assertTrue(close(got['mass_flow_lbm_s'], lbm_s, 1e-12))
                bare = report('--mass-flow', repr(lbm_s), example('FRICTION.CFG'))
                self.assertTrue(close(got['total_drop_psid'], bare['total_drop_psid'], 1e-12))

    def test_drops_convert_by_the_definitions_and_the_fluids_head(self):
        density = 0.0361
        cases = [('5psi', 5), ('34.5kPa', 34.5 / PSI_KPA), ('0.345bar', 34.5 / PSI_KPA),
                 ('11.5ft', 11.5 * 12 * density), ('3.5m', 3.5 / 0.0254 * density)]
        for typed, psi in cases:
            with self.subTest(typed=typed):
                got = report('--for-drop', typed, example('ORIFICE.CFG'))
                self.assertTrue(close(got['total_drop_psid'], psi, 1e-3))

    def test_a_bare_number_keeps_the_units_of_the_report(self):
        si = report('--units', 'si', '--mass-flow', '0.5', example('FRICTION.CFG'))
        self.assertEqual(si['mass_flow_kg_s'], 0.5)
        us = report('--mass-flow', '0.5', example('FRICTION.CFG'))
        self.assertEqual(us['mass_flow_lbm_s'], 0.5)

    def test_a_curve_takes_units_at_its_ends(self):
        got = json.loads(run('--format', 'json', '--curve', '1kg/s:2kg/s:3',
                             example('FRICTION.CFG')).stdout)[0]
        flows = [p['mass_flow_lbm_s'] for p in got['curve']]
        self.assertTrue(close(flows[0], 1 / LBM_KG, 1e-12))
        self.assertTrue(close(flows[2], 2 / LBM_KG, 1e-12))

    def test_unknown_units_are_refused_with_the_known_ones(self):
        for option, value, known in [('--mass-flow', '50gpm', 'gal/min'),
                                     ('--for-drop', '5atm', 'kPa'),
                                     ('--curve', '1:2furlong/s:3', 'kg/s')]:
            with self.subTest(value=value):
                done = run(option, value, example('FRICTION.CFG'), status=64)
                self.assertIn('unknown unit', done.stderr)
                self.assertIn(known, done.stderr)


@unittest.skipIf(_Region1 is None, 'iapws not installed (python3-iapws)')
class CavitationTest(unittest.TestCase):
    def test_the_first_element_at_or_below_the_vapour_pressure_is_named(self):
        # Near-boiling water through the orifice at a low inlet pressure.
        with tempfile.TemporaryDirectory() as d:
            path = with_lines('ORIFICE.CFG', {4: ' 1.30000E+01      INLET PRESSURE IN PSIA'}, d)
            for temperature, kelvin in (('200F', (200 + 459.67) / 1.8), ('60F', 288.7055555)):
                got = report('--fluid', 'water', '--temperature', temperature, path)
                vapour = _PSat_T(kelvin) * 1000 / PSI_KPA
                pressures = [e['pressure_psia'] for e in got['elements']]
                expected = next((i + 1 for i, p in enumerate(pressures) if p <= vapour), None)
                with self.subTest(temperature=temperature):
                    self.assertEqual(got['fluid']['cavitating_element'], expected)
                    said = [w for w in got['warnings'] if 'vapour pressure' in w]
                    self.assertEqual(len(said), 1 if expected else 0)
                    if expected:
                        self.assertIn(f'behind element {expected}', said[0])
            text = run('--fluid', 'water', '--temperature', '200F', path)
            self.assertIn('cavitation', text.stderr)
            svg = os.path.join(d, 'p.svg')
            run('--svg-profile', svg, '--fluid', 'water', '--temperature', '200F', path)
            with open(svg) as f:
                picture = f.read()
            self.assertIn('cavitating behind element 1', picture)
            self.assertIn('vapour pressure', picture)


PUMP = 'flow (gal/min),head (ft)\n0,60\n20,58\n40,52\n60,42\n80,28\n100,10\n'
# A straight line between its points: the monotone cubic of a straight
# line is the line itself, so the rise at any flow is known apart from the
# program.
LINEAR_PUMP = 'flow (lb/s),rise (psi)\n0.5,40\n5,25\n9.5,10\n'


def linear_rise(flow):
    points = [(0.5, 40), (5, 25), (9.5, 10)]
    for (q0, r0), (q1, r1) in zip(points, points[1:]):
        if q0 <= flow <= q1:
            return r0 + (r1 - r0) * (flow - q0) / (q1 - q0)
    raise AssertionError(flow)


class PumpTest(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.TemporaryDirectory()
        self.addCleanup(self.dir.cleanup)

    def pump(self, text):
        path = os.path.join(self.dir.name, 'pump.csv')
        with open(path, 'w') as f:
            f.write(text)
        return path

    def test_the_operating_point_balances_a_run_at_its_flow(self):
        pump = self.pump(LINEAR_PUMP)
        got = report('--pump', pump, '--static-head', '2psi', example('MIXED.CFG'))
        flow = got['pump']['mass_flow_lbm_s']
        again = report('--mass-flow', repr(flow), example('MIXED.CFG'))
        self.assertTrue(close(got['pump']['rise_psid'], linear_rise(flow), 1e-9))
        # The program's stopping rule: within 0.01 psi and 0.1 %.
        self.assertLess(abs(again['total_drop_psid'] + 2 - linear_rise(flow)), 0.01)

    def test_heads_and_volume_flows_go_through_the_fluids_density(self):
        pump = self.pump(PUMP)
        got = report('--pump', pump, '--static-head', '10ft', '--fluid', 'water',
                     '--temperature', '68F', example('MIXED.CFG'))
        density = got['density_lbm_in3']
        self.assertTrue(close(got['pump']['static_head_psid'], 10 * 12 * density, 1e-12))
        again = report('--mass-flow', repr(got['mass_flow_lbm_s']), '--fluid', 'water',
                       '--temperature', '68F', example('MIXED.CFG'))
        self.assertLess(abs(again['total_drop_psid'] + 10 * 12 * density
                            - got['pump']['rise_psid']), 0.01)
        for form in ('text', 'csv'):
            with self.subTest(form=form):
                out = run('--format', form, '--pump', pump, example('MIXED.CFG')).stdout
                self.assertIn('PUMP OPERATING POINT' if form == 'text' else 'pump_rise_psid', out)

    def test_no_intersection_says_which_side(self):
        weak = self.pump('flow (lb/s),rise (psi)\n0.5,0.02\n5,0.01\n')
        done = run('--pump', weak, example('MIXED.CFG'), status=4)
        self.assertIn('too weak', done.stderr)
        self.assertIn("below the pump's lowest flow", done.stderr)
        strong = self.pump('flow (lb/s),rise (psi)\n0.5,90\n1,80\n')
        done = run('--pump', strong, example('MIXED.CFG'), status=4)
        self.assertIn("above the pump's highest flow", done.stderr)

    def test_the_curve_picture_draws_pump_system_and_point(self):
        svg = os.path.join(self.dir.name, 'curve.svg')
        run('--svg-curve', svg, '--pump', self.pump(LINEAR_PUMP), example('MIXED.CFG'))
        with open(svg) as f:
            picture = f.read()
        for part in ('class="pump"', 'class="curve"', 'class="operating-point"',
                     '>operating point</text>'):
            self.assertIn(part, picture)
        self.assertNotIn('reported flow', picture)

    def test_bad_pump_files_and_options(self):
        for text, fault in [('flow,head\n0,1\n1,0\n', 'header'),
                            ('flow (gpm),head (ft)\n0,1\n1,0\n', 'unknown flow unit'),
                            ('flow (lb/s),head (psi)\n0,1\n1,0\n', 'unknown head unit'),
                            ('flow (lb/s),rise (psi)\n1,1\n1,0\n', 'rise'),
                            ('flow (lb/s),rise (psi)\n1,1\n', 'two points')]:
            with self.subTest(fault=fault):
                done = run('--pump', self.pump(text), example('MIXED.CFG'), status=2)
                self.assertIn(fault, done.stderr)
        run('--static-head', '3psi', example('MIXED.CFG'), status=64)
        run('--pump', self.pump(LINEAR_PUMP), '--mass-flow', '1', example('MIXED.CFG'),
            status=64)


class SizeTest(unittest.TestCase):
    def test_the_size_found_gives_the_drop_when_set_by_hand(self):
        for name, field, line, drop in [('FRICTION.CFG', '1.diameter', 12, '5'),
                                        ('ORIFICE.CFG', '1.orifice_diameter', 9, '4psi'),
                                        ('VALVE.CFG', '1.cda', 10, '0.5')]:
            with self.subTest(field=field):
                got = report('--size', field, '--for-drop', drop, example(name))
                self.assertTrue(got['size']['found'])
                key = [k for k in got['size'] if k.startswith(field.split('.')[1])][0]
                value = got['size'][key]
                with tempfile.TemporaryDirectory() as d:
                    path = with_lines(name, {line: f' {value:.10E}'}, d)
                    by_hand = report(path)
                allowed = got['size']['allowed_drop_psid']
                self.assertTrue(close(by_hand['total_drop_psid'], got['total_drop_psid'], 1e-8))
                self.assertLess(abs(by_hand['total_drop_psid'] - allowed), 0.001 * allowed)

    def test_a_field_whose_drop_turns_over_is_refused(self):
        done = run('--size', '1.exit_diameter', '--for-drop', '0.01', example('GRADUAL.CFG'),
                   status=4)
        self.assertIn('does not rise or fall steadily', done.stderr)

    def test_a_drop_out_of_reach_and_a_missing_field(self):
        done = run('--size', '1.diameter', '--for-drop', '1e6', example('FRICTION.CFG'), status=4)
        self.assertIn('gives a total drop of', done.stderr)
        done = run('--size', '1.diameter', '--for-drop', '1', example('VALVE.CFG'), status=4)
        self.assertIn('has no field diameter', done.stderr)
        for args in (['--size', '1.diameter'], ['--size', '1.colour', '--for-drop', '1'],
                     ['--size', '0.diameter', '--for-drop', '1'],
                     ['--size', '1.diameter', '--for-drop', '1', '--curve', '1:2:3']):
            with self.subTest(args=args):
                run(*args, example('FRICTION.CFG'), status=64)


class SweepTest(unittest.TestCase):
    def test_each_value_is_what_a_single_run_gives(self):
        got = report('--sweep', '1.diameter=0.8:1.2:5', example('FRICTION.CFG'))
        self.assertEqual(len(got['sweep']), 5)
        with tempfile.TemporaryDirectory() as d:
            for point in got['sweep']:
                path = with_lines('FRICTION.CFG', {12: f' {point["diameter_in"]:.5E}'}, d)
                single = report(path)
                self.assertTrue(close(point['total_drop_psid'], single['total_drop_psid'], 1e-12))

    def test_at_a_stated_flow_each_value_is_a_single_run_at_it(self):
        got = report('--sweep', '1.diameter=1:2:3', '--mass-flow', '2kg/s', example('FRICTION.CFG'))
        with tempfile.TemporaryDirectory() as d:
            for point in got['sweep']:
                path = with_lines('FRICTION.CFG', {12: f' {point["diameter_in"]:.5E}'}, d)
                single = report('--mass-flow', '2kg/s', path)
                self.assertTrue(close(point['total_drop_psid'], single['total_drop_psid'], 1e-12))

    def test_with_for_drop_each_value_gives_the_flow_of_a_single_search(self):
        got = report('--sweep', '1.diameter=20mm:30mm:3', '--for-drop', '1',
                     example('FRICTION.CFG'))
        with tempfile.TemporaryDirectory() as d:
            for point in got['sweep']:
                path = with_lines('FRICTION.CFG', {12: f' {point["diameter_in"]:.10E}'}, d)
                single = report('--for-drop', '1', path)
                self.assertTrue(close(point['mass_flow_lbm_s'], single['mass_flow_lbm_s'], 1e-9))

    def test_jumps_and_low_pressures_are_warned_of_and_marked(self):
        # Wide pipes run laminar at 1 lbm/s; a 0.1 in pipe drops more than
        # the inlet's 100 psia.
        got = report('--sweep', '1.diameter=0.1:20:60', example('FRICTION.CFG'))
        jumps = [w for w in got['warnings'] if 'from turbulent to laminar friction' in w]
        self.assertEqual(len(jumps), 1)
        reynolds_at = lambda d: 4 * 1 / 5.6e-5 / d / 3.141592654
        values = [p['diameter_in'] for p in got['sweep']]
        k = next(i for i, d in enumerate(values) if reynolds_at(d) <= 3000)
        self.assertIn(f"between element 1's diameter {values[k - 1]!r} in and {values[k]!r} in",
                      jumps[0])
        low = [w for w in got['warnings'] if 'falls to 0 psia or below' in w]
        self.assertEqual(len(low), 1)
        self.assertIn('at 1 of the 60 values', low[0])
        with tempfile.TemporaryDirectory() as d:
            svg = os.path.join(d, 's.svg')
            run('--svg-sweep', svg, '--sweep', '1.diameter=0.1:20:60', example('FRICTION.CFG'))
            with open(svg) as f:
                picture = f.read()
            self.assertIn('class="jump"', picture)
            self.assertIn('class="mark"', picture)

    def test_fit_ranges_and_rules_as_single_runs_give_them(self):
        # The pipe keeps its perimeter: at a diameter of 2 in, P/(pi D) is
        # 0.5, outside its fit, as a run with the diameter written in says.
        got = report('--sweep', '1.diameter=1:2:2', example('FRICTION.CFG'))
        fits = [w for w in got['warnings'] if 'outside the range of its fit' in w]
        self.assertEqual(len(fits), 1)
        self.assertIn('at 1 of the 2 values', fits[0])
        self.assertIn('(the first 2 in)', fits[0])
        with tempfile.TemporaryDirectory() as d:
            for diameter, warned in ((1, False), (2, True)):
                single = report(with_lines('FRICTION.CFG', {12: f' {diameter:.5E}'}, d))
                self.assertEqual(any('P/(pi D)' in w for w in single['warnings']), warned)
            svg = os.path.join(d, 's.svg')
            run('--svg-sweep', svg, '--sweep', '1.diameter=1:2:2', example('FRICTION.CFG'))
            with open(svg) as f:
                picture = f.read()
            self.assertEqual(picture.count('class="mark"'), 1)
            self.assertIn('outside a fit&#39;s range', picture)
        # An entrance's edge ratio beyond its rule of 0 to 0.2.
        got = report('--sweep', '1.edge_ratio=0.1:0.3:3', example('ENTRANCE.CFG'))
        self.assertTrue(any("1 of the 3 values of element 1's edge_ratio swept lie outside" in w
                            for w in got['warnings']))

    def test_text_csv_and_picture(self):
        text = run('--sweep', '1.diameter=0.8:1.2:3', example('FRICTION.CFG')).stdout
        self.assertIn('SWEEP', text)
        csv_text = run('--format', 'csv', '--sweep', '1.diameter=0.8:1.2:3',
                       example('FRICTION.CFG')).stdout
        self.assertTrue(csv_text.startswith(
            'file,element,diameter_in,mass_flow_lbm_s,total_drop_psid\n'))
        self.assertEqual(len(csv_text.splitlines()), 4)
        with tempfile.TemporaryDirectory() as d:
            svg = os.path.join(d, 's.svg')
            run('--svg-sweep', svg, '--sweep', '1.diameter=0.8:1.2:9', example('FRICTION.CFG'))
            with open(svg) as f:
                self.assertIn('Element 1 diameter (in)', f.read())
        # A file whose element has no such field: the header alone, status 4.
        done = run('--format', 'csv', '--sweep', '1.diameter=1:2:3', example('VALVE.CFG'),
                   status=4)
        self.assertEqual(done.stdout, 'file,element,diameter_in,mass_flow_lbm_s,total_drop_psid\n')
        self.assertIn('has no field diameter', done.stderr)
        for args in (['--sweep', '1.diameter=1.2:0.8:3'], ['--sweep', '1.diameter=1:2'],
                     ['--sweep', '1.diameter=1kg/s:2:3'], ['--svg-sweep', 'x.svg']):
            with self.subTest(args=args):
                run(*args, example('FRICTION.CFG'), status=64)


class SummaryTest(unittest.TestCase):
    def test_several_files_open_with_one_table(self):
        # Names of 60 characters: the table keeps 80 columns, each name on a
        # line of its own above its figures.
        names = {name: name.split('.')[0].ljust(56, '_') + '.CFG'
                 for name in ('FRICTION.CFG', 'VALVE.CFG')}
        with tempfile.TemporaryDirectory() as d:
            for name, long_name in names.items():
                with open(example(name), 'rb') as f, open(os.path.join(d, long_name), 'wb') as g:
                    g.write(f.read())
            text = run(*names.values(), cwd=d).stdout.splitlines()
        summary = text[:text.index('')]
        self.assertEqual([len(line) for line in summary if len(line) > 80], [])
        self.assertEqual(summary[:2], ['*' * 35 + ' SUMMARY ' + '*' * 36, '  FILE'])
        self.assertEqual(summary[4::2], ['  ' + n for n in names.values()])
        for name, row in zip(names, summary[5::2]):
            single = report(example(name))
            row = row.split()
            self.assertTrue(close(float(row[2]), single['total_drop_psid'], 1e-6))
            self.assertTrue(close(float(row[3]), single['elements'][-1]['pressure_psia'], 1e-6))
            self.assertEqual(row[4], '0')
        files = [example(name) for name in names]
        self.assertNotIn('SUMMARY', run(files[0]).stdout)
        with tempfile.TemporaryDirectory() as d:
            page = os.path.join(d, 'page.html')
            run('--html', page, *files)
            with open(page) as f:
                html = f.read()
            self.assertIn('<a href="#file-2">', html)
            self.assertIn('id="file-2"', html)


if __name__ == '__main__':
    PROGRAM, SOURCE = sys.argv[1], sys.argv[2]
    unittest.main(argv=sys.argv[:1], verbosity=1)
