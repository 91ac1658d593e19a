/*
 * Builds the two export tables as lists of strings and writes them as quoted CSV. testRow gathers
 * a test's name, score and time used. testsTable widens every row to the union of question
 * numbers. itemTable gives one row per question, repeating its section's alpha and warning. write
 * sends every line through field, so quoting and the formula guard apply to each cell.
 */
#include "CsvExport.h"

#include "Report.h"
#include "Sections.h"

#include <QRegularExpression>
#include <QSaveFile>

#include <algorithm>

namespace csv {

QString field(const QString &value)
{
    // A signed decimal such as "-0.132" matches and stays as it is, while "-1+2" or "=SUM(A1)"
    // does not match and gets the quote.
    static const QRegularExpression number(QStringLiteral("^[-+]?[0-9]+(\\.[0-9]+)?$"));
    QString cell = value;
    static const QString formulaStarts = QStringLiteral("=+-@\t\r");
    if (!cell.isEmpty() && formulaStarts.contains(cell.front()) && !number.match(cell).hasMatch())
        cell.prepend(QLatin1Char('\''));
    // Quotes are doubled after the prefix: He said "hi" becomes "He said ""hi""".
    cell.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + cell + QLatin1Char('"');
}

QString line(const QStringList &fields)
{
    QStringList quoted;
    quoted.reserve(fields.size());
    for (const QString &value : fields)
        quoted << field(value);
    return quoted.join(QLatin1Char(',')) + QStringLiteral("\r\n");
}

QString WriteError::text() const
{
    return QStringLiteral("Could not write %1: %2").arg(path, problem);
}

std::optional<WriteError> write(const QString &path, const QList<QStringList> &rows)
{
    QSaveFile file(path);
    const auto failed = [&](const QString &problem) {
        // An empty errorString is replaced so that the message never ends in a blank problem.
        return WriteError { path, problem.isEmpty() ? QStringLiteral("unknown error") : problem };
    };
    if (!file.open(QIODevice::WriteOnly))
        return failed(file.errorString());
    // The byte order mark is written once, before the first row.
    QByteArray bytes("\xEF\xBB\xBF");
    for (const QStringList &row : rows)
        bytes += line(row).toUtf8();
    if (file.write(bytes) != bytes.size()) {
        const QString problem = file.errorString();
        // Cancelling keeps a short write from being committed, so the file at `path` keeps its
        // earlier content.
        file.cancelWriting();
        return failed(problem);
    }
    if (!file.commit())
        return failed(file.errorString());
    return std::nullopt;
}

namespace {

QString markText(judge::Verdict verdict)
{
    switch (verdict) {
    case judge::Verdict::Right:
        return QStringLiteral("1");
    case judge::Verdict::Wrong:
        return QStringLiteral("0");
    case judge::Verdict::NotAnswered:
        return QStringLiteral("not answered");
    case judge::Verdict::NotJudged:
        return QStringLiteral("not judged");
    }
    // Reached only by a value outside the four listed verdicts, which then gives an empty cell.
    return {};
}

} // namespace

TestRow testRow(const QString &student, const TestRecord &record,
    const QList<results::QuestionMark> &marks, std::optional<qint64> start)
{
    const Section *known = sections::byCode(record.code);
    // Falls back from the catalogue name to the saved one, then to the code.
    QString name = known ? known->displayName : record.section;
    if (name.isEmpty())
        name = record.code;
    return TestRow { student.trimmed(), name, record.testDate, results::score(marks),
        report::secondsUsed(record, report::rows(record, start), start), marks };
}

QList<QStringList> testsTable(const QList<TestRow> &tests)
{
    // Numbers are upper-cased and kept once each; the plain text sort puts "Q10" before "Q2".
    QStringList numbers;
    for (const TestRow &test : tests)
        for (const results::QuestionMark &mark : test.marks)
            if (!numbers.contains(mark.number.toUpper()))
                numbers << mark.number.toUpper();
    std::sort(numbers.begin(), numbers.end());

    QList<QStringList> rows;
    rows << (QStringList { QStringLiteral("Student"), QStringLiteral("Section"),
                 QStringLiteral("Date"), QStringLiteral("Right"), QStringLiteral("Questions"),
                 QStringLiteral("Per cent"), QStringLiteral("Seconds used") }
        + numbers);
    for (const TestRow &test : tests) {
        QStringList row { test.student, test.section, test.testDate,
            QString::number(test.score.right), QString::number(test.score.questions),
            itemstats::shown(test.score.percent(), 1),
            test.secondsUsed ? QString::number(*test.secondsUsed) : QString() };
        // Every cell starts empty, for questions this test lacks. indexOf always finds the number,
        // since the loop above collected every mark's number.
        QStringList cells(numbers.size());
        for (const results::QuestionMark &mark : test.marks)
            cells[numbers.indexOf(mark.number.toUpper())] = markText(mark.verdict);
        rows << row + cells;
    }
    return rows;
}

QList<QStringList> itemTable(const QList<SectionFigures> &sections)
{
    QList<QStringList> rows;
    rows << QStringList { QStringLiteral("Section"), QStringLiteral("Question"),
        QStringLiteral("Students"), QStringLiteral("Answered"), QStringLiteral("Right"),
        QStringLiteral("Facility %"), QStringLiteral("Discrimination"), QStringLiteral("Flags"),
        QStringLiteral("Notes"), QStringLiteral("Section alpha"), QStringLiteral("Warning") };
    for (const SectionFigures &section : sections) {
        // Alpha and the warning are worked out once per section and repeated on each of its
        // question rows.
        const QString alpha = itemstats::shown(section.figures.alpha, 3);
        const QString warning = itemstats::warning(section.figures.students);
        for (const itemstats::Item &item : section.figures.items) {
            QStringList notes;
            for (const itemstats::NoteCount &note : item.notes)
                notes << QStringLiteral("%1 × %2").arg(note.count).arg(note.note);
            rows << QStringList { section.section, item.number, QString::number(item.students),
                QString::number(item.answered), QString::number(item.right),
                itemstats::shown(item.facility, 1), itemstats::shown(item.discrimination, 3),
                itemstats::flagText(item), notes.join(QLatin1Char('\n')), alpha, warning };
        }
    }
    return rows;
}

} // namespace csv
