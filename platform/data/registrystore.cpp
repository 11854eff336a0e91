/*
 * Reads the string values of one key from an INI-style file whose path is shared by the whole
 * process. A caller opens a key, which loads every value under that key's section lines into the
 * store, then reads values by name until it closes the key or opens another. Keys and names
 * compare case-blind, and keys also ignore slash direction and outer separators.
 */
#include "registrystore.h"

#include <QFile>

namespace plat {

namespace {

// Function-local static, so the default path is taken on first use, and setFilePath changes it for
// every key opened afterwards.
QString &storedPath()
{
    static QString path = RegistryStore::defaultFilePath();
    return path;
}

// For example, "/Software/Vendor/" becomes "software\vendor".
QString normalisedKey(QString key)
{
    key.replace(u'/', u'\\');
    while (key.startsWith(u'\\'))
        key.remove(0, 1);
    while (key.endsWith(u'\\'))
        key.chop(1);
    return key.toLower();
}

} // namespace

QString RegistryStore::defaultFilePath()
{
    return QStringLiteral("/etc/vellora/registry.ini");
}

void RegistryStore::setFilePath(const QString &hostPath)
{
    storedPath() = hostPath;
}

QString RegistryStore::filePath()
{
    return storedPath();
}

bool RegistryStore::openKeyReadOnly(const QString &key)
{
    // Values from a key opened earlier are dropped first, even when the file then fails to open.
    closeKey();
    QFile file(filePath());
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QString wanted = normalisedKey(key);
    const QStringList lines = QString::fromUtf8(file.readAll()).split(u'\n');
    bool inKey = false;
    bool found = false;
    for (QString line : lines) {
        if (line.endsWith(u'\r'))
            line.chop(1);
        const QString trimmed = line.trimmed();
        if (trimmed.isEmpty() || trimmed.startsWith(u';') || trimmed.startsWith(u'#'))
            continue;
        if (trimmed.startsWith(u'[') && trimmed.endsWith(u']')) {
            // Each section line turns collection on or off, so a key written in several sections
            // has its values merged; for a repeated name the first one read is kept.
            inKey = normalisedKey(trimmed.mid(1, trimmed.size() - 2)) == wanted;
            found = found || inKey;
            continue;
        }
        if (!inKey)
            continue;
        const qsizetype eq = line.indexOf(u'=');
        if (eq < 0)
            continue;
        const QString name = line.left(eq).trimmed().toLower();
        // A value is taken as written after the "=": its blanks may matter.
        if (!m_values.contains(name))
            m_values.insert(name, line.mid(eq + 1));
    }
    m_open = found;
    if (!found)
        m_values.clear();
    return found;
}

QString RegistryStore::readString(const QString &name) const
{
    if (!m_open)
        return {};
    return m_values.value(name.toLower());
}

void RegistryStore::closeKey()
{
    m_values.clear();
    m_open = false;
}

} // namespace plat
