#!/usr/bin/env python3
"""Writes the polygon fixtures of the meshing demonstration and benchmark.

Run from any folder: python3 make_fixtures.py [output folder, default: this
script's folder]. The output is deterministic (fixed seed).

File format (text, LF, C locale, '#' starts a comment line):
  name <text>              fixture name
  size <h>                 constant target element size, or
  sizepoints <n>           a size function: n lines "x y size" follow; the
                           size is interpolated linearly over the Delaunay
                           triangulation of these points (they cover the
                           polygon)
  outer <n>                the outer boundary: n lines "x y z" follow,
                           clockwise, first point not repeated
  hole <n>                 a hole: n lines "x y z" follow, counter-clockwise,
                           first point not repeated (any number of holes)
"""

import math
import os
import random
import sys


def ring_area(pts):
    a = 0.0
    for i in range(len(pts)):
        x0, y0 = pts[i][0], pts[i][1]
        x1, y1 = pts[(i + 1) % len(pts)][0], pts[(i + 1) % len(pts)][1]
        a += x0 * y1 - x1 * y0
    return 0.5 * a


def oriented(pts, clockwise):
    return list(reversed(pts)) if (ring_area(pts) < 0) != clockwise else pts


def circle(cx, cy, r, n):
    return [(cx + r * math.cos(2 * math.pi * i / n), cy + r * math.sin(2 * math.pi * i / n), 0.0)
            for i in range(n)]


def write(folder, name, outer, holes=(), size=None, size_pts=None, note=""):
    path = os.path.join(folder, name + ".txt")
    with open(path, "w", newline="\n") as f:
        f.write("# Meshing fixture made by make_fixtures.py. %s\n" % note)
        f.write("name %s\n" % name)
        if size is not None:
            f.write("size %.17g\n" % size)
        if size_pts is not None:
            f.write("sizepoints %d\n" % len(size_pts))
            for x, y, s in size_pts:
                f.write("%.17g %.17g %.17g\n" % (x, y, s))
        for tag, ring in [("outer", oriented(outer, True))] + \
                         [("hole", oriented(h, False)) for h in holes]:
            f.write("%s %d\n" % (tag, len(ring)))
            for x, y, z in ring:
                f.write("%.17g %.17g %.17g\n" % (x, y, z))


def main():
    folder = sys.argv[1] if len(sys.argv) > 1 else os.path.dirname(os.path.abspath(__file__))
    os.makedirs(folder, exist_ok=True)

    write(folder, "square", [(0, 0, 0), (0, 1000, 0), (1000, 1000, 0), (1000, 0, 0)], size=10.0,
          note="Square of side 1000, constant size 10.")

    write(folder, "lshape",
          [(0, 0, 0), (0, 1000, 0), (500, 1000, 0), (500, 500, 0), (1000, 500, 0), (1000, 0, 0)],
          size=8.0, note="L-shape with a reflex corner, constant size 8.")

    rect_hole = [(600, 200, 0), (850, 200, 0), (850, 450, 0), (600, 450, 0)]
    write(folder, "twoholes", [(0, 0, 0), (0, 1000, 0), (1000, 1000, 0), (1000, 0, 0)],
          holes=[circle(300, 650, 150, 64), rect_hole], size=10.0,
          note="Square with a circular and a rectangular hole, constant size 10.")

    # A meandering channel 2000 long and 40 wide; the size grows from 1 at
    # the upstream end to 5 at the downstream end.
    n = 400
    left, right = [], []
    for i in range(n + 1):
        x = 2000.0 * i / n
        yc = 100.0 * math.sin(2 * math.pi * x / 1000.0)
        dy = 200.0 * math.pi / 1000.0 * math.cos(2 * math.pi * x / 1000.0)
        nx, ny = -dy / math.hypot(1, dy), 1 / math.hypot(1, dy)
        left.append((x + 20 * nx, yc + 20 * ny, 0.0))
        right.append((x - 20 * nx, yc - 20 * ny, 0.0))
    channel = left + list(reversed(right))
    size_pts = []
    for i in range(0, 23):
        x = -100.0 + 100.0 * i
        s = 1.0 + 4.0 * min(max(x, 0.0), 2000.0) / 2000.0
        for y in (-200.0, 0.0, 200.0):
            size_pts.append((x, y, s))
    write(folder, "channel", channel, size_pts=size_pts,
          note="Meandering channel, size from 1 to 5 along its length.")

    # A star-shaped coastline of 10^4 vertices with multi-scale bays; the
    # size is the vertex spacing on the coast and grows inland.
    rng = random.Random(20261217)
    harmonics = [(k, rng.uniform(0, 2 * math.pi), 0.12 / k ** 0.9) for k in range(2, 400)]
    nv = 10000
    r0 = 10000.0
    coast = []
    for i in range(nv):
        t = 2 * math.pi * i / nv
        r = r0 * (1.0 + sum(a * math.sin(k * t + p) for k, p, a in harmonics) * 0.35)
        coast.append((r * math.cos(t), r * math.sin(t), 0.0))
    perim = sum(math.dist(coast[i][:2], coast[(i + 1) % nv][:2]) for i in range(nv))
    h0 = perim / nv
    size_pts = [(x, y, h0) for x, y, _ in coast[::10]]
    # Interior samples: the size grows with the distance to the nearest
    # coast sample, 0.15 per unit length.
    coarse = coast[::20]
    lim = 2.0 * r0
    step = r0 / 10.0
    j = -lim
    while j <= lim:
        i = -lim
        while i <= lim:
            d = min(math.hypot(i - x, j - y) for x, y, _ in coarse)
            r_here = math.hypot(i, j)
            t = math.atan2(j, i)
            r_coast = r0 * (1.0 + sum(a * math.sin(k * t + p) for k, p, a in harmonics) * 0.35)
            if r_here < r_coast - 2 * step or r_here > r_coast + step:
                size_pts.append((i, j, h0 + 0.15 * d))
            i += step
        j += step
    write(folder, "coastline", coast, size_pts=size_pts,
          note="Star-shaped coastline of 10000 vertices; size = vertex spacing on the coast, "
               "growing 0.15 per unit length inland.")

    # A thin channel 2000 long and 10 wide (1:200) folded back on itself in
    # a hairpin bend; the banks of the bend are drawn at 0.5, four times finer
    # than the size 2 of the straight reaches, as a user refines a bend.
    width, radius, reach = 10.0, 10.0, 1000.0 - 5.0 * math.pi
    def bend(r, spacing):
        n = max(2, int(math.ceil(math.pi * r / spacing)))
        # From the lower reach (angle -90 degrees) round to the upper one.
        return [(reach + r * math.cos(-math.pi / 2 + math.pi * k / n),
                 radius + r * math.sin(-math.pi / 2 + math.pi * k / n), 0.0) for k in range(n + 1)]
    outer_bank = bend(radius + width / 2, 0.5)
    inner_bank = bend(radius - width / 2, 0.5)
    thin = [(0.0, -width / 2, 0.0)] + outer_bank + [(0.0, 2 * radius + width / 2, 0.0),
                                                     (0.0, 2 * radius - width / 2, 0.0)] + \
        list(reversed(inner_bank)) + [(0.0, width / 2, 0.0)]
    write(folder, "thinbend", thin, size=2.0,
          note="Thin channel 10 wide and 2000 long folded in a hairpin bend of inner radius 5; "
               "the bend's banks are spaced 0.5, the size is 2.")


if __name__ == "__main__":
    main()
