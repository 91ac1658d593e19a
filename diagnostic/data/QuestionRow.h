#pragma once

#include <QString>

// A question row of the bank, as the test window and the review read it.
struct QuestionRow
{
    qint64 id = 0;
    QString section; // DSection
    QString number; // QNumber
    QString answer;
    QString text; // Category
    QString explanation; // passage
    QString next; // QNext
    QString prev; // QPrev
    QString level; // TypeQuestion
    QString savedAnswer; // SChoice
    QString webProbeId;
    QString form; // AnswerForm: the form the answer must take where the text names none
    QString mistakes; // Mistakes: "wrong value<TAB>sentence" lines
};
