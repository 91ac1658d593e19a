-- The practice database: read only for the practice program.
CREATE TABLE Probes (
    ID        INTEGER PRIMARY KEY,
    SubjectID TEXT NOT NULL,
    Question  TEXT NOT NULL,
    Dificulty TEXT NOT NULL,
    ProbeID   TEXT NOT NULL UNIQUE
);
CREATE INDEX ProbesBySubject ON Probes (SubjectID);
