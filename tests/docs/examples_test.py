#!/usr/bin/python3
"""The commands the documents show, run, and their output compared with what
the documents show under them.

Run as: examples_test.py BUILD_DIR SOURCE_DIR [PRELOAD]. In a fenced block of
README.md or docs/guide.md a line that starts with "$ " is a command (it goes
on over the next lines while a quote is open), and the lines up to the next
command or the end of the block are its standard output. Each document's
commands run in turn through sh in a directory of their own, with
`examples` and `build` there leading to the source's examples and the build
tree, and the build tree first on the PATH, so that every command runs as
written; a `$ cd DIR` moves the commands after it into DIR. A `$ cat FILE`
of a file that no command has made shows a file that later commands read:
the file is written with what is shown. In the output shown, a line "..." stands for any
number of lines, the date of a results heading for any date, and a number
for any within 1E-12 of it (its last digit may differ on another machine's
arithmetic); trailing blanks and line ends are not compared. Every command
must end with status 0. A command of the Python module is skipped where the
module is not built, and is run with PRELOAD (the sanitizers' run-time
libraries) in LD_PRELOAD.
"""
import math
import os
import re
import shlex
import subprocess
import sys
import tempfile
import unittest

BUILD = ''
SOURCE = ''
PRELOAD = ''

DOCUMENTS = ['README.md', os.path.join('docs', 'guide.md')]

NUMBER = re.compile(r'([-+]?(?:\d+\.?\d*|\.\d+)(?:[eE][-+]?\d+)?)')
DATE = re.compile(r'DATE: \d\d/\d\d/\d\d')


def shown_commands(text):
    """(line number, command, [output lines]) of every "$ " line of the
    document's fenced blocks."""
    commands = []
    output = None  # the output of the block's last command so far
    in_block = False
    lines = text.split('\n')
    number = 0
    while number < len(lines):
        line = lines[number]
        number += 1
        if line.startswith('```'):
            in_block, output = not in_block, None
        elif in_block and line.startswith('$ '):
            start, command = number, line[2:]
            while not complete(command) and number < len(lines) and not lines[number].startswith('```'):
                command += '\n' + lines[number]
                number += 1
            output = []
            commands.append((start, command, output))
        elif output is not None:
            output.append(line)
    return commands


def complete(command):
    try:
        shlex.split(command)
        return True
    except ValueError:  # a quote still open
        return False


def same_line(shown, got):
    shown, got = DATE.sub('DATE: ?', shown.rstrip()), DATE.sub('DATE: ?', got.rstrip())
    if shown == got:
        return True
    shown_parts, got_parts = NUMBER.split(shown), NUMBER.split(got)
    if len(shown_parts) != len(got_parts):
        return False
    for index, (a, b) in enumerate(zip(shown_parts, got_parts)):
        if index % 2 == 0:
            if a != b:
                return False
        elif a != b and not math.isclose(float(a), float(b), rel_tol=1e-12, abs_tol=0):
            return False
    return True


def matches(shown, got):
    """Whether the lines got are the lines shown, each "..." any run of lines."""
    if not shown:
        return not got
    if shown[0] == '...':
        return any(matches(shown[1:], got[start:]) for start in range(len(got) + 1))
    return bool(got) and same_line(shown[0], got[0]) and matches(shown[1:], got[1:])


def python_module_built():
    folder = os.path.join(BUILD, 'python')
    return os.path.isdir(folder) and any(name.startswith('kirnov.') for name in os.listdir(folder))


