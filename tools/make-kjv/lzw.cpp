/*
 * Decodes a compress(1) LZW code stream into bytes. Codes are read least significant bit first,
 * and the code width grows from 9 bits up to maxBits as the string table fills. Each non-literal
 * code is expanded by walking the prefix and suffix tables into a reversed stack. Block mode also
 * honours code 256 as a table clear. The skipToGroupEnd lambda keeps the bit position in step with
 * the encoder's eight-code padding.
 */
#include "lzw.h"

#include "platform/data/exception.h"

#include <cstdint>
#include <vector>

namespace vltools {

namespace {

constexpr int InitBits = 9;
constexpr std::uint32_t Clear = 256;

[[noreturn]] void corrupt(const char *what)
{
    throw plat::IoError(QStringLiteral("Corrupt compressed data: %1").arg(QLatin1String(what)));
}

} // namespace

QByteArray lzwDecode(const char *data, qsizetype size, int maxBits, bool blockMode)
{
    if (maxBits < InitBits || maxBits > 16)
        corrupt("unsupported code width");

    const auto *in = reinterpret_cast<const unsigned char *>(data);
    const std::uint64_t totalBits = std::uint64_t(size) * 8;
    // Table size for the widest code, e.g. 65536 entries for maxBits 16.
    const std::uint32_t maxMaxCode = 1u << maxBits;

    std::vector<std::uint16_t> prefix(maxMaxCode, 0);
    std::vector<unsigned char> suffix(maxMaxCode, 0);
    for (std::uint32_t c = 0; c < 256; ++c)
        suffix[c] = static_cast<unsigned char>(c);
    std::vector<unsigned char> stack;
    stack.reserve(maxMaxCode);

    int nBits = InitBits;
    std::uint32_t maxCode = (1u << nBits) - 1;
    // Block mode reserves code 256 for Clear, so new strings start at 257.
    std::uint32_t freeEnt = blockMode ? 257 : 256;
    std::uint64_t pos = 0;          // bit position of the next code
    std::uint64_t groupStart = 0;   // codes come in groups of nBits bytes from here
    // Minus one marks the first code of the stream, which must be a literal.
    std::int64_t oldCode = -1;
    unsigned char finChar = 0;
    QByteArray out;

    // The encoder pads to the end of a whole group of eight codes whenever the code width
    // changes or the table is cleared.
    const auto skipToGroupEnd = [&] {
        const std::uint64_t groupBits = std::uint64_t(nBits) * 8;
        const std::uint64_t used = pos - groupStart;
        // Rounds the bits used in this group up to a whole multiple of eight codes; e.g. at 9 bits
        // a group is 72 bits, so 100 used bits moves pos to groupStart + 144.
        pos = groupStart + (used + groupBits - 1) / groupBits * groupBits;
        groupStart = pos;
    };

    while (pos + std::uint64_t(nBits) <= totalBits) {
        // The width only grows once the next entry no longer fits; e.g. at 9 bits freeEnt reaching
        // 512 moves to 10 bits. Padding is skipped at the old width, so the skip must come before
        // the increment.
        if (freeEnt > maxCode) {
            skipToGroupEnd();
            ++nBits;
            // At maxBits, maxCode equals the table size, which freeEnt never exceeds, so the width
            // stops growing.
            maxCode = nBits == maxBits ? maxMaxCode : (1u << nBits) - 1;
            continue;
        }

        std::uint32_t raw = 0;
        const std::uint64_t byte = pos / 8;
        // Three bytes hold any code: at most 7 offset bits plus 16 code bits. Bytes past the end
        // read as zero.
        for (int i = 0; i < 3 && byte + std::uint64_t(i) < std::uint64_t(size); ++i)
            raw |= std::uint32_t(in[byte + std::uint64_t(i)]) << (8 * i);
        const std::uint32_t code = (raw >> (pos % 8)) & ((1u << nBits) - 1);
        pos += std::uint64_t(nBits);

        if (oldCode == -1) {
            if (code >= 256)
                corrupt("first code is no literal");
            finChar = static_cast<unsigned char>(code);
            oldCode = code;
            out.append(char(finChar));
            continue;
        }

        // Slot 256 is never read as a string, because code 256 always lands here in block mode.
        if (code == Clear && blockMode) {
            freeEnt = 256; // the next code's entry lands on the unused slot 256
            skipToGroupEnd();
            nBits = InitBits;
            maxCode = (1u << nBits) - 1;
            continue;
        }

        std::uint32_t c = code;
        stack.clear();
        // A code equal to freeEnt names the entry being built right now. Its text is the previous
        // string plus that string's first character, which is finChar.
        if (c >= freeEnt) {
            if (c > freeEnt)
                corrupt("code beyond the table");
            stack.push_back(finChar); // the KwKwK case
            c = std::uint32_t(oldCode);
        }
        // Walks the prefix chain back to a literal, collecting characters last to first. No chain
        // is longer than the table, which matches the reserved stack size.
        while (c >= 256) {
            stack.push_back(suffix[c]);
            c = prefix[c];
        }
        finChar = suffix[c];
        stack.push_back(finChar);
        for (auto it = stack.rbegin(); it != stack.rend(); ++it)
            out.append(char(*it));

        // Once the table is full, entries stop being added and codes keep decoding against the
        // frozen table.
        if (freeEnt < maxMaxCode) {
            prefix[freeEnt] = static_cast<std::uint16_t>(oldCode);
            suffix[freeEnt] = finChar;
            ++freeEnt;
        }
        oldCode = code;
    }
    return out;
}

} // namespace vltools
