#include "Student.h"

#include <QDate>
#include <QTime>

namespace student {

QString key(const QString &email)
{
    return email.trimmed().toCaseFolded();
}

QString marked(const QString &text, const QString &owner)
{
    if (!key(owner).isEmpty())
        return text;
    return text.isEmpty() ? beforeSignIn : text + QLatin1Char(' ') + beforeSignIn;
}

namespace {

// Whether `date` is a real date and time written "yyyy-MM-dd HH:mm:ss". Read
// by hand: a list of 10 000 tests compares dates tens of thousands of times,
// and QDateTime::fromString takes tens of microseconds a call.
bool readable(const QString &date)
{
    static constexpr char form[] = "dddd-dd-dd dd:dd:dd";
    if (date.size() != qsizetype(sizeof form) - 1)
        return false;
    for (qsizetype i = 0; i < date.size(); ++i) {
        const char16_t c = date.at(i).unicode();
        if (form[i] == 'd' ? (c < u'0' || c > u'9') : c != char16_t(form[i]))
            return false;
    }
    const auto number = [&date](qsizetype from, qsizetype length) {
        int value = 0;
        for (qsizetype i = from; i < from + length; ++i)
            value = value * 10 + (date.at(i).unicode() - u'0');
        return value;
    };
    return QDate::isValid(number(0, 4), number(5, 2), number(8, 2))
        && QTime::isValid(number(11, 2), number(14, 2), number(17, 2));
}

} // namespace

bool takenBefore(const QString &dateA, qint64 idA, const QString &dateB, qint64 idB)
{
    const bool a = readable(dateA);
    const bool b = readable(dateB);
    if (a != b)
        return !a;
    // Written with fixed widths, readable dates sort as their text does.
    const int order = a ? dateA.compare(dateB) : 0;
    return order != 0 ? order < 0 : idA < idB;
}

} // namespace student
