"""Shared fixtures of the Python module's tests: the module itself (the tests
skip, saying so, where it is not built), kirnov-report to compare with, and
the example configurations."""
import json
import os
import subprocess
from pathlib import Path

import pytest

SOURCE_DIR = Path(os.environ.get("KIRNOV_SOURCE_DIR", Path(__file__).resolve().parents[2]))
EXAMPLES = sorted((SOURCE_DIR / "examples").glob("*.CFG"))

# The module of the build tree under test (PYTHONPATH=build/python), never
# one installed elsewhere.
BUILT_DIR = os.environ.get("PYTHONPATH", "").split(os.pathsep)[0]
try:
    import kirnov as _kirnov
    _missing = ""
    if BUILT_DIR and Path(_kirnov.__file__).parent != Path(BUILT_DIR).resolve():
        _missing = f"{BUILT_DIR} holds none; {_kirnov.__file__} is another build"
        _kirnov = None
except ImportError as error:  # the module is not built, or not on PYTHONPATH
    _kirnov = None
    _missing = str(error)


def pytest_collection_modifyitems(config, items):
    if _kirnov is None:
        skip = pytest.mark.skip(reason=f"the kirnov module is not built ({_missing})")
        for item in items:
            item.add_marker(skip)


def pytest_sessionfinish(session, exitstatus):
    # CTest counts status 77 as a skip: the run says so, not that it passed.
    if _kirnov is None and exitstatus == 0:
        session.exitstatus = 77


@pytest.fixture
def kirnov():
    return _kirnov


@pytest.fixture
def report():
    """kirnov-report's JSON object of one file for the options given."""
    program = os.environ.get("KIRNOV_REPORT")
    if not program:
        pytest.skip("KIRNOV_REPORT does not name kirnov-report")

    def run(path, *options):
        done = subprocess.run([program, "--format", "json", *options, str(path)],
                              capture_output=True, text=True, check=False)
        assert done.returncode in (0, 4), done.stderr
        objects = json.loads(done.stdout)
        assert len(objects) == 1
        return objects[0]

    run.program = program
    return run


@pytest.fixture
def mixed(kirnov):
    return kirnov.read_configuration(str(SOURCE_DIR / "examples" / "MIXED.CFG"))
