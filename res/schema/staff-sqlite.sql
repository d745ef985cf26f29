-- Employees and departments as the office keeps them, in the embedded
-- database, also used behind ODBC. They stand beside Userinfo, which keeps
-- each employee's name and department (Deptid) as the terminals know them.
-- Dates are the text "YYYY-MM-DD", times "YYYY-MM-DD HH:MM:SS".
CREATE TABLE IF NOT EXISTS StaffSchema (
    Version INTEGER NOT NULL
);
-- Departments: Deptid is the number terminals and Userinfo use.
CREATE TABLE IF NOT EXISTS StaffDepartment (
    Deptid INTEGER NOT NULL PRIMARY KEY,
    Name TEXT NOT NULL UNIQUE,
    Parent INTEGER
);
-- The fields of an employee beyond Userinfo, keyed by the employee number.
CREATE TABLE IF NOT EXISTS StaffEmployee (
    Userid TEXT NOT NULL PRIMARY KEY,
    Hired TEXT,
    LeftOn TEXT,
    WorkStart TEXT,
    Team TEXT
);
-- Every change of an employee or a department, one row per field, appended
-- and never erased, numbered by the engine. ChangedRole is the role the
-- server authenticated, empty on SQLite.
CREATE TABLE IF NOT EXISTS StaffChange (
    Id INTEGER PRIMARY KEY,
    Subject TEXT NOT NULL,
    Number TEXT NOT NULL,
    Field TEXT NOT NULL,
    OldValue TEXT,
    NewValue TEXT,
    Via TEXT NOT NULL,
    ChangedBy TEXT NOT NULL,
    ChangedRole TEXT NOT NULL,
    ChangedAt TEXT NOT NULL
);
CREATE INDEX IF NOT EXISTS StaffChange_Number ON StaffChange (Subject, Number, Id);
