// Metafiles through the picture loader's converter: whatever the bytes, the loader gives a
// picture or an error and this process goes on. Slow per input (a process each), so the
// first byte picks the kind and the header check runs on every input as well.
#include "platform/metafile/metafileformat.h"
#include "platform/ui/metafile.h"

#include <QCoreApplication>

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    static QCoreApplication app(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    using namespace plat::Metafile;
    if (size < 1)
        return 0;
    const Kind kind = data[0] & 1 ? Kind::Windows : Kind::Enhanced;
    const QByteArray bytes(reinterpret_cast<const char *>(data + 1), qsizetype(size - 1));
    QString error;
    checkEnhanced(bytes, &error);
    const QImage image = render(bytes, kind, &error);
    if (image.isNull() && error.isEmpty())
        std::abort(); // a failure always says why
    return 0;
}
