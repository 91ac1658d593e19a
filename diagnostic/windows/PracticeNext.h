#pragma once

#include "Results.h"

#include <QList>
#include <QString>

class Program;
class QEvent;
class QPushButton;
class QRect;
class QTreeWidget;
class QWidget;

// The list of practice problems to do next, as the review and the result
// window show it: one heading per subject, its problems under it.
namespace practicenext {

// The empty list, named `PracticeNextList`, at `geometry`.
QTreeWidget *list(QWidget *parent, const QRect &geometry);
// Fills it with `groups`; without any, a line saying why there is nothing.
void fill(
    QTreeWidget *list, const QList<results::SuggestionGroup> &groups, const results::Score &score);
// The practice problem of the list's current row; empty on a heading or note.
QString chosenProblem(const QTreeWidget *list);
// Whether `event` on the list is a key that opens the problem of its current
// row (Return or Enter).
bool opensProblem(const QEvent *event);
// "Practise here" (`PracticeHereButton`) at `geometry`: enabled while the
// list's current row is a problem.
QPushButton *hereButton(QWidget *parent, QTreeWidget *list, const QRect &geometry);
// Starts the practice program on problem type `item` (a running one takes it
// and comes forward); tells the student when it cannot be started.
void practiseHere(Program &program, QWidget *window, const QString &item);
// Opens the practice gateway at problem `item` for the signed-in student.
void open(Program &program, QWidget *window, const QString &item);

} // namespace practicenext
