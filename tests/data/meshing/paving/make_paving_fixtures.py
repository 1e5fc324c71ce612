#!/usr/bin/env python3
"""Star, comb and annulus fixtures for the paving comparison of the meshing benchmark
(meshing_bench --meshers kyr-paved,gmsh-frontal tests/data/meshing/paving/*.txt; fixture format of
../make_fixtures.py). Deterministic. Run: python3 make_paving_fixtures.py [output folder]."""
import math, os, sys
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from make_fixtures import write, circle

folder = sys.argv[1] if len(sys.argv) > 1 else os.path.dirname(os.path.abspath(__file__))
os.makedirs(folder, exist_ok=True)

# 200-arm star: tips at radius 500, notches at radius 400.
arms = 200
star = []
for i in range(2 * arms):
    r = 500.0 if i % 2 == 0 else 400.0
    t = math.pi * i / arms
    star.append((r * math.cos(t), r * math.sin(t), 0.0))
write(folder, "star200", star, size=2.5, note="Star of 200 arms, radii 400..500, size 2.5.")

# 100-tooth comb: a 2000 x 100 back with teeth 10 wide, 200 long, 10 apart.
comb = [(0.0, 0.0, 0.0)]
for k in range(100):
    x0 = 20.0 * k
    comb += [(x0, 100.0, 0.0), (x0, 300.0, 0.0), (x0 + 10.0, 300.0, 0.0), (x0 + 10.0, 100.0, 0.0)]
comb += [(2000.0, 100.0, 0.0), (2000.0, 0.0, 0.0)]
write(folder, "comb100", comb, size=2.0, note="Comb of 100 teeth 10 x 200, size 2.")

# Annulus of radii 100 and 500 with 50 round holes of radius 15.
holes = [circle(0.0, 0.0, 100.0, 96)]
placed = 0
for ring, count in ((200.0, 12), (300.0, 17), (400.0, 21)):
    for j in range(count):
        t = 2 * math.pi * j / count + 0.1 * ring
        holes.append(circle(ring * math.cos(t), ring * math.sin(t), 15.0, 24))
        placed += 1
assert placed == 50
write(folder, "annulus50", circle(0.0, 0.0, 500.0, 360), holes=holes, size=3.0,
      note="Annulus of radii 100 and 500 with 50 round holes of radius 15, size 3.")
