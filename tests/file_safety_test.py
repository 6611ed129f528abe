#!/usr/bin/python3
"""The files of kirnov and kirnov-report among other users and odd descriptors.

Run as: file_safety_test.py KIRNOV KIRNOV_REPORT SOURCE_DIR. Both executables
are run as a user runs them: links another user left, closed standard
streams, outputs that are inputs, signals, a file size limit, two programs
saving at once, hand-edited configurations with hostile tags. Cases that need
root (another user's files) or the system's link protection skip where those
are missing.
"""
import csv
import fcntl
import io
import json
import os
import resource
import select
import shutil
import signal
import stat
import subprocess
import sys
import tempfile
import time
import unittest

KIRNOV = ''
REPORT = ''
SOURCE = ''
HOLD_AT_CALL = ''  # the library that holds a program at a step of its save

NOBODY = 65534


def save_last(elements=12, unique=None):
    """The typed lines of a run that reads LAST.CFG, changes nothing, and
    saves: the title and the disclaimer, B, the review menu's "input data
    OK" (the letter after the four fluid lines, the elements and three
    more), no rerun, and the unique names to try, if any."""
    ok = chr(ord('A') + 4 + elements + 3)
    return ['', '', 'B', ok, 'N'] + (['Y'] + unique if unique else ['N'])


SAVE_LAST = save_last()
# Long enough for any of these runs on a slow machine; every wait ends at
# the event it waits for.
LIMIT = 60


def configuration(elements, inlet='100'):
    lines = ['5.6E-5  VISCOSITY', '0.0361  DENSITY', '1  FLOW', inlet + '  INLET',
             str(len(elements)) + '  NUMBER OF ELEMENTS', '']
    for kind, tag, values in elements:
        lines += [kind + '   TYPE PRESSURE LOSS', tag] + values + ['']
    return '\r\n'.join(lines) + '\r\n'


def user_loss(tag='USER'):
    return ('K', tag, ['1', '1'])


def read(path, mode='r'):
    with open(path, mode, **({} if 'b' in mode else {'newline': ''})) as f:
        return f.read()


def typed(lines):
    return ''.join(line + '\n' for line in lines).encode()


def wait_for(condition, what):
    deadline = time.monotonic() + LIMIT
    while not condition():
        if time.monotonic() > deadline:
            raise AssertionError('waited %d s for %s' % (LIMIT, what))
        time.sleep(0.01)


def without_core_files():
    """A crash signal's default action writes no core file into the test's
    directory."""
    resource.setrlimit(resource.RLIMIT_CORE, (0, 0))


def temporaries(directory):
    return [n for n in os.listdir(directory) if n.startswith('.') and n != '.LAST.LCK']


