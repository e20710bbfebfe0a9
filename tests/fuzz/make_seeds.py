#!/usr/bin/env python3
"""Writes the fuzz targets' seed inputs from the sample start folder and the test fixtures.
Run by hand after a fixture or an input layout changes: tests/fuzz/make_seeds.py"""
import math
import pathlib
import shutil
import struct

here = pathlib.Path(__file__).resolve().parent / "seeds"
root = here.parent.parent.parent
home = root / "examples" / "home"
SEP = b"\n%%%%\n"  # kPartSeparator


def put(target, name, data):
    folder = here / target
    folder.mkdir(exist_ok=True)
    (folder / name).write_bytes(data)


def real48(v):
    if v == 0:
        return bytes(6)
    e = math.floor(math.log2(abs(v)))
    m = round((abs(v) / 2.0**e - 1) * 2**39)
    if m == 2**39:
        e, m = e + 1, 0
    b = bytearray(m.to_bytes(5, "little"))
    if v < 0:
        b[4] |= 0x80
    return bytes([e + 129]) + bytes(b)


def real23(v):
    """The 23-character real of the program's text files."""
    if v == 0:
        return " 0.00000000000000E+0000"
    mantissa, exp = f"{abs(v):.14E}".split("E")
    e = int(exp)
    return ("-" if v < 0 else " ") + mantissa + "E" + ("-" if e < 0 else "+") + f"{abs(e):04d}"


def lines(path, first, count):
    return b"".join(path.read_bytes().splitlines(keepends=True)[first:first + count])


for target in list(here.iterdir()):
    if target.is_dir():
        shutil.rmtree(target)

session = root / "bench" / "data" / "sample_session.nmea"
ais_feed = root / "tests" / "core" / "fixtures" / "ais" / "sample_feed.nmea"
put("serial", "gga_session", b"\x00" + lines(session, 0, 12))
put("serial", "rmc_session_with_ais", b"\x03" + lines(session, 0, 8) + ais_feed.read_bytes().replace(b"\n", b"\r\n"))
put("ais", "sample_feed", ais_feed.read_bytes())
put("ais", "bench_feed", lines(root / "bench" / "data" / "ais_feed.nmea", 0, 40))

put("config", "spithead", (home / "spithead.cfg").read_bytes())
# Lines longer than their members hold, and empty lines before a number.
config = (home / "spithead.cfg").read_bytes().split(b"\r\n")
config[0] = b"c" * 300
config[33] = b"$ECXXX,@p@e" + b"x" * 1500
config[24:24] = [b"", b"   ", b""]
put("config", "long_lines", b"\r\n".join(config))
for chart in ("portsmouth", "solent"):
    put("chart_file", chart, (home / "charts" / f"{chart}.cht").read_bytes())
    put("chart_config", chart, (home / "charts" / f"{chart}.cfg").read_bytes())
    put("waypoint_db", chart, b"\x00" + (home / "charts" / f"{chart}.wpt").read_bytes())
# Its waypoints, then gigabytes of NUL bytes: the reader stops at the first long line.
put("waypoint_db", "solent_then_gigabytes", b"\x02" + (home / "charts" / "solent.wpt").read_bytes())
put("chart_file", "portsmouth_layer", (home / "charts" / "portsmouth.000").read_bytes())
put("route", "spithead", b"\x00" + (home / "routes" / "spithead.rte").read_bytes())
put("route", "spithead_then_gigabytes", b"\x02" + (home / "routes" / "spithead.rte").read_bytes())
put("tides", "solent", (home / "tides" / "solent.pos").read_bytes() + SEP + (home / "tides" / "solent.FLO").read_bytes())
put("text_log", "recount", (root / "tests" / "core" / "fixtures" / "logs" / "recount.txt").read_bytes())
put("ais_playback", "portsmouth_harbour", lines(home / "logs" / "portsmouth-harbour.AIS", 0, 40))
put("ais_playback", "line_too_long", b"AIS Log Date : 15-12-26\r\n!AIVDM,1,1,,A,15RTgt0PAso;90TKcjM8h6g208CQ,0*4A\r\n" +
    b"0" * 100 + b"\r\n$GPGGA,120000,5047.000,N,00106.000,W,1,08,1.0,,M,,M,,*4D\r\n")

fixes = b""
for i in range(12):
    fixes += real48(50.78 + i * 0.001) + real48(1.30 - i * 0.001) + real48(600 + i)
fixes += bytes(18) * (98 - 12)
put("fix_log", "twelve_fixes", fixes + real48(12) + bytes(22))

charts = [(home / "charts" / f"{c}.cfg").read_bytes() for c in ("portsmouth", "solent", "world")]
put("portfolio", "sample_charts", struct.pack("<3d", 50.78, 1.1, 0.63) + SEP.join(charts))

