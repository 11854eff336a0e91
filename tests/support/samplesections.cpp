/*
 * Supplies fixed song texts and a gradient picture for display tests and benchmarks. Each call
 * builds a fresh value. The texts break lines with CR LF, the separator the demo database's verse
 * texts are split on.
 */
#include "samplesections.h"

#include <QLinearGradient>
#include <QPainter>

namespace SampleSections {

QString fourLines()
{
    // Four lines joined by CR LF, with no break after the last one.
    return QStringLiteral("Amazing grace how sweet the sound\r\nThat saved a wretch like me\r\n"
                          "I once was lost but now am found\r\nWas blind but now I see");
}

QString twelveLines()
{
    // Twelve lines, again with no trailing CR LF, as the long counterpart of the four-line
    // section.
    return QStringLiteral("When peace like a river attendeth my way\r\nWhen sorrows like sea billows roll\r\n"
                          "Whatever my lot Thou hast taught me to say\r\nIt is well it is well with my soul\r\n"
                          "It is well\r\nWith my soul\r\nIt is well it is well with my soul\r\n"
                          "Though Satan should buffet though trials should come\r\nLet this blest assurance control\r\n"
                          "That Christ has regarded my helpless estate\r\nAnd hath shed His own blood for my soul\r\n"
                          "It is well it is well with my soul");
}

QImage gradient(QSize size)
{
    QImage picture(size, QImage::Format_RGB32);
    QPainter p(&picture);
    // The gradient runs along the diagonal from the top-left corner to the bottom-right one, so
    // the colour changes along both x and y rather than being constant along either axis.
    QLinearGradient g(0, 0, size.width(), size.height());
    g.setColorAt(0, QColor(20, 40, 90));
    g.setColorAt(1, QColor(200, 120, 30));
    p.fillRect(picture.rect(), g);
    return picture;
}

} // namespace SampleSections
