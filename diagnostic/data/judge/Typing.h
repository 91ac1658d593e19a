#pragma once

#include <QString>

// What students type around an answer, made plain before it is read: invisible
// characters, Unicode signs (− – × ÷ ⁄), vulgar fractions (¾, 37½), a closing
// full stop, a decimal comma, number words ("twelve", "twenty-one"), a money
// sign and a unit or label after the number ("30 litres", "48 km/h", "5/12 of
// his money"). Qt Core only; bounded work on any input.
namespace judge::typing {

struct Typed
{
    QString text; // in the notation the reader takes (Notation.h)
    QString unit; // the unit or label read after the answer, as typed
    // The unit the answer is taken in where it differs from the question's
    // ("minutes" for an answer asked in hours): the values are multiplied by
    // scaleNumerator / scaleDenominator.
    qint64 scaleNumerator = 1, scaleDenominator = 1;
    QString convertedTo; // the question's unit when the answer was converted
    QString unreadUnit; // a unit that cannot be converted to the question's
    QString questionUnit; // the question's unit ("litres"), if it names one
    bool ambiguousComma = false; // a comma that is neither a decimal comma nor a list
};

// `single`: whether the stored answer is one value, where a comma between
// digits is a decimal comma (or groups thousands: "2,556").
Typed prepare(const QString &typed, const QString &question, bool single);

// The unit the question asks the answer in ("How many litres", "in km/h"); empty if none.
QString questionUnit(const QString &question);

} // namespace judge::typing
