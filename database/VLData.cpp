/*
 * Opens the song database and one Bible file and drives their queries; a global pointer DM1 is
 * declared for the module. The constructor fixes each query's connection, SQL and update rights.
 * OpenTables then connects with the string set beforehand, reads the VLRef settings into fields
 * and reopens the song and reference queries. Searches and lookups rebuild a query's SQL through
 * reopen and leave its cursor for the caller to read. Settings are written back through RefQuery,
 * which OpenTables must have opened first. New song rows take their ID from the MainSys counter.
 */
#include "VLData.h"

#include "RefCodes.h"

#include "platform/data/connection.h"
#include "platform/data/convert.h"
#include "platform/data/datasource.h"
#include "platform/data/exception.h"
#include "platform/data/query.h"
#include "platform/data/uihooks.h"

#include <initializer_list>
#include <utility>

TDM1 *DM1 = nullptr;

namespace {

// The query pattern: close, clear the SQL, add the one statement, set the parameters by
// name, open.
void reopen(plat::Query &query, const QString &sql,
            std::initializer_list<std::pair<QString, QVariant>> params = {})
{
    query.close();
    query.setActive(false);
    query.clearSql();
    query.addSql(sql);
    // Parameters are bound before activation, so the statement's first run already uses these
    // values.
    for (const auto &[name, value] : params)
        query.setParam(name, value);
    query.setActive(true);
}

void writeReference(plat::Query &query, const QString &value)
{
    // A pending edit is posted first so that edit() starts afresh on the row the cursor is on now;
    // the new value is posted at once, leaving no edit open.
    if (query.state() == plat::DataSetState::Edit)
        query.post();
    query.edit();
    query.fieldByName(QStringLiteral("ReferenceValue")).setAsString(value);
    query.post();
}

// For queries that only read: inserts, updates and deletes are all refused.
plat::UpdateOptions readOnly()
{
    plat::UpdateOptions options;
    options.readOnly = true;
    options.enableInsert = options.enableUpdate = options.enableDelete = false;
    return options;
}

// Rows may be changed but never added or removed; this suits the key counter and the reference
// rows, which must already exist.
plat::UpdateOptions editOnly()
{
    plat::UpdateOptions options;
    options.enableInsert = options.enableDelete = false;
    return options;
}

} // namespace

// Every component is created with the module as parent, so Qt deletes them all with it.
TDM1::TDM1(QObject *parent)
    : QObject(parent)
    , VLConnection(new plat::Connection(this))
    , IncrementKey(new plat::Query(this))
    , ReferenceQuery(new plat::Query(this))
    , SongQuery(new plat::Query(this))
    , SongLocateQuery(new plat::Query(this))
    , SongData(new plat::DataSource(this))
    , GetSongQuery(new plat::Query(this))
    , RefQuery(new plat::Query(this))
    , BibleConnection(new plat::Connection(this))
    , BibleQuery(new plat::Query(this))
    , BookQuery(new plat::Query(this))
    , VerseQuery(new plat::Query(this))
    , DataSource1(new plat::DataSource(this))
{
    // Each component's object name matches its member name, so findChild can reach it by that
    // name.
    const std::initializer_list<std::pair<QObject *, const char *>> names{
        {VLConnection, "VLConnection"}, {IncrementKey, "IncrementKey"}, {ReferenceQuery, "ReferenceQuery"},
        {SongQuery, "SongQuery"},       {SongLocateQuery, "SongLocateQuery"}, {SongData, "SongData"},
        {GetSongQuery, "GetSongQuery"}, {RefQuery, "RefQuery"},           {BibleConnection, "BibleConnection"},
        {BibleQuery, "BibleQuery"},     {BookQuery, "BookQuery"},         {VerseQuery, "VerseQuery"},
        {DataSource1, "DataSource1"}};
    for (const auto &[object, name] : names)
        object->setObjectName(QLatin1String(name));

    // A song database that is not where the packet says is an error, not a new empty file.
    VLConnection->setCreateIfMissing(false);
    // Another file is refused as it was found, before the connection writes to it.
    VLConnection->setRequiredTables({QStringLiteral("VLRef"), QStringLiteral("Songs"), QStringLiteral("MainSys")});
    // The six song-side queries share VLConnection; the three Bible queries below use
    // BibleConnection.
    for (plat::Query *q : {IncrementKey, ReferenceQuery, SongQuery, SongLocateQuery, GetSongQuery, RefQuery})
        q->setConnection(VLConnection);
    IncrementKey->setUpdateOptions(editOnly());
    ReferenceQuery->setUpdateOptions(readOnly());
    ReferenceQuery->setSql(QStringLiteral("Select * from VLRef order by RefCode"));
    SongQuery->setSql(QStringLiteral("Select * from Songs"));
    // The in-memory order is by Name, then by ID among songs with the same name.
    SongQuery->setIndexFieldNames(QStringLiteral("Name;ID"));
    // Each new song row takes its ID from the MainSys counter the moment it is inserted; a missing
    // counter makes the handler throw EBlankDataInvalid.
    SongQuery->onNewRecord = [this](plat::DataSet &set) { SongQueryNewRecord(set); };
    SongLocateQuery->setUpdateOptions(readOnly());
    SongData->setDataSet(SongQuery);
    GetSongQuery->setUpdateOptions(readOnly());
    RefQuery->setUpdateOptions(editOnly());
    RefQuery->setSql(QStringLiteral("select * from VLRef order by RefCode"));

    // Only the driver is set here; SetupBible supplies the file before anything opens.
    BibleConnection->setConnectionString(QStringLiteral("DriverID=SQLite"));
    // A Bible file that has vanished from the folder must not come back as an empty one.
    BibleConnection->setCreateIfMissing(false);
    BibleConnection->setReadOnly(true);
    for (plat::Query *q : {BibleQuery, BookQuery, VerseQuery}) {
        q->setConnection(BibleConnection);
        q->setUpdateOptions(readOnly());
    }
    BibleQuery->setSql(QStringLiteral("SELECT * FROM Bible"));
    BookQuery->setSql(QStringLiteral("SELECT * FROM Book ORDER BY BookID"));
    VerseQuery->setSql(QStringLiteral("SELECT * FROM Verse ORDER BY Bible, Book, Chapter, Verse"));
    DataSource1->setDataSet(VerseQuery);
}

