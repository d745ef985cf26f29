-- The sheet's tables from version 4 to 5 on SQLite (and ODBC sources other than PostgreSQL), run in one transaction:
-- approved overtime, one employee's minutes of one day, kept as leave is;
-- and leave by the hour, its span within the day as HH:MM (NULL: a whole
-- or half day).
CREATE TABLE IF NOT EXISTS SheetOvertime (
    Id INTEGER PRIMARY KEY,
    Userid TEXT NOT NULL,
    Day TEXT NOT NULL,
    Minutes INTEGER NOT NULL,
    Reason TEXT NOT NULL,
    EnteredBy TEXT NOT NULL,
    EnteredAt TEXT NOT NULL,
    EnteredRole TEXT NOT NULL DEFAULT '',
    WithdrawnBy TEXT,
    WithdrawnAt TEXT,
    WithdrawnRole TEXT,
    WithdrawnReason TEXT
);
CREATE INDEX IF NOT EXISTS SheetOvertime_Userid ON SheetOvertime (Userid, Day);
ALTER TABLE SheetLeave ADD COLUMN FromTime TEXT;
ALTER TABLE SheetLeave ADD COLUMN ToTime TEXT;
