-- Attendance tables of the embedded database (also used behind ODBC).
-- CheckTime holds the text "YYYY-MM-DD HH:MM:SS", the form SQLite's date
-- functions read. The unique index refuses a clock record offered twice.
CREATE TABLE IF NOT EXISTS Userinfo (
    Userid TEXT NOT NULL UNIQUE,
    Name TEXT,
    Pwd TEXT,
    MgFlag INTEGER DEFAULT 0,
    Deptid INTEGER DEFAULT 0
);
CREATE TABLE IF NOT EXISTS Checkinout (
    Userid TEXT NOT NULL,
    CheckTime TEXT NOT NULL,
    CheckType TEXT
);
CREATE UNIQUE INDEX IF NOT EXISTS Checkinout_Userid_CheckTime ON Checkinout (Userid, CheckTime);
