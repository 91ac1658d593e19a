// corvanta-judge: the answer judge on the command line, for content authors
// trying a question's forms.
//
//   corvanta-judge [--bank FILE] < lines
//
// Each input line is QUESTION_ID<TAB>TYPED, the ID being Questions.ID of the
// bank (by default the delivered CvonlineDB.sqlite beside the program); in
// TYPED, \t, \n, \\ and \uXXXX are escapes. Each output line is
// VERDICT<TAB>NOTE<TAB>READ_AS. The bank is opened read-only.

#include "AnswerJudge.h"
#include "Database.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QHash>
#include <QTextStream>

#include <cstdio>
#include <optional>

namespace {

// TYPED with its escapes undone; nothing for a malformed escape.
std::optional<QString> unescaped(const QString &text)
{
    // Plain characters are copied as they are, and a backslash takes the character after it:
    // "a\tb" gives a, a tab, b.
    QString result;
    for (qsizetype k = 0; k < text.size(); ++k) {
        const QChar c = text.at(k);
        if (c != QLatin1Char('\\')) {
            result += c;
            continue;
        }
        // A backslash at the very end has nothing to escape.
        if (++k >= text.size())
            return std::nullopt;
        switch (text.at(k).unicode()) {
        case u't':
            result += QLatin1Char('\t');
            break;
        case u'n':
            result += QLatin1Char('\n');
            break;
        case u'\\':
            result += QLatin1Char('\\');
            break;
        case u'u': {
            bool ok = false;
            const ushort code = text.mid(k + 1, 4).toUShort(&ok, 16);
            if (!ok || text.mid(k + 1, 4).size() != 4)
                return std::nullopt;
            // One UTF-16 unit, so a character beyond it needs two escapes, a surrogate pair.
            result += QChar(code);
            // Skips the four digits; the loop's ++k then moves past the last one.
            k += 4;
            break;
        }
        default:
            return std::nullopt;
        }
    }
    return result;
}

// Tabs and line breaks inside a field would break the output's columns.
QString field(QString text)
{
    // Backslashes are doubled first; otherwise the backslash added for each tab or line break
    // would be doubled as well. A tab becomes a backslash followed by t.
    return text.replace(QLatin1Char('\\'), QStringLiteral("\\\\"))
        .replace(QLatin1Char('\t'), QStringLiteral("\\t"))
        .replace(QLatin1Char('\n'), QStringLiteral("\\n"));
}

QString verdictName(judge::Verdict verdict)
{
    switch (verdict) {
    case judge::Verdict::Right:
        return QStringLiteral("Right");
    case judge::Verdict::Wrong:
        return QStringLiteral("Wrong");
    case judge::Verdict::NotAnswered:
        return QStringLiteral("NotAnswered");
    case judge::Verdict::NotJudged:
        return QStringLiteral("NotJudged");
    }
    // Reached only for a value outside the four named ones, which gets an empty name.
    return {};
}

bool hasColumn(const Database::Result &result, const QString &name)
{
    // The loop stops at the first null column name, so it relies on columnName giving null past
    // the last column.
    for (int k = 0; !result.columnName(k).isNull(); ++k)
        if (result.columnName(k).compare(name, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("corvanta-judge"));
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Judges typed answers: reads QUESTION_ID<TAB>TYPED lines, writes "
                       "VERDICT<TAB>NOTE<TAB>READ_AS lines."));
    parser.addHelpOption();
    const QCommandLineOption bankOption(QStringLiteral("bank"),
        QStringLiteral("The question bank (default: CvonlineDB.sqlite beside the program)."),
        QStringLiteral("FILE"));
    parser.addOption(bankOption);
    parser.process(app);
    const QString bank = parser.isSet(bankOption)
        ? parser.value(bankOption)
        : QDir(QCoreApplication::applicationDirPath())
              .filePath(QStringLiteral("CvonlineDB.sqlite"));

    // A bank that cannot be opened or read ends the program with 2.
    Database db(bank, Database::Access::ReadOnly);
    if (!db.connect()) {
        std::fprintf(stderr, "corvanta-judge: %s: %s\n", qPrintable(QDir::toNativeSeparators(bank)),
            qPrintable(db.errorMessage()));
        return 2;
    }
    QHash<qint64, judge::Asked> questions;
    {
        Database::Result rows = db.select(QStringLiteral("SELECT * FROM Questions"));
        if (db.error()) {
            std::fprintf(stderr, "corvanta-judge: %s\n", qPrintable(db.errorMessage()));
            return 2;
        }
        // In a bank without an AnswerForm column, form and mistakes stay empty, and Mistakes is
        // not read either.
        const bool stored = hasColumn(rows, QStringLiteral("AnswerForm"));
        while (rows.next()) {
            judge::Asked asked { rows.text(QStringLiteral("Category")),
                rows.text(QStringLiteral("Answer")), {}, {} };
            if (stored) {
                asked.form = rows.text(QStringLiteral("AnswerForm"));
                asked.mistakes = rows.text(QStringLiteral("Mistakes"));
            }
            // If an ID appears twice, insert keeps the later row.
            questions.insert(rows.integer(QStringLiteral("ID")), asked);
        }
    }

    QTextStream in(stdin);
    QTextStream out(stdout);
    QString line;
    while (in.readLineInto(&line)) {
        const qsizetype tab = line.indexOf(QLatin1Char('\t'));
        bool ok = false;
        // With no tab, or with an ID that is not a number, the ID is 0 and ok is false; "12\tx"
        // gives 12.
        const qint64 id = tab < 0 ? 0 : line.left(tab).trimmed().toLongLong(&ok);
        // Only the first tab splits the line, so any later tabs stay in TYPED unchanged.
        const auto typed = tab < 0 ? std::nullopt : unescaped(line.mid(tab + 1));
        const auto question = questions.constFind(id);
        QString note;
        // Only the first problem is reported, in this order: no tab, an unusable or unknown ID, a
        // malformed escape.
        if (tab < 0)
            note = QStringLiteral("no tab after the question ID");
        else if (!ok || question == questions.cend())
            note = QStringLiteral("no question with ID %1 in the bank")
                       .arg(line.left(tab).trimmed());
        else if (!typed)
            note = QStringLiteral("a malformed escape in the answer");
        if (!note.isEmpty()) {
            // READ_AS is empty, but the line still has three columns.
            out << "NotJudged\t" << field(note) << "\t\n";
            continue;
        }
        const judge::Result result = judge::judge(*question, *typed);
        QString shownNote = result.note;
        // "note: mistake" when the judge names a mistake; otherwise the note alone.
        if (!result.mistake.isEmpty())
            shownNote += QStringLiteral(": ") + result.mistake;
        out << verdictName(result.verdict) << '\t' << field(shownNote) << '\t'
            << field(result.readAs) << '\n';
        // Each judged line is flushed as soon as it is written.
        out.flush();
    }
    // 0 even when some lines were not judged; only a bank problem gives 2.
    return 0;
}
