/*
 * Builds a song database of 50,000 generated songs in a temporary folder, once per run, for the
 * start-up cases to share. instance holds a function-local static, so the first call pays for the
 * whole build and later calls return the same object. words and phrase draw words from a fixed
 * list with a generator seeded to 2024, so every run makes the same titles, authors and verses.
 * All rows go in inside one transaction, and titles is filled alongside so that lastTitle is found
 * without querying the database.
 */
#include "songlibrary.h"

#include "platform/data/connection.h"
#include "tests/support/installation.h"

#include <QRandomGenerator>

#include <algorithm>

namespace {

const QStringList &words()
{
    static const QStringList w = QStringLiteral(
        "amazing grace holy lord king glory praise heart spirit light love faith hope mercy "
        "river mountain shepherd kingdom morning star crown cross blessed redeemer savior "
        "great thou art how sweet name jesus wonderful power strength rock refuge")
                                     .split(u' ', Qt::SkipEmptyParts);
    return w;
}

QString phrase(QRandomGenerator &rng, int count, bool capitalise)
{
    QStringList out;
    for (int i = 0; i < count; ++i) {
        // bounded(n) returns 0 to n - 1, so the index always falls within the word list.
        QString word = words()[int(rng.bounded(qsizetype(words().size())))];
        // Only the first word is capitalised unless capitalise is set, as it is for titles and
        // authors.
        if (capitalise || i == 0)
            word[0] = word[0].toUpper();
        out << word;
    }
    return out.join(u' ');
}

} // namespace

const SongLibrary &SongLibrary::instance()
{
    // A function-local static is built on first use, once even under concurrent calls, and lives
    // until the program exits.
    static const SongLibrary library;
    return library;
}

SongLibrary::SongLibrary()
{
    const QString resources = TestInstallation::createResourceFolders(dir.filePath(QStringLiteral("resources")));
    connectionString = TestInstallation::createSongDatabase(
        dir.path(),
        {{QStringLiteral("PROGRAMDATA"), resources}, {QStringLiteral("CRSIZE"), QStringLiteral("12")},
         {QStringLiteral("SHOWCR"), QStringLiteral("TRUE")}},
        QStringLiteral("INSERT INTO MainSys VALUES ('Song', %1)").arg(songs));
    plat::Connection c;
    c.setConnectionString(connectionString);
    c.execute(QStringLiteral("BEGIN"));
    // The fixed seed gives the same library on every run, so timings can be compared between runs.
    QRandomGenerator rng(2024);
    for (int id = 1; id <= songs; ++id) {
        // bounded(4) gives 0 to 3, so a title has two to five capitalised words followed by its
        // ID, for example "Holy Light 17".
        const QString title = phrase(rng, 2 + int(rng.bounded(4)), true) + QStringLiteral(" %1").arg(id);
        titles << title;
        QString verses;
        // Verse blocks are added until the text reaches 600 characters, so each song ends up with
        // at least 600.
        for (int v = 1; verses.size() < 600; ++v)
            verses += QStringLiteral("Verse %1\r\n%2\r\n%3\r\n").arg(v).arg(phrase(rng, 7, false), phrase(rng, 6, false));
        c.execute(QStringLiteral("INSERT INTO Songs VALUES (:id, :name, :label, :author, 'CCLI 12345',"
                                 " :copyright, :verses, NULL)"),
                  {{QStringLiteral("id"), id},
                   {QStringLiteral("name"), title},
                   {QStringLiteral("label"), QStringLiteral("Song %1").arg(id)},
                   {QStringLiteral("author"), phrase(rng, 2, true)},
                   {QStringLiteral("copyright"), QStringLiteral("© 19%1 Music Ltd\r\nAll rights reserved").arg(id % 100)},
                   {QStringLiteral("verses"), verses}});
    }
    c.execute(QStringLiteral("COMMIT"));
    // Takes the title that comes last in an ascending case-insensitive comparison.
    lastTitle = *std::max_element(titles.cbegin(), titles.cend(), [](const QString &a, const QString &b) {
        return a.compare(b, Qt::CaseInsensitive) < 0;
    });
}
