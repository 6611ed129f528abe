"""Values given with their units: a text with a unit of the unit table, or a
pint quantity, for every keyword that takes a number, converted to the
program's units (in, lbm, s, psi) before the constructors' rules; and the
element records as a pandas DataFrame."""
import math
import subprocess
import sys
import textwrap

import pytest

from conftest import SOURCE_DIR

# The definitions the factors come from.
INCH_M = 0.0254
LBM_KG = 0.45359237
PSI_KPA = 4.4482216152605 / INCH_M**2 / 1000
GALLON_IN3 = 231

PIPE = dict(roughness=0.0018, perimeter=6.2832, length=120, diameter=2)


def pipe(kirnov, **given):
    return kirnov.Pipe(**{**PIPE, **given})


# (keyword of a pipe, text given, the value held in inches)
FIELD_TEXTS = [
    ("diameter", "52.5mm", 52.5 / 25.4),
    ("diameter", "52.5 mm", 52.5 / 25.4),
    ("length", "50ft", 600),
    ("length", "3m", 3 / INCH_M),
    ("length", "120", 120),  # a bare number in a text: the units asked for
    ("roughness", "0.05mm", 0.05 / 25.4),
]


@pytest.mark.parametrize("key, text, inches", FIELD_TEXTS)
def test_an_elements_length_is_read_with_its_unit(kirnov, key, text, inches):
    element = pipe(kirnov, **{key: text})
    assert getattr(element, key) == pytest.approx(inches, rel=1e-15)
    changed = pipe(kirnov)
    setattr(changed, key, text)  # the attribute takes the same, and reads back inches
    assert getattr(changed, key) == getattr(element, key)


def test_areas_and_si_elements_read_their_units_and_bare_numbers_keep_theirs(kirnov):
    assert kirnov.Valve(equation="A", cda="645.16mm2").cda == pytest.approx(1, rel=1e-15)
    # A text with its unit is the same whatever units the bare numbers are in.
    assert kirnov.UserLoss(diameter="52.5mm", user_k=1, units="si") == \
        kirnov.UserLoss(diameter=52.5, user_k=1, units="si")
    assert kirnov.UserLoss(diameter="2in", user_k=1, units="si").diameter == 2


def test_a_systems_fluid_flow_and_pressure_are_read_with_their_units(kirnov):
    system = kirnov.System(viscosity="1cP", density="998kg/m3", mass_flow="2kg/s",
                           inlet_pressure="100kPa", elements=[pipe(kirnov, length="50ft")])
    same = kirnov.System(viscosity=0.001, density=998, mass_flow=2, inlet_pressure=100,
                         elements=[pipe(kirnov, length=600)], units="si")
    for name in ("viscosity", "density", "mass_flow", "inlet_pressure"):
        assert getattr(system, name) == pytest.approx(getattr(same, name), rel=1e-14)
    assert system.mass_flow == pytest.approx(2 / LBM_KG, rel=1e-15)
    assert system.inlet_pressure == pytest.approx(100 / PSI_KPA, rel=1e-15)
    assert system.compute().total_drop == pytest.approx(same.compute().total_drop, rel=1e-12)
    # A volume flow is a mass flow through the system's density, given
    # before or after it.
    density = 998 * INCH_M**3 / LBM_KG
    volume = kirnov.System(mass_flow="50gal/min", density="998kg/m3", viscosity="1cP",
                           inlet_pressure="100kPa")
    assert volume.mass_flow == pytest.approx(50 * GALLON_IN3 / 60 * density, rel=1e-14)
    volume.mass_flow = "1kg/s"
    volume.viscosity = "0.002Pa*s"
    assert (volume.mass_flow, volume.viscosity) == pytest.approx(
        (1 / LBM_KG, 0.002 * INCH_M / LBM_KG))


