#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

#include <memory>
#include <optional>
#include <vector>

struct sqlite3;

// Installations that tests make for themselves, laid out as the program expects them.
namespace TestInstallation {

// Vellora.db in `dataDir` with the song database's tables and the given settings rows;
// `songsSql`, when given, runs afterwards (INSERT statements). Returns the connection string.
QString createSongDatabase(const QString &dataDir, const QList<QPair<QString, QString>> &settings = {},
                           const QString &songsSql = {});
// The resource folders Audio, Video, PowerPoint and Bibles below `root`; returns `root`.
QString createResourceFolders(const QString &root);
// An application-data packet in the setup tool's field layout (DApplicationField,
// DConnectionField, DPassField, DLocalConnectionField) with the given rows; nullopt is NULL.
QByteArray applicationDataPacket(const std::vector<std::vector<std::optional<QString>>> &rows);
// KVARegData.xml beside the running program with one application row; returns its path.
QString writeApplicationData(const QString &application, const QString &connectionString,
                             const QString &localDirectory);

// Another program on the song database in `dataDir` that only reads it, in exclusive locking
// mode: it keeps a shared lock on the file until it lets go, so a write there fails locked.
class OtherProgramLock final
{
public:
    explicit OtherProgramLock(const QString &dataDir);
    ~OtherProgramLock();
    OtherProgramLock(const OtherProgramLock &) = delete;
    OtherProgramLock &operator=(const OtherProgramLock &) = delete;
    void letGo();

private:
    sqlite3 *m_db = nullptr;
};

// The value stored under `code` in VLRef of the song database in `dataDir`, as the file holds
// it now: read past every lock, so also while a program holds the file. "<none>" without a row.
QString referenceInFile(const QString &dataDir, const QString &code);

} // namespace TestInstallation
