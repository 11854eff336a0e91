// The song sheet that "Paste CCLI" reads from the clipboard: any text, taken once as UTF-8 and
// once as raw UTF-16 code units (lone surrogates included), gives fields whose lines are the
// text's own first lines in order, with the keyword lines only where they belong.
#include "console/SongSheet.h"
#include "platform/data/textlines.h"

#include <cstdint>
#include <cstdlib>

namespace {

void check(const QString &text)
{
    const SongSheet::Fields f = SongSheet::read(text);
    QStringList taken{f.name};
    taken << f.verses;
    if (!f.label.isEmpty() || !f.author.isEmpty()) {
        if (!SongSheet::isSongLine(f.label))
            std::abort();
        taken << f.label << f.author;
    }
    taken << f.copyright;
    if (!f.licence.isEmpty()) {
        if (!SongSheet::isLicenceLine(f.licence))
            std::abort();
        taken << f.licence;
    }
    // The reader adds a break and an end line of its own; none of that may land in a field
    // except as the empty line that stands for a missing one.
    const QString sheet = text + QStringLiteral("\n\r") + plat::TextLines::EndLine;
    const QList<QStringView> lines = plat::TextLines::split(sheet);
    if (taken.size() >= lines.size())
        std::abort();
    for (qsizetype i = 0; i < taken.size(); ++i) {
        if (taken[i] != lines[i])
            std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    check(QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size)));
    QString units(qsizetype(size / 2), Qt::Uninitialized);
    for (size_t i = 0; i + 1 < size; i += 2)
        units[qsizetype(i / 2)] = QChar(char16_t(data[i] | data[i + 1] << 8));
    check(units);
    return 0;
}