# The store's values the templates read, in the order the target takes them.
values = struct.pack("<12d", 50.7801, 1.2999, 0.0001, -0.0002, 0.05, 3.25, 0.5, 45.0, 50.7, 1.3, 2.0, 0.63)
values += struct.pack("<hiiiB", -2, 12, 12, 1, 1)
values += struct.pack("<12d", *([50.7, 1.3] * 6))
values += struct.pack("<80d", *([50.79, 1.31] * 40))
values += b"".join(real48(50.78) + real48(1.3) + real48(600) for _ in range(98))
put("templates", "log_template", values + b"@d,@f,@t,@p:3,@q,@c,@s,@v,@x,@y,@M,@~,@>,@Y,@P:5")
put("templates", "nmea_template", values + b"$ECAPB,A,A,@X,@R,N,@W,@^,M,@D,@E@L$ECRMB,A,@<,@W*@E")
# Checksums by the thousand, and a custom sentence longer than its limit.
put("templates", "many_checksums", values + b"$" + b"@E" * 2000 + b"@L" + b"$EC|A@E" * 500)
put("templates", "long_custom_sentence", values + b"$ECXXX,@P,@T@E" + b"x" * 1500 + b"\r\nthe next line")

put("grid", "true_origin", b"400000 -100000")
put("grid", "caister_water_tower", b"651409.903 313177.270")


def chartlet_ref(height, width, nw_lat, nw_long, se_lat, se_long, colour, width_of_track, lat_offs, long_offs, clip):
    values = [str(height), str(width)] + [real23(v) for v in (nw_lat, nw_long, se_lat, se_long)]
    values += [str(v) for v in (colour, width_of_track, lat_offs, long_offs, clip)]
    return "".join(v + "\r\n" for v in values).encode()


put("chartlet_ref", "defaults", chartlet_ref(400, 600, 0, 0, 0, 0, 255, 2, 0, 0, 0))
put("chartlet_ref", "harbour", chartlet_ref(400, 600, 51.123456789012345, 1, 50, -0.000123456789012345,
                                            16711680, 1, -250, 75, 1))
# The reals at the ends of what the file holds, georeferenced over the widest grid.
put("chartlet_ref", "extremes", chartlet_ref(2147483647, 1, 1.79769313486231e308, 180, -1.79769313486231e308,
                                             -5e-324, 16777215, 0, 10000, -10000, -1))
put("chartlet_ref", "leading_numbers", b"  300 pixels\n500\n51.5 north\n1\n50\n0\n65280\n2\n12000\n-12000 far\n0\n")
put("chartlet_ref", "bad_line", b"300\r\n500\r\nfifty\r\n1\r\n")



def ais_record(mmsi, imo, call, name, ship_type, bow, stern, port, starboard):
    r = bytearray(824)
    r[0] = 5
    struct.pack_into("<I", r, 4, mmsi)
    struct.pack_into("<I", r, 60, imo)
    r[64] = len(call)
    r[65:65 + len(call)] = call
    r[72] = len(name)
    r[73:73 + len(name)] = name
    struct.pack_into("<5H", r, 94, ship_type, bow, stern, port, starboard)
    return bytes(r)


put("ais_database", "two_vessels", ais_record(235009802, 9231212, b"MXBQ7", b"RED FALCON", 60, 20, 73, 8, 9) +
    ais_record(232003239, 0, b"2ABC3", b"SOLENT STAR", 36, 5, 7, 2, 2))

mapsource = root / "tests" / "converter" / "fixtures"
for name in ("mapsource_track", "mapsource_waypoints", "mapsource_reordered", "mapsource_track_german",
             "mapsource_track_us", "mapsource_waypoints_osgb36", "mapsource_track_zone", "mapsource_track_zone_us"):
    put("trackmill", name, (mapsource / f"{name}.txt").read_bytes())
# The edges of MapSource's own layouts: a byte-order mark, a point without its time, a record
# word with more after it, the time zone after a time, thousands separators in altitudes.
put("trackmill", "edge_lines", b"\xef\xbb\xbfHeader\tPosition\tTime\tAltitude\r\n"
    b"Trackpoint\tN51 28.123 W0 12.345\t\t1,309 m\r\n"
    b"Trackpointx\tN51 28.150 W0 12.400\t01/05/2005 10:00:00\t2 m\r\n"
    b"Waypoints\tA1\tJetty\t\tN51 28.123 W0 12.345\r\n"
    b"Trackpoint\tN51 28.200 W0 12.600\t23.07.2008 10:47:56 (UTC-7)\t1.312 m\r\n")
