-- Tables of the attendance sheets on a PostgreSQL server, made on first use
-- by kvq (or: psql -h HOST -U USER -d DATABASE -f res/schema/sheet-postgresql.sql).
-- They stand beside Userinfo and Checkinout and never change those.
-- Times are text "YYYY-MM-DD HH:MM:SS", compared as text as on every engine.
CREATE TABLE IF NOT EXISTS SheetSchema (
    Version integer NOT NULL
);
-- The rules file as last imported: one row.
CREATE TABLE IF NOT EXISTS SheetRules (
    Body text NOT NULL,
    ChangedBy text NOT NULL,
    ChangedAt text NOT NULL
);
-- Punches entered by hand (补卡). Never deleted: a withdrawn one keeps who
-- withdrew it and when.
CREATE TABLE IF NOT EXISTS SheetCorrection (
    Id bigint NOT NULL UNIQUE,
    Userid text NOT NULL,
    PunchTime text NOT NULL,
    Reason text NOT NULL,
    EnteredBy text NOT NULL,
    EnteredAt text NOT NULL,
    WithdrawnBy text,
    WithdrawnAt text
);
CREATE INDEX IF NOT EXISTS SheetCorrection_Userid ON SheetCorrection (Userid, PunchTime);
-- Leave entered by hand, kept the same way.
CREATE TABLE IF NOT EXISTS SheetLeave (
    Id bigint NOT NULL UNIQUE,
    Userid text NOT NULL,
    FromDate text NOT NULL,
    ToDate text NOT NULL,
    Kind text NOT NULL,
    Half text,
    EnteredBy text NOT NULL,
    EnteredAt text NOT NULL,
    WithdrawnBy text,
    WithdrawnAt text
);
-- Every lock and unlock of a month, in order: the last one tells the state.
CREATE TABLE IF NOT EXISTS SheetLockLog (
    Id bigint NOT NULL UNIQUE,
    Month text NOT NULL,
    Locked integer NOT NULL,
    Reason text NOT NULL,
    ByUser text NOT NULL,
    AtTime text NOT NULL
);
-- A locked month's daily results (the sheet's JSON form of each day) and how
-- many clock records each employee had in it when it was locked.
CREATE TABLE IF NOT EXISTS SheetLockedDay (
    Month text NOT NULL,
    Userid text NOT NULL,
    Day text NOT NULL,
    Result text NOT NULL
);
CREATE INDEX IF NOT EXISTS SheetLockedDay_Month ON SheetLockedDay (Month, Userid, Day);
CREATE TABLE IF NOT EXISTS SheetLockedChecks (
    Month text NOT NULL,
    Userid text NOT NULL,
    Checks integer NOT NULL
);
CREATE INDEX IF NOT EXISTS SheetLockedChecks_Month ON SheetLockedChecks (Month, Userid);
-- The daily results of the last export written to a file, for --changed.
CREATE TABLE IF NOT EXISTS SheetExportedDay (
    Userid text NOT NULL,
    Day text NOT NULL,
    Result text NOT NULL
);
CREATE UNIQUE INDEX IF NOT EXISTS SheetExportedDay_Day ON SheetExportedDay (Userid, Day);