# (what is built, the exception, words of its message)
FAULTS = [
    (lambda k: pipe(k, diameter="52.5gpm"), ValueError,
     'diameter does not take "gpm", a unit of a volume flow (known: in, inch, mm, cm, ft'),
    (lambda k: pipe(k, length="50 ft of pipe"), ValueError, 'length has an unknown unit'),
    (lambda k: pipe(k, length="long"), ValueError,
     'length must be a finite number, with or without a unit, not "long"'),
    (lambda k: pipe(k, length=[50]), TypeError,
     "length must be a number, a text with its unit or a pint quantity, not list"),
    # The constructor's rules hold for the converted value.
    (lambda k: pipe(k, diameter="-1mm"), ValueError, "diameter must be > 0"),
    (lambda k: k.Orifice(orifice_diameter="20mm", pipe_diameter="1in"), ValueError,
     "must be"),
    (lambda k: k.UserLoss(diameter=1, user_k="1mm"), ValueError,
     "user_k takes a number without a unit, not '1mm'"),
    (lambda k: k.MiterBend(roughness=0.0018, bend_angle="45in", diameter=2), ValueError,
     "bend_angle takes a number of degrees without a unit"),
    (lambda k: k.System(viscosity="1ft", density=0.036, mass_flow=1, inlet_pressure=100),
     ValueError, 'viscosity does not take "ft", a unit of a head of the fluid (known: lbm/(in*s)'),
    (lambda k: k.System(viscosity=1e-5, density="0kg/m3", mass_flow=1, inlet_pressure=100),
     ValueError, "density must be a positive finite number, with or without a unit"),
    (lambda k: k.System(viscosity=1e-5, density=0.036, mass_flow=1, inlet_pressure="10ft"),
     ValueError, 'inlet_pressure does not take "ft", a unit of a head of the fluid'),
    (lambda k: k.System(viscosity=1e-5, density=0.036, mass_flow=None, inlet_pressure=100),
     TypeError,
     "mass_flow must be a number, a text with its unit or a pint quantity, not NoneType"),
]


@pytest.mark.parametrize("build, error, words", FAULTS)
def test_a_value_with_a_wrong_unit_or_type_is_refused_naming_it(kirnov, build, error, words):
    with pytest.raises(error) as raised:
        build(kirnov)
    assert words in str(raised.value)


def test_an_attribute_refuses_a_wrong_unit_and_keeps_its_value(kirnov, mixed):
    element = pipe(kirnov)
    with pytest.raises(ValueError, match='does not take "kg/s", a unit of a mass flow'):
        element.length = "3kg/s"
    with pytest.raises(ValueError, match="must be > 0"):
        element.length = "-3ft"
    assert element.length == 120
    with pytest.raises(ValueError, match='does not take "ft"'):
        mixed.inlet_pressure = "3ft"
    assert mixed.inlet_pressure == kirnov.read_configuration(mixed.file).inlet_pressure


# ---------------------------------------------------------------------------
# pint quantities


@pytest.fixture(scope="module")
def units():
    pint = pytest.importorskip("pint", reason="pint (Debian's python3-pint) is not installed")
    return pint.UnitRegistry()


# (keyword, pint quantity as (magnitude, unit), the same as a text of the table)
PINT_FIELDS = [
    ("diameter", (52.5, "mm"), "52.5mm"),
    ("length", (50, "ft"), "50ft"),
    ("length", (3, "m"), "3m"),
    ("roughness", (0.05, "mm"), "0.05mm"),
]


@pytest.mark.parametrize("key, quantity, text", PINT_FIELDS)
def test_a_pint_length_is_the_tables_length(kirnov, units, key, quantity, text):
    element = pipe(kirnov, **{key: units.Quantity(*quantity)})
    assert getattr(element, key) == pytest.approx(getattr(pipe(kirnov, **{key: text}), key),
                                                  rel=1e-14)


def test_pint_quantities_of_every_keyword_are_the_tables_values(kirnov, units):
    Q = units.Quantity
    assert kirnov.Valve(equation="A", cda=Q(645.16, "mm**2")).cda == pytest.approx(1, rel=1e-14)
    assert kirnov.MiterBend(roughness=0.0018, bend_angle=Q(math.pi / 4, "radian"),
                            diameter=2).bend_angle == pytest.approx(45, rel=1e-14)
    assert kirnov.UserLoss(diameter=1, user_k=Q(0.5, "dimensionless")).user_k == 0.5
    given = dict(viscosity=Q(1, "cP"), density=Q(998, "kg/m**3"), mass_flow=Q(50, "gallon/minute"),
                 inlet_pressure=Q(1, "bar"))
    texts = dict(viscosity="1cP", density="998kg/m3", mass_flow="50gal/min", inlet_pressure="1bar")
    system = kirnov.System(**given, elements=[pipe(kirnov)])
    same = kirnov.System(**texts, elements=[pipe(kirnov)])
    for name in given:
        assert getattr(system, name) == pytest.approx(getattr(same, name), rel=1e-14)
    # The questions take them as they take the texts.
    for asked, texted in [
        (system.compute(mass_flow=Q(2, "kg/s")), same.compute(mass_flow="2kg/s")),
        (system.compute(units="si", mass_flow=Q(2, "kg/s")), same.compute(units="si", mass_flow=2)),
        (system.flow_for_drop(Q(3, "ft")), same.flow_for_drop("3ft")),
        (system.flow_for_drop(Q(10, "kPa")), same.flow_for_drop("10kPa")),
        (system.compute(fluid="water", temperature=Q(20, "degC")),
         same.compute(fluid="water", temperature="20C")),
        (system.compute(curve=(Q(1, "kg/s"), Q(3, "kg/s"), 3)),
         same.compute(curve=("1kg/s", "3kg/s", 3))),
        (system.sweep("1.diameter", (Q(40, "mm"), Q(60, "mm"), 3)),
         same.sweep("1.diameter", ("40mm", "60mm", 3))),
        (system.operating_point([(Q(0, "kg/s"), Q(50, "kPa")), (Q(10, "kg/s"), Q(0, "kPa"))]),
         same.operating_point([("0kg/s", "50kPa"), ("10kg/s", "0kPa")])),
    ]:
        assert asked.total_drop == pytest.approx(texted.total_drop, rel=1e-12)
        assert asked.mass_flow == pytest.approx(texted.mass_flow, rel=1e-12)
    np = pytest.importorskip("numpy")
    flows = np.array([1.0, 2.0])
    assert system.curve(Q(flows, "kg/s"), units="si") == pytest.approx(
        system.curve(flows, units="si"), rel=1e-14)
    assert system.curve(Q(flows, "kg/s")) == pytest.approx(system.curve(flows / LBM_KG), rel=1e-14)


