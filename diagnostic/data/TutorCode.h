#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QDateTime>
#include <QString>

#include <functional>

class QSettings;

// The tutor's code. It is never kept as text: the settings hold only
// "pbkdf2-sha256$<iterations>$<salt>$<hash>" (salt and hash in Base64), a
// PBKDF2-HMAC-SHA256 of the code's UTF-8 under a random salt.
namespace tutorcode {

// PBKDF2 with HMAC-SHA256 as its pseudo-random function: `length` bytes
// derived from `password` and `salt` over `iterations` rounds.
QByteArray pbkdf2Sha256(
    QByteArrayView password, QByteArrayView salt, int iterations, qsizetype length);

// The rounds a new code is hashed with, and the most a stored value may ask
// for (so that a damaged settings file cannot stall the program). With Qt's
// own SHA-256 a round takes 2 to 3 µs here, so a check takes about a quarter
// of a second (bench_tutor).
inline constexpr int iterations = 100000;
inline constexpr int mostIterations = 10000000;

// The stored form of `code` under `salt`.
QString hashed(const QString &code, QByteArrayView salt, int rounds = iterations);
// The stored form of `code` under a fresh random salt of 16 bytes from the
// system's secure generator.
QString hashed(const QString &code);

// Whether `code` is the code `stored` was made from. The hashes are compared
// in time that does not depend on where they differ; a stored value of any
// other form matches nothing.
bool matches(const QString &code, const QString &stored);

// Whether two byte strings are equal, looking at every byte whatever the
// earlier ones were.
bool equalInConstantTime(QByteArrayView a, QByteArrayView b);

} // namespace tutorcode

// The code as the settings file keeps it.
class TutorCode
{
public:
    explicit TutorCode(QSettings &settings);

    // The settings key that holds the stored form.
    static QString settingsKey();

    // Whether a code has been chosen.
    bool isChosen() const;
    // Chooses the code on first use; false (and nothing stored) when a code is
    // already chosen or `code` is empty.
    bool choose(const QString &code);
    // Whether `code` is the chosen code; false when none is chosen.
    bool check(const QString &code) const;

private:
    QSettings &mSettings;
};

// After three wrong codes in a row the tutor's way in waits a minute. The
// clock is given, so that tests can move it.
class TutorLock
{
public:
    using Clock = std::function<QDateTime()>;

    static constexpr int wrongCodesAllowed = 3;
    static constexpr qint64 waitSeconds = 60;

    explicit TutorLock(Clock clock);

    // Whether a code may be tried now.
    bool isOpen() const;
    // Whole seconds until a code may be tried again, rounded up; 0 when open.
    qint64 secondsLeft() const;

    // A wrong code was given; the third in a row closes the way for a minute.
    void wrongCode();
    // The right code was given: the count of wrong ones starts again.
    void rightCode();

private:
    Clock mClock;
    int mWrong = 0;
    QDateTime mClosedUntil;
};
