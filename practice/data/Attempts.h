#pragma once

#include "Fetched.h"
#include "Judge.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <memory>

class Database;

// One answer checked in the practice pane.
struct Attempt
{
    QString student; // the e-mail of who practised; empty when nobody said
    QString probeId; // the problem type ("FR1204")
    quint32 seed = 0; // which problem of the type
    QString answer; // as typed
    judge::Verdict verdict = judge::Verdict::NotJudged;
    int tryNumber = 1; // 1 for the first answer checked on this problem
    qint64 seconds = 0; // from the problem shown (or the previous check) to this check
    QDateTime at; // when it was checked, local time

    bool operator==(const Attempt &) const = default;
};

// A verdict as the attempts database keeps it ("right", "wrong", ...), and back.
QString verdictText(judge::Verdict verdict);
judge::Verdict verdictOf(const QString &text);

// The student's attempts, in a database of the practice program's own
// (Attempts.sqlite in the student's data folder), made with its table on
// first use. Each attempt is one durable insert, so a program killed at any
// moment keeps every attempt checked before; the delivered practice database
// is never written.
class AttemptStore
{
public:
    static inline const QString fileName = QStringLiteral("Attempts.sqlite");

    // The store in `folder` (made, the student's alone, when missing).
    explicit AttemptStore(QString folder);
    ~AttemptStore();
    AttemptStore(const AttemptStore &) = delete;
    AttemptStore &operator=(const AttemptStore &) = delete;

    QString filePath() const;
    // Opens the file, making it and its table when they are not there; the
    // problem as the student is told it (naming the file), empty when it
    // can be used. Every step below opens it first when it is not open.
    QString open();
    // Stores one attempt: the insert's problem, empty when it is kept.
    QString record(const Attempt &attempt);
    // Every attempt of `student`, oldest first.
    Fetched<QList<Attempt>> attempts(const QString &student);

private:
    QString mFolder;
    std::unique_ptr<Database> mDb;
};
