/*
 * Encodes and decodes the text lists of a stored test record. entry escapes one value and appends
 * its terminator, parts splits a whole list and undoes the escapes, part reads one position
 * safely, and questionNumbers cuts the fixed-width number lists.
 */
#include "RecordLists.h"

namespace recordlists {

// Example: "Tea" becomes "%54eaT", and "%" becomes "%25T".
QString entry(const QString &value)
{
    QString encoded;
    encoded.reserve(value.size() + 1);
    for (const QChar c : value) {
        if (c == QLatin1Char('%'))
            encoded += QLatin1String("%25");
        else if (c == QLatin1Char('T'))
            encoded += QLatin1String("%54");
        else
            encoded += c;
    }
    encoded += QLatin1Char('T');
    return encoded;
}

namespace {
QString decoded(const QString &part)
{
    // A part without "%" cannot hold an escape and is returned unchanged.
    if (!part.contains(QLatin1Char('%')))
        return part;
    QString plain;
    plain.reserve(part.size());
    for (qsizetype i = 0; i < part.size(); ++i) {
        const QStringView rest = QStringView(part).mid(i);
        if (rest.startsWith(QLatin1String("%54"))) {
            plain += QLatin1Char('T');
            // The i += 2 together with the loop's ++i skips the three escape characters: "%2554"
            // decodes to "%54", because "%25" is matched first at its position.
            i += 2;
        } else if (rest.startsWith(QLatin1String("%25"))) {
            plain += QLatin1Char('%');
            i += 2;
        } else {
            plain += part.at(i);
        }
    }
    return plain;
}
} // namespace

QStringList parts(const QString &list)
{
    QStringList result = list.split(QLatin1Char('T'), Qt::KeepEmptyParts, Qt::CaseSensitive);
    for (QString &p : result)
        p = decoded(p);
    return result;
}

QString part(const QStringList &parts, qsizetype index)
{
    // A negative index or one past the end gives empty text.
    return index >= 0 && index < parts.size() ? parts.at(index) : QString();
}

QStringList questionNumbers(const QString &list)
{
    QStringList numbers;
    // Integer division drops any tail: "Q07Q12Q1" has length 8, so count is 2 and the result is
    // "Q07" and "Q12".
    const qsizetype count = list.size() / 3;
    numbers.reserve(count);
    for (qsizetype k = 0; k < count; ++k)
        numbers << list.mid(3 * k, 3);
    return numbers;
}

} // namespace recordlists
