-- A Bible file: one SQLite file per translation in the Bibles folder of the resource
-- directory. The program only reads it.

-- Must exist (opened each time the file is opened); nothing is read from it.
CREATE TABLE Bible (
    BibleID     INTEGER PRIMARY KEY,
    Description TEXT
);

-- One row per book, listed in ascending BookID; Description is the name shown.
CREATE TABLE Book (
    BookID      INTEGER PRIMARY KEY,
    Description TEXT
);

-- One row per verse; Bible is never read. Chapters are numbered from 1 without gaps.
CREATE TABLE Verse (
    Bible   INTEGER,
    Book    INTEGER,
    Chapter INTEGER,
    Verse   INTEGER,
    Content TEXT
);

-- The chapter count takes the Chapter of the last row that "WHERE Book = ?" returns, with no
-- ORDER BY: this index makes that the book's highest chapter.
CREATE INDEX VerseBookChapter ON Verse (Book, Chapter, Verse);
