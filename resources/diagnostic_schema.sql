-- Tables of the diagnostic database. The programs never create or alter a
-- table; this file is applied only when the delivered database is generated.

-- AnswerForm: the form the answer must take where the question text names
-- none ("lowest terms", "a + bi", "simplified", "set", "value", ...).
-- Mistakes: the common mistakes, one line per wrong value, "value<TAB>sentence".
CREATE TABLE Questions (
    ID           INTEGER PRIMARY KEY,
    DName        TEXT,
    DSection     TEXT,
    QNumber      TEXT,
    Answer       TEXT,
    Category     TEXT,
    passage      TEXT,
    QNext        TEXT,
    QPrev        TEXT,
    TypeQuestion TEXT,
    SChoice      TEXT,
    WebProbeID   TEXT,
    AnswerForm   TEXT,
    Mistakes     TEXT
);
CREATE INDEX QuestionsByNumber ON Questions (QNumber, DName);

CREATE TABLE Diagnostics (
    DiagName TEXT,
    Level    TEXT
);

-- AUTOINCREMENT: a deleted test's key is never handed to a later test.
CREATE TABLE Students (
    ID          INTEGER PRIMARY KEY AUTOINCREMENT,
    Fname       TEXT,
    Lname       TEXT,
    TimeAllowed TEXT,
    PRQuestion  TEXT,
    PRChoice    TEXT,
    PRTime      TEXT,
    PRAnswer    TEXT,
    section     TEXT,
    diagnostic  TEXT,
    flagged     TEXT,
    testdate    TEXT
);

CREATE TABLE SqlReports (
    ID         INTEGER PRIMARY KEY AUTOINCREMENT,
    FName      TEXT,
    LName      TEXT,
    Section    TEXT,
    QNumber    TEXT,
    Time       TEXT,
    Flag       TEXT,
    Answer     TEXT,
    Choice     TEXT,
    Diagnostic TEXT,
    Response   TEXT
);
