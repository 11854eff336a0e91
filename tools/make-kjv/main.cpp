// vl-make-kjv: builds a Bible file of the King James Version from Debian's bible-kjv-text.

#include "kjvsource.h"
#include "tools/common/schema.h"
#include "tools/common/sqlitefile.h"

#include "platform/data/exception.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStringList>

#include <cstdio>

namespace {

const char *const Usage =
    "usage: vl-make-kjv [--source FILE] OUTPUT\n"
    "  Writes the Bible file OUTPUT (e.g. \"King James Version.db\") with tables Bible,\n"
    "  Book and Verse. FILE defaults to /usr/lib/bible.data (package bible-kjv-text).\n";

// Bible row 1 is the one every Verse row refers to. BookIDs are the kjvBooks() index plus one, as
// Verse.book expects.
void insertRows(vltools::SqliteFile &db, const vltools::KjvText &kjv)
{
    db.prepare(QStringLiteral("INSERT INTO Bible (BibleID, Description) VALUES (1, ?)"))
        .bind(1, QStringLiteral("King James Version"))
        .run();

    auto book = db.prepare(QStringLiteral("INSERT INTO Book (BookID, Description) VALUES (?, ?)"));
    const auto &books = vltools::kjvBooks();
    for (std::size_t i = 0; i < books.size(); ++i)
        book.bind(1, std::int64_t(i + 1)).bind(2, QString::fromLatin1(books[i].name)).run();

    // Rows go in in book, chapter and verse order, so even a plain scan meets the chapters
    // of a book in ascending order.
    auto verse = db.prepare(QStringLiteral(
        "INSERT INTO Verse (Bible, Book, Chapter, Verse, Content) VALUES (1, ?, ?, ?, ?)"));
    for (const auto &v : kjv.verses)
        verse.bind(1, v.book).bind(2, v.chapter).bind(3, v.verse).bind(4, v.content).run();
}

// The schema from bible.sql is run first, so that the three tables exist before any insert. The
// rows are written between an explicit BEGIN and COMMIT so that they form a single transaction.
void writeBible(const vltools::KjvText &kjv, const QString &output)
{
    vltools::SqliteFile db(output);
    db.exec(vltools::schemaText(QStringLiteral("bible.sql")));
    db.exec(QStringLiteral("BEGIN"));
    insertRows(db, kjv);
    db.exec(QStringLiteral("COMMIT"));
    db.commit();
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    QString source = QStringLiteral("/usr/lib/bible.data");
    QString output;
    // A --source with no following value, a second positional argument or any unknown option
    // prints the usage text and exits with 2. Help exits with 0.
    while (!args.isEmpty()) {
        const QString arg = args.takeFirst();
        if (arg == QLatin1String("--source") && !args.isEmpty()) {
            source = args.takeFirst();
        } else if (arg == QLatin1String("-h") || arg == QLatin1String("--help")) {
            std::fputs(Usage, stdout);
            return 0;
        } else if (!arg.startsWith(QLatin1Char('-')) && output.isEmpty()) {
            output = arg;
        } else {
            std::fputs(Usage, stderr);
            return 2;
        }
    }
    if (output.isEmpty()) {
        std::fputs(Usage, stderr);
        return 2;
    }

    try {
        const QFileInfo out(output);
        // The folder holding the output is created first. Otherwise the database file could not be
        // opened there.
        if (!QDir().mkpath(out.absolutePath()))
            throw plat::IoError(QStringLiteral("Cannot create folder ") + out.absolutePath());
        // Reading or parsing failures throw plat::IoError, which is caught below. They end with
        // exit code 1 before any output file is written.
        const vltools::KjvText kjv = vltools::parseKjvText(vltools::readBibleData(source));
        writeBible(kjv, out.absoluteFilePath());
        // The book count is fixed text. Only the verse count comes from the parsed source.
        std::printf("vl-make-kjv: %s: 66 books, %zu verses\n",
                    qPrintable(QDir::toNativeSeparators(out.absoluteFilePath())),
                    kjv.verses.size());
    } catch (const plat::Exception &e) {
        std::fprintf(stderr, "vl-make-kjv: %s\n", e.what());
        return 1;
    }
    return 0;
}
