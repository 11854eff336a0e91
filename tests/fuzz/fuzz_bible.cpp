// Bible files: any file in the Bibles folder opens as a Bible or is refused with the
// framework's error, and is left byte-identical.
#include "database/VLData.h"
#include "platform/data/exception.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <cstdint>
#include <cstdlib>

namespace {
// The scratch Bible file path includes the process ID, so fuzzing processes running side by side
// each write their own file.
QString bibleFile;
}

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    // Static, so the application object lives for the whole run, across every input.
    static QCoreApplication app(*argc, *argv);
    bibleFile = QDir::temp().filePath(QStringLiteral("vl-fuzz-bible-%1.db").arg(QCoreApplication::applicationPid()));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    {
        // The scope closes the file, flushing the bytes, before SetupBible opens it.
        QFile file(bibleFile);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
            std::abort();
    }
    {
        // The data module's scope ends before the re-read below, so it has released the file by
        // then.
        TDM1 dm;
        try {
            dm.SetupBible(bibleFile);
            dm.BookQuery->first();
            const int chapters = dm.CountChapters(1);
            dm.FindVerses(1, chapters);
        } catch (const plat::Exception &) {
        }
    }
    // The file must still hold exactly the bytes written: opening, counting chapters and finding
    // verses must not change it.
    QFile file(bibleFile);
    if (!file.open(QIODevice::ReadOnly) || file.readAll() != bytes)
        std::abort();
    return 0;
}
