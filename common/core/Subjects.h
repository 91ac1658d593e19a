#pragma once

#include <QString>
#include <QStringList>

// The practice catalogue's subjects: 23 subject areas grouped under five course
// headings. A subject's code is the first two characters of its text, and the
// text is the `SubjectID` of its problems. Both programs know them: the
// practice catalogue lists them, the diagnostic review groups its practice
// suggestions by them.
namespace subjects {

// The popup's rows after "Select Subject", headings included, in order.
const QStringList &popupRows();

// Whether a row of the popup is a course heading rather than a subject.
bool isHeading(const QString &row);

// The code of a popup row (its first two characters).
QString codeOf(const QString &row);

// The subject text for one of the 23 codes; empty for anything else.
QString subjectFor(const QString &code);

// The subject a practice problem belongs to: a ProbeID is two letters, the
// subject's code and the problem's number ("FR1204" is a problem of
// "12. Fractions"). Empty when the identifier names no subject.
QString subjectOfProbe(const QString &probeId);

} // namespace subjects
