#pragma once

#include "platform/metafile/metafileformat.h"

#include <QByteArray>
#include <QImage>
#include <QString>

namespace plat {
namespace Metafile {

bool supported(Kind kind);
// Renders the metafile to a picture at its own size. The metafile libraries run in the
// converter program (vl-metafile, beside the executable), under a memory and a time limit: its
// crash, time-out or refusal gives a null picture and `error`, never harm to this process.
QImage render(const QByteArray &data, Kind kind, QString *error);

// Tests replace the converter (a program that crashes or hangs) and its time limit; an empty
// program restores the built-in ones.
void setConverterForTests(const QString &program, int timeoutMs);

} // namespace Metafile
} // namespace plat
