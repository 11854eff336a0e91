#pragma once

#include "EBlankDataInvalid.h"

#include <QObject>
#include <QString>

namespace plat {
class Connection;
class DataSet;
class DataSource;
class Query;
} // namespace plat

// The data module: the program's only holder of database connections and queries. Created
// once at start; DataModuleCreate() opens the song database with the connection string
// handed in and reads the reference settings.
class TDM1 final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TDM1)
    Q_PROPERTY(QString DefaultBackground READ DefaultBackground)
    Q_PROPERTY(QString DataLocation READ DataLocation WRITE SetDataLocation)
    Q_PROPERTY(QString CCLIforEdge READ CCLIforEdge WRITE SetCCLIforEdge)
    Q_PROPERTY(bool ShowCopyright READ ShowCopyright)
    Q_PROPERTY(qint32 CopyrightSize READ CopyrightSize)

public:
    explicit TDM1(QObject *parent = nullptr);
    ~TDM1() override;

    // Components, in declaration order; owned by the module.
    plat::Connection *VLConnection;
    plat::Query *IncrementKey;
    plat::Query *ReferenceQuery;
    plat::Query *SongQuery;
    plat::Query *SongLocateQuery;
    plat::DataSource *SongData;
    plat::Query *GetSongQuery;
    plat::Query *RefQuery;
    plat::Connection *BibleConnection;
    plat::Query *BibleQuery;
    plat::Query *BookQuery;
    plat::Query *VerseQuery;
    plat::DataSource *DataSource1;

    // The song database's connection string, from the application-data reader; set before
    // DataModuleCreate runs.
    void SetConnectionStr(const QString &value) { FConnectionStr = value; }
    QString ConnectionStr() const { return FConnectionStr; }

    QString DefaultBackground() const { return FDefaultBackground; }
    QString DataLocation() const { return FDataLocation; }
    void SetDataLocation(const QString &value) { FDataLocation = value; }
    QString CCLIforEdge() const { return FCCLIforEdge; }
    void SetCCLIforEdge(const QString &value) { FCCLIforEdge = value; }
    bool ShowCopyright() const { return FCopyright; }
    qint32 CopyrightSize() const { return FSizecr; }

    void OpenTables();
    void UpdateBackground();
    void FindSongs(const QString &SearchText);
    void GetSongs(int SearchID);
    void StoreChangedTheme(const QString &ATheme);
    void SetDefaultCR(bool aShow, int aSize);

    // Bible files: SetupBible points BibleConnection at one file and opens BibleQuery and
    // BookQuery; CountChapters leaves VerseQuery on the book's rows, on the last;
    // FindVerses leaves it on the chapter's verses in verse order, on the first.
    void SetupBible(const QString &ADB);
    int CountChapters(int aBook);
    void FindVerses(int aBook, int aChapter);

    // Published event handlers.
    void DataModuleCreate();
    void SongQueryNewRecord(plat::DataSet &DataSet);

private:
    int IncrementTableKey(const QString &ATable, const QString &AKeyField, const QString &AKeyValue,
                          const QString &ACounterField);
    int GetNextKey(const QString &AName);
    void OpenRefQuery();
    void OpenSongQuery();

    QString FConnectionStr;
    QString FDataLocation;
    QString FDefaultBackground;
    QString FCCLIforEdge;
    bool FCopyright = false;
    qint32 FSizecr = 0;
};

extern TDM1 *DM1;