class ShownCommands(unittest.TestCase):
    def test_every_command_gives_the_output_shown(self):
        found = 0
        for document in DOCUMENTS:
            with open(os.path.join(SOURCE, document), encoding='utf-8') as file:
                commands = shown_commands(file.read())
            found += len(commands)
            with tempfile.TemporaryDirectory() as place:
                os.symlink(os.path.join(SOURCE, 'examples'), os.path.join(place, 'examples'))
                os.symlink(BUILD, os.path.join(place, 'build'))
                here = place
                for line, command, output in commands:
                    words = shlex.split(command)
                    if words[0] == 'cd' and len(words) == 2:
                        here = os.path.join(here, words[1])
                        continue
                    with self.subTest(document=document, line=line, command=command):
                        self.check(here, words, command, output)
        self.assertGreater(found, 0, 'the documents show no command')

    def check(self, place, words, command, output):
        if words[0] == 'cat' and len(words) == 2 and not os.path.exists(os.path.join(place, words[1])):
            with open(os.path.join(place, words[1]), 'w', encoding='utf-8') as file:
                file.write(''.join(line + '\n' for line in output))
        environment = dict(os.environ, PATH=BUILD + os.pathsep + os.environ.get('PATH', ''))
        if 'python3' in command:
            if not python_module_built():
                self.skipTest('the Python module is not built')
            if PRELOAD:
                environment.update(LD_PRELOAD=PRELOAD, ASAN_OPTIONS='detect_leaks=0')
        run = subprocess.run(['/bin/sh', '-c', command], cwd=place, env=environment,
                             capture_output=True, text=True, timeout=120)
        self.assertEqual(run.returncode, 0, run.stderr)
        got = run.stdout.replace('\r\n', '\n').split('\n')
        if got and got[-1] == '':
            got.pop()
        shown = list(output)
        while shown and shown[-1].strip() == '':
            shown.pop()
        self.assertTrue(matches(shown, got),
                        'shown:\n' + '\n'.join(shown) + '\n\ngot:\n' + '\n'.join(got))


class TheBuildAndTestCommand(unittest.TestCase):
    def test_ci_runs_the_readmes_command(self):
        # CI builds and tests with the README's command, as a newcomer would
        # on a fresh machine: the line it runs must be the README's.
        with open(os.path.join(SOURCE, '.ci', 'run'), encoding='utf-8') as file:
            lines = file.read().split('\n')
        marked = [i for i, line in enumerate(lines) if "(the README's command)" in line]
        self.assertEqual(len(marked), 1, ".ci/run names no README's command")
        command = lines[marked[0] + 1].strip()
        with open(os.path.join(SOURCE, 'README.md'), encoding='utf-8') as file:
            readme = file.read()
        self.assertIn('```sh\n' + command + '\n```', readme)


class TheMatching(unittest.TestCase):
    """The comparison itself: what it lets through and what it does not."""

    def test_lines(self):
        cases = [
            ('  DATE: 12/23/26   FILE', '  DATE: 01/03/27   FILE', True),
            ('a,0.16633624025275864', 'a,0.16633624025275866', True),
            ('a,0.16633624025275864', 'a,0.16633624', False),
            ('  0.14    99.9  VALVE', '  0.15    99.9  VALVE', False),
            ('1.435E-01 LBM', '1.435E-01 LBM  ', True),
            ('x,1,A', 'x,1,B', False),
            ('x,1', 'x,1,', False),
        ]
        for shown, got, same in cases:
            with self.subTest(shown=shown, got=got):
                self.assertEqual(same_line(shown, got), same)

    def test_elisions(self):
        cases = [
            (['...', 'c'], ['a', 'b', 'c'], True),
            (['a', '...', 'c'], ['a', 'c'], True),
            (['a', '...'], ['a', 'b'], True),
            (['...', 'c'], ['a', 'c', 'd'], False),
            (['a', 'b'], ['a'], False),
            ([], [''], False),
        ]
        for shown, got, same in cases:
            with self.subTest(shown=shown, got=got):
                self.assertEqual(matches(shown, got), same)

    def test_commands(self):
        text = ('```\n$ kirnov-report a\nout 1\n$ cat f\nx,y\n```\nnot output\n'
                "```sh\n$ python3 -c '\nprint(1)'\n1\n```\n")
        self.assertEqual(shown_commands(text), [
            (2, 'kirnov-report a', ['out 1']),
            (4, 'cat f', ['x,y']),
            (9, "python3 -c '\nprint(1)'", ['1']),
        ])


if __name__ == '__main__':
    BUILD = os.path.abspath(sys.argv[1])
    SOURCE = os.path.abspath(sys.argv[2])
    PRELOAD = sys.argv[3] if len(sys.argv) > 3 else ''
    del sys.argv[1:]
    unittest.main()
