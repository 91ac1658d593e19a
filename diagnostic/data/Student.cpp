#include "Student.h"

#include <QDateTime>

#include <optional>

namespace student {

QString key(const QString &email)
{
    return email.trimmed().toCaseFolded();
}

bool takenBefore(const QString &dateA, qint64 idA, const QString &dateB, qint64 idB)
{
    const auto when = [](const QString &date) {
        const QDateTime at = QDateTime::fromString(date, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        return at.isValid() ? std::optional<QDateTime>(at) : std::nullopt;
    };
    const std::optional<QDateTime> a = when(dateA);
    const std::optional<QDateTime> b = when(dateB);
    if (a.has_value() != b.has_value())
        return !a.has_value();
    if (a && *a != *b)
        return *a < *b;
    return idA < idB;
}

} // namespace student
