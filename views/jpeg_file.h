// JPEG chartlets, decoded by libjpeg itself rather than through an image plug-in, so the
// program reads them wherever it runs, within the size limit every chartlet picture keeps.
#pragma once

#include <QImage>

#include <string>

#include "charts/chartlet_image_file.h"

// The decoded picture, straight in the layout that is shown (QImage::Format_RGB32); a null
// image when the file cannot be opened, its size is past the limit, or the decoder finds it
// damaged or cut short (any warning of the decoder refuses it).
QImage ReadJpegFile(const std::string& fileName);
