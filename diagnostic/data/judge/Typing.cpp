/*
 * Cleans up a student's typed answer before the notation reader sees it, and splits off any unit
 * or label written after it. prepare() runs its steps in a fixed order: a size check, character
 * normalisation and lower-casing, removal of a closing full stop, digit commas, number words, a
 * leading money sign, and last the trailing words. Trailing words that look like notation stay in
 * the text. Otherwise units() and questionUnit() sort them into money, a unit of the quantity the
 * question asks for (with the scale between the two), a word the question itself uses, or an
 * unread unit.
 */
#include "judge/Typing.h"

#include <QHash>
#include <QRegularExpression>

#include <numeric>

namespace judge::typing {
namespace {

enum class Quantity { Length, Time, Volume, Speed, Money };

struct Unit
{
    // The unit's size as a fraction of its quantity's base unit: km is 1000/1 of a metre and cm
    // 1/100. The speed base is km/h, so m/s is 18/5, that is 3.6 km/h.
    Quantity quantity;
    qint64 numerator, denominator; // in the quantity's base unit
};

// Units with exact conversions between those of one quantity.
const QHash<QString, Unit> &units()
{
    // Built once, on the first call. Each spelling is its own key, and keys such as "km per hour"
    // hold spaces, so they can only match a whole run of trailing words.
    static const QHash<QString, Unit> table = [] {
        QHash<QString, Unit> t;
        const auto add = [&t](std::initializer_list<const char *> names, Unit unit) {
            for (const char *name : names)
                t.insert(QString::fromUtf8(name), unit);
        };
        add({ "mm", "millimetre", "millimetres", "millimeter", "millimeters" },
            { Quantity::Length, 1, 1000 });
        add({ "cm", "centimetre", "centimetres", "centimeter", "centimeters" },
            { Quantity::Length, 1, 100 });
        add({ "m", "metre", "metres", "meter", "meters" }, { Quantity::Length, 1, 1 });
        add({ "km", "kilometre", "kilometres", "kilometer", "kilometers" },
            { Quantity::Length, 1000, 1 });
        add({ "s", "sec", "secs", "second", "seconds" }, { Quantity::Time, 1, 1 });
        add({ "min", "mins", "minute", "minutes" }, { Quantity::Time, 60, 1 });
        add({ "h", "hr", "hrs", "hour", "hours" }, { Quantity::Time, 3600, 1 });
        add({ "day", "days" }, { Quantity::Time, 86400, 1 });
        add({ "week", "weeks" }, { Quantity::Time, 604800, 1 });
        add({ "ml", "millilitre", "millilitres", "milliliter", "milliliters" },
            { Quantity::Volume, 1, 1000 });
        add({ "l", "litre", "litres", "liter", "liters" }, { Quantity::Volume, 1, 1 });
        add({ "km/h", "kmh", "kph", "km/hr", "km per hour", "kilometres per hour",
                "kilometers per hour", "kilometres an hour", "kilometers an hour" },
            { Quantity::Speed, 1, 1 });
        add({ "m/s", "metres per second", "meters per second" }, { Quantity::Speed, 18, 5 });
        add({ "$", "£", "€", "dollar", "dollars", "pound", "pounds", "euro", "euros" },
            { Quantity::Money, 1, 1 });
        return t;
    }();
    return table;
}

// The words of the numbers up to one hundred.
int wordValue(const QString &word)
{
    // Holds 0 to 19 and the tens 20 to 90 only; any other word, "hundred" included, gives -1.
    static const QHash<QString, int> values = [] {
        QHash<QString, int> v;
        const char *const small[] = { "zero", "one", "two", "three", "four", "five", "six", "seven",
            "eight", "nine", "ten", "eleven", "twelve", "thirteen", "fourteen", "fifteen",
            "sixteen", "seventeen", "eighteen", "nineteen" };
        for (int k = 0; k < 20; ++k)
            v.insert(QString::fromLatin1(small[k]), k);
        const char *const tens[]
            = { "twenty", "thirty", "forty", "fifty", "sixty", "seventy", "eighty", "ninety" };
        for (int k = 0; k < 8; ++k)
            v.insert(QString::fromLatin1(tens[k]), 20 + 10 * k);
        return v;
    }();
    return values.value(word, -1);
}

// "twenty-one" → "21", "one hundred" → "100", "minus five" → "-5"; other
// words stay as they are.
QString numbersForWords(const QString &text)
{
    // All words are collected first so the loop can look ahead and swallow the following words by
    // advancing k. `copied` marks how much of the text is already in the result.
    static const QRegularExpression word(QStringLiteral("[a-z]+"));
    QString result;
    qsizetype copied = 0;
    auto it = word.globalMatch(text);
    QList<QRegularExpressionMatch> words;
    while (it.hasNext())
        words << it.next();
    for (qsizetype k = 0; k < words.size(); ++k) {
        const QString w = words[k].captured();
        const qsizetype start = words[k].capturedStart();
        qsizetype end = words[k].capturedEnd();
        int value = wordValue(w);
        QString sign;
        // "minus five" becomes the sign plus the value 5, and the replaced span grows to the end
        // of "five".
        if (value < 0 && (w == QLatin1String("minus") || w == QLatin1String("negative"))
            && k + 1 < words.size() && wordValue(words[k + 1].captured()) >= 0) {
            sign = QStringLiteral("-");
            ++k;
            end = words[k].capturedEnd();
            value = wordValue(words[k].captured());
        }
        const auto between
            = [&](qsizetype from, qsizetype to) { return text.mid(from, to - from).trimmed(); };
        // "a" counts as 1 only when "hundred" follows with nothing but spaces between; the hundred
        // step below then makes it 100. Any other "a" stays a word.
        if (value < 0 && w == QLatin1String("a") && k + 1 < words.size()
            && words[k + 1].captured() == QLatin1String("hundred")
            && between(end, words[k + 1].capturedStart()).isEmpty()) {
            value = 1;
        }
        if (value < 0)
            continue;
        // "twenty-one", "twenty one"
        if (value >= 20 && value % 10 == 0 && k + 1 < words.size()) {
            const int unit = wordValue(words[k + 1].captured());
            const QString gap = between(end, words[k + 1].capturedStart());
            if (unit > 0 && unit < 10 && (gap.isEmpty() || gap == QLatin1String("-"))) {
                value += unit;
                ++k;
                end = words[k].capturedEnd();
            }
        }
        // Only a value of exactly 1 combines with "hundred", so "one hundred" gives 100 while "two
        // hundred" becomes "2 hundred".
        if (value == 1 && k + 1 < words.size()
            && words[k + 1].captured() == QLatin1String("hundred")
            && between(end, words[k + 1].capturedStart()).isEmpty()) {
            value = 100;
            ++k;
            end = words[k].capturedEnd();
        }
        // The number replaces the span from the first to the last consumed word, with the sign
        // placed right before the digits: "minus twenty-one" becomes "-21".
        result += text.mid(copied, start - copied) + sign + QString::number(value);
        copied = end;
    }
    return result + text.mid(copied);
}

QString vulgarFraction(QChar c)
{
    switch (c.unicode()) {
    case u'¼':
        return QStringLiteral("1/4");
    case u'½':
        return QStringLiteral("1/2");
    case u'¾':
        return QStringLiteral("3/4");
    case u'⅐':
        return QStringLiteral("1/7");
    case u'⅑':
        return QStringLiteral("1/9");
    case u'⅒':
        return QStringLiteral("1/10");
    case u'⅓':
        return QStringLiteral("1/3");
    case u'⅔':
        return QStringLiteral("2/3");
    case u'⅕':
        return QStringLiteral("1/5");
    case u'⅖':
        return QStringLiteral("2/5");
    case u'⅗':
        return QStringLiteral("3/5");
    case u'⅘':
        return QStringLiteral("4/5");
    case u'⅙':
        return QStringLiteral("1/6");
    case u'⅚':
        return QStringLiteral("5/6");
    case u'⅛':
        return QStringLiteral("1/8");
    case u'⅜':
        return QStringLiteral("3/8");
    case u'⅝':
        return QStringLiteral("5/8");
    case u'⅞':
        return QStringLiteral("7/8");
    default:
        return {};
    }
}

// One character as the reader takes it: dashes and the minus sign as "-",
// the fraction and division slashes as "/", vulgar fractions spelled out
// ("37½" is the mixed number 37 1/2), invisible characters dropped.
QString plainCharacters(const QString &typed)
{
    QString text;
    text.reserve(typed.size());
    for (const QChar c : typed) {
        // Format characters are invisible and are dropped entirely.
        if (c.category() == QChar::Other_Format)
            continue;
        switch (c.unicode()) {
        case u'\u2010': // hyphen
        case u'\u2011': // non-breaking hyphen
        case u'\u2012': // figure dash
        case u'\u2013': // en dash
        case u'\u2014': // em dash
        case u'\u2212': // minus sign
        case u'\ufe63': // small hyphen-minus
        case u'\uff0d': // fullwidth hyphen-minus
            text += QLatin1Char('-');
            continue;
        case u'\u2044': // fraction slash
        case u'\u2215': // division slash
        case u'\u00f7': // ÷
            text += QLatin1Char('/');
            continue;
        case u'\u2217': // ∗
        case u'\u00d7': // ×
            text += QLatin1Char('*');
            continue;
        default:
            break;
        }
        if (const QString fraction = vulgarFraction(c); !fraction.isEmpty()) {
            // A space goes in after a digit, so "37½" reaches the reader as "37 1/2", a mixed
            // number, rather than "371/2".
            if (!text.isEmpty() && text.back().isDigit())
                text += QLatin1Char(' ');
            text += fraction;
            continue;
        }
        // Any other whitespace character becomes a plain space.
        text += c.isSpace() ? QChar(u' ') : c;
    }
    return text;
}

// A comma between digits in an answer of one value: "74,52" and "0,006" are
// decimals, "2,556" and "12,500" group thousands. Sets `ambiguous` where the
// commas are neither ("1,2,3").
QString decimalCommas(const QString &text, bool &ambiguous)
{
    static const QRegularExpression numberWithCommas(QStringLiteral(R"(\d+(?:,\d+)+)"));
    QString result;
    qsizetype copied = 0;
    for (const QRegularExpressionMatch &m : numberWithCommas.globalMatch(text)) {
        const QStringList parts = m.captured().split(QLatin1Char(','));
        // Thousands means a first group of one to three digits other than "0", then groups of
        // exactly three. "12,500" gives 12500. "0,006" fails only on its "0" and, having two
        // parts, becomes 0.006.
        const bool thousands = parts.front().size() <= 3 && parts.front() != QLatin1String("0")
            && std::all_of(
                parts.begin() + 1, parts.end(), [](const QString &p) { return p.size() == 3; });
        QString replaced;
        if (thousands)
            replaced = parts.join(QString());
        else if (parts.size() == 2)
            replaced = parts.join(QLatin1Char('.'));
        else {
            // The flag is only ever set here, never cleared; the text keeps its commas.
            ambiguous = true;
            replaced = m.captured();
        }
        result += text.mid(copied, m.capturedStart() - copied) + replaced;
        copied = m.capturedEnd();
    }
    return result + text.mid(copied);
}

bool isWordOf(const QString &word, const QString &question)
{
    // The word must stand alone: "men" is not found in "women". The caller passes the question
    // already lower-cased.
    const QRegularExpression whole(QStringLiteral("(?<![a-z])") + QRegularExpression::escape(word)
        + QStringLiteral("(?![a-z])"));
    return whole.match(question).hasMatch();
}

} // namespace

QString questionUnit(const QString &question)
{
    // Matches "how many cm" or "in km/h?", capturing one word or a word/word pair, so multi-word
    // units such as "km per hour" are never found. The first capture that is a table key is
    // returned as written.
    static const QRegularExpression asked(
        QStringLiteral(R"(\bhow many ([a-z]+(?:/[a-z]+)?)|\bin ([a-z]+(?:/[a-z]+)?)\s*\?)"));
    const QString lower = question.toLower();
    for (const QRegularExpressionMatch &m : asked.globalMatch(lower)) {
        const QString word = m.captured(1).isEmpty() ? m.captured(2) : m.captured(1);
        if (units().contains(word))
            return word;
    }
    return {};
}

Typed prepare(const QString &typed, const QString &question, bool single)
{
    Typed t;
    // Far beyond anything the reader takes: left as typed, to be refused as
    // too large, so that no work here grows with hostile input.
    constexpr qsizetype longest = 1000;
    // On overflow the typed text is returned unchanged, and every other field keeps its default.
    qsizetype printed = 0;
    for (const QChar c : typed)
        if (!c.isSpace() && ++printed > longest) {
            t.text = typed;
            return t;
        }
    QString text = plainCharacters(typed).toLower().trimmed();
    // A sentence's closing full stop (also after "(7, 3)" or "6-4i").
    while (text.endsWith(QLatin1Char('.')) || text.endsWith(QLatin1Char(' ')))
        text.chop(1);
    // When commas separate a list ("3, 4"), the commas between digits are left alone; they are
    // decimal or thousands marks only in a single answer or a list split by ";".
    if (single || text.contains(QLatin1Char(';')))
        text = decimalCommas(text, t.ambiguousComma);
    // Runs after lower-casing, because the word pattern matches a–z only.
    text = numbersForWords(text);

    const QString lowerQuestion = question.toLower();
    t.questionUnit = questionUnit(question);
    // A money sign before the number is only a label.
    static const QRegularExpression money(QStringLiteral(R"(^([-+]?)\s*[$£€]\s*)"));
    // "-$5" becomes "-5" and "$ 5" becomes "5"; only the start of the text is touched.
    text.replace(money, QStringLiteral("\\1"));
    // A unit or label after the answer: words, not letters of the notation.
    static const QRegularExpression trailing(
        QStringLiteral(R"(^(.*?[0-9)])\s*((?:[a-z$£€]+(?:/[a-z]+)?)(?:\s+[a-z]+(?:/[a-z]+)?)*)$)"));
    const QRegularExpressionMatch m = trailing.match(text);
    t.text = text;
    if (!m.hasMatch())
        return t;
    const QString words = m.captured(2);
    static const QRegularExpression notation(
        QStringLiteral(R"(^(?:[a-z]|sqrt.*|pi|inf|infinity|or\b.*|and\b.*|percent|per cent|u)$)"));
    const bool spaced = m.capturedStart(2) > m.capturedEnd(1);
    // Words that read as notation stay in the text. The exception is a spaced unit of the same
    // quantity as the question's unit: with a question asking in cm, "5 m" is metres, while "5m"
    // stays 5·m.
    if (notation.match(words).hasMatch()
        && !(spaced && units().contains(words) && !t.questionUnit.isEmpty()
            && units()[words].quantity == units()[t.questionUnit].quantity))
        return t;
    t.text = m.captured(1);
    t.unit = words;
    const auto unit = units().constFind(words);
    // A money word is only a label and gets no scale.
    if (unit != units().cend() && unit->quantity == Quantity::Money)
        return t;
    if (unit != units().cend() && !t.questionUnit.isEmpty()) {
        const Unit asked = units()[t.questionUnit];
        if (asked.quantity == unit->quantity) {
            // The scale is the answer's unit divided by the asked unit. For "2 m" asked in cm, n =
            // 1·100 and d = 1·1, giving 100/1; for m/s asked in km/h it is 18/5. The same unit
            // gives n == d, a scale of 1/1, and no convertedTo.
            qint64 n = unit->numerator * asked.denominator, d = unit->denominator * asked.numerator;
            const qint64 g = std::gcd(n, d);
            t.scaleNumerator = n / g;
            t.scaleDenominator = d / g;
            if (n != d)
                t.convertedTo = t.questionUnit;
            return t;
        }
    }
    // A label the question itself uses: "5/12 of his money", "30 students".
    const QStringList parts = words.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    // Every word of the label must appear whole in the question. A unit of another quantity than
    // the one asked also ends up here, and becomes unreadUnit unless the question uses it.
    if (std::all_of(parts.begin(), parts.end(),
            [&](const QString &w) { return isWordOf(w, lowerQuestion); }))
        return t;
    t.unreadUnit = words;
    return t;
}

} // namespace judge::typing
