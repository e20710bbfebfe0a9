#!/usr/bin/env python3
"""Writes the recorded serial streams of two replayed sessions (run from this folder; the
files are kept in the repository, so this is only needed to make them again):

nmea-route/serial.nmea   a receiver on the sample route out of Portsmouth harbour to the
                         Spithead anchorage gathering way to about 6 knots, weaving a little either side of the
                         legs: RMC, GGA, GSA and VTG every 20 seconds of GPS time, with the AIS
                         sentences of the sample harbour log between them.
damaged-lines/serial.nmea the same start of the route with damaged lines between good ones:
                         noise, cut lines, lines run together, a changed digit with and
                         without a matching checksum, a bad time, bad AIS fragments.

Every good line carries its correct checksum."""
import math
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
# The sentence writer of the benchmarks' sample session: the checksum and the positions.
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.join(HERE, "..", "..", "bench", "data"))
from make_sample_session import dm, sentence as checked  # noqa: E402

HARBOUR_LOG = os.path.join(HERE, "home", "logs", "portsmouth-harbour.AIS")

# The sample route (examples/home/routes/spithead.rte), degrees, east positive.
ROUTE = [(50 + 47.40 / 60, -(1 + 6.39 / 60)), (50 + 46.80 / 60, -(1 + 6.66 / 60)),
         (50 + 46.56 / 60, -(1 + 6.45 / 60)), (50 + 45.72 / 60, -(1 + 6.00 / 60)),
         (50 + 45.90 / 60, -(1 + 3.60 / 60))]
START = (50.7985, -1.1085)  # in the harbour, half a mile above the entrance
COS_LAT = math.cos(math.radians(50.78))
STEP_S = 20
SPEED_KN = 6.0


def hms(t):
    return "%02d%02d%02d" % (t // 3600, (t // 60) % 60, t % 60)


def speed(k):
    """Knots at step k: gathering way out of the harbour, then a little up and down."""
    return min(SPEED_KN, 2.5 + 0.35 * k) + 0.4 * math.sin(k / 3.0)


def track():
    """Positions every STEP_S seconds from START through the route and a little past its end,
    with the course and speed over ground of each step."""
    points = [START] + ROUTE
    out = []
    k = 0
    for (a, b) in zip(points, points[1:]):
        dn = (b[0] - a[0]) * 60
        de = (b[1] - a[1]) * 60 * COS_LAT
        length = math.hypot(dn, de)
        course = math.degrees(math.atan2(de, dn)) % 360
        run = 0.0
        while run < length:
            f = run / length
            weave = 0.015 * math.sin(k / 4.0)  # nautical miles to starboard of the leg
            north = a[0] + (dn * f - de / length * weave) / 60
            east = a[1] + (de * f + dn / length * weave) / 60 / COS_LAT
            out.append((north, east, course, speed(k)))
            run += speed(k) * STEP_S / 3600
            k += 1
    last = out[-1]
    for i in range(1, 6):  # the anchorage reached: drifting on slowly
        out.append((last[0] + i * 0.00002, last[1] + i * 0.00004, last[2], 0.3))
    return out


def gga(t, lat, lon, quality="1"):
    return checked("GPGGA,%s,%s,N,%s,W,%s,09,0.9,2.0,M,47.0,M,," % (hms(t), dm(lat, 2), dm(lon, 3), quality))


def rmc(t, lat, lon, course, knots):
    return checked("GPRMC,%s,A,%s,N,%s,W,%.1f,%.1f,140626,1.5,W" % (hms(t), dm(lat, 2), dm(lon, 3), knots, course))


def others(course, knots):
    return [checked("GPGSA,A,3,02,05,07,09,13,16,20,27,30,,,,1.6,0.9,1.3"),
            checked("GPVTG,%.1f,T,%.1f,M,%.1f,N,%.1f,K,A" % (course, (course + 1.5) % 360, knots, knots * 1.852))]


def harbour_ais():
    with open(HARBOUR_LOG, encoding="ascii") as f:
        return [line.strip() for line in f if line.startswith("!AIVDM")]


def write(name, lines):
    folder = os.path.join(HERE, name)
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, "serial.nmea"), "wb") as out:
        out.write(b"".join((line if isinstance(line, bytes) else (line + "\r\n").encode("latin-1")) for line in lines))


