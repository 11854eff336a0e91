/*
 * Exercises plat::replaceFile on files in a temporary directory that lives as long as the test
 * object. The tests check which attributes of an existing file survive a replacement: permission
 * bits, owner, and the symlink that points at it. They also check which files are refused, with an
 * IoError naming the file and the old content left in place, and that nothing but the target is
 * left in its folder, including leftovers from earlier saves. The helpers read content and stat
 * the result with plain POSIX calls.
 */
#include "platform/data/exception.h"
#include "platform/data/replacefile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>
#include <unistd.h>

namespace {

QByteArray readAll(const QString &path)
{
    QFile f(path);
    // An unreadable file gives a marker instead of empty bytes, so a comparison against the
    // expected content still fails visibly.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
}

struct stat statOf(const QString &path)
{
    // The return value of stat is ignored, so a failed stat returns the zeroed struct and the mode
    // or owner checks fail on it.
    struct stat st{};
    ::stat(QFile::encodeName(path).constData(), &st);
    return st;
}

} // namespace

// What a replaced file keeps of the old one, and the files it refuses to replace; the other
// failures are the schedule file's tests.
class TestReplaceFile final : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    // All tests share the one directory, so each uses its own file name or subfolder.
    QString path(const QString &name) const { return m_dir.filePath(name); }

