#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

// How a verses text divides into the sections that are shown and sent to the display one at a
// time: a header line opens a section and is its caption; the lines under it are its body.
namespace VerseSections {

// Body lines read from the whole text, blank ones included and header lines not.
inline constexpr int MaxBodyLines = 101;

struct Section
{
    QString caption;
    QStringList lines; // never a line of zero length; lines of blanks are kept
    bool operator==(const Section &) const = default;
};

// First five characters "VERSE", or first six "CHORUS", "BRIDGE" or "ENDING", in any case.
bool isHeader(QStringView line);

// Lines before the first header are not shown; the line right after a header always belongs
// to its section, even a header or a blank line; reading ends at the end line or after
// MaxBodyLines body lines, and whatever follows (headers too) is dropped.
QList<Section> split(const QString &verses);

} // namespace VerseSections