TDM1::~TDM1() = default;

void TDM1::DataModuleCreate()
{
    OpenTables();
}

void TDM1::OpenTables()
{
    // Closing and clearing first means an empty string leaves the module disconnected rather than
    // still on the previous database.
    if (VLConnection->connected())
        VLConnection->close();
    VLConnection->setConnectionString(QString());

    const QString connection = FConnectionStr;
    if (connection.isEmpty())
        return; // no database for this run

    VLConnection->setConnectionString(connection);
    VLConnection->open();

    FCopyright = true;
    FSizecr = 12;

    ReferenceQuery->close();
    ReferenceQuery->open();
    // Each code is looked up on its own; a missing code leaves that field as it was before this
    // call.
    if (locateCode(*ReferenceQuery, RefCode::Background))
        FDefaultBackground = referenceValue(*ReferenceQuery);
    if (locateCode(*ReferenceQuery, RefCode::ProgramData))
        FDataLocation = referenceValue(*ReferenceQuery);
    if (locateCode(*ReferenceQuery, RefCode::CCLIAccess))
        FCCLIforEdge = referenceValue(*ReferenceQuery);
    if (locateCode(*ReferenceQuery, RefCode::Appearance))
        plat::uiHooks().trySetStyle(referenceValue(*ReferenceQuery), true);
    if (locateCode(*ReferenceQuery, RefCode::ShowCopyright) && referenceValue(*ReferenceQuery) == u"FALSE")
        FCopyright = false;
    if (locateCode(*ReferenceQuery, RefCode::CopyrightSize)) {
        // A typing error in this one setting is reported, and the songs open all the same.
        try {
            // A value of "14" gives 14; "1x" is reported and the size stays 12.
            FSizecr = plat::Convert::toInteger(referenceValue(*ReferenceQuery));
        } catch (const plat::ConversionError &error) {
            plat::uiHooks().showException(error);
        }
    }

    // The song and reference queries open only after the settings are read.
    OpenSongQuery();
    OpenRefQuery();
}

void TDM1::OpenRefQuery()
{
    // A pending edit is posted so that reopening does not drop it; processMessages then lets the
    // window repaint after the query runs.
    if (RefQuery->state() == plat::DataSetState::Edit)
        RefQuery->post();
    reopen(*RefQuery, QStringLiteral("select * from VLRef order by RefCode "));
    plat::uiHooks().processMessages();
}

void TDM1::OpenSongQuery()
{
    if (SongQuery->state() == plat::DataSetState::Edit)
        SongQuery->post();
    // Rows now come ordered by Name from the database as well as by the index set in the
    // constructor.
    reopen(*SongQuery, QStringLiteral("select * from Songs order by Name "));
    plat::uiHooks().processMessages();
}

void TDM1::UpdateBackground()
{
    // The refresh picks up a background changed since the open; when the code row is gone, the old
    // value stays.
    ReferenceQuery->refresh();
    if (locateCode(*ReferenceQuery, RefCode::Background))
        FDefaultBackground = referenceValue(*ReferenceQuery);
}

void TDM1::FindSongs(const QString &SearchText)
{
    // The text goes in unescaped: "%" and "_" in it act as wildcards.
    reopen(*SongLocateQuery, QStringLiteral("select ID, Name from Songs where Name like :Anm order by Name "),
           {{QStringLiteral("Anm"), QString(u'%' + SearchText + u'%')}});
    plat::uiHooks().processMessages();
    if (!SongLocateQuery->isEmpty()) {
        const int id = SongLocateQuery->fieldByName(QStringLiteral("ID")).asInteger();
        SongQuery->locate(QStringLiteral("ID"), id);
    }
}

