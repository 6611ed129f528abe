"""The table of units against the definitions and the man page.

Every unit's factor is the double nearest its exact value, computed here
with exact fractions from the base definitions alone (the inch, the
pound-mass, standard gravity, the US gallon, ...), not copied from the
table. The man page's list of spellings is the rule: each spelling it lists
is one the table reads in that quantity, the table reads no other, and no
spelling stands for two units of one quantity. kirnov-report reads every
spelling of the quantities it takes and refuses others with the choices.

usage: unit_table_test.py UNIT_TABLE_DUMP KIRNOV_REPORT SOURCE_DIR
"""
import json
import os
import re
import subprocess
import sys
import unittest
from fractions import Fraction as F

DUMP, REPORT, SOURCE = sys.argv[1:4]

# The base definitions (SI units).
INCH = F(254, 10000)                 # m
LBM = F(45359237, 10 ** 8)           # kg
GRAVITY = F(980665, 10 ** 5)         # m/s^2
PSI = LBM * GRAVITY / INCH ** 2      # Pa: a pound-force on a square inch
GALLON = 231 * INCH ** 3             # m^3
LITRE = F(1, 1000)                   # m^3
WATER_INCH = 1000 * GRAVITY * INCH   # Pa: an inch of 1000 kg/m^3
MERCURY_INCH = F(3386389, 1000)      # Pa, at 0 C
WATER_60F = F(999016, 1000)          # kg/m^3
ATMOSPHERE = F(101325)               # Pa

# Each unit in SI (kg/s, m^3/s, Pa, m, m^2, m/s, Pa s, m^2/s, kg/m^3).
SI = {
    'lb/s': LBM, 'lbm/s': LBM, 'lb/min': LBM / 60, 'lb/h': LBM / 3600, 'kg/s': 1,
    'kg/min': F(1, 60), 'kg/h': F(1, 3600), 't/h': F(1000, 3600),
    'in3/s': INCH ** 3, 'gal/min': GALLON / 60, 'gal/h': GALLON / 3600, 'L/s': LITRE,
    'L/min': LITRE / 60, 'm3/s': 1, 'm3/min': F(1, 60), 'm3/h': F(1, 3600),
    'ft3/s': (12 * INCH) ** 3, 'ft3/min': (12 * INCH) ** 3 / 60, 'bbl/d': 42 * GALLON / 86400,
    'psi': PSI, 'psia': PSI, 'psig': PSI, 'kPa': 1000, 'kPag': 1000, 'MPa': 10 ** 6,
    'bar': 10 ** 5, 'barg': 10 ** 5, 'Pa': 1, 'inH2O': WATER_INCH, 'ftH2O': 12 * WATER_INCH,
    'inHg': MERCURY_INCH,
    'in': INCH, 'ft': 12 * INCH, 'mm': F(1, 1000), 'cm': F(1, 100), 'm': 1,
    'in2': INCH ** 2, 'ft2': (12 * INCH) ** 2, 'mm2': F(1, 10 ** 6), 'cm2': F(1, 10 ** 4),
    'm2': 1, 'in/s': INCH, 'ft/s': 12 * INCH, 'm/s': 1,
    'lbm/(in s)': LBM / INCH, 'lbm/(ft s)': LBM / (12 * INCH), 'Pa s': 1, 'cP': F(1, 1000),
    'mPa s': F(1, 1000), 'cSt': F(1, 10 ** 6), 'mm2/s': F(1, 10 ** 6),
    'lbm/in3': LBM / INCH ** 3, 'lb/ft3': LBM / (12 * INCH) ** 3, 'kg/m3': 1,
    'g/cm3': 1000, 'SG': WATER_60F,
}
# The program's unit of each quantity in SI: lbm/s, in^3/s, psi, in of the
# fluid, psia, in, in^2, in/s, lbm/(in s), in^2/s, lbm/in^3.
PROGRAM = {
    'mass flow': LBM, 'volume flow': INCH ** 3, 'pressure difference': PSI,
    'head of the fluid': INCH, 'absolute pressure': PSI, 'length': INCH, 'area': INCH ** 2,
    'velocity': INCH, 'viscosity': LBM / INCH, 'kinematic viscosity': INCH ** 2,
    'density': LBM / INCH ** 3,
}
# Temperatures: kelvins per degree, and the reading at absolute zero negated.
TEMPERATURE = {'K': (1, 0), 'C': (1, F(27315, 100)), 'F': (F(5, 9), F(45967, 100)),
               'R': (F(5, 9), 0)}


def table():
    lines = subprocess.run([DUMP], check=True, capture_output=True, text=True).stdout
    units = []
    for line in lines.splitlines():
        words, symbol, factor, offset, gauge, spellings = line.split('\t')
        units.append(dict(quantity=words.split(' ', 1)[1], symbol=symbol,
                          factor=float.fromhex(factor), offset=float.fromhex(offset),
                          gauge=gauge == '1', spellings=spellings.split(' ')))
    return units


def roff_text(text):
    return text.replace('\\(ha', '^').replace('\\(de', '\u00b0').replace('\\[u00B7]', '\u00b7')


def man_page_spellings():
    """{quantity: [[spellings of one unit], ...]} from kirnov-report's list:
    one unit a line, its spellings before its definition."""
    with open(os.path.join(SOURCE, 'docs', 'kirnov-report.1'), encoding='utf-8') as f:
        text = f.read()
    section = text.split('.SS Spellings\n', 1)[1].split('\n.S', 1)[0]
    listed = {}
    for entry in section.split('\n.TP\n')[1:]:
        head, *rows = entry.split('\n')
        listed[head.removeprefix('.B ')] = [roff_text(row.split(' = ')[0]).split(', ')
                                            for row in rows if row != '.br']
    return listed


