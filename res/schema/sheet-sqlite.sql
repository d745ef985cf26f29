-- Tables of the attendance sheets in the embedded database, also used behind
-- ODBC on any engine but PostgreSQL (which gets sheet-postgresql.sql behind ODBC too).
-- They stand beside Userinfo and Checkinout and never change those.
-- Times are the text "YYYY-MM-DD HH:MM:SS", as Checkinout's.
CREATE TABLE IF NOT EXISTS SheetSchema (
    Version INTEGER NOT NULL
);
-- Every rules body stored, never deleted, numbered by the engine in the
-- order stored: the sheet uses the last. StoredRole is the role the server
-- authenticated, empty on SQLite. (An older program kept one row in
-- SheetRules; its first use here takes that row in as the first version.)
CREATE TABLE IF NOT EXISTS SheetRulesVersion (
    Id INTEGER PRIMARY KEY,
    Body TEXT NOT NULL,
    StoredBy TEXT NOT NULL,
    StoredRole TEXT NOT NULL,
    StoredAt TEXT NOT NULL
);
-- Punches entered by hand (补卡). Never deleted: a withdrawn one keeps who
-- withdrew it, when and why. Ids are the engine's; a role is the one the server
-- authenticated (session_user), empty on an engine without roles.
CREATE TABLE IF NOT EXISTS SheetCorrection (
    Id INTEGER PRIMARY KEY,
    Userid TEXT NOT NULL,
    PunchTime TEXT NOT NULL,
    Reason TEXT NOT NULL,
    EnteredBy TEXT NOT NULL,
    EnteredAt TEXT NOT NULL,
    EnteredRole TEXT NOT NULL DEFAULT '',
    WithdrawnBy TEXT,
    WithdrawnAt TEXT,
    WithdrawnRole TEXT,
    WithdrawnReason TEXT
);
CREATE INDEX IF NOT EXISTS SheetCorrection_Userid ON SheetCorrection (Userid, PunchTime);
-- Leave entered by hand, kept the same way.
CREATE TABLE IF NOT EXISTS SheetLeave (
    Id INTEGER PRIMARY KEY,
    Userid TEXT NOT NULL,
    FromDate TEXT NOT NULL,
    ToDate TEXT NOT NULL,
    Kind TEXT NOT NULL,
    Half TEXT,
    -- leave by the hour: its span as HH:MM, both or neither
    FromTime TEXT,
    ToTime TEXT,
    EnteredBy TEXT NOT NULL,
    EnteredAt TEXT NOT NULL,
    EnteredRole TEXT NOT NULL DEFAULT '',
    WithdrawnBy TEXT,
    WithdrawnAt TEXT,
    WithdrawnRole TEXT,
    WithdrawnReason TEXT
);
-- Every lock and unlock of a month, in order: the last one tells the state.
CREATE TABLE IF NOT EXISTS SheetLockLog (
    Id INTEGER PRIMARY KEY,
    Month TEXT NOT NULL,
    Locked INTEGER NOT NULL,
    Reason TEXT NOT NULL,
    ByUser TEXT NOT NULL,
    AtTime TEXT NOT NULL,
    ByRole TEXT NOT NULL DEFAULT ''
);
CREATE INDEX IF NOT EXISTS SheetLockLog_Month ON SheetLockLog (Month, Id);
-- A locked month's daily results (the sheet's JSON form of each day) and how
-- many clock records each employee had in it when it was locked.
CREATE TABLE IF NOT EXISTS SheetLockedDay (
    Month TEXT NOT NULL,
    Userid TEXT NOT NULL,
    Day TEXT NOT NULL,
    Result TEXT NOT NULL
);
CREATE INDEX IF NOT EXISTS SheetLockedDay_Month ON SheetLockedDay (Month, Userid, Day);
CREATE TABLE IF NOT EXISTS SheetLockedChecks (
    Month TEXT NOT NULL,
    Userid TEXT NOT NULL,
    Checks INTEGER NOT NULL
);
CREATE INDEX IF NOT EXISTS SheetLockedChecks_Month ON SheetLockedChecks (Month, Userid);
-- The daily results of the last export written to a file, for --changed.
CREATE TABLE IF NOT EXISTS SheetExportedDay (
    Userid TEXT NOT NULL,
    Day TEXT NOT NULL,
    Result TEXT NOT NULL
);
CREATE UNIQUE INDEX IF NOT EXISTS SheetExportedDay_Day ON SheetExportedDay (Userid, Day);
-- The roster (排班): one employee's plan for one day, a shift or rest (NULL),
-- kept as corrections are; the latest standing entry of a day holds.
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
-- Approved overtime (加班审批): one employee's minutes of one day, kept as
-- leave is; the standing approvals of a day add up.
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