def nmea_route():
    ais = harbour_ais()
    lines = []
    t = 10 * 3600 + 15 * 60
    for k, (lat, lon, course, knots) in enumerate(track()):
        lines.append(rmc(t, lat, -lon, course, knots))
        lines.append(gga(t, lat, -lon))
        lines += others(course, knots)
        lines += ais[(2 * k) % len(ais):(2 * k) % len(ais) + 2]
        t += STEP_S
    write("nmea-route", lines)


def damaged_lines():
    ais = harbour_ais()
    static_parts = [a for a in ais if a.startswith("!AIVDM,2,")][:2]
    lines = []
    t = 11 * 3600
    for k, (lat, lon, course, knots) in enumerate(track()[:36]):
        good = gga(t, lat, -lon)
        if k == 4:
            lines.append(bytes(range(0x80, 0xA0)) + b"~~\x00\x07 noise at the wrong baud rate\r\n")
        if k == 7:  # a changed digit in the latitude; the checksum is the true line's
            lines.append(good[:good.index(",N,") - 6] + "9" + good[good.index(",N,") - 5:])
        elif k == 10:  # cut short, no checksum
            lines.append(good[:24])
        elif k == 13:  # a changed digit in the longitude with a checksum that matches it
            body = good[1:good.index("*")]
            i = body.index(",W,") - 3
            lines.append(checked(body[:i] + str((int(body[i]) + 3) % 10) + body[i + 1:]))
        elif k == 16:  # the line's end lost: it runs into the next sentence
            lines.append((good[:30] + rmc(t, lat, -lon, course, knots) + "\r\n").encode("latin-1"))
        elif k == 19:  # a long run of noise without a line end swallows the good line after it
            lines.append(("#" * 130 + good + "\r\n").encode("latin-1"))
        elif k == 22:  # a letter O for a zero, checksum matching
            body = good[1:good.index("*")]
            i = body.index(",N,") - 2
            lines.append(checked(body[:i] + "O" + body[i + 1:]))
        elif k == 25:  # only the checksum damaged
            lines.append(good[:-2] + ("00" if good[-2:] != "00" else "11"))
        elif k == 28:  # a minute that cannot be, checksum matching
            body = good[1:good.index("*")]
            lines.append(checked(body.replace("GPGGA,1104", "GPGGA,1164", 1)))
        elif k == 31:  # no fix, checksum matching
            lines.append(gga(t, lat, -lon, quality="0"))
        else:
            lines.append(good)
        lines.append(rmc(t, lat, -lon, course, knots))
        if k == 5:  # the second part of a message whose first part was lost
            lines.append(static_parts[1])
        elif k == 8:  # a first part, then another message, then the second part
            lines += [static_parts[0], ais[0], static_parts[1]]
        elif k == 11:  # a report with a wrong checksum
            line = ais[3]
            lines.append(line[:-2] + ("00" if line[-2:] != "00" else "11"))
        elif k == 14:  # a report cut short
            lines.append(ais[5][:25])
        elif k == 17:  # characters outside the six-bit armour, checksum matching
            body = ais[7][1:ais[7].index("*")]
            fields = body.split(",")
            fields[5] = fields[5][:6] + "xyz|" + fields[5][10:]
            lines.append(checked(",".join(fields), "!"))
        elif k == 20:  # the whole static report, good
            lines += static_parts
        else:
            lines.append(ais[(k * 3) % len(ais)])
        t += 10
    write("damaged-lines", lines)


if __name__ == "__main__":
    nmea_route()
    damaged_lines()