def screen_spellings():
    """The same from the interactive program's list: one line a quantity,
    its units separated by semicolons."""
    with open(os.path.join(SOURCE, 'docs', 'kirnov.1'), encoding='utf-8') as f:
        text = f.read()
    section = text.split('.SH UNITS\n', 1)[1].split('\n.SH', 1)[0]
    listed = {}
    for entry in section.split('\n.TP\n')[1:]:
        head, row = entry.split('\n')[:2]
        listed[head.removeprefix('.B ')] = [unit.split(', ') for unit in roff_text(row).split('; ')]
    return listed


def report(*args, status=0):
    done = subprocess.run([REPORT, *args, os.path.join(SOURCE, 'examples', 'FRICTION.CFG')],
                          capture_output=True, text=True)
    if done.returncode != status:
        raise AssertionError(f'{args}: status {done.returncode}\n{done.stderr}')
    return done


class FactorTest(unittest.TestCase):
    def test_each_factor_is_the_double_nearest_its_definition(self):
        for unit in table():
            with self.subTest(unit=unit['symbol'], quantity=unit['quantity']):
                if unit['quantity'] == 'temperature':
                    kelvins, zero = TEMPERATURE[unit['symbol']]
                    self.assertEqual(unit['factor'], float(1 / kelvins))
                    self.assertEqual(unit['offset'], float(zero))
                    continue
                exact = PROGRAM[unit['quantity']] / SI[unit['symbol']]
                self.assertEqual(unit['factor'], float(exact))
                self.assertEqual(unit['offset'], 0)
                self.assertEqual(unit['gauge'], unit['symbol'] in ('psig', 'kPag', 'barg'))


class SpellingTest(unittest.TestCase):
    def test_the_man_page_lists_exactly_the_spellings_read(self):
        listed = man_page_spellings()
        read = {}
        for unit in table():
            read.setdefault(unit['quantity'], []).append(unit['spellings'])
        self.assertEqual(listed, read)
        # The screens' list: every quantity but those no screen asks for.
        self.assertEqual(screen_spellings(),
                         {quantity: units for quantity, units in read.items()
                          if quantity not in ('velocity', 'temperature')})
        # One quantity never reads one spelling as two units.
        for quantity, units in read.items():
            spellings = [s for unit in units for s in unit]
            self.assertEqual(len(spellings), len(set(spellings)), quantity)

    def test_the_report_reads_every_spelling_of_its_quantities(self):
        # Each spelling of a flow, a drop and a temperature gives the answer
        # of the unit's first spelling.
        listed = man_page_spellings()
        options = {'mass flow': ('--mass-flow', '2'), 'volume flow': ('--mass-flow', '50'),
                   'pressure difference': ('--for-drop', '3'),
                   'head of the fluid': ('--for-drop', '60')}
        for quantity, (option, number) in options.items():
            for unit in listed[quantity]:
                first = report('--format', 'json', option, number + unit[0]).stdout
                for spelling in unit[1:]:
                    with self.subTest(spelling=spelling):
                        got = report('--format', 'json', option, number + ' ' + spelling).stdout
                        self.assertEqual(got, first)
        for unit in listed['temperature']:
            number = {'K': '293.15', 'C': '20', 'F': '68', 'R': '527.67'}[unit[0]]
            first = report('--format', 'json', '--fluid', 'water', '--temperature',
                           number + unit[0]).stdout
            for spelling in unit[1:]:
                with self.subTest(spelling=spelling):
                    got = report('--format', 'json', '--fluid', 'water', '--temperature',
                                 number + spelling).stdout
                    self.assertEqual(json.loads(got)[0]['density_lbm_in3'],
                                     json.loads(first)[0]['density_lbm_in3'])

    def test_other_units_are_refused_with_the_choices(self):
        for option, typed, named in [
                ('--mass-flow', '50gallons', 'an unknown unit "gallons"'),
                ('--mass-flow', '50Gpm', 'an unknown unit "Gpm"'),
                ('--mass-flow', '5ft', 'does not take "ft", a unit of a head of the fluid'),
                ('--for-drop', '10psia', 'does not take "psia", a unit of an absolute pressure'),
                ('--for-drop', '10psig', 'does not take "psig", a unit of an absolute pressure'),
                ('--static-head', '3cP', 'does not take "cP", a unit of a viscosity'),
                ('--temperature', '60degf', 'not "60degf"')]:
            with self.subTest(typed=typed):
                args = [option, typed]
                if option == '--static-head':
                    args = ['--pump', os.devnull] + args
                if option == '--temperature':
                    args = ['--fluid', 'water'] + args
                done = report(*args, status=64)
                self.assertIn(named, done.stderr)
                self.assertEqual(done.stdout, '')
                # The choices are the quantity's spellings.
                choices = re.search(r'\(known: ([^)]*(?:\([^)]*\)[^)]*)*)\)', done.stderr)
                self.assertIsNotNone(choices, done.stderr)
                self.assertIn({'--mass-flow': 'gpm', '--for-drop': 'ft_water',
                               '--static-head': 'psid', '--temperature': 'degF'}[option],
                              choices.group(1).split(', '))


if __name__ == '__main__':
    unittest.main(argv=sys.argv[:1], verbosity=1)
