/*
 * Makes reproducible made-up songs from a seed. A private linear congruential generator drives
 * every choice, picking words from fixed lists to build titles, verse lines and names.
 * generateSongs() draws from one shared Random in a fixed order per song, so changing the number
 * or order of draws changes every later song for the same seed.
 */
#include "songgenerator.h"

#include <QStringList>

#include <array>

namespace vltools {

namespace {

// A small linear congruential generator: std::uniform_int_distribution differs between
// standard libraries, and the benchmarks should see the same library everywhere.
class Random
{
public:
    // The seed is multiplied and offset in 32-bit arithmetic before it becomes the 64-bit state.
    explicit Random(std::uint32_t seed) : m_state(seed * 2654435761u + 1u) {}
    std::uint32_t below(std::uint32_t n)
    {
        // The state wraps modulo 2^64. Only the top 31 bits are used, since the low bits of such a
        // generator repeat quickly. The remainder by n gives 0 to n - 1, so n must not be 0.
        m_state = m_state * 6364136223846793005ull + 1442695040888963407ull;
        return std::uint32_t((m_state >> 33) % n);
    }
    template<std::size_t N>
    const char *pick(const std::array<const char *, N> &words) { return words[below(N)]; }

private:
    std::uint64_t m_state;
};

const std::array<const char *, 32> Adjectives = {
    "Amazing", "Blessed", "Bright", "Living", "Gentle", "Holy", "Endless", "Faithful",
    "Glorious", "Golden", "Quiet", "Risen", "Shining", "Still", "Morning", "Evening",
    "Mighty", "Patient", "Radiant", "Steadfast", "Tender", "Wondrous", "Ancient", "Humble",
    "Joyful", "Kindly", "Lasting", "Open", "Precious", "Silver", "Upward", "Zealous"};
const std::array<const char *, 32> Nouns = {
    "Light", "River", "Mountain", "Morning", "Harvest", "Shepherd", "Fountain", "Garden",
    "Kingdom", "Journey", "Anchor", "Refuge", "Valley", "Promise", "Dawn", "Harbour",
    "Lantern", "Meadow", "Mercy", "Peace", "Rock", "Song", "Star", "Tide", "Voice", "Wings",
    "Bread", "Crown", "Door", "Field", "Hope", "Way"};
const std::array<const char *, 48> Words = {
    "grace", "light", "hope", "we", "sing", "your", "name", "over", "every", "morning",
    "and", "the", "river", "runs", "deep", "with", "joy", "love", "that", "never", "fails",
    "our", "hearts", "rise", "up", "in", "praise", "through", "all", "the", "days", "of",
    "life", "you", "lead", "us", "home", "across", "the", "quiet", "field", "where", "mercy",
    "meets", "us", "again", "forever", "near"};

QString line(Random &r)
{
    QString text;
    // Words are added until the length reaches a target of 34 to 49 characters, so a line can
    // overshoot by up to one word and a blank.
    const int target = 34 + int(r.below(16));
    while (text.size() < target) {
        if (!text.isEmpty())
            text += QLatin1Char(' ');
        text += QLatin1String(r.pick(Words));
    }
    text[0] = text[0].toUpper();
    return text;
}

// A = adjective, N = noun, # = a number; other characters stand as they are.
const std::array<const char *, 6> TitlePatterns = {"A N", "The N of N", "A N of N", "O A N",
                                                   "Unto the A N", "N N #"};

QString title(Random &r)
{
    QString text;
    // Each pattern character is read in turn; "N N #" could give "River Dawn 17", with the number
    // from 1 to 400.
    for (const char *p = r.pick(TitlePatterns); *p; ++p) {
        switch (*p) {
        case 'A':
            text += QLatin1String(r.pick(Adjectives));
            break;
        case 'N':
            text += QLatin1String(r.pick(Nouns));
            break;
        case '#':
            text += QString::number(1 + r.below(400));
            break;
        default:
            text += QLatin1Char(*p);
        }
    }
    return text;
}

void section(QStringList &out, Random &r, const QString &header, int lines)
{
    // A blank line separates sections, and none goes before the first.
    if (!out.isEmpty())
        out << QString();
    out << header;
    for (int i = 0; i < lines; ++i)
        out << line(r);
}

} // namespace

std::vector<SongRecord> generateSongs(int count, std::uint32_t seed)
{
    const std::array<const char *, 8> firstNames = {"Anna", "Ben", "Clara", "David",
                                                   "Esther", "Felix", "Grace", "Henry"};
    const std::array<const char *, 8> lastNames = {"Abbott", "Brook", "Carver", "Dale",
                                                  "Ellis", "Fairfax", "Gale", "Hart"};
    Random r(seed);
    std::vector<SongRecord> songs;
    // A negative count gives no songs, and the reserve keeps it from turning into a huge size.
    songs.reserve(std::size_t(count > 0 ? count : 0));
    for (int i = 0; i < count; ++i) {
        SongRecord song;
        song.name = title(r);
        // Zero-padded to five digits: the first song gets "DEMO 00001".
        song.label = QStringLiteral("DEMO %1").arg(i + 1, 5, 10, QLatin1Char('0'));
        song.author = QStringLiteral("%1 %2").arg(QLatin1String(r.pick(firstNames)),
                                                  QLatin1String(r.pick(lastNames)));
        // The year lies between 1900 and 2019.
        song.copyright = QStringLiteral("Demo text %1\r\nMade up for testing").arg(1900 + r.below(120));
        song.licence = QStringLiteral("Demo licence");

        QStringList verses;
        section(verses, r, QStringLiteral("Verse 1"), 4);
        section(verses, r, QStringLiteral("Chorus"), 4);
        section(verses, r, QStringLiteral("Verse 2"), 4);
        // Three sections of four lines always come first; then below(4) adds a two-line Bridge on
        // 0, an Ending on 1, and nothing on 2 or 3.
        switch (r.below(4)) {
        case 0:
            section(verses, r, QStringLiteral("Bridge"), 2);
            break;
        case 1:
            section(verses, r, QStringLiteral("Ending"), 2);
            break;
        default:
            break;
        }
        song.verses = verses.join(QStringLiteral("\r\n"));
        // About two songs in three get one of SYSIMAGEImage1 to SYSIMAGEImage9; the rest keep no
        // background, which is stored as NULL.
        if (r.below(3) != 0)
            song.background = QStringLiteral("SYSIMAGEImage%1").arg(1 + r.below(9));
        songs.push_back(std::move(song));
    }
    return songs;
}

} // namespace vltools
