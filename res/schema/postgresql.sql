-- Attendance tables on a PostgreSQL server:
--   psql -h HOST -U USER -d DATABASE -f res/schema/postgresql.sql
-- The unique index refuses a clock record offered twice.
CREATE TABLE IF NOT EXISTS Userinfo (
    Userid text NOT NULL UNIQUE,
    Name text,
    Pwd text,
    MgFlag integer DEFAULT 0,
    Deptid integer DEFAULT 0
);
CREATE TABLE IF NOT EXISTS Checkinout (
    Userid text NOT NULL,
    CheckTime timestamp(0) NOT NULL,
    CheckType varchar(1)
);
CREATE UNIQUE INDEX IF NOT EXISTS Checkinout_Userid_CheckTime ON Checkinout (Userid, CheckTime);
