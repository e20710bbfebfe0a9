// The projection between positions and the pixels of a chart view's bitmap: a local flat
// projection around the bitmap's centre, scaled by the zoom and turned by the view
// rotation, with a clip window around the bitmap. One value, so that the drawing and the
// mouse convert alike.
#pragma once

// A pixel of the bitmap, and whether the position lies inside the clip window.
struct TPixel {
    int X = 0, Y = 0;
    bool Inside = false;
};

// A position, degrees, longitude west-positive.
struct TPosition {
    double Lat = 0, Long = 0;
};

struct TViewport {
    double CentreLat = 0, CentreLong = 0;   // the position at the bitmap's centre
    int PixPerDegLat = 1, PixPerDegLong = 1;  // the zoom, as pixels per degree
    double RotCos = 1, RotSin = 0;          // the view rotation, its cosine and sine together
    int Width = 0, Height = 0;              // the bitmap
    int ClipMargin = 600;                   // pixels around the bitmap that still take points

    // The pixel of a position; outside the clip window it is not Inside.
    TPixel PixelOf(double lat, double lon) const;
    // The position of a pixel, the latitude held within 84N..80S and the longitude brought
    // back once across the date line, as the cursor is.
    TPosition PositionOf(int x, int y) const;
};
