#include "ScheduleFile.h"

#include "platform/data/codepage.h"
#include "platform/data/exception.h"

#include <QFile>
#include <QSaveFile>
#include <QStringDecoder>

namespace ScheduleFile {
namespace {

const QByteArray Utf8Bom("\xEF\xBB\xBF", 3);
const QByteArray Utf16LeBom("\xFF\xFE", 2);
const QByteArray Utf16BeBom("\xFE\xFF", 2);

QString decodeText(const QByteArray &bytes)
{
    if (bytes.startsWith(Utf8Bom))
        return QString::fromUtf8(QByteArrayView(bytes).sliced(Utf8Bom.size()));
    const auto utf16 = [&](QStringConverter::Encoding encoding) {
        QStringDecoder decoder(encoding, QStringConverter::Flag::Stateless);
        return QString(decoder(QByteArrayView(bytes).sliced(2)));
    };
    if (bytes.startsWith(Utf16LeBom))
        return utf16(QStringConverter::Utf16LE);
    if (bytes.startsWith(Utf16BeBom))
        return utf16(QStringConverter::Utf16BE);
    return plat::CodePage::fromAnsi(bytes);
}

} // namespace

QByteArray encode(const QStringList &rows)
{
    qsizetype length = 0;
    for (const QString &row : rows)
        length += row.size() + 2;
    QString text;
    text.reserve(length);
    for (const QString &row : rows) {
        text += row;
        text += QLatin1String("\r\n");
    }
    bool lossless = true;
    QByteArray ansi = plat::CodePage::toAnsi(text, &lossless);
    if (lossless)
        return ansi;
    return Utf8Bom + text.toUtf8();
}

QStringList decode(const QByteArray &bytes)
{
    const QString text = decodeText(bytes);
    const QStringView all(text);
    QStringList rows;
    QString item;
    const qsizetype n = all.size();
    qsizetype i = 0;
    while (i < n) {
        qsizetype j = i;
        while (j < n && all[j] != u'\r' && all[j] != u'\n')
            ++j;
        const QStringView line = all.sliced(i, j - i);
        if (line == u"EOF") {
            item += line;
            rows << item;
            item.clear();
        } else {
            item += line;
            item += QLatin1String("\r\n");
        }
        if (j == n)
            break;
        i = (all[j] == u'\r' && j + 1 < n && all[j + 1] == u'\n') ? j + 2 : j + 1;
    }
    return rows;
}

void save(const QString &hostPath, const QStringList &rows)
{
    const QByteArray bytes = encode(rows);
    QSaveFile file(hostPath);
    if (!file.open(QIODevice::WriteOnly))
        throw plat::IoError(QStringLiteral("Cannot create file \"%1\". %2").arg(hostPath, file.errorString()));
    // Not committed, the temporary file is removed and the previous file stays.
    if (file.write(bytes) != bytes.size() || !file.commit())
        throw plat::IoError(QStringLiteral("Cannot write file \"%1\". %2").arg(hostPath, file.errorString()));
}

QStringList load(const QString &hostPath)
{
    QFile file(hostPath);
    if (!file.open(QIODevice::ReadOnly))
        throw plat::IoError(QStringLiteral("Cannot open file \"%1\". %2").arg(hostPath, file.errorString()));
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        throw plat::IoError(QStringLiteral("Cannot read file \"%1\". %2").arg(hostPath, file.errorString()));
    return decode(bytes);
}

} // namespace ScheduleFile
