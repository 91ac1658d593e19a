#pragma once

#include <QString>
#include <QStringList>

// The text form of a stored test's lists.
//
// Question and flag lists: three-character question numbers ("Q07") joined
// with no separator. Answer, correct-answer and reading lists: every entry
// followed by a capital "T". Inside an entry "%" is written "%25" and "T" is
// written "%54", so an answer holding a T comes back exactly; an entry without
// either is stored as typed.
namespace recordlists {

// One entry of an answer, correct-answer or reading list, terminator included.
QString entry(const QString &value);
// The parts of such a list, split at every capital "T" and decoded; a list of
// n entries gives n + 1 parts, the last one empty.
QStringList parts(const QString &list);
// Part `index` of a list, empty text when the list is shorter.
QString part(const QStringList &parts, qsizetype index);
// The three-character entries of a question or flag list; a shorter remainder
// at the end is left out.
QStringList questionNumbers(const QString &list);

} // namespace recordlists
