/*
 * Turns a compressed Bible data file into numbered verses in two steps. readBibleData() checks the
 * header and window table, decodes each window with lzwDecode() and joins them into one text.
 * parseKjvText() then splits that text into lines and checks every verse reference against the
 * fixed book order of kjvBooks(). The book number stored with a verse is its index in that list
 * plus 1.
 */
#include "kjvsource.h"

#include "lzw.h"
#include "platform/data/exception.h"

#include <QFile>

#include <cctype>
#include <cstdint>

namespace vltools {

const std::vector<KjvBook> &kjvBooks()
{
    // The abbreviations must match the data file exactly, and this order is the order the text
    // must follow; the 66 entries become book numbers 1 to 66.
    static const std::vector<KjvBook> books = {
        {"Ge", "Genesis"}, {"Exo", "Exodus"}, {"Lev", "Leviticus"}, {"Num", "Numbers"},
        {"Deu", "Deuteronomy"}, {"Josh", "Joshua"}, {"Jdgs", "Judges"}, {"Ruth", "Ruth"},
        {"1Sm", "1 Samuel"}, {"2Sm", "2 Samuel"}, {"1Ki", "1 Kings"}, {"2Ki", "2 Kings"},
        {"1Chr", "1 Chronicles"}, {"2Chr", "2 Chronicles"}, {"Ezra", "Ezra"},
        {"Neh", "Nehemiah"}, {"Est", "Esther"}, {"Job", "Job"}, {"Psa", "Psalms"},
        {"Prv", "Proverbs"}, {"Eccl", "Ecclesiastes"}, {"SSol", "Song of Solomon"},
        {"Isa", "Isaiah"}, {"Jer", "Jeremiah"}, {"Lam", "Lamentations"}, {"Eze", "Ezekiel"},
        {"Dan", "Daniel"}, {"Hos", "Hosea"}, {"Joel", "Joel"}, {"Amos", "Amos"},
        {"Obad", "Obadiah"}, {"Jonah", "Jonah"}, {"Mic", "Micah"}, {"Nahum", "Nahum"},
        {"Hab", "Habakkuk"}, {"Zep", "Zephaniah"}, {"Hag", "Haggai"}, {"Zec", "Zechariah"},
        {"Mal", "Malachi"}, {"Mat", "Matthew"}, {"Mark", "Mark"}, {"Luke", "Luke"},
        {"John", "John"}, {"Acts", "Acts"}, {"Rom", "Romans"}, {"1Cor", "1 Corinthians"},
        {"2Cor", "2 Corinthians"}, {"Gal", "Galatians"}, {"Eph", "Ephesians"},
        {"Phi", "Philippians"}, {"Col", "Colossians"}, {"1Th", "1 Thessalonians"},
        {"2Th", "2 Thessalonians"}, {"1Tim", "1 Timothy"}, {"2Tim", "2 Timothy"},
        {"Titus", "Titus"}, {"Phmn", "Philemon"}, {"Heb", "Hebrews"}, {"Jas", "James"},
        {"1Pet", "1 Peter"}, {"2Pet", "2 Peter"}, {"1Jn", "1 John"}, {"2Jn", "2 John"},
        {"3Jn", "3 John"}, {"Jude", "Jude"}, {"Rev", "Revelation"},
    };
    return books;
}

namespace {

[[noreturn]] void fail(const QString &what)
{
    throw plat::IoError(what);
}

// Reads four bytes from position at, which the caller has checked lie inside data.
std::uint32_t bigEndian32(const QByteArray &data, qsizetype at)
{
    const auto *p = reinterpret_cast<const unsigned char *>(data.constData() + at);
    return std::uint32_t(p[0]) << 24 | std::uint32_t(p[1]) << 16 | std::uint32_t(p[2]) << 8
        | std::uint32_t(p[3]);
}

// Header layout: magic text padded to 0x54 bytes, window size, window count, then
// count + 1 offsets (the last is the end of the data), all big-endian.
constexpr qsizetype WindowSizeAt = 0x54;
constexpr qsizetype WindowCountAt = 0x58;
constexpr qsizetype OffsetsAt = 0x5c;

} // namespace

QByteArray readBibleData(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        fail(QStringLiteral("Cannot read %1: %2").arg(path, file.errorString()));
    const QByteArray data = file.readAll();
    // At least OffsetsAt bytes means the window size and count can both be read.
    if (data.size() < OffsetsAt || !data.startsWith("EC02"))
        fail(QStringLiteral("%1 is no bible-kjv-text data file").arg(path));

    const std::uint32_t windowSize = bigEndian32(data, WindowSizeAt);
    const std::uint32_t windows = bigEndian32(data, WindowCountAt);
    // The upper bound keeps windows + 1 from wrapping and the table allocation small. For example,
    // 3 windows need 4 offsets, so data must reach 0x5c + 16 = 0x6c bytes.
    if (windowSize == 0 || windows == 0 || windows > 100000
        || OffsetsAt + qsizetype(windows + 1) * 4 > data.size())
        fail(QStringLiteral("%1: bad header").arg(path));

    std::vector<std::uint32_t> offsets(windows + 1);
    for (std::uint32_t i = 0; i <= windows; ++i)
        offsets[i] = bigEndian32(data, OffsetsAt + qsizetype(i) * 4);
    for (std::uint32_t i = 0; i < windows; ++i) {
        // Windows must start after the header, must not go backwards and must end inside the data;
        // the last offset is only checked as an end.
        if (offsets[i] < OffsetsAt || offsets[i] > offsets[i + 1]
            || offsets[i + 1] > std::uint32_t(data.size()))
            fail(QStringLiteral("%1: bad window table").arg(path));
    }

    // The first window is preceded by compress(1)'s header, which names the code width for
    // all of them; the later windows carry none.
    int maxBits = 16;
    bool blockMode = true;
    const qsizetype first = offsets[0];
    // The magic bytes 0x1f 0x9d are followed by a flag byte whose low five bits give the maximum
    // code width and whose top bit gives block mode; without them, 16 bits and block mode are
    // assumed.
    if (first >= 3 && uchar(data[first - 3]) == 0x1f && uchar(data[first - 2]) == 0x9d) {
        maxBits = uchar(data[first - 1]) & 0x1f;
        blockMode = (uchar(data[first - 1]) & 0x80) != 0;
    }

    QByteArray text;
    // The cast to qsizetype comes before the multiply, so the product is not taken in 32 bits.
    text.reserve(qsizetype(windowSize) * windows);
    for (std::uint32_t i = 0; i < windows; ++i) {
        const QByteArray window = lzwDecode(data.constData() + offsets[i],
                                            offsets[i + 1] - offsets[i], maxBits, blockMode);
        const bool last = i + 1 == windows;
        // Every window but the last must fill windowSize exactly; the last may be shorter.
        if ((!last && std::uint32_t(window.size()) != windowSize)
            || (last && std::uint32_t(window.size()) > windowSize))
            fail(QStringLiteral("%1: window %2 decodes to %3 bytes")
                     .arg(path).arg(i).arg(window.size()));
        text += window;
    }
    return text;
}

KjvText parseKjvText(const QByteArray &text)
{
    const auto &books = kjvBooks();
    KjvText result;
    result.verses.reserve(31200);

    int bookIndex = -1;
    int chapter = 0;
    int verse = 0;
    qsizetype lineNo = 0;
    qsizetype start = 0;
    while (start < text.size()) {
        qsizetype end = text.indexOf('\n', start);
        if (end < 0)
            end = text.size();
        // trimmed() also drops a CR, so CR LF text parses too. lineNo counts blank lines, so the
        // title is taken only when the very first line is not blank.
        const QByteArray line = text.mid(start, end - start).trimmed();
        start = end + 1;
        ++lineNo;
        if (line.isEmpty())
            continue;
        if (lineNo == 1) {
            result.title = QString::fromLatin1(line);
            continue;
        }

        const auto bad = [&](const char *why) {
            fail(QStringLiteral("Bible text line %1 (%2): %3")
                     .arg(lineNo).arg(QString::fromLatin1(line.left(40)), QLatin1String(why)));
        };

        // "1Sm3:10 text": an abbreviation (a leading book number, then letters), chapter,
        // colon, verse, one blank.
        qsizetype i = 0;
        if (i < line.size() && line[i] >= '1' && line[i] <= '3')
            ++i;
        while (i < line.size() && std::isalpha(uchar(line[i])))
            ++i;
        const QByteArray abbreviation = line.left(i);
        const qsizetype colon = line.indexOf(':', i);
        const qsizetype blank = line.indexOf(' ', i);
        // blank < colon also catches a missing blank (-1) or a blank before the colon. For
        // "1Sm3:10 And" the abbreviation is "1Sm", the colon is at 4 and the blank at 7, giving
        // chapter 3 and verse 10.
        if (abbreviation.isEmpty() || colon < 0 || blank < colon)
            bad("no verse reference");
        bool okChapter = false;
        bool okVerse = false;
        const int c = line.mid(i, colon - i).toInt(&okChapter);
        const int v = line.mid(colon + 1, blank - colon - 1).toInt(&okVerse);
        if (!okChapter || !okVerse)
            bad("no verse reference");

        // A new abbreviation must be the next book in the list, so books can be neither skipped
        // nor repeated, and counting restarts at chapter 0.
        if (bookIndex < 0 || abbreviation != books[std::size_t(bookIndex)].abbreviation) {
            ++bookIndex;
            if (std::size_t(bookIndex) >= books.size()
                || abbreviation != books[std::size_t(bookIndex)].abbreviation)
                bad("book out of order");
            chapter = 0;
            verse = 0;
        }
        // Only the next verse of the same chapter or verse 1 of the next chapter is accepted:
        // after Ge1:31, Ge2:1 passes and Ge2:2 fails. A book therefore starts at 1:1.
        if (c == chapter + 1 && v == 1) {
            chapter = c;
            verse = 1;
        } else if (c == chapter && v == verse + 1) {
            verse = v;
        } else {
            bad("chapter or verse out of order");
        }

        result.verses.push_back(
            {bookIndex + 1, chapter, verse, QString::fromLatin1(line.mid(blank + 1))});
    }
    // Every book must be reached; empty text reports 0 books.
    if (std::size_t(bookIndex + 1) != books.size())
        fail(QStringLiteral("Bible text ends after %1 books").arg(bookIndex + 1));
    return result;
}

} // namespace vltools
