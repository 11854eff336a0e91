/*
 * Renders a metafile by running a separate converter program. render checks that the kind is built
 * in (and an enhanced header), starts the converter with resource limits set in the child, writes
 * the metafile to its standard input and reads a framed answer from its standard output.
 * readOutput parses that frame into a picture or an error message. setConverterForTests changes a
 * shared static setting that every later render reads.
 */
#include "metafile.h"

#include "platform/config.h"
#include "platform/data/sanitizers.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QProcess>
#include <QtEndian>

#include <cstring>

#include <sys/resource.h>

namespace plat {
namespace Metafile {
namespace {

// Room for Qt and the largest picture allowed; a header that asks the libraries for gigabytes
// fails inside the converter.
constexpr rlim_t memoryLimit = rlim_t(2) * 1024 * 1024 * 1024;
// Processor time, not wall time; a child that waits without computing is ended by the time-out in
// render instead.
constexpr rlim_t cpuSeconds = 10;
constexpr int defaultTimeoutMs = 15000;

struct Converter
{
    QString program;
    int timeoutMs = defaultTimeoutMs;
};

// Created on first use and shared by every call; an empty program means no test converter.
Converter &testConverter()
{
    static Converter converter;
    return converter;
}

// Looked up in order: the test converter, an executable beside the application, then the build
// tree's path.
QString converterProgram()
{
    if (!testConverter().program.isEmpty())
        return testConverter().program;
    const QString beside = QCoreApplication::applicationDirPath() + QStringLiteral("/vl-metafile");
    if (QFileInfo(beside).isExecutable())
        return beside;
    return QStringLiteral(VELLORA_METAFILE_CONVERTER); // the build tree's, for programs run from it
}

// Soft and hard limits are equal, so the child cannot raise them; a core size of 0 keeps a crash
// from writing a core file.
void limitChild()
{
    // Only async-signal-safe calls here: this runs between fork and exec. AddressSanitizer
    // reserves terabytes of address space, so its builds get its allocator's cap instead.
    if (!addressSanitizer) {
        const rlimit memory{memoryLimit, memoryLimit};
        setrlimit(RLIMIT_AS, &memory);
    }
    const rlimit cpu{cpuSeconds, cpuSeconds};
    setrlimit(RLIMIT_CPU, &cpu);
    const rlimit core{0, 0};
    setrlimit(RLIMIT_CORE, &core);
}

// Four bytes, little-endian, from the given offset; callers check the size first.
quint32 word(const QByteArray &out, qsizetype at)
{
    return qFromLittleEndian<quint32>(out.constData() + at);
}

// The frame starts with converterMagic; the word at byte 4 is a status: 1 means bytes from 8 are a
// UTF-8 message, 0 means width at 8, height at 12 and the pixels from 16. A 2 by 3 picture must be
// exactly 16 + 2*3*4 = 40 bytes; any other size is damaged.
QImage readOutput(const QByteArray &out, QString *error)
{
    const QString damaged = QStringLiteral("the metafile is damaged");
    if (out.size() < 8 || !out.startsWith(converterMagic)) {
        *error = damaged;
        return {};
    }
    if (word(out, 4) == 1) {
        *error = QString::fromUtf8(out.mid(8));
        if (error->isEmpty())
            *error = damaged;
        return {};
    }
    if (word(out, 4) != 0 || out.size() < 16) {
        *error = damaged;
        return {};
    }
    // 64-bit values, and the side limits are checked before the products are formed, so the size
    // arithmetic does not wrap.
    const qint64 width = word(out, 8);
    const qint64 height = word(out, 12);
    if (width < 1 || height < 1 || width > maxSide || height > maxSide || width * height > maxPixels
        || out.size() != 16 + width * height * 4) {
        *error = damaged;
        return {};
    }
    QImage image(int(width), int(height), QImage::Format_ARGB32_Premultiplied);
    if (image.isNull()) {
        *error = QStringLiteral("not enough memory for the picture");
        return {};
    }
    const char *row = out.constData() + 16;
    // Copied row by row, each scanLine taking width*4 bytes from the packed input.
    for (int y = 0; y < image.height(); ++y, row += width * 4)
        std::memcpy(image.scanLine(y), row, size_t(width) * 4);
    return image;
}

} // namespace

bool supported(Kind kind)
{
#ifdef VELLORA_HAVE_EMF2SVG
    if (kind == Kind::Enhanced)
        return true;
#endif
#ifdef VELLORA_HAVE_LIBWMF
    if (kind == Kind::Windows)
        return true;
#endif
    // Marks kind as used in builds with neither library.
    Q_UNUSED(kind);
    return false;
}

// error may be null; a local string then absorbs the message.
QImage render(const QByteArray &data, Kind kind, QString *error)
{
    QString ignored;
    if (!error)
        error = &ignored;
    if (!supported(kind)) {
        *error = QStringLiteral("metafiles cannot be read on this installation");
        return {};
    }
    // Refused here already, without starting the converter.
    if (kind == Kind::Enhanced && !checkEnhanced(data, error))
        return {};

    QProcess converter;
    converter.setProgram(converterProgram());
    converter.setArguments({kind == Kind::Enhanced ? QStringLiteral("emf") : QStringLiteral("wmf")});
    // The modifier runs in the child between fork and exec, so the limits bind only the converter.
    converter.setChildProcessModifier(limitChild);
    if (addressSanitizer) {
        // In place of the address-space limit: AddressSanitizer's own cap, with a failed
        // allocation returned as null the way the limit would.
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        const QString options = environment.value(QStringLiteral("ASAN_OPTIONS"));
        environment.insert(QStringLiteral("ASAN_OPTIONS"),
                           options + (options.isEmpty() ? QString() : QStringLiteral(":"))
                               + QStringLiteral("max_allocation_size_mb=%1:allocator_may_return_null=1")
                                     .arg(memoryLimit / (1024 * 1024)));
        converter.setProcessEnvironment(environment);
    }
    // Standard output then carries only the frame; standard error goes to the null device and
    // needs no reading.
    converter.setProcessChannelMode(QProcess::SeparateChannels);
    converter.setStandardErrorFile(QProcess::nullDevice());
    converter.start(QIODevice::ReadWrite);
    if (!converter.waitForStarted()) {
        *error = QStringLiteral("the metafile converter did not start (%1)").arg(converter.errorString());
        return {};
    }
    converter.write(data);
    // Closing the write channel gives the converter the end of its input.
    converter.closeWriteChannel();
    if (!converter.waitForFinished(testConverter().timeoutMs)) {
        // Killed, then waited for, so the child is reaped before the function returns.
        converter.kill();
        converter.waitForFinished();
        *error = QStringLiteral("the metafile is damaged (its conversion did not end in time)");
        return {};
    }
    // A crash or a non-zero exit counts as damage, whatever the output holds.
    if (converter.exitStatus() != QProcess::NormalExit || converter.exitCode() != 0) {
        *error = QStringLiteral("the metafile is damaged");
        return {};
    }
    return readOutput(converter.readAllStandardOutput(), error);
}

void setConverterForTests(const QString &program, int timeoutMs)
{
    testConverter().program = program;
    // An empty program also brings back the default time-out.
    testConverter().timeoutMs = program.isEmpty() ? defaultTimeoutMs : timeoutMs;
}

} // namespace Metafile
} // namespace plat
