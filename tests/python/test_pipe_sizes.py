"""Pipes by nominal size and schedule and walls by material: the bores of
the steel and stainless pipe tables, the roughness of the materials, and
the refusals that say what the tables hold."""
import math

import pytest

SCHEDULES = ["10", "20", "30", "40", "STD", "60", "80", "XS", "100", "120", "140", "160",
             "XXS", "5S", "10S", "40S", "80S"]

# Published inside diameters, inches (outside diameter less two walls of the
# inch columns of the steel and stainless tables), where schedule names part:
# STD leaves schedule 40 at NPS 12, XS leaves schedule 80 at NPS 10.
PUBLISHED = [
    ("1/8", "40", 0.269), ("1/2", "80", 0.546), ("3/4", "XXS", 0.434),
    ("1-1/2", "40", 1.610), ("2", "40", 2.067), ("2", "5S", 2.245),
    ("3", "40", 3.068), ("4", "120", 3.624), ("6", "80", 5.761),
    ("8", "XS", 7.625), ("8", "80", 7.625),
    ("10", "40", 10.020), ("10", "STD", 10.020), ("10", "80", 9.562), ("10", "XS", 9.750),
    ("12", "40", 11.938), ("12", "STD", 12.000), ("12", "80", 11.374), ("12", "XS", 11.750),
    ("12", "10S", 12.390), ("18", "STD", 17.250), ("24", "160", 19.312), ("24", "40", 22.624),
]


def bore(kirnov, nps, schedule):
    return kirnov.Pipe(nps=nps, schedule=schedule, length=1, roughness=0).diameter


@pytest.mark.parametrize("nps, schedule, inside", PUBLISHED)
def test_published_bores(kirnov, nps, schedule, inside):
    assert bore(kirnov, nps, schedule) == pytest.approx(inside, abs=1e-9)


def test_every_size_and_schedule_against_the_fluids_tables(kirnov):
    """Every cell of the fluids library's schedule tables to NPS 24 gives a
    bore, and every bore kirnov gives is one of those cells. Its tables are
    kept in mm from the metric columns: the walls agree to the rounding of
    the inch figure (0.0005 in), the outside diameters are the metric ones
    (0.405 in is 10.3 mm), up to 0.016 in apart at NPS 18, 22 and 24."""
    piping = pytest.importorskip("fluids.piping")
    held = 0
    for schedule in SCHEDULES:
        sizes, inside, outside, walls = piping.schedule_lookup[schedule]
        listed = {nps: (di / 25.4, do / 25.4, t / 25.4)
                  for nps, di, do, t in zip(sizes, inside, outside, walls) if nps <= 24}
        for nps in sorted({size for sizes_of in piping.schedule_lookup.values()
                           for size in sizes_of[0] if size <= 24}):
            if nps not in listed:
                with pytest.raises(ValueError, match="tables have no"):
                    bore(kirnov, nps, schedule)
                continue
            di, do, wall = listed[nps]
            ours = bore(kirnov, nps, schedule)
            assert (do - ours) / 2 == pytest.approx(wall, abs=0.0005 + 0.008), (nps, schedule)
            assert ours == pytest.approx(di, abs=0.017), (nps, schedule)
            held += 1
    assert held > 300


@pytest.mark.parametrize("written, same_as", [("1-1/2", 1.5), ("1.5", 1.5), ("3/4", 0.75),
                                              ("2", 2), (2.0, 2), ("24", 24)])
def test_nominal_size_spellings(kirnov, written, same_as):
    assert bore(kirnov, written, "40") == bore(kirnov, same_as, "40")


def test_a_pipe_by_size_or_bore_is_round_and_a_perimeter_still_makes_a_duct(kirnov):
    by_size = kirnov.Pipe(nps=2, schedule="40", length="50ft", material="commercial_steel")
    assert (by_size.diameter, by_size.length, by_size.roughness) == (2.067, 600, 0.0018)
    assert by_size.perimeter == pytest.approx(math.pi * 2.067)
    assert kirnov.Pipe(diameter=3, length=1, roughness=0).perimeter == pytest.approx(3 * math.pi)
    assert kirnov.Pipe(diameter=3, perimeter=12, length=1, roughness=0).perimeter == 12
    bend = kirnov.MiterBend(nps=3, schedule=40, bend_angle=90, material="asphalted_cast_iron")
    assert (bend.diameter, bend.roughness) == (3.068, 0.0048)
    assert eval(repr(by_size), {"kirnov": kirnov}) == by_size


@pytest.mark.parametrize("material, roughness", [
    ("commercial_steel", 0.0018), ("stainless_steel", 0.00008), ("drawn_tubing", 0.00006),
    ("copper", 0.00006), ("glass", 0.00006), ("galvanized_iron", 0.006), ("cast_iron", 0.0102),
    ("asphalted_cast_iron", 0.0048), ("pvc", 0), ("concrete", math.sqrt(0.012 * 0.12)),
])
def test_material_roughness(kirnov, material, roughness):
    pipe = kirnov.Pipe(diameter=2, length=1, material=material)
    assert pipe.roughness == pytest.approx(roughness, rel=1e-12, abs=0)


@pytest.mark.parametrize("keywords, message", [
    (dict(nps=2, schedule="20"), "no schedule \"20\" for NPS 2; its schedules: 10, 30, 40, STD"),
    (dict(nps=2.2, schedule="40"), "no NPS 2.2; the nearest they hold: 2 and 2-1/2"),
    (dict(nps=30, schedule="40"), "no NPS 30; the nearest they hold: 24"),
    (dict(nps="22", schedule="40"), "no schedule \"40\" for NPS 22"),
    (dict(nps="1 1/2", schedule="40"), "nps must be a nominal size"),
    (dict(nps=float("nan"), schedule="40"), "nps must be a nominal size"),
    (dict(nps=2), "the schedules of NPS 2: 10, 30, 40"),
    (dict(schedule="40"), "schedule is given with nps"),
    (dict(nps=2, schedule="40", diameter=2), "not both"),
    (dict(diameter=2, material="steel"), "no material \"steel\"; the materials: commercial_steel"),
    (dict(diameter=2, material="pvc", roughness=0), "material or by roughness, not both"),
])
def test_refusals_say_what_the_tables_hold(kirnov, keywords, message):
    if "material" not in keywords:
        keywords["roughness"] = 0
    with pytest.raises(ValueError) as refusal:
        kirnov.Pipe(length=1, **keywords)
    assert message in str(refusal.value)


def test_only_wall_kinds_take_names(kirnov):
    with pytest.raises(TypeError, match="unexpected keyword argument 'material'"):
        kirnov.Entrance(edge_ratio=0.04, diameter=2, material="pvc")
