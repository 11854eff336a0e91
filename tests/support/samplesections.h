#pragma once

#include <QImage>
#include <QSize>
#include <QString>

// The song sections that the display's tests and benchmarks draw, and a background for them.
namespace SampleSections {

QString fourLines();
QString twelveLines();
// A gradient, so that a wrong blend shows on every background pixel.
QImage gradient(QSize size);

} // namespace SampleSections
