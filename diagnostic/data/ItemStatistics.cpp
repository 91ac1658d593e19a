/*
 * Computes how the questions of one section worked, over one attempt per student. answers turns
 * judged marks into Answer records, and firstAttempts keeps the earliest test per student key.
 * statistics builds a 0/1 mark per student and question, then derives facility, corrected
 * item-total discrimination and Cronbach's alpha from whole-number sums kept in Sums. noteCounts
 * orders each question's judge notes by frequency, while warning, shown and flagText turn the
 * figures into text for display.
 */
#include "ItemStatistics.h"

#include "Student.h"

#include <QHash>
#include <QMap>
#include <QSet>

#include <algorithm>
#include <cmath>

namespace itemstats {

QList<Answer> answers(const QList<results::QuestionMark> &marks)
{
    QList<Answer> result;
    result.reserve(marks.size());
    // A non-empty note becomes a one-element list and an empty note an empty list, so no empty
    // string enters the notes from here.
    for (const results::QuestionMark &mark : marks)
        result << Answer { mark.number, mark.verdict,
            mark.note.isEmpty() ? QStringList() : QStringList { mark.note } };
    return result;
}

QList<Attempt> firstAttempts(const QList<Attempt> &tests)
{
    // Keyed by student key, so the result comes out in key order; it holds pointers into `tests`,
    // which are copied out before returning.
    QMap<QString, const Attempt *> first;
    for (const Attempt &test : tests) {
        const QString who = student::key(test.student);
        if (who.isEmpty())
            continue;
        // operator[] inserts a null pointer for a student not yet seen, so the first test of each
        // student is kept by the `!kept` test; a later test replaces it only when takenBefore puts
        // it earlier.
        const Attempt *&kept = first[who];
        if (!kept || student::takenBefore(test.testDate, test.id, kept->testDate, kept->id))
            kept = &test;
    }
    QList<Attempt> result;
    result.reserve(first.size());
    for (const Attempt *test : std::as_const(first))
        result << *test;
    return result;
}

namespace {

// Sums over the students of a mark x and a score y, kept as whole numbers so
// that a variance of zero is exactly zero and the figures need one division.
struct Sums
{
    // All six sums share one n, which lets the n² factors cancel in correlation and in the alpha
    // ratio.
    qint64 n = 0, x = 0, y = 0, xx = 0, yy = 0, xy = 0;

    void add(qint64 xi, qint64 yi)
    {
        ++n;
        x += xi;
        y += yi;
        xx += xi * xi;
        yy += yi * yi;
        xy += xi * yi;
    }
    // n² times the population variance of x, of y; n² times their covariance.
    qint64 xSpread() const { return n * xx - x * x; }
    qint64 ySpread() const { return n * yy - y * y; }
    // Example: marks 1, 0, 1 give n=3, x=2, xx=2, so xSpread is 3·2−4 = 2, which is 9 times the
    // population variance 2/9.
    qint64 together() const { return n * xy - x * y; }

