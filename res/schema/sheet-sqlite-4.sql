-- The sheet's tables from version 3 to 4 on SQLite (and ODBC sources other
-- than PostgreSQL), run in one transaction: the roster (排班), one
-- employee's plan for one day.
CREATE TABLE IF NOT EXISTS SheetRoster (
    Id INTEGER PRIMARY KEY,
    Userid TEXT NOT NULL,
    Day TEXT NOT NULL,
    Shift TEXT,
    EnteredBy TEXT NOT NULL,
    EnteredAt TEXT NOT NULL,
    EnteredRole TEXT NOT NULL DEFAULT '',
    WithdrawnBy TEXT,
    WithdrawnAt TEXT,
    WithdrawnRole TEXT,
    WithdrawnReason TEXT
);
CREATE INDEX IF NOT EXISTS SheetRoster_Userid ON SheetRoster (Userid, Day);
