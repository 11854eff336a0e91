#pragma once

#include <QByteArray>
#include <QString>

namespace plat {

// The system ANSI code page of the program's files: Windows-1252.
namespace CodePage {

// Characters without a Windows-1252 byte become '?'; *lossless tells whether any did.
QByteArray toAnsi(const QString &text, bool *lossless = nullptr);
QString fromAnsi(const QByteArray &bytes);
bool fitsAnsi(const QString &text);

} // namespace CodePage
} // namespace plat
