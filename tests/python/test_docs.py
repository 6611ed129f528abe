"""The examples of docs/python.md, run in order as one session in a
directory of their own with the examples beside them. An example that
imports an optional package (pint, pandas) is left out where the package is
not installed, and the test then skips, saying so."""
import importlib
import os
import re

import pytest

from conftest import SOURCE_DIR


# Each optional package, with the words of an example that needs it.
OPTIONAL = {"pint": "import pint", "pandas": ".to_frame("}


def installed(name):
    try:
        importlib.import_module(name)
        return True
    except ImportError:
        return False


def test_the_documents_examples_run(kirnov, tmp_path, monkeypatch, capsys):
    text = (SOURCE_DIR / "docs" / "python.md").read_text(encoding="utf-8")
    blocks = re.findall(r"```python\n(.*?)```", text, re.S)
    assert len(blocks) >= 4
    os.symlink(SOURCE_DIR / "examples", tmp_path / "examples")
    monkeypatch.chdir(tmp_path)
    monkeypatch.setenv("MPLBACKEND", "Agg")
    session = {}
    left_out = []
    for number, block in enumerate(blocks, 1):
        missing = [name for name, use in OPTIONAL.items() if use in block and not installed(name)]
        if missing:
            left_out.append(f"example {number} ({', '.join(missing)} not installed)")
            continue
        exec(compile(block, f"docs/python.md example {number}", "exec"), session)
    shown = capsys.readouterr().out
    assert "total drop 1.4908 psid at 1.0 lbm/s" in shown
    assert "no mass flow gives a total drop of 5 psid (the system has no elements)" in shown
    assert "no operating point within the pump's points: the pump is too weak" in shown
    assert 'mass_flow has an unknown unit "gallons"' in shown
    assert (tmp_path / "mixed_curve.png").read_bytes().startswith(b"\x89PNG")
    assert (tmp_path / "LINE.CFG").is_file()
    assert "11.5 ft of head drives 53.96 gal/min" in shown
    if left_out:
        pytest.skip("left out: " + "; ".join(left_out))
    assert "across 100 ft of pipe" in shown
    assert "drop_ft" in shown
