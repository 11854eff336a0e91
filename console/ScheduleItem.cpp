/*
 * Builds and takes apart schedule item texts. The builders join fields with "#D" and append CR LF
 * "EOF". The readers take the type from the text before the first separator and split the rest by
 * it. caption chains these: tryItemType picks the type, and the title or file name is taken from a
 * fixed field of the split. withoutEnding and split strip the five-character ending, so no field
 * keeps it.
 */
#include "ScheduleItem.h"

#include "platform/data/convert.h"
#include "platform/data/textlines.h"

namespace ScheduleItem {
namespace {

const QString Separator = QStringLiteral("#D");
const QString Ending = QStringLiteral("\r\nEOF");

// The text of a field that runs to the end of the item, less the item's ending.
QString withoutEnding(QStringView rest)
{
    // Only an exact CR LF "EOF" at the very end is removed; a text without one is kept whole.
    return rest.endsWith(Ending) ? rest.chopped(Ending.size()).toString() : rest.toString();
}

QString firstLine(const QString &text)
{
    return plat::TextLines::split(text).first().toString();
}

QStringView typeField(const QString &text)
{
    const qsizetype p = text.indexOf(Separator);
    // With no separator the whole text is the type field, so "7" alone gives type 7.
    return p < 0 ? QStringView(text) : QStringView(text).left(p);
}

} // namespace

QString copyrightLine(const QString &author, const QString &copyright, const QString &licence)
{
    const QString joined = author + QStringLiteral(", ") + firstLine(copyright) + QStringLiteral(", ") + licence;
    return joined.size() < 10 ? QStringLiteral(" ") : joined;
}

QString songItem(qint32 id, const QString &background, const QString &name, const QString &verses,
                 const QString &copyrightLine)
{
    return QString::number(Song) + Separator + QString::number(id) + Separator + background + Separator + name
           + Separator + verses + Separator + copyrightLine + Ending;
}

QString biblePassageItem(const QString &heading, const QString &verses)
{
    // A passage fills the same six places as a song: the heading goes in the ID, name and last
    // places, and a blank goes in the background place.
    return QString::number(BiblePassage) + Separator + heading + Separator + QStringLiteral(" ") + Separator
           + heading + Separator + verses + Separator + heading + Ending;
}

QString fileItem(qint32 type, const QString &fileName, const QString &dataLocation)
{
    QString location;
    switch (type) {
    case Audio:
        location = QStringLiteral("file://") + dataLocation + QStringLiteral("\\Audio\\") + fileName;
        break;
    case Video:
        location = QStringLiteral("file://") + dataLocation + QStringLiteral("\\Video\\") + fileName;
        break;
    case PowerPoint:
        location = dataLocation + QStringLiteral("\\PowerPoint\\") + fileName;
        break;
    // Other types get an empty location but still have three fields.
    default:
        break;
    }
    return QString::number(type) + Separator + fileName + Separator + location + Ending;
}

QString join(const QStringList &fields)
{
    return fields.join(Separator) + Ending;
}

qint32 itemType(const QString &text)
{
    return plat::Convert::toInteger(typeField(text).toString());
}

std::optional<qint32> tryItemType(const QString &text)
{
    qint32 value = 0;
    if (!plat::Convert::tryInteger(typeField(text).toString(), &value))
        return std::nullopt;
    return value;
}

int leadingFields(qint32 type)
{
    return type == Song || type == BiblePassage ? 5 : 2;
}

QStringList split(const QString &text, int leading)
{
    QStringList fields;
    fields.reserve(leading + 2);
    QStringView rest(text);
    bool exhausted = false;
    for (int k = 0; k < leading; ++k) {
        if (exhausted) {
            // After a missing separator each later leading field is empty rather than absent, so
            // the count stays at leading + 2.
            fields << QString();
            continue;
        }
        const qsizetype p = rest.indexOf(Separator);
        if (p < 0) {
            fields << withoutEnding(rest);
            rest = {};
            exhausted = true;
            continue;
        }
        fields << rest.left(p).toString();
        rest = rest.mid(p + Separator.size());
    }
    // The last field is the rest less the five characters of the ending, whatever they are.
    fields << (exhausted || rest.size() <= Ending.size() ? QString() : rest.chopped(Ending.size()).toString());
    fields << QStringLiteral("EOF");
    return fields;
}

QString caption(const QString &text)
{
    const std::optional<qint32> type = tryItemType(text);
    if (!type)
        return firstLine(text);
    switch (*type) {
    case Song:
    case BiblePassage:
        // Field 3 holds the name for songs and the heading for passages.
        return split(text, 5).at(3);
    case Audio:
    case Video:
    case PowerPoint:
        // Field 1 holds the file name.
        return split(text, 2).at(1);
    default:
        return QString();
    }
}

} // namespace ScheduleItem