class Case(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.mkdtemp(prefix='kirnov-file-safety-')

    def tearDown(self):
        shutil.rmtree(self.dir, ignore_errors=True)

    def path(self, name):
        return os.path.join(self.dir, name)

    def write(self, name, text, mode=0o644):
        path = self.path(name)
        with open(path, 'w', newline='') as f:
            f.write(text)
        os.chmod(path, mode)
        return path

    def example(self, name):
        return os.path.join(SOURCE, 'examples', name)

    def run_tool(self, args, stdin=b'', **kw):
        kw.setdefault('stdout', subprocess.PIPE)
        kw.setdefault('stderr', subprocess.PIPE)
        return subprocess.run([REPORT] + args, input=stdin, timeout=LIMIT, cwd=self.dir, **kw)

    def run_program(self, lines, cwd=None, **kw):
        return subprocess.run([KIRNOV], input=typed(lines), capture_output=True, timeout=LIMIT,
                              cwd=cwd or self.dir, **kw)

    def last_files(self, text=None):
        self.write('LAST.CFG', text or read(self.example('MIXED.CFG')))


def needs_root(test):
    return unittest.skipUnless(os.geteuid() == 0, 'needs root for another user\'s files')(test)


def links_protected():
    try:
        return read('/proc/sys/fs/protected_symlinks').strip() != '0'
    except OSError:
        return False


class Links(Case):
    """A link is followed only as the system follows it for this user."""

    @needs_root
    @unittest.skipUnless(links_protected(), 'the system does not protect links '
                         '(fs.protected_symlinks is 0)')
    def test_another_users_link_in_a_shared_sticky_directory_is_refused(self):
        shared = self.path('shared')
        os.mkdir(shared)
        os.chmod(shared, 0o1777)
        precious = self.write('precious', 'root\'s own file\n')
        link = os.path.join(shared, 'out.csv')
        os.symlink(precious, link)
        os.lchown(link, NOBODY, NOBODY)
        # What the shell refuses...
        shell = subprocess.run(['sh', '-c', 'echo x > "$0"', link], capture_output=True)
        self.assertNotEqual(shell.returncode, 0)
        # ...the tool refuses too, with the reason.
        run = self.run_tool(['--format', 'csv', '-o', link, self.example('MIXED.CFG')])
        self.assertEqual(run.returncode, 1)
        self.assertIn(b'cannot write the file ' + link.encode() + b': Permission denied',
                      run.stderr)
        # A dangling one too, which would create the file it names.
        dangling = os.path.join(shared, 'new.csv')
        os.symlink(self.path('made-through-the-link'), dangling)
        os.lchown(dangling, NOBODY, NOBODY)
        run = self.run_tool(['--format', 'csv', '-o', dangling, self.example('MIXED.CFG')])
        self.assertEqual(run.returncode, 1)
        self.assertIn(b'Permission denied', run.stderr)
        self.assertFalse(os.path.exists(self.path('made-through-the-link')))
        # And so does the program's save of LAST.PDD.
        self.write('shared/LAST.CFG', read(self.example('MIXED.CFG')))
        pdd = os.path.join(shared, 'LAST.PDD')
        os.symlink(precious, pdd)
        os.lchown(pdd, NOBODY, NOBODY)
        saved = self.run_program(SAVE_LAST, cwd=shared)
        self.assertEqual(saved.returncode, 1, saved.stderr)
        self.assertIn(b'LAST.PDD: Permission denied', saved.stderr)
        self.assertEqual(read(precious), 'root\'s own file\n')
        self.assertEqual(read(os.path.join(shared, 'LAST.CFG')), read(self.example('MIXED.CFG')))
        self.assertEqual(temporaries(shared), [])


class StandardStreams(Case):
    """Closed standard descriptors never become an output file."""

    def test_a_closed_standard_output_does_not_receive_a_file(self):
        page = self.path('page.html')
        run = self.run_tool(['--format', 'csv', '--html', page, self.example('MIXED.CFG')],
                            stdout=None, pass_fds=(), preexec_fn=lambda: os.close(1))
        self.assertEqual(run.returncode, 0, run.stderr)
        text = read(page)
        self.assertTrue(text.startswith('<!DOCTYPE html>'), text[:60])
        self.assertNotIn('file,element,kind', text)

    def test_a_closed_standard_error_does_not_receive_the_warnings(self):
        # A file with a warning: an element of zero diameter cannot be computed.
        warned = self.write('W.CFG', configuration([('K', 'USER', ['1', '0'])]))
        self.assertIn(b'cannot be computed', self.run_tool(['--format', 'csv', warned]).stderr)
        out = self.path('out.csv')
        run = self.run_tool(['--format', 'csv', '-o', out, warned],
                            stderr=None, preexec_fn=lambda: os.close(2))
        self.assertEqual(run.returncode, 0)
        self.assertTrue(read(out).startswith('file,element,kind'), read(out)[:80])

    def test_a_failed_write_to_a_standard_stream_gives_1(self):
        with open('/dev/full', 'wb') as full:
            run = self.run_tool([self.example('MIXED.CFG')], stdout=full)
            self.assertEqual(run.returncode, 1)
            self.assertIn(b'cannot write to standard output: No space left on device',
                          run.stderr)
            bad = self.write('BAD.CFG', 'not a configuration\r\n')
            run = self.run_tool(['--format', 'csv', bad], stderr=full)
            self.assertEqual(run.returncode, 1)
            version = subprocess.run([KIRNOV, '--version'], stdout=full, stderr=subprocess.PIPE)
            self.assertEqual(version.returncode, 1)
            self.assertIn(b'cannot write to standard output', version.stderr)


class OutputsAndInputs(Case):
    """An output that is an input, or another output, is a usage error."""

    def test_an_output_that_is_a_configuration_or_another_output_gives_64(self):
        config = self.write('X.CFG', read(self.example('MIXED.CFG')))
        os.link(config, self.path('SAME.CFG'))
        os.symlink('target.svg', self.path('dangling.svg'))
        os.link(config, self.path('hard.csv'))
        cases = [
            (['--format', 'csv', '-o', '/dev/stdin', '-'], 'names standard input'),
            (['--format', 'csv', '-o', '/proc/self/fd/0', '-'], 'names standard input'),
            (['--format', 'csv', '-o', 'hard.csv', 'X.CFG'], 'names the configuration file'),
            (['-o', 'SAME.CFG', 'X.CFG'], 'names the configuration file X.CFG'),
            (['--svg-profile', 'dangling.svg', '--svg-curve', 'target.svg', 'X.CFG'],
             '--svg-profile and --svg-curve name the same file'),
        ]
        before = sorted(os.listdir(self.dir))
        for args, words in cases:
            with self.subTest(args=args), open(config, 'rb') as stdin:
                run = subprocess.run([REPORT] + args, stdin=stdin, capture_output=True,
                                     cwd=self.dir, timeout=LIMIT)
                self.assertEqual(run.returncode, 64, run.stderr)
                self.assertIn(words, run.stderr.decode())
                self.assertEqual(read(config), read(self.example('MIXED.CFG')))
                self.assertEqual(sorted(os.listdir(self.dir)), before)


class NoInfinity(Case):
    """No form shows inf or nan; an option beyond the doubles is refused."""

    def test_a_value_beyond_the_doubles_in_si_is_undefined_with_a_warning(self):
        big = self.write('BIG.CFG', configuration([user_loss()], inlet='1E308'))
        page = self.path('p.html')
        csv_run = self.run_tool(['--format', 'csv', '--units', 'si', '--html', page, big])
        json_run = self.run_tool(['--format', 'json', '--units', 'si', big])
        self.assertEqual((csv_run.returncode, json_run.returncode), (0, 0), csv_run.stderr)
        row = next(csv.DictReader(io.StringIO(csv_run.stdout.decode(), newline='')))
        self.assertEqual(row['pressure_kpa'], '')
        document = json.loads(json_run.stdout)[0]
        self.assertIsNone(document['inlet_pressure_kpa'])
        self.assertIn('left undefined', ' '.join(document['warnings']))
        self.assertIn(b'left undefined', csv_run.stderr)
        for text in (csv_run.stdout, csv_run.stderr, json_run.stdout, read(page, 'rb')):
            self.assertNotRegex(text.decode().lower(), r'\b(inf|infinity|nan)\b')

    def test_an_option_beyond_the_doubles_in_program_units_gives_64(self):
        for args in (['--mass-flow', '1e308', '--units', 'si'],
                     ['--curve', '1:1e308:3', '--units', 'si']):
            with self.subTest(args=args):
                run = self.run_tool(args + [self.example('MIXED.CFG')])
                self.assertEqual(run.returncode, 64, run.stderr)
                self.assertIn(b'is beyond the range of the calculation', run.stderr)


class FormulaCells(Case):
    def test_text_cells_that_a_spreadsheet_would_compute_start_with_a_quote(self):
        tags = ['=cmd|', '+1+1', '@SUM(1)', '-2+3', 'PLAIN']
        name = self.write('=X.CFG', configuration([user_loss(t) for t in tags]))
        run = self.run_tool(['--format', 'csv', name])
        self.assertEqual(run.returncode, 0, run.stderr)
        rows = list(csv.DictReader(io.StringIO(run.stdout.decode(), newline='')))
        self.assertEqual([r['tag'] for r in rows], ["'=cmd|", "'+1+1", "'@SUM(1)", "'-2+3", 'PLAIN'])
        self.assertEqual({r['file'] for r in rows}, {"'" + name} if name[0] == '=' else
                         {name})
        relative = self.run_tool(['--format', 'csv', '=X.CFG'])
        row = next(csv.DictReader(io.StringIO(relative.stdout.decode(), newline='')))
        self.assertEqual(row['file'], "'=X.CFG")
        # Standard input's "-" is no formula.
        piped = self.run_tool(['--format', 'csv', '-'], stdin=read(name, 'rb'))
        row = next(csv.DictReader(io.StringIO(piped.stdout.decode(), newline='')))
        self.assertEqual(row['file'], '-')


class FailedRun(Case):
    def test_a_run_that_cannot_report_every_file_keeps_the_old_outputs(self):
        bad = self.write('BAD.CFG', configuration([('A', 'W. FRIC.', ['x', '1', '1', '1'])]))
        for form in ('csv', 'text', 'json'):
            with self.subTest(form=form):
                keep = self.write('keep.' + form, 'the old output\n')
                run = self.run_tool(['--format', form, '-o', keep, bad, self.example('MIXED.CFG')])
                self.assertEqual(run.returncode, 2)
                self.assertEqual(read(keep), 'the old output\n')
                self.assertIn(b'no output file was replaced', run.stderr)
        self.assertEqual(temporaries(self.dir), [])


class Signals(Case):
    def waiting_run(self, args, **kw):
        """The tool reading standard input, its output files begun."""
        process = subprocess.Popen([REPORT] + args + ['-'], stdin=subprocess.PIPE,
                                   stdout=subprocess.PIPE, stderr=subprocess.PIPE, cwd=self.dir,
                                   **kw)
        wait_for(lambda: temporaries(self.dir), 'the temporary file')
        return process

    def test_every_ending_signal_removes_the_temporary_files(self):
        for name in ('SIGUSR1', 'SIGUSR2', 'SIGALRM', 'SIGPIPE', 'SIGTERM', 'SIGVTALRM'):
            number = getattr(signal, name)
            with self.subTest(signal=name):
                process = self.waiting_run(['--format', 'csv', '-o', 'out.csv'])
                process.send_signal(number)
                process.communicate(timeout=LIMIT)
                self.assertEqual(process.returncode, -number)
                self.assertEqual(os.listdir(self.dir), [])

    def held_save(self, step, lines=SAVE_LAST, released=False):
        """kirnov saving its last files, held at its first call of step:
        "fsync", on the first of its temporary files (which exists; none is
        in place), or "rename", the first file put in place.
        With released, also the descriptor whose byte lets it go on."""
        reading, writing = os.pipe()
        release_reading, release = os.pipe() if released else (None, None)
        environment = dict(os.environ, KIRNOV_HOLD_AT=step, KIRNOV_HOLD_FD=str(writing),
                           LD_PRELOAD=':'.join(filter(None, [os.environ.get('LD_PRELOAD'),
                                                             HOLD_AT_CALL])),
                           # The preloaded library comes before a sanitizer's
                           # run-time library, which is then not to object.
                           ASAN_OPTIONS=':'.join(filter(None, [os.environ.get('ASAN_OPTIONS'),
                                                               'verify_asan_link_order=0'])))
        if released:
            environment['KIRNOV_RELEASE_FD'] = str(release_reading)
        process = subprocess.Popen([KIRNOV], stdin=subprocess.PIPE, stdout=subprocess.DEVNULL,
                                   stderr=subprocess.PIPE, cwd=self.dir, env=environment,
                                   pass_fds=(writing,) + ((release_reading,) if released else ()),
                                   preexec_fn=without_core_files)
        os.close(writing)
        if released:
            os.close(release_reading)
        process.stdin.write(typed(lines))
        process.stdin.flush()
        with os.fdopen(reading, 'rb') as held:
            self.assertTrue(select.select([held], [], [], LIMIT)[0], 'not held in %d s' % LIMIT)
            self.assertEqual(held.readline(), b'held\n')
        self.assertNotEqual(temporaries(self.dir), [])
        return (process, release) if released else process

    def test_every_crash_signal_removes_the_temporary_files(self):
        # Sent from outside, as a fault of the program's own would raise it.
        # kirnov-report waits on standard input with its output begun;
        # kirnov is held in the middle of its save.
        for name in ('SIGSEGV', 'SIGBUS', 'SIGFPE', 'SIGILL', 'SIGABRT', 'SIGTRAP', 'SIGSYS'):
            number = getattr(signal, name)
            for program in ('kirnov-report', 'kirnov'):
                with self.subTest(signal=name, program=program):
                    shutil.rmtree(self.dir)
                    os.mkdir(self.dir)
                    if program == 'kirnov':
                        self.last_files()
                    process = (self.waiting_run(['--format', 'csv', '-o', 'out.csv'],
                                                preexec_fn=without_core_files)
                               if program == 'kirnov-report' else self.held_save('fsync'))
                    process.send_signal(number)
                    process.communicate(timeout=LIMIT)
                    self.assertEqual(process.returncode, -number)
                    self.assertEqual(temporaries(self.dir), [])
                    if program == 'kirnov':  # the old file stays, whole
                        self.assertEqual(read(self.path('LAST.CFG')),
                                         read(self.example('MIXED.CFG')))

    def test_a_signal_while_the_files_are_put_in_place_waits_until_all_are(self):
        # Held at the first rename, the old files already kept under second
        # names: an ending signal and a crash signal sent then both wait
        # until the whole save is in place.
        old = configuration([user_loss()])
        for name in ('SIGTERM', 'SIGSEGV'):
            number = getattr(signal, name)
            with self.subTest(signal=name):
                shutil.rmtree(self.dir)
                os.mkdir(self.dir)
                self.write('LAST.CFG', old)
                process, release = self.held_save('rename', save_last(elements=1), released=True)
                process.send_signal(number)
                os.write(release, b'go')
                os.close(release)
                process.communicate(timeout=LIMIT)
                self.assertEqual(process.returncode, -number)
                self.assertEqual(temporaries(self.dir), [])
                self.assertIn('VISCOSITY', read(self.path('LAST.CFG')))
                self.assertNotEqual(read(self.path('LAST.CFG')), old)
                self.assertIn('FILE NAME = LAST.PDD', read(self.path('LAST.PDD')))

    def test_a_broken_pipe_ends_quietly_without_temporary_files(self):
        reading, writing = os.pipe()
        os.close(reading)
        run = self.run_tool(['--format', 'csv', '--html', 'p.html', self.example('MIXED.CFG')],
                            stdout=writing)
        os.close(writing)
        self.assertEqual(run.returncode, -signal.SIGPIPE)
        # Nothing but the file's own warnings (its bend and orifice lie
        # outside the ranges of their fits): no message of the broken pipe.
        named = self.example('MIXED.CFG') + ': element '
        self.assertEqual([line for line in run.stderr.decode().splitlines()
                          if not line.startswith(named)], [])
        self.assertEqual(os.listdir(self.dir), [])

    def test_the_file_size_limit_on_standard_output_gives_1(self):
        def limited():
            signal.signal(signal.SIGXFSZ, signal.SIG_DFL)
            resource.setrlimit(resource.RLIMIT_FSIZE, (100, 100))
        with open(self.path('out.txt'), 'wb') as out:
            run = self.run_tool([self.example('MIXED.CFG')], stdout=out, preexec_fn=limited)
        self.assertEqual(run.returncode, 1)
        self.assertIn(b'cannot write to standard output: File too large', run.stderr)


class AllOrNothing(Case):
    def test_no_output_is_replaced_when_another_cannot_be_put_in_place(self):
        keep = self.write('a.csv', 'the old output\n')
        os.mkdir(self.path('sub'))
        process = subprocess.Popen([REPORT, '--format', 'csv', '-o', 'a.csv', '--html',
                                    'sub/p.html', '-'], stdin=subprocess.PIPE,
                                   stdout=subprocess.PIPE, stderr=subprocess.PIPE, cwd=self.dir)
        wait_for(lambda: temporaries(self.dir) and os.listdir(self.path('sub')),
                 'both temporary files')
        shutil.rmtree(self.path('sub'))
        _, err = process.communicate(read(self.example('MIXED.CFG'), 'rb'), timeout=LIMIT)
        self.assertEqual(process.returncode, 1, err)
        self.assertIn(b'cannot write the file sub/p.html', err)
        self.assertEqual(read(keep), 'the old output\n')
        self.assertEqual(os.listdir(self.dir), ['a.csv'])


class SaveLock(Case):
    def test_a_save_waits_for_the_lock_of_the_last_files(self):
        self.last_files()
        old_pdd = self.write('LAST.PDD', 'results of another analysis\r\n')
        with open(self.path('.LAST.LCK'), 'w') as lock:
            fcntl.flock(lock, fcntl.LOCK_EX)
            process = subprocess.Popen([KIRNOV], stdin=subprocess.PIPE,
                                       stdout=subprocess.DEVNULL, cwd=self.dir)
            process.stdin.write(typed(SAVE_LAST))
            process.stdin.close()

            def blocked():
                return any('->' in line and (' %d ' % process.pid) in line
                           for line in read('/proc/locks').splitlines())
            wait_for(blocked, 'the save to wait for the lock')
            self.assertEqual(read(old_pdd), 'results of another analysis\r\n')
            fcntl.flock(lock, fcntl.LOCK_UN)
        self.assertEqual(process.wait(timeout=LIMIT), 0)
        self.assertIn('FILE NAME = LAST.PDD', read(old_pdd))


class CutShort(Case):
    def test_a_last_line_without_its_line_end_is_refused_with_its_number(self):
        text = configuration([user_loss()])
        cut = text[:text.rindex('1\r\n')] + '1.50000E+0'
        path = self.write('CUT.CFG', cut)
        line = cut.count('\n') + 1
        run = self.run_tool([path])
        self.assertEqual(run.returncode, 2)
        self.assertIn(('line %d: the file is cut short: its last line has no line end' %
                       line).encode(), run.stderr)
        self.write('LAST.CFG', cut)
        program = self.run_program(SAVE_LAST)
        self.assertEqual(program.returncode, 2)
        self.assertIn(('LAST.CFG is not valid: line %d: the file is cut short' % line).encode(),
                      program.stderr)


class UniqueNames(Case):
    def test_a_unique_name_is_a_plain_name_of_the_current_directory(self):
        work = self.path('work')
        os.mkdir(work)
        self.write('work/LAST.CFG', read(self.example('MIXED.CFG')))
        lines = save_last(unique=['../escape', self.path('absolute'), '   ', 'PUMP'])
        run = self.run_program(lines, cwd=work)
        self.assertEqual(run.returncode, 0, run.stderr)
        self.assertEqual(sorted(os.listdir(self.dir)), ['work'])
        self.assertEqual(sorted(n for n in os.listdir(work) if not n.startswith('.')),
                         ['LAST.CFG', 'LAST.PDD', 'PUMP.CFG', 'PUMP.PDD'])

    def test_only_names_that_can_be_typed_are_listed(self):
        self.write('SHORT.CFG', read(self.example('MIXED.CFG')))
        self.write('L' * 200 + '.CFG', read(self.example('MIXED.CFG')))
        run = self.run_program(['', '', 'C', 'SHORT'] + save_last()[3:])
        self.assertEqual(run.returncode, 0, run.stderr)
        shown = run.stdout.decode(errors='replace')
        self.assertIn('SHORT.CFG', shown)
        self.assertNotIn('L' * 100, shown)
        self.assertIn(' 1 FILE(S)', shown)


class HiddenCharacters(Case):
    def test_bidirectional_controls_and_noncharacters_are_replaced_everywhere(self):
        hostile = ['A\u202eB', 'C\u2066D', 'E\ufffeF', 'G\ufdd0H']
        path = self.write('TAGS.CFG', configuration([user_loss(t) for t in hostile]))
        page = self.path('p.html')
        runs = [self.run_tool(['--format', form, path]) for form in ('text', 'csv', 'json')]
        runs.append(self.run_tool(['--html', page, path]))
        texts = [run.stdout.decode() for run in runs] + [read(page)]
        for text in texts:
            for tag in hostile:
                self.assertNotIn(tag[1], text)
        self.assertIn('A?B', texts[1])
        self.assertEqual([e['tag'] for e in json.loads(texts[2])[0]['elements']],
                         ['A?B', 'C?D', 'E?F', 'G?H'])

    def test_a_tag_with_an_escape_sequence_is_saved_without_it(self):
        self.last_files(configuration([user_loss('A\x1b[2J'), user_loss('\u202eX')]))
        run = self.run_program(save_last(2))
        self.assertEqual(run.returncode, 0, run.stderr)
        for name in ('LAST.CFG', 'LAST.PDD'):
            saved = read(self.path(name), 'rb')
            self.assertNotIn(b'\x1b', saved, name)
            self.assertNotIn('\u202e'.encode(), saved, name)
            self.assertIn(b'A?[2J', saved, name)


class Ownership(Case):
    @needs_root
    def test_a_replaced_file_keeps_its_owner_group_and_mode(self):
        self.last_files()
        out = self.write('out.csv', 'old\n', mode=0o640)
        for path in (self.path('LAST.CFG'), out):
            os.chown(path, NOBODY, NOBODY)
            os.chmod(path, 0o640)
        self.assertEqual(self.run_program(SAVE_LAST).returncode, 0)
        self.assertEqual(self.run_tool(['--format', 'csv', '-o', out,
                                        self.example('MIXED.CFG')]).returncode, 0)
        for path in (self.path('LAST.CFG'), out):
            info = os.stat(path)
            self.assertEqual((info.st_uid, info.st_gid, stat.S_IMODE(info.st_mode)),
                             (NOBODY, NOBODY, 0o640), path)
        self.assertNotEqual(read(out), 'old\n')


if __name__ == '__main__':
    KIRNOV = os.path.abspath(sys.argv[1])
    REPORT = os.path.abspath(sys.argv[2])
    SOURCE = os.path.abspath(sys.argv[3])
    HOLD_AT_CALL = os.path.abspath(sys.argv[4])
    unittest.main(argv=[sys.argv[0]] + sys.argv[5:], verbosity=2)
