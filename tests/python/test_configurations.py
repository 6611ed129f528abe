"""Configuration files read and written through the module, compared with
the program's own files and kirnov-report's messages."""
import os
import subprocess

import pytest

from conftest import EXAMPLES, SOURCE_DIR


@pytest.mark.parametrize("path", EXAMPLES, ids=lambda p: p.name)
def test_a_file_read_and_written_again_is_the_same_bytes(kirnov, path, tmp_path):
    system = kirnov.read_configuration(path)
    assert system.file == str(path)
    written = tmp_path / path.name
    system.write_configuration(written)
    assert written.read_bytes() == path.read_bytes()


def test_a_chain_built_in_code_is_written_as_the_program_writes_it(kirnov, mixed, tmp_path):
    built = kirnov.System(viscosity=mixed.viscosity, density=mixed.density,
                          mass_flow=mixed.mass_flow, inlet_pressure=mixed.inlet_pressure,
                          elements=[eval(repr(e), {"kirnov": kirnov}) for e in mixed.elements])
    built.write_configuration(tmp_path / "BUILT.CFG")
    assert (tmp_path / "BUILT.CFG").read_bytes() == (SOURCE_DIR / "examples/MIXED.CFG").read_bytes()


INVALID = {
    "flow": b" 5.6E-5\r\n 0.0361\r\n lots\r\n 100\r\n 0\r\n",
    "count": b" 5.6E-5\r\n 0.0361\r\n 1\r\n 100\r\n 41\r\n",
    "kind": b" 5.6E-5\r\n 0.0361\r\n 1\r\n 100\r\n 1\r\n\r\nZ   TYPE\r\nTAG\r\n",
    "equation": b" 5.6E-5\r\n 0.0361\r\n 1\r\n 100\r\n 1\r\n\r\nG   TYPE\r\nFILTER\r\nC\r\n 1\r\n",
    "cut short": b" 5.6E-5\r\n 0.0361\r\n 1\r\n 100\r\n 1\r\n\r\nA   TYPE\r\nPIPE\r\n 1\r\n",
}


@pytest.mark.parametrize("content", INVALID.values(), ids=INVALID.keys())
def test_an_invalid_file_is_named_with_its_line_as_the_report_names_it(kirnov, report, content,
                                                                       tmp_path):
    path = tmp_path / "BAD.CFG"
    path.write_bytes(content)
    with pytest.raises(kirnov.ConfigurationError) as raised:
        kirnov.read_configuration(path)
    done = subprocess.run([report.program, str(path)], capture_output=True, text=True)
    assert done.returncode == 2
    assert done.stderr == f"kirnov-report: {raised.value}\n"
    assert str(path) in str(raised.value)
    assert isinstance(raised.value, ValueError)


def test_a_file_that_cannot_be_read_is_an_os_error(kirnov, tmp_path):
    with pytest.raises(OSError, match="cannot read the configuration file .*MISSING.CFG"):
        kirnov.read_configuration(tmp_path / "MISSING.CFG")
    with pytest.raises(OSError, match="cannot read"):
        kirnov.read_configuration(tmp_path)  # a directory


def test_a_failed_write_leaves_the_old_file_and_no_temporary_file(kirnov, mixed, tmp_path):
    kept = tmp_path / "KEPT.CFG"
    kept.write_bytes(b"old")
    kept.chmod(0o444)  # write-protected: not replaced, whoever writes
    with pytest.raises(OSError, match="KEPT.CFG"):
        mixed.write_configuration(kept)
    assert kept.read_bytes() == b"old"
    with pytest.raises(OSError, match="No such file or directory"):
        mixed.write_configuration(tmp_path / "missing" / "X.CFG")
    assert sorted(os.listdir(tmp_path)) == ["KEPT.CFG"]


def test_writing_replaces_an_existing_file_whole(kirnov, mixed, tmp_path):
    target = tmp_path / "LAST.CFG"
    target.write_bytes(b"x" * 10000)
    mixed.write_configuration(target)
    assert target.read_bytes() == (SOURCE_DIR / "examples/MIXED.CFG").read_bytes()


def test_a_tag_reads_back_as_it_was_written_and_a_hand_edited_one_as_safe_text(kirnov, mixed,
                                                                               tmp_path):
    # Eight characters of sixteen bytes are the whole tag, written and read.
    nozzle = kirnov.UserLoss(diameter=1, user_k=0.5, tag="\u00dcBERLANG")
    system = kirnov.System(viscosity=mixed.viscosity, density=mixed.density, mass_flow=1,
                           inlet_pressure=100, elements=[nozzle])
    system.write_configuration(tmp_path / "WIDE.CFG")
    again = kirnov.read_configuration(tmp_path / "WIDE.CFG")
    assert again == system and again.elements[0].tag == "\u00dcBERLANG"
    # A bidirectional control in a file made by hand reads as "?", as the
    # report shows it, and is written back as it reads.
    path = tmp_path / "EDITED.CFG"
    path.write_bytes((tmp_path / "WIDE.CFG").read_bytes().replace(
        "\u00dcBERLANG".encode(), "\u202eAB".encode()))
    edited = kirnov.read_configuration(path)
    assert edited.elements[0].tag == "?AB"
    edited.write_configuration(path)
    assert kirnov.read_configuration(path) == edited