PINT_FAULTS = [
    (lambda k, Q: pipe(k, diameter=Q(1, "psi")), ValueError,
     "diameter has a unit of another quantity, pound_force_per_square_inch (known: in, inch, mm"),
    (lambda k, Q: k.MiterBend(roughness=0.0018, bend_angle=Q(1, "m"), diameter=2), ValueError,
     "bend_angle takes a number of degrees"),
    (lambda k, Q: pipe(k, diameter=Q(-1, "mm")), ValueError, "diameter must be > 0"),
    (lambda k, Q: pipe(k, diameter=Q([1, 2], "mm")), TypeError, "diameter must be a single"),
    (lambda k, Q: k.read_configuration(SOURCE_DIR / "examples" / "MIXED.CFG").compute(
        mass_flow=Q(-1, "kg/s")), ValueError, "mass_flow must be a positive finite number"),
    (lambda k, Q: k.read_configuration(SOURCE_DIR / "examples" / "MIXED.CFG").flow_for_drop(
        Q(1, "kg/s")), ValueError, "drop has a unit of another quantity"),
]


@pytest.mark.parametrize("build, error, words", PINT_FAULTS)
def test_a_pint_quantity_of_another_quantity_is_refused_naming_it(kirnov, units, build, error,
                                                                  words):
    with pytest.raises(error) as raised:
        build(kirnov, units.Quantity)
    assert words in str(raised.value)


def run_without(module, code):
    """The code run by the system's Python with the module hidden, as where
    its package is not installed."""
    hidden = f"import sys\nsys.modules[{module!r}] = None\n" + textwrap.dedent(code)
    return subprocess.run([sys.executable, "-c", hidden], capture_output=True, text=True,
                          cwd=SOURCE_DIR)


def test_the_module_works_with_units_without_pint(kirnov):
    run = run_without("pint", """
        import kirnov
        element = kirnov.UserLoss(diameter="52.5mm", user_k=1)
        system = kirnov.read_configuration("examples/MIXED.CFG")
        print(element.diameter, system.compute(mass_flow="2kg/s").mass_flow)
    """)
    assert run.returncode == 0, run.stderr
    assert run.stdout.split() == [repr(52.5 / 25.4), repr(2 / LBM_KG)]


# ---------------------------------------------------------------------------
# pandas


@pytest.mark.parametrize("asked", ["us", "si"])
def test_the_frame_holds_the_element_records(kirnov, mixed, asked):
    pytest.importorskip("pandas", reason="pandas (Debian's python3-pandas) is not installed")
    results = mixed.compute(units=asked)
    frame = results.to_frame()
    records = results.elements
    assert list(frame.columns) == list(records[0]._fields)
    assert len(frame) == len(records)
    for row, record in zip(frame.itertuples(index=False), records):
        for shown, held in zip(row, record):
            if held is None:
                assert math.isnan(shown)
            else:
                assert shown == held


def test_the_frame_without_pandas_says_which_package_it_needs(kirnov):
    run = run_without("pandas", """
        import kirnov
        results = kirnov.read_configuration("examples/MIXED.CFG").compute()
        assert len(results.elements) == 12
        results.to_frame()
    """)
    assert run.returncode != 0
    assert run.stderr.strip().splitlines()[-1] == (
        "ImportError: Results.to_frame() needs pandas (Debian's python3-pandas), which is not "
        "installed; Results.elements gives the same records without it")
