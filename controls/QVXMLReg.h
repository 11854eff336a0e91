#pragma once

#include <QObject>
#include <QString>

namespace plat {
class ClientDataSet;
}

// The application-data reader: for one application name, the connection string of the song
// database, the database directory as typed and the login-prompt flag, read from the
// application-data file beside the executable (or from the registry).
class TQVXMLRegister final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TQVXMLRegister)
    Q_PROPERTY(QString ApplicationName READ ApplicationName WRITE SetApplicationName)
    Q_PROPERTY(QString ConnectionStr READ ConnectionStr WRITE SetConnectionStr)
    Q_PROPERTY(QString LocalConnectionStr READ LocalConnectionStr WRITE SetLocalConnectionStr)
    Q_PROPERTY(QString Version READ Version WRITE SetVersion)
    Q_PROPERTY(bool LoginPrompt READ LoginPrompt WRITE SetLoginPrompt)
    Q_PROPERTY(QString BuildInfoString READ BuildInfoString WRITE SetBuildInfoString)
    Q_PROPERTY(bool RegDoFileRead READ RegDoFileRead WRITE SetRegDoFileRead)
    Q_PROPERTY(QString RegFileName READ RegFileName WRITE SetRegFileName)

public:
    explicit TQVXMLRegister(QObject *AOwner = nullptr); // Create
    ~TQVXMLRegister() override;

    QString ApplicationName() const { return FApplicationName; }
    void SetApplicationName(const QString &value) { FApplicationName = value; }
    QString ConnectionStr() const { return FConnectionStr; }
    void SetConnectionStr(const QString &value) { FConnectionStr = value; }
    QString LocalConnectionStr() const { return FLocalConnectionStr; }
    void SetLocalConnectionStr(const QString &value) { FLocalConnectionStr = value; }
    QString Version() const { return FVersion; }
    void SetVersion(const QString &value) { FVersion = value; }
    bool LoginPrompt() const { return FLoginPrompt; }
    void SetLoginPrompt(bool value) { FLoginPrompt = value; }
    QString BuildInfoString() const { return FBuildInfoString; }
    void SetBuildInfoString(const QString &value) { FBuildInfoString = value; }
    bool RegDoFileRead() const { return FRegDoFileRead; }
    void SetRegDoFileRead(bool value) { FRegDoFileRead = value; }
    QString RegFileName() const { return FRegFileName; }
    void SetRegFileName(const QString &value) { FRegFileName = value; }

    // Start-up entry: an empty ApplicationName or Version requests termination (silently),
    // then the settings load from the file or the registry. Errors of the file reach the caller.
    void PermitStart();
    void LoadFromXML();
    void LoadFromRegistry();
    // Reads only the two connection values from the registry, silently; returns ConnectionStr.
    QString ReadConnectionStr();

private:
    void GetVersionNumbers(quint16 &AMajor, quint16 &AMinor, quint16 &ARelease, quint16 &ABuild) const;
    QString FormatBuildInfo() const;
    QString RegistryKey() const;

    QString FApplicationName;
    QString FVersion;
    QString FConnectionStr;
    QString FLocalConnectionStr;
    bool FLoginPrompt = true;
    QString FBuildInfoString;
    bool FRegDoFileRead = true;
    QString FRegFileName;
    plat::ClientDataSet *FRegisterDB = nullptr; // lives only while LoadFromXML runs
};
