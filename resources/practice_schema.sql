-- The practice database: read only for the practice program.
CREATE TABLE Probes (
    ID        INTEGER PRIMARY KEY,
    SubjectID TEXT NOT NULL,
    Question  TEXT NOT NULL,
    Dificulty TEXT NOT NULL,
    ProbeID   TEXT NOT NULL UNIQUE
);
CREATE INDEX ProbesBySubject ON Probes (SubjectID);

-- The problem types: each practice problem's template, parameters and worked
-- solution, as written in data/practice/types (Origin: that file and the type's
-- first line there). The practice program reads a type when it makes a problem.
CREATE TABLE ProblemTypes (
    ProbeID TEXT PRIMARY KEY REFERENCES Probes (ProbeID),
    Source  TEXT NOT NULL,
    Origin  TEXT NOT NULL
);