void TDM1::GetSongs(int SearchID)
{
    // The result is left in GetSongQuery for the caller: at most the row with that ID.
    reopen(*GetSongQuery, QStringLiteral("select ID, Name, Verses from Songs where ID = :AID "),
           {{QStringLiteral("AID"), SearchID}});
    plat::uiHooks().processMessages();
}

void TDM1::StoreChangedTheme(const QString &ATheme)
{
    // RefQuery is used because ReferenceQuery is read-only. Without an APPEARANCE row nothing is
    // written, and no row can be created.
    if (locateCode(*RefQuery, RefCode::Appearance))
        writeReference(*RefQuery, ATheme);
}

void TDM1::SetDefaultCR(bool aShow, int aSize)
{
    if (locateCode(*RefQuery, RefCode::ShowCopyright))
        writeReference(*RefQuery, aShow ? QStringLiteral("TRUE") : QStringLiteral("FALSE"));
    if (locateCode(*RefQuery, RefCode::CopyrightSize))
        writeReference(*RefQuery, QString::number(aSize));
}

int TDM1::IncrementTableKey(const QString &ATable, const QString &AKeyField, const QString &AKeyValue,
                            const QString &ACounterField)
{
    // Returns the counter after adding one, or 0 when no row's key equals AKeyValue without its
    // outer blanks; in that case nothing changes.
    reopen(*IncrementKey, QStringLiteral("Select * from ") + ATable + QStringLiteral(" WHERE ") + AKeyField
                              + QStringLiteral(" = :AKy "),
           {{QStringLiteral("Aky"), AKeyValue}});
    const QString found = IncrementKey->isEmpty() ? QString()
                                                  : IncrementKey->fieldByName(AKeyField).asString();
    if (found != plat::Convert::trim(AKeyValue))
        return 0;
    // For a row with NextKey 41, the value 42 is posted and then read back, so the returned number
    // is the one stored.
    IncrementKey->edit();
    plat::Field counter = IncrementKey->fieldByName(ACounterField);
    counter.setAsInteger(counter.asInteger() + 1);
    IncrementKey->post();
    return IncrementKey->fieldByName(ACounterField).asInteger();
}

int TDM1::GetNextKey(const QString &AName)
{
    // MainSys holds one counter row per Code; songs use the row coded "Song".
    return IncrementTableKey(QStringLiteral("MainSys"), QStringLiteral("Code"), AName, QStringLiteral("NextKey"));
}

void TDM1::SongQueryNewRecord(plat::DataSet &DataSet)
{
    const int next = GetNextKey(QStringLiteral("Song"));
    // 0 means no counter row was found, so the row cannot be given an ID.
    if (next == 0)
        throw EBlankDataInvalid(QStringLiteral("Unable to set New Record"));
    DataSet.fieldByName(QStringLiteral("ID")).setAsInteger(next);
}

void TDM1::SetupBible(const QString &ADB)
{
    // Closing first lets the same connection move from one Bible file to another. On success
    // BibleQuery and BookQuery are open on the new file, and VerseQuery waits for CountChapters or
    // FindVerses.
    BibleConnection->close();
    BibleConnection->params().set(QStringLiteral("Database"), ADB);
    BibleConnection->params().set(QStringLiteral("DriverID"), QStringLiteral("SQLite"));
    try {
        BibleConnection->open();
        BibleQuery->open();
        BookQuery->open();
    } catch (...) {
        // A file that is no Bible is not kept open (and locked) after the error.
        BibleConnection->close();
        // The original error reaches the caller unchanged.
        throw;
    }
}

int TDM1::CountChapters(int aBook)
{
    // No ORDER BY: the last row the database returns gives the count.
    reopen(*VerseQuery, QStringLiteral("SELECT Book, Chapter FROM Verse WHERE Book = :AID "),
           {{QStringLiteral("AID"), aBook}});
    VerseQuery->last();
    const int chapters = VerseQuery->fieldByName(QStringLiteral("Chapter")).asInteger();
    // The dialog lists 1 to the count: a damaged file must not make it list billions.
    constexpr int kMostChapters = 150;
    // Chapter number 150 is accepted; 151 raises a DatabaseError naming the book.
    if (chapters > kMostChapters)
        throw plat::DatabaseError(QStringLiteral("Book %1 of this Bible file has chapter number %2; "
                                                 "a book of the Bible has at most %3 chapters")
                                      .arg(aBook)
                                      .arg(chapters)
                                      .arg(kMostChapters));
    return chapters;
}

void TDM1::FindVerses(int aBook, int aChapter)
{
    reopen(*VerseQuery,
           QStringLiteral("SELECT Book, Chapter, Verse, Content FROM Verse WHERE Book = :AID AND Chapter = :CID "
                          "ORDER BY Book, Chapter, Verse"),
           {{QStringLiteral("AID"), aBook}, {QStringLiteral("CID"), aChapter}});
    // With the ORDER BY above, the cursor stands on the chapter's lowest verse number.
    VerseQuery->first();
}
