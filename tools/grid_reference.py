#!/usr/bin/env python3
"""Reference eastings and northings for the grid conversion tests.

An exact transverse Mercator (Krueger's series to sixth order in n, which agrees with the
exact mapping to a few nanometres within a zone), computed with 40 significant digits.
Prints the lines of tests/core/fixtures/grid/transverse_mercator.txt.
"""
from mpmath import mp, mpf, sqrt, sin, cos, tan, atan, atan2, atanh, asinh, sinh, cosh, pi

mp.dps = 40

ELLIPSOIDS = {  # number: (a, b) as the preferences list them
    1: ("6378388.0", "6356911.9462"),
    2: ("6377397.155", "6356078.9629"),
    3: ("6378206.4", "6356583.8"),
    4: ("6378249.145", "6356514.8696"),
    5: ("6377276.34518", "6356075.41511"),
    6: ("6378160.0", "6356774.7192"),
    7: ("6378135.0", "6356750.5"),
    8: ("6378137.0", "6356752.3141"),
}


def tm(a, b, k0, lat0, lon0, e0, n0, lat, lon):
    """Easting and northing of (lat, lon) in degrees, east positive."""
    a, b = mpf(a), mpf(b)
    n = (a - b) / (a + b)
    e = sqrt(1 - (b / a) ** 2)
    A = a / (1 + n) * (1 + n**2 / 4 + n**4 / 64 + n**6 / 256)
    alpha = [
        n / 2 - 2 * n**2 / 3 + 5 * n**3 / 16 + 41 * n**4 / 180 - 127 * n**5 / 288 + 7891 * n**6 / 37800,
        13 * n**2 / 48 - 3 * n**3 / 5 + 557 * n**4 / 1440 + 281 * n**5 / 630 - 1983433 * n**6 / 1935360,
        61 * n**3 / 240 - 103 * n**4 / 140 + 15061 * n**5 / 26880 + 167603 * n**6 / 181440,
        49561 * n**4 / 161280 - 179 * n**5 / 168 + 6601661 * n**6 / 7257600,
        34729 * n**5 / 80640 - 3418889 * n**6 / 1995840,
        212378941 * n**6 / 319334400,
    ]

    def xy(phi, lam):
        t = tan(phi)
        sigma = sinh(e * atanh(e * t / sqrt(1 + t * t)))
        tp = t * sqrt(1 + sigma**2) - sigma * sqrt(1 + t * t)
        xi_p = atan2(tp, cos(lam))
        eta_p = asinh(sin(lam) / sqrt(tp**2 + cos(lam) ** 2))
        xi, eta = xi_p, eta_p
        for j, al in enumerate(alpha, start=1):
            xi += al * sin(2 * j * xi_p) * cosh(2 * j * eta_p)
            eta += al * cos(2 * j * xi_p) * sinh(2 * j * eta_p)
        return k0 * A * eta, k0 * A * xi

    rad = pi / 180
    x, y = xy(mpf(lat) * rad, (mpf(lon) - mpf(lon0)) * rad)
    _, y0 = xy(mpf(lat0) * rad, mpf(0))
    return e0 + x, n0 + y - y0


def main():
    print("# kind ellipsoid lat lon easting northing (degrees east positive, metres)")
    os_points = [("52.657570305555556", "1.7179215833333333"), ("60.8", "-0.9"), ("50.1", "-5.5")]
    for lat, lon in os_points:
        E, N = tm("6377563.396", "6356256.909", mpf("0.9996012717"), 49, -2, 400000, -100000, lat, lon)
        print("OS 0 %s %s %s %s" % (lat, lon, mp.nstr(E, 12, strip_zeros=False), mp.nstr(N, 13, strip_zeros=False)))
    utm_points = [(1, "50.8", "-1.1"), (2, "52.5", "13.4"), (3, "40.0", "-75.0"), (4, "-33.9", "18.4"),
                  (5, "19.0", "72.8"), (6, "-33.9", "151.2"), (7, "0.5", "-78.5"), (8, "-54.8", "-68.3"),
                  (8, "50.8", "-1.1"), (8, "0.0", "2.9"), (8, "-0.1", "-92.9"), (8, "83.9", "20.5"),
                  (8, "0.0", "-78.01"), (8, "45.0", "-77.99")]  # the last two at a zone edge
    for ell, lat, lon in utm_points:
        a, b = ELLIPSOIDS[ell]
        k0 = mpf("0.9996")
        zone = int(mp.nint((mpf(lon) + 183) / 6))
        E, N = tm(a, b, k0, 0, 6 * zone - 183, 500000, 10000000 if mpf(lat) < 0 else 0, lat, lon)
        print("UTM %d %s %s %s %s" % (ell, lat, lon, mp.nstr(E, 12, strip_zeros=False), mp.nstr(N, 13, strip_zeros=False)))


if __name__ == "__main__":
    main()
