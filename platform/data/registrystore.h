#pragma once

#include <QMap>
#include <QString>

namespace plat {

// The read-only machine registry of the original platform, kept on Linux as an INI-style file
// (default /etc/vellora/registry.ini): a "[Software\Vendor\Name]" line opens a key, and
// "Name=Value" lines below it are its string values. Nothing ever writes it.
class RegistryStore
{
public:
    static QString defaultFilePath();
    static void setFilePath(const QString &hostPath); // tests point it elsewhere
    static QString filePath();

    bool openKeyReadOnly(const QString &key); // false when the file or key is missing
    QString readString(const QString &name) const; // "" when the value does not exist
    void closeKey();

private:
    QMap<QString, QString> m_values;
    bool m_open = false;
};

} // namespace plat
