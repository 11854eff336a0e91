// vl-metafile: turns one metafile, read from standard input, into a bitmap on standard output
// (see metafileformat.h). Run by the picture loader under a memory and time limit, so that a
// file that takes the metafile libraries down takes only this process with it.
#include "metafiledecoder.h"

#include <QGuiApplication>
#include <QtEndian>

#include <cstdio>
#include <cstring>
#include <unistd.h>

namespace {

bool writeAll(const char *data, size_t size)
{
    while (size > 0) {
        const ssize_t n = ::write(STDOUT_FILENO, data, size);
        if (n <= 0)
            return false;
        data += n;
        size -= size_t(n);
    }
    return true;
}

bool writeWord(quint32 value)
{
    char raw[4];
    qToLittleEndian(value, raw);
    return writeAll(raw, sizeof raw);
}

QByteArray readInput()
{
    QByteArray data;
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::read(STDIN_FILENO, buffer, sizeof buffer);
        if (n <= 0)
            return data;
        data.append(buffer, n);
    }
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 2 || (std::strcmp(argv[1], "emf") != 0 && std::strcmp(argv[1], "wmf") != 0)) {
        std::fputs("usage: vl-metafile emf|wmf <metafile >bitmap\n", stderr);
        return 2;
    }
    const auto kind = std::strcmp(argv[1], "emf") == 0 ? plat::Metafile::Kind::Enhanced : plat::Metafile::Kind::Windows;
    // Text in a metafile needs the font database, which needs a GUI application; no window opens.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    int qtArgc = 1;
    QGuiApplication app(qtArgc, argv);

    QString error;
    const QImage decoded = plat::Metafile::decode(readInput(), kind, &error);
    if (!writeAll(plat::Metafile::converterMagic, 4))
        return 1;
    if (decoded.isNull()) {
        const QByteArray reason = error.toUtf8();
        return writeWord(1) && writeAll(reason.constData(), size_t(reason.size())) ? 0 : 1;
    }
    const QImage image = decoded.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    if (!writeWord(0) || !writeWord(quint32(image.width())) || !writeWord(quint32(image.height())))
        return 1;
    for (int y = 0; y < image.height(); ++y) {
        if (!writeAll(reinterpret_cast<const char *>(image.constScanLine(y)), size_t(image.width()) * 4))
            return 1;
    }
    return 0;
}
