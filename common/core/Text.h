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

} // namespace text