private Q_SLOTS:
    void keepsPermissionBits()
    {
        const QString file = path(QStringLiteral("mode.txt"));
        plat::replaceFile(file, "old");
        // The mode changes only after the first write, so the second write must carry over 0640
        // from the existing file.
        QCOMPARE(::chmod(QFile::encodeName(file).constData(), 0640), 0);
        plat::replaceFile(file, "new");
        QCOMPARE(readAll(file), QByteArray("new"));
        // Masking with 07777 keeps the permission and special bits and drops the file type bits
        // from st_mode.
        QCOMPARE(statOf(file).st_mode & 07777, mode_t(0640));
    }

    void newFileFollowsTheUmask()
    {
        // The umask is set to 022 for the one new file and then put back at once, so later tests
        // see the old mask.
        const mode_t mask = ::umask(022);
        const QString file = path(QStringLiteral("fresh.txt"));
        plat::replaceFile(file, "x");
        ::umask(mask);
        QCOMPARE(statOf(file).st_mode & 07777, mode_t(0644));
    }

    void keepsTheOwnerWhereItMay()
    {
        // Giving a file to another user needs root, so the test is skipped for anyone else.
        if (::geteuid() != 0)
            QSKIP("only root may give a file away");
        const QString file = path(QStringLiteral("owner.txt"));
        plat::replaceFile(file, "old");
        QCOMPARE(::chown(QFile::encodeName(file).constData(), 4321, 4322), 0);
        plat::replaceFile(file, "new");
        QCOMPARE(statOf(file).st_uid, uid_t(4321));
        QCOMPARE(statOf(file).st_gid, gid_t(4322));
    }

    void followsALinkToItsTarget()
    {
        const QString target = path(QStringLiteral("target.txt"));
        const QString link = path(QStringLiteral("link.txt"));
        plat::replaceFile(target, "old");
        QVERIFY(QFile::link(target, link));
        plat::replaceFile(link, "new");
        // The link itself stays a link, and the new content reaches the file it points to.
        QVERIFY(QFileInfo(link).isSymLink());
        QCOMPARE(readAll(target), QByteArray("new"));
    }

    // A file the process may not write is not replaced either; root may write anything, so
    // for root a file without any write bit counts as read-only.
    void refusesAReadOnlyFile_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("refused");
        // The "others may write" row depends on root: its owner bits allow only reading, but a
        // group and others write bit is present.
        const bool root = ::geteuid() == 0;
        QTest::newRow("no write bit") << 0444 << true;
        QTest::newRow("owner may only read") << 0400 << true;
        QTest::newRow("others may write") << 0466 << !root;
        QTest::newRow("owner may write") << 0644 << false;
    }
    void refusesAReadOnlyFile()
    {
        QFETCH(int, mode);
        QFETCH(bool, refused);
        // Each row gets its own folder, named by the mode in octal (0444 gives mode444), so the
        // listing at the end sees only this row's file.
        const QString sub = path(QStringLiteral("mode%1").arg(mode, 0, 8));
        QVERIFY(QDir().mkpath(sub));
        const QString file = sub + QStringLiteral("/KVARegData.xml");
        plat::replaceFile(file, "old");
        QCOMPARE(::chmod(QFile::encodeName(file).constData(), mode_t(mode)), 0);
        // Whichever way the call goes, the outcome must match the row's refused column. A refusal
        // must also carry the exact message and leave the old content.
        try {
            plat::replaceFile(file, "new");
            QVERIFY(!refused);
            QCOMPARE(readAll(file), QByteArray("new"));
        } catch (const plat::IoError &e) {
            QVERIFY2(refused, qPrintable(e.message()));
            QCOMPARE(e.message(), QStringLiteral("Cannot write file \"%1\". Permission denied").arg(file));
            QCOMPARE(readAll(file), QByteArray("old"));
        }
        // Refused or not, the mode stays as set, and no temporary file is left beside the target.
        QCOMPARE(statOf(file).st_mode & 07777, mode_t(mode));
        QCOMPARE(QDir(sub).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 QStringList{QStringLiteral("KVARegData.xml")});
    }

    void leavesNoTemporaryFile()
    {
        const QString sub = path(QStringLiteral("clean"));
        QVERIFY(QDir().mkpath(sub));
        plat::replaceFile(sub + QStringLiteral("/a.txt"), "a");
        plat::replaceFile(sub + QStringLiteral("/a.txt"), "b");
        QVERIFY(QDir().mkpath(sub + QStringLiteral("/folder")));
        // Replacing a folder throws IoError, and afterwards the folder holds only a.txt and the
        // subfolder, so neither the successful nor the failed save left anything behind.
        QVERIFY_THROWS_EXCEPTION(plat::IoError, plat::replaceFile(sub + QStringLiteral("/folder"), "c"));
        QCOMPARE(QDir(sub).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 (QStringList{QStringLiteral("a.txt"), QStringLiteral("folder")}));
    }

    // What a save killed midway left goes with the next save of that file; files of other
    // names or of another pattern stay.
    void removesStaleTemporaryFiles()
    {
        const QString sub = path(QStringLiteral("stale"));
        QVERIFY(QDir().mkpath(sub));
        // Only these two middle parts count as leftovers of a.sch. The kept names differ in the
        // middle part, the base name, the leading dot or the suffix, and which patterns count is
        // fixed here only by these examples.
        const QStringList stale{QStringLiteral(".a.sch.1x2y3z.tmp"), QStringLiteral(".a.sch.0.tmp")};
        const QStringList kept{QStringLiteral(".a.sch.Notes.tmp"), QStringLiteral(".a.sch.12345678.tmp"),
                               QStringLiteral(".b.sch.1x2y3z.tmp"), QStringLiteral("a.sch.1x2y3z.tmp"),
                               QStringLiteral(".a.sch.1x2y3z.tmp.old")};
        // The planted files are created empty; only their names matter.
        for (const QString &name : stale + kept) {
            QFile f(sub + u'/' + name);
            QVERIFY(f.open(QIODevice::WriteOnly));
        }
        plat::replaceFile(sub + QStringLiteral("/a.sch"), "new");
        // Both lists are sorted so the comparison does not depend on the order entryList returns.
        QStringList expected = kept + QStringList{QStringLiteral("a.sch")};
        expected.sort();
        QStringList found = QDir(sub).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
        found.sort();
        QCOMPARE(found, expected);
    }
};

QTEST_GUILESS_MAIN(TestReplaceFile)
#include "tst_replacefile.moc"
