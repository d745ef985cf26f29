-- The sheet's tables as the first version of the program made them (schema version 1), with
-- corrections, leave, a lock log and a locked month's days entered through kvq, dumped with sqlite3.
-- Loaded into SQLite and PostgreSQL alike by tst_sheetschema to prove the upgrade keeps them.
CREATE TABLE SheetSchema (
    Version INTEGER NOT NULL
);
INSERT INTO SheetSchema VALUES(1);
CREATE TABLE SheetCorrection (
    Id INTEGER NOT NULL UNIQUE,
    Userid TEXT NOT NULL,
    PunchTime TEXT NOT NULL,
    Reason TEXT NOT NULL,
    EnteredBy TEXT NOT NULL,
    EnteredAt TEXT NOT NULL,
    WithdrawnBy TEXT,
    WithdrawnAt TEXT
);
INSERT INTO SheetCorrection VALUES(1,'7','2024-03-05 09:00:00','忘记打卡','ann','2024-03-06 10:00:00','bob','2024-03-07 11:00:00');
INSERT INTO SheetCorrection VALUES(2,'7','2024-03-05 18:00:00','again','ann','2024-03-06 10:00:00',NULL,NULL);
CREATE TABLE SheetLeave (
    Id INTEGER NOT NULL UNIQUE,
    Userid TEXT NOT NULL,
    FromDate TEXT NOT NULL,
    ToDate TEXT NOT NULL,
    Kind TEXT NOT NULL,
    Half TEXT,
    EnteredBy TEXT NOT NULL,
    EnteredAt TEXT NOT NULL,
    WithdrawnBy TEXT,
    WithdrawnAt TEXT
);
INSERT INTO SheetLeave VALUES(1,'7','2024-03-06','2024-03-06','事假',NULL,'ann','2024-03-06 10:00:00',NULL,NULL);
INSERT INTO SheetLeave VALUES(2,'7','2024-04-01','2024-04-02','病假',NULL,'ann','2024-03-06 10:00:00','bob','2024-03-07 11:00:00');
CREATE TABLE SheetLockLog (
    Id INTEGER NOT NULL UNIQUE,
    Month TEXT NOT NULL,
    Locked INTEGER NOT NULL,
    Reason TEXT NOT NULL,
    ByUser TEXT NOT NULL,
    AtTime TEXT NOT NULL
);
INSERT INTO SheetLockLog VALUES(1,'2024-02',1,'first','ann','2024-03-06 10:00:00');
INSERT INTO SheetLockLog VALUES(2,'2024-02',0,'oops','bob','2024-03-07 11:00:00');
INSERT INTO SheetLockLog VALUES(3,'2024-03',1,'payroll','carol','2024-04-02 09:30:00');
CREATE TABLE SheetLockedDay (
    Month TEXT NOT NULL,
    Userid TEXT NOT NULL,
    Day TEXT NOT NULL,
    Result TEXT NOT NULL
);
INSERT INTO SheetLockedDay VALUES('2024-03','7','2024-03-01','{"absentDays":1,"date":"2024-03-01","department":1,"earlyMinutes":0,"employee":"7","in":null,"instance":{"end":"2024-03-01 18:00:00","start":"2024-03-01 09:00:00","windowEnd":"2024-03-01 22:00:00","windowStart":"2024-03-01 07:00:00"},"lateMinutes":0,"leave":null,"name":"张三","note":"","out":null,"overtimeKind":"weekday","overtimeMinutes":0,"punches":[],"rule":"no punch in the window 2024-03-01 07:00:00 to 2024-03-01 22:00:00","shift":"白班","status":"absent","workedMinutes":0}');
INSERT INTO SheetLockedDay VALUES('2024-03','7','2024-03-02','{"absentDays":0,"date":"2024-03-02","department":1,"earlyMinutes":0,"employee":"7","in":null,"instance":null,"lateMinutes":0,"leave":null,"name":"张三","note":"","out":null,"overtimeKind":"rest","overtimeMinutes":0,"punches":[],"rule":"a rest day without punches","shift":"白班","status":"rest","workedMinutes":0}');
INSERT INTO SheetLockedDay VALUES('2024-03','7','2024-03-03','{"absentDays":0,"date":"2024-03-03","department":1,"earlyMinutes":0,"employee":"7","in":null,"instance":null,"lateMinutes":0,"leave":null,"name":"张三","note":"","out":null,"overtimeKind":"rest","overtimeMinutes":0,"punches":[],"rule":"a rest day without punches","shift":"白班","status":"rest","workedMinutes":0}');
CREATE TABLE SheetLockedChecks (
    Month TEXT NOT NULL,
    Userid TEXT NOT NULL,
    Checks INTEGER NOT NULL
);
INSERT INTO SheetLockedChecks VALUES('2024-03','7',2);
CREATE TABLE SheetExportedDay (
    Userid TEXT NOT NULL,
    Day TEXT NOT NULL,
    Result TEXT NOT NULL
);
CREATE TABLE SheetRules (
    Body TEXT NOT NULL,
    ChangedBy TEXT NOT NULL,
    ChangedAt TEXT NOT NULL
);
INSERT INTO SheetRules VALUES('{"shifts":[{"name":"白班","start":"09:00","end":"18:00"}],"assignments":[{"department":1,"shift":"白班","from":"2024-01-01"}],"leave":[{"employee":"7","from":"2024-03-11","to":"2024-03-11","kind":"事假"}]}','ann','2024-03-01 08:30:00');