    std::optional<double> correlation() const
    {
        // A zero spread on either side would make the denominator zero, so the correlation is
        // undefined there.
        if (xSpread() == 0 || ySpread() == 0)
            return std::nullopt;
        return double(together()) / std::sqrt(double(xSpread()) * double(ySpread()));
    }
};

// Sorted by count descending, ties by text ascending: {"x":5, "sign":2, "reciprocal":2} becomes x,
// reciprocal, sign.
QList<NoteCount> noteCounts(const QHash<QString, qsizetype> &counts)
{
    QList<NoteCount> result;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        result << NoteCount { it.key(), it.value() };
    std::sort(result.begin(), result.end(), [](const NoteCount &a, const NoteCount &b) {
        return a.count != b.count ? a.count > b.count : a.note < b.note;
    });
    return result;
}

} // namespace

Section statistics(const QList<Attempt> &attempts)
{
    // The questions in the order they first appear, found by number.
    QStringList numbers;
    // Keys are upper-cased, so "1a" and "1A" share one column, while `numbers` keeps the spelling
    // first seen.
    QHash<QString, qsizetype> column;
    for (const Attempt &attempt : attempts)
        for (const Answer &answer : attempt.answers)
            if (!column.contains(answer.number.toUpper())) {
                column.insert(answer.number.toUpper(), numbers.size());
                numbers << answer.number;
            }
    const qsizetype k = numbers.size();

    // marks[s][q]: student s's 0/1 mark on question q. An answer saved twice
    // under the same number counts by its last verdict.
    QList<QList<qint64>> marks(attempts.size(), QList<qint64>(k, 0));
    QList<qint64> totals(attempts.size(), 0);
    Section section;
    section.students = attempts.size();
    // Every item counts all attempts as its students, so a question an attempt lacks still counts
    // there, as a 0 mark and not answered.
    section.items.resize(k);
    QList<QHash<QString, qsizetype>> notes(k);
    for (qsizetype q = 0; q < k; ++q) {
        section.items[q].number = numbers.at(q);
        section.items[q].students = attempts.size();
    }
    for (qsizetype s = 0; s < attempts.size(); ++s) {
        // A later answer with the same column overwrites an earlier one, which is how a repeated
        // number ends up counted by its last verdict.
        QList<const Answer *> last(k, nullptr);
        for (const Answer &answer : attempts.at(s).answers)
            last[column.value(answer.number.toUpper())] = &answer;
        for (qsizetype q = 0; q < k; ++q) {
            const Answer *answer = last.at(q);
            if (!answer)
                continue;
            Item &item = section.items[q];
            // NotJudged and Wrong both count as answered but give a mark of 0; only NotAnswered is
            // left out of `answered`.
            item.answered += answer->verdict != judge::Verdict::NotAnswered ? 1 : 0;
            marks[s][q] = answer->verdict == judge::Verdict::Right ? 1 : 0;
            item.right += marks[s][q];
            totals[s] += marks[s][q];
            // Notes are made distinct per answer first, so a note repeated on one answer adds 1,
            // not 2.
            const QSet<QString> distinct(answer->notes.cbegin(), answer->notes.cend());
            for (const QString &note : distinct)
                if (!note.isEmpty())
                    ++notes[q][note];
        }
    }

    qint64 itemSpreads = 0;
    for (qsizetype q = 0; q < k; ++q) {
        Item &item = section.items[q];
        Sums rest;
        for (qsizetype s = 0; s < attempts.size(); ++s)
            rest.add(marks[s][q], totals[s] - marks[s][q]);
        // Summed as n² times each item's variance, on the same n as overall.xSpread(), so the
        // ratio in alpha needs no division by n.
        itemSpreads += rest.xSpread();
        item.discrimination = rest.correlation();
        if (item.students > 0) {
            item.facility = 100.0 * double(item.right) / double(item.students);
            // Compared in whole numbers, so that exactly 30 % or 90 % is not flagged.
            item.hard = item.right * 100 < hardBelow * item.students;
            // In whole numbers with 10 students: 9 right gives 900 > 900, not easy; 10 right gives
            // 1000 > 900, easy.
            item.easy = item.right * 100 > easyAbove * item.students;
        }
        // weak stays false when the discrimination is undefined.
        item.weak = item.discrimination && *item.discrimination < weakBelow;
        item.notes = noteCounts(notes.at(q));
    }
    // Only x is used; y is fed zeros.
    Sums overall; // the totals as its x
    for (qint64 t : totals)
        overall.add(t, 0);
    // k ≥ 2 keeps k/(k−1) finite and a nonzero total spread keeps the ratio finite; otherwise
    // alpha stays empty.
    if (k >= 2 && overall.xSpread() != 0)
        section.alpha
            = double(k) / double(k - 1) * (1.0 - double(itemSpreads) / double(overall.xSpread()));
    return section;
}

// 0 gives the no-student text, 1 to fewStudents−1 the "Only n" text with singular or plural
// wording, and fewStudents or more an empty string.
QString warning(qsizetype students)
{
    if (students == 0)
        return QStringLiteral("No student has taken this section yet.");
    if (students >= fewStudents)
        return {};
    return QStringLiteral("Only %1 %2 this section: with fewer than %3 students these "
                          "figures can mislead.")
        .arg(students)
        .arg(students == 1 ? QStringLiteral("student has taken")
                           : QStringLiteral("students have taken"))
        .arg(fewStudents);
}

QString shown(const std::optional<double> &figure, int decimals)
{
    // A non-finite value, such as NaN, also reads "not defined".
    if (!figure || !std::isfinite(*figure))
        return QStringLiteral("not defined");
    return QString::number(*figure, 'f', decimals);
}

QString flagText(const Item &item)
{
    // Reasons are joined in a fixed order, hard, easy, weak, separated by "; ".
    QStringList reasons;
    if (item.hard)
        reasons << QStringLiteral("very hard");
    if (item.easy)
        reasons << QStringLiteral("very easy");
    if (item.weak)
        reasons << QStringLiteral("weak discrimination");
    return reasons.join(QStringLiteral("; "));
}

} // namespace itemstats
