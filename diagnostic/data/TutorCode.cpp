/*
 * Turns the tutor's code into a salted PBKDF2-HMAC-SHA256 string kept in QSettings, checks typed
 * codes against it, and limits tries. choose stores the hashed form once. check parses the stored
 * string and hashes the typed code again with its salt and round count. TutorLock counts wrong
 * codes and, at the limit, closes until a time taken from its clock.
 */
#include "TutorCode.h"

#include <QMessageAuthenticationCode>
#include <QRandomGenerator>
#include <QSettings>
#include <QStringList>

#include <array>

namespace tutorcode {

namespace {

const QString scheme = QStringLiteral("pbkdf2-sha256");
constexpr qsizetype hashLength = 32;
constexpr qsizetype saltLength = 16;

} // namespace

// Example: a length of 32 needs one block, since each HMAC-SHA256 output is 32 bytes; a length of
// 40 takes all of block 1 and the first 8 bytes of block 2.
QByteArray pbkdf2Sha256(
    QByteArrayView password, QByteArrayView salt, int iterations, qsizetype length)
{
    QMessageAuthenticationCode mac(QCryptographicHash::Sha256, password.toByteArray());
    QByteArray derived;
    derived.reserve(length);
    for (quint32 block = 1; derived.size() < length; ++block) {
        // The block number as four big-endian bytes, appended to the salt in the first round of
        // each block.
        const std::array<char, 4> index { char(block >> 24), char(block >> 16), char(block >> 8),
            char(block) };
        // reset keeps the key, so every round is a fresh HMAC under the password.
        mac.reset();
        mac.addData(salt.data(), salt.size());
        mac.addData(index.data(), qsizetype(index.size()));
        QByteArray u = mac.result();
        QByteArray t = u;
        // Each round MACs the previous output and XORs it into t; with iterations of 1 or less, t
        // is the first output alone.
        for (int round = 1; round < iterations; ++round) {
            mac.reset();
            mac.addData(u);
            u = mac.result();
            for (qsizetype i = 0; i < t.size(); ++i)
                t[i] = char(t[i] ^ u[i]);
        }
        // left trims the last block so that derived ends exactly at length.
        derived += t.left(length - derived.size());
    }
    return derived;
}

QString hashed(const QString &code, QByteArrayView salt, int rounds)
{
    const QByteArray hash = pbkdf2Sha256(code.toUtf8(), salt, rounds, hashLength);
    // Fields are joined by '$' as scheme, rounds, salt and hash; Base64 never contains '$', so
    // matches can split on it.
    return QStringList { scheme, QString::number(rounds),
        QString::fromLatin1(salt.toByteArray().toBase64()), QString::fromLatin1(hash.toBase64()) }
        .join(QLatin1Char('$'));
}

QString hashed(const QString &code)
{
    std::array<quint32, saltLength / sizeof(quint32)> salt {};
    // Fills four 32-bit words, which are the 16 salt bytes passed on below.
    QRandomGenerator::system()->fillRange(salt.data(), qsizetype(salt.size()));
    return hashed(code, QByteArrayView(reinterpret_cast<const char *>(salt.data()), saltLength));
}

bool equalInConstantTime(QByteArrayView a, QByteArrayView b)
{
    if (a.size() != b.size())
        return false;
    unsigned char difference = 0;
    for (qsizetype i = 0; i < a.size(); ++i)
        difference |= static_cast<unsigned char>(a[i] ^ b[i]);
    return difference == 0;
}

bool matches(const QString &code, const QString &stored)
{
    const QStringList parts = stored.split(QLatin1Char('$'));
    // Anything but four fields under this scheme is refused, including an empty stored value, so
    // check fails while no code is chosen.
    if (parts.size() != 4 || parts.at(0) != scheme)
        return false;
    bool isNumber = false;
    const int rounds = parts.at(1).toInt(&isNumber);
    // The round count is bounded, so a damaged value cannot ask for zero rounds or a long stall.
    if (!isNumber || rounds < 1 || rounds > mostIterations)
        return false;
    const auto salt = QByteArray::fromBase64Encoding(
        parts.at(2).toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    const auto hash = QByteArray::fromBase64Encoding(
        parts.at(3).toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    // The decoded hash must be exactly 32 bytes, and an empty salt is refused.
    if (!salt || !hash || salt.decoded.isEmpty() || hash.decoded.size() != hashLength)
        return false;
    return equalInConstantTime(
        pbkdf2Sha256(code.toUtf8(), salt.decoded, rounds, hashLength), hash.decoded);
}

} // namespace tutorcode

TutorCode::TutorCode(QSettings &settings)
    : mSettings(settings)
{
}

QString TutorCode::settingsKey()
{
    return QStringLiteral("tutor/code");
}

bool TutorCode::isChosen() const
{
    // Any non-empty stored text counts as chosen, even text that matches() would refuse.
    return !mSettings.value(settingsKey()).toString().isEmpty();
}

bool TutorCode::choose(const QString &code)
{
    if (isChosen() || code.isEmpty())
        return false;
    mSettings.setValue(settingsKey(), tutorcode::hashed(code));
    // sync writes at once, so status() reports whether the write reached the settings store.
    mSettings.sync();
    return mSettings.status() == QSettings::NoError;
}

bool TutorCode::check(const QString &code) const
{
    return tutorcode::matches(code, mSettings.value(settingsKey()).toString());
}

TutorLock::TutorLock(Clock clock)
    : mClock(std::move(clock))
{
}

qint64 TutorLock::secondsLeft() const
{
    if (!mClosedUntil.isValid())
        return 0;
    const qint64 ms = mClock().msecsTo(mClosedUntil);
    // Rounds up: 1500 ms left gives 2 and 1 ms gives 1; a time already past gives 0.
    return ms <= 0 ? 0 : (ms + 999) / 1000;
}

bool TutorLock::isOpen() const
{
    return secondsLeft() == 0;
}

void TutorLock::wrongCode()
{
    // Wrong codes given while the lock is closed are not counted.
    if (!isOpen())
        return;
    // Example: the third wrong code brings mWrong to 3, which reaches wrongCodesAllowed, so the
    // count resets and the lock closes for waitSeconds.
    if (++mWrong < wrongCodesAllowed)
        return;
    mWrong = 0;
    mClosedUntil = mClock().addSecs(waitSeconds);
}

void TutorLock::rightCode()
{
    mWrong = 0;
}
