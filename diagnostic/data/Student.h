#pragma once

#include <QString>

// Who a stored test belongs to, and in which order a student's tests were
// taken. Every comparison of e-mail addresses goes through `key`, so that the
// list, the grid and the statistics agree on who is who.
namespace student {

// An e-mail address as students are told apart: surrounding spaces dropped,
// letter case folded. Empty for a test stored before sign-in was recorded.
QString key(const QString &email);

// Whether two addresses name the same student.
inline bool same(const QString &a, const QString &b)
{
    return key(a) == key(b);
}

// Whether test A was taken before test B: by the saved date and time
// ("yyyy-MM-dd HH:mm:ss"), then, for two tests saved in the same second, by
// the database's row key. A date that cannot be read counts as earlier than
// any readable one.
bool takenBefore(const QString &dateA, qint64 idA, const QString &dateB, qint64 idB);

// What every student sees beside a test stored before sign-in was recorded,
// which belongs to no one until the tutor gives it to a student.
inline const QString beforeSignIn = QStringLiteral("(before sign-in was recorded)");

// `text` as a student's list shows it for a test stored by `owner`: marked
// when the test belongs to no one.
QString marked(const QString &text, const QString &owner);

} // namespace student
