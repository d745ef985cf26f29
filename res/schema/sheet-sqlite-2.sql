-- The sheet's tables from version 1 to 2 on SQLite (and ODBC sources other
-- than PostgreSQL), run in one transaction: entries and the lock log take the
-- engine's row ids and keep the role the server authenticated (empty here).
-- SQLite cannot make a column the row id in place, so each table is made
-- anew and its rows copied with their ids.
CREATE TABLE SheetCorrection_2 (
    Id INTEGER PRIMARY KEY,
    Userid TEXT NOT NULL,
    PunchTime TEXT NOT NULL,
    Reason TEXT NOT NULL,
    EnteredBy TEXT NOT NULL,
    EnteredAt TEXT NOT NULL,
    EnteredRole TEXT NOT NULL DEFAULT '',
    WithdrawnBy TEXT,
    WithdrawnAt TEXT,
    WithdrawnRole TEXT
);
INSERT INTO SheetCorrection_2 (Id, Userid, PunchTime, Reason, EnteredBy, EnteredAt, WithdrawnBy, WithdrawnAt)
    SELECT Id, Userid, PunchTime, Reason, EnteredBy, EnteredAt, WithdrawnBy, WithdrawnAt FROM SheetCorrection;
DROP TABLE SheetCorrection;
ALTER TABLE SheetCorrection_2 RENAME TO SheetCorrection;
CREATE INDEX SheetCorrection_Userid ON SheetCorrection (Userid, PunchTime);
CREATE TABLE SheetLeave_2 (
    Id INTEGER PRIMARY KEY,
    Userid TEXT NOT NULL,
    FromDate TEXT NOT NULL,
    ToDate TEXT NOT NULL,
    Kind TEXT NOT NULL,
    Half TEXT,
    EnteredBy TEXT NOT NULL,
    EnteredAt TEXT NOT NULL,
    EnteredRole TEXT NOT NULL DEFAULT '',
    WithdrawnBy TEXT,
    WithdrawnAt TEXT,
    WithdrawnRole TEXT
);
INSERT INTO SheetLeave_2 (Id, Userid, FromDate, ToDate, Kind, Half, EnteredBy, EnteredAt, WithdrawnBy, WithdrawnAt)
    SELECT Id, Userid, FromDate, ToDate, Kind, Half, EnteredBy, EnteredAt, WithdrawnBy, WithdrawnAt FROM SheetLeave;
DROP TABLE SheetLeave;
ALTER TABLE SheetLeave_2 RENAME TO SheetLeave;
CREATE TABLE SheetLockLog_2 (
    Id INTEGER PRIMARY KEY,
    Month TEXT NOT NULL,
    Locked INTEGER NOT NULL,
    Reason TEXT NOT NULL,
    ByUser TEXT NOT NULL,
    AtTime TEXT NOT NULL,
    ByRole TEXT NOT NULL DEFAULT ''
);
INSERT INTO SheetLockLog_2 (Id, Month, Locked, Reason, ByUser, AtTime)
    SELECT Id, Month, Locked, Reason, ByUser, AtTime FROM SheetLockLog;
DROP TABLE SheetLockLog;
ALTER TABLE SheetLockLog_2 RENAME TO SheetLockLog;
CREATE INDEX SheetLockLog_Month ON SheetLockLog (Month, Id);
