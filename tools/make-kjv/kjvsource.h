#pragma once

#include <QByteArray>
#include <QString>

#include <vector>

namespace vltools {

struct KjvBook
{
    const char *abbreviation; // as the source text spells it
    const char *name;         // the Book.Description shown to the operator
};

// The 66 books in canonical order; BookID is the index + 1.
const std::vector<KjvBook> &kjvBooks();

struct KjvVerse
{
    int book = 0; // BookID
    int chapter = 0;
    int verse = 0;
    QString content;
};

struct KjvText
{
    QString title;                // the source's first line
    std::vector<KjvVerse> verses; // in book, chapter and verse order
};

// Reads Debian's bible-kjv-text data file (/usr/lib/bible.data): the "EC02" header, a table
// of window offsets, and each window a compress(1) stream of 64 KiB of text.
QByteArray readBibleData(const QString &path);

// Parses the text: a title line, then one "Ge1:1 In the beginning..." line per verse.
// Throws plat::IoError on anything that breaks book, chapter or verse order.
KjvText parseKjvText(const QByteArray &text);

} // namespace vltools
