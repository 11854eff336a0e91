/*
 * Reads the system clipboard's text, and gives an empty string when no clipboard exists.
 */
#include "clipboard.h"

#include <QClipboard>
#include <QGuiApplication>

namespace plat::Clipboard {

QString text()
{
    const QClipboard *clipboard = QGuiApplication::clipboard();
    return clipboard ? clipboard->text() : QString();
}

} // namespace plat::Clipboard
