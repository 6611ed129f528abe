"""Fittings by name in Python: the name, the method and the size as an
engineer writes them, the coefficient each method gives in a one-element
line, and the refusals that say what is held."""
import pytest

WATER = dict(viscosity=5.6e-5, density=0.0361, mass_flow=1, inlet_pressure=100)

# A gate valve of NPS 2 in water at 1 lbm/s (tests/calculation's worked
# values): schedule 40 is 2.067 in, schedule 80 1.939 in.
WORKED = [
    (dict(nps=2, schedule="40", method="crane"), 0.1519256),
    (dict(nps=2, schedule="40", method="darby_3k"), 0.1814814),
    (dict(nps="2", schedule="40", method="hooper_2k"), 0.1756527),
    (dict(nps=2, schedule="80", method="crane"), 0.1176468),
    (dict(nps=2, diameter=1.939, method="crane"), 0.1176468),
]


@pytest.mark.parametrize("keywords, k", WORKED)
def test_each_method_gives_its_worked_coefficient(kirnov, keywords, k):
    line = kirnov.System(**WATER, elements=[kirnov.Fitting("gate_valve", **keywords)])
    element = line.compute().to_dict()["elements"][0]
    assert element["loss_coefficient"] == pytest.approx(k, abs=1e-7)
    assert element["method"] == keywords["method"]


def test_a_fitting_is_its_repr_and_survives_a_file(kirnov, tmp_path):
    valve = kirnov.Fitting("swing_check_valve", nps="1-1/2", schedule="40", method="hooper_2k")
    assert eval(repr(valve), {"kirnov": kirnov}) == valve
    line = kirnov.System(**WATER, elements=[valve])
    line.write_configuration(tmp_path / "F.CFG")
    assert kirnov.read_configuration(tmp_path / "F.CFG") == line


REFUSED = [
    (("gate_vlv",), dict(nps=2, schedule="40", method="crane"), "the fittings: angle_valve"),
    (("gate_valve",), dict(nps=2, schedule="40", method="darby"), "crane, darby_3k, hooper_2k"),
    (("butterfly_valve",), dict(nps=1, schedule="40", method="crane"), "NPS 2 to 24"),
    (("gate_valve",), dict(nps=2, schedule="41", method="crane"), "its schedules: 10"),
    (("gate_valve",), dict(nps=2, schedule="40", diameter=2, method="crane"), "one of them"),
    (("gate_valve",), dict(nps=2, method="crane"), "one of them"),
]


@pytest.mark.parametrize("args, keywords, held", REFUSED)
def test_refusals_say_what_is_held(kirnov, args, keywords, held):
    with pytest.raises(ValueError, match=held):
        kirnov.Fitting(*args, **keywords)


def test_a_name_a_method_lacks_names_the_methods_that_have_it(kirnov):
    with pytest.raises(ValueError, match="darby_3k, hooper_2k"):
        kirnov.Fitting("tee_through_run_threaded", nps=2, schedule="40", method="crane")
