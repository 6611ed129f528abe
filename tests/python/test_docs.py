"""The examples of docs/python.md, run in order as one session in a
directory of their own with the examples beside them."""
import os
import re

from conftest import SOURCE_DIR


def test_the_documents_examples_run(kirnov, tmp_path, monkeypatch, capsys):
    text = (SOURCE_DIR / "docs" / "python.md").read_text(encoding="utf-8")
    blocks = re.findall(r"```python\n(.*?)```", text, re.S)
    assert len(blocks) >= 4
    os.symlink(SOURCE_DIR / "examples", tmp_path / "examples")
    monkeypatch.chdir(tmp_path)
    monkeypatch.setenv("MPLBACKEND", "Agg")
    session = {}
    for number, block in enumerate(blocks, 1):
        exec(compile(block, f"docs/python.md example {number}", "exec"), session)
    shown = capsys.readouterr().out
    assert "total drop 1.4908 psid at 1.0 lbm/s" in shown
    assert "no mass flow gives a total drop of 5 psid (the system has no elements)" in shown
    assert "no operating point within the pump's points: the pump is too weak" in shown
    assert 'mass_flow has an unknown unit "gallons"' in shown
    assert (tmp_path / "mixed_curve.png").read_bytes().startswith(b"\x89PNG")
    assert (tmp_path / "LINE.CFG").is_file()
