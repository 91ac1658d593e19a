#pragma once

#include <QString>

// Text rules shared by both programs: markers, codes and access codes compare
// without regard to letter case, and only empty text counts as empty.
namespace text {

inline bool same(const QString &a, const QString &b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// The leading decimal number of a text ("1830 s" is 1830, "-5x" is -5), 0 when
// the text does not start with one. Digits beyond the 64-bit range saturate.
qint64 leadingNumber(const QString &value);

// The longest text read from a database that a window shows: far beyond any
// real question, explanation or answer, short enough to lay out at once.
inline constexpr qsizetype shownLength = 20000;

// A text read from a database as a window shows it: whole up to shownLength
// characters, cut there and marked with "…" beyond.
QString shown(const QString &value);

} // namespace text
