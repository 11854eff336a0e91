#include "ScheduleFile.h"

#include "platform/data/codepage.h"
#include "platform/data/exception.h"
#include "platform/data/messagetext.h"
#include "platform/data/replacefile.h"
#include "platform/data/textlines.h"

#include <QFile>
#include <QStringDecoder>
#include <QStringEncoder>

#include <cstring>

namespace ScheduleFile {
namespace {

const QByteArray Utf8Bom("\xEF\xBB\xBF", 3);
const QByteArray Utf16LeBom("\xFF\xFE", 2);
const QByteArray Utf16BeBom("\xFE\xFF", 2);

QString decodeText(const QByteArray &bytes)
{
    // The mark is cut off here; a U+FEFF after it is text and stays.
    const auto decode = [&](QStringConverter::Encoding encoding, qsizetype mark) {
        QStringDecoder decoder(encoding, QStringConverter::Flag::Stateless | QStringConverter::Flag::ConvertInitialBom);
        return QString(decoder(QByteArrayView(bytes).sliced(mark)));
    };
    if (bytes.startsWith(Utf8Bom))
        return decode(QStringConverter::Utf8, Utf8Bom.size());
    if (bytes.startsWith(Utf16LeBom))
        return decode(QStringConverter::Utf16LE, Utf16LeBom.size());
    if (bytes.startsWith(Utf16BeBom))
        return decode(QStringConverter::Utf16BE, Utf16BeBom.size());
    return plat::CodePage::fromAnsi(bytes);
}

// Code-page bytes that a reader would take for a byte-order mark.
bool startsLikeAMark(const QByteArray &bytes)
{
    return bytes.startsWith(Utf8Bom) || bytes.startsWith(Utf16LeBom) || bytes.startsWith(Utf16BeBom);
}

} // namespace

QByteArray encode(const QStringList &rows)
{
    // Row by row, into one buffer: a long schedule is never held twice as one text.
    qsizetype length = 0;
    for (const QString &row : rows)
        length += row.size() + 2;
    QByteArray ansi;
    ansi.reserve(length);
    bool lossless = true;
    for (const QString &row : rows) {
        ansi += plat::CodePage::toAnsi(row, &lossless);
        if (!lossless)
            break;
        ansi += "\r\n";
    }
    if (lossless && !startsLikeAMark(ansi))
        return ansi;
    ansi = QByteArray();

    QStringEncoder encoder(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    QByteArray utf8(Utf8Bom.size() + encoder.requiredSpace(length), Qt::Uninitialized);
    std::memcpy(utf8.data(), Utf8Bom.constData(), size_t(Utf8Bom.size()));
    char *end = utf8.data() + Utf8Bom.size();
    for (const QString &row : rows) {
        end = encoder.appendToBuffer(end, row);
        *end++ = '\r';
        *end++ = '\n';
    }
    utf8.truncate(end - utf8.constData());
    return utf8;
}

QStringList decode(const QByteArray &bytes)
{
    const QString text = decodeText(bytes);
    const QStringView all(text);
    QStringList rows;
    // An item whose breaks are all CR LF is taken from the text as it stands; one with a lone
    // CR or LF is built line by line with CR LF.
    QString built;
    bool building = false;
    qsizetype itemStart = 0;
    const qsizetype n = all.size();
    for (const QStringView line : plat::TextLines::split(all)) {
        const qsizetype j = (line.data() - all.data()) + line.size(); // where its break starts
        const bool crlf = j + 1 < n && all[j] == u'\r' && all[j + 1] == u'\n';
        const qsizetype next = j == n ? n : (crlf ? j + 2 : j + 1);
        if (line == u"EOF") {
            if (building) {
                built += line;
                rows << built;
                built.clear();
                building = false;
            } else {
                rows << all.sliced(itemStart, j - itemStart).toString();
            }
            itemStart = next;
        } else if (building) {
            built += line;
            built += QLatin1String("\r\n");
        } else if (!crlf) {
            building = true;
            built = all.sliced(itemStart, j - itemStart).toString();
            built += QLatin1String("\r\n");
        }
    }
    return rows;
}

void save(const QString &hostPath, const QStringList &rows)
{
    plat::replaceFile(hostPath, encode(rows));
}

QStringList load(const QString &hostPath)
{
    QFile file(hostPath);
    if (!file.open(QIODevice::ReadOnly))
        throw plat::IoError(QStringLiteral("Cannot open file \"%1\". %2").arg(plat::quotedValue(hostPath), file.errorString()));
    // Read up to one byte past the limit, so that a file growing meanwhile is refused as well.
    const QByteArray bytes = file.read(LargestFile + 1);
    if (bytes.size() > LargestFile)
        throw plat::IoError(QStringLiteral("Cannot read file \"%1\". It is larger than a schedule file can be (%2 MB)")
                                .arg(plat::quotedValue(hostPath))
                                .arg(LargestFile >> 20));
    if (file.error() != QFileDevice::NoError)
        throw plat::IoError(QStringLiteral("Cannot read file \"%1\". %2").arg(plat::quotedValue(hostPath), file.errorString()));
    return decode(bytes);
}

} // namespace ScheduleFile
