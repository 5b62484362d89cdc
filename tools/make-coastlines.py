#!/usr/bin/env python3
"""Converts a Natural Earth land TopoJSON (the npm package world-atlas, e.g. land-50m.json) once into the
compact coastline file the station map reads (dist/coastlines.bin).

    npm pack world-atlas && tar xzf world-atlas-*.tgz
    tools/make-coastlines.py package/land-50m.json dist/coastlines.bin

The file: the 8 bytes "VTCOAST1", a little-endian uint32 count of lines, then per line a uint32 count of
points and the points as little-endian int16 pairs (longitude, latitude) in hundredths of a degree.
Each TopoJSON arc becomes one or more lines; the edges that only close the polygons along the date line
and the south pole are left out, since they are no coast.
"""
import json
import struct
import sys


def decode_arcs(topology):
    scale_x, scale_y = topology["transform"]["scale"]
    move_x, move_y = topology["transform"]["translate"]
    for arc in topology["arcs"]:
        x = y = 0
        points = []
        for dx, dy in arc:
            x += dx
            y += dy
            points.append((x * scale_x + move_x, y * scale_y + move_y))
        yield points


def is_cut(a, b):
    """A segment along the date line or the pole: the polygon's closure, not a coast."""
    on_date_line = abs(a[0]) >= 179.99 and abs(b[0]) >= 179.99
    at_pole = a[1] <= -89.9 and b[1] <= -89.9
    return on_date_line or at_pole


def coast_lines(topology):
    for points in decode_arcs(topology):
        line = []
        for point in points:
            q = (round(point[0] * 100), round(point[1] * 100))
            if line and is_cut((line[-1][0] / 100, line[-1][1] / 100), point):
                if len(line) > 1:
                    yield line
                line = []
            if not line or line[-1] != q:
                line.append(q)
        if len(line) > 1:
            yield line


def main(source, target):
    with open(source, encoding="utf-8") as f:
        topology = json.load(f)
    lines = list(coast_lines(topology))
    with open(target, "wb") as out:
        out.write(b"VTCOAST1")
        out.write(struct.pack("<I", len(lines)))
        for line in lines:
            out.write(struct.pack("<I", len(line)))
            for lon, lat in line:
                out.write(struct.pack("<hh", lon, lat))
    print(f"{len(lines)} lines, {sum(len(l) for l in lines)} points")


if __name__ == "__main__":
    if len(sys.argv) != 3:
        sys.exit("usage: make-coastlines.py land-50m.json coastlines.bin")
    main(sys.argv[1], sys.argv[2])
