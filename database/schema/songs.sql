-- The song database, Vellora.db in the database directory.
-- The program never creates these tables or changes them; it reads ID as an integer and every
-- other column as text (NULL reads as an empty text).

-- One row per song. ID is handed out from MainSys row 'Song' and never changed afterwards;
-- the song grid orders by Name, then ID.
CREATE TABLE Songs (
    ID         INTEGER PRIMARY KEY,
    Name       TEXT,
    Label      TEXT,
    Author     TEXT,
    Licence    TEXT,
    Copyright  TEXT,   -- several lines; the first one goes into the copyright line
    Verses     TEXT,   -- sections opened by lines beginning Verse, Chorus, Bridge or Ending
    Background TEXT    -- 'SYSIMAGE' + Image1..Image9, or a picture file path; may be NULL
);

-- Reference settings, one row per key, located without regard to case, values trimmed on
-- reading: BACKGROUND, PROGRAMDATA (resource directory, no trailing separator), CCLIACCESS,
-- APPEARANCE, SHOWCR ('TRUE'/'FALSE'), CRSIZE (decimal). A missing row is never created.
CREATE TABLE VLRef (
    RefCode        TEXT,
    ReferenceValue TEXT
);

-- Key counters: NextKey is the last number handed out. The row Code = 'Song' must exist
-- and hold an integer, or no new song can be numbered.
CREATE TABLE MainSys (
    Code    TEXT,
    NextKey INTEGER
);
