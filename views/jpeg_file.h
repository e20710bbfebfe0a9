// JPEG chartlets, decoded by libjpeg itself rather than through an image plug-in, so the
// program reads them wherever it runs.
#pragma once

#include <QImage>

#include <string>

// The decoded picture in RGB; a null image when the file cannot be opened or decoded.
QImage ReadJpegFile(const std::string& fileName);
