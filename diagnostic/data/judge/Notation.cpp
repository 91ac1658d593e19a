/*
 * Reads a typed answer into a notation::Reading in two passes. A Tokenizer lower-cases the text
 * and cuts it into tokens, and a recursive-descent Parser then builds the tree from those tokens.
 * The parser appends each node to Reading::nodes and refers to it by index, so a node's operands
 * are always added before the node itself. Text outside the notation makes either pass throw
 * NotNotation, which carries TooLarge when a limit from Notation.h is passed; read() catches it
 * and reports the failure. The character limit is checked before tokenizing, depth during parsing,
 * and items, ± signs and distinct letters once the whole text has been parsed.
 */
#include "judge/Notation.h"

#include <QSet>

namespace judge::notation {
namespace {

enum class T {
    Number,
    Letter,
    Sqrt,
    Pi,
    Infinity,
    Or,
    And,
    Union,
    Percent,
    Plus,
    Minus,
    PlusMinus,
    Times,
    Divide,
    Caret,
    Open,
    Close,
    Comma,
    Semicolon,
    Equal,
    Less,
    LessEqual,
    Greater,
    GreaterEqual,
    End,
};

struct Token
{
    T type = T::End;
    QString text; // digits of a number, the letter of a letter
    // The character of an Open or Close token, so group() can tell "(" from "[" or "{" and decide
    // whether a group's two brackets match.
    QChar bracket;
    // Set on the first token after whitespace; atMixedNumber() needs it to find the gap in "4
    // 1/12".
    bool spaceBefore = false;
    bool numbered = false; // a letter with an index: "x1", "x₂"
};

// Thrown inside the reader only: the text is not in the notation.
struct NotNotation
{
    // Thrown with no argument for text outside the notation; thrown with TooLarge only where a
    // limit is passed.
    Failure failure = Failure::NotNotation;
};

// The word tokens; a run of letters that is none of these is one letter or not
// notation at all ("xy" is not read as x·y, so names such as "Alice" stay text).
std::optional<T> keyword(const QString &word)
{
    if (word == QLatin1String("sqrt"))
        return T::Sqrt;
    if (word == QLatin1String("pi"))
        return T::Pi;
    if (word == QLatin1String("inf") || word == QLatin1String("infinity"))
        return T::Infinity;
    if (word == QLatin1String("or"))
        return T::Or;
    if (word == QLatin1String("and"))
        return T::And;
    if (word == QLatin1String("percent"))
        return T::Percent;
    return std::nullopt;
}

// The constructor lower-cases the text, so upper-case ASCII letters arrive here as a–z; letters
// outside a–z reach the switch in readToken and refuse the text.
bool isAsciiLetter(QChar c)
{
    return c >= QLatin1Char('a') && c <= QLatin1Char('z');
}
bool isDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

bool isIndexDigit(QChar c)
{
    return isDigit(c) || (c >= u'\u2080' && c <= u'\u2089'); // also ₀ to ₉
}

class Tokenizer
{
public:
    explicit Tokenizer(const QString &text)
        : mText(text.toLower())
    {
    }

    // Whitespace is not counted, so "1 / 2" and "1/2" cost the same, and oversized text is refused
    // before any token is built. The End token pushed last is what Parser::peek relies on as the
    // final element.
    std::vector<Token> run()
    {
        int printed = 0;
        for (const QChar c : std::as_const(mText))
            if (!c.isSpace() && ++printed > maxCharacters)
                throw NotNotation { Failure::TooLarge };
        while (mAt < mText.size()) {
            const QChar c = mText.at(mAt);
            if (c.isSpace()) {
                mSpace = true;
                ++mAt;
                continue;
            }
            readToken(c);
        }
        push(T::End);
        return std::move(mTokens);
    }

private:
    // Past the end this gives a null QChar, which none of the tokenizer's tests accepts, so
    // look-ahead at the end of the text never matches.
    QChar at(qsizetype offset) const
    {
        const qsizetype i = mAt + offset;
        return i < mText.size() ? mText.at(i) : QChar();
    }

    // The pending space flag goes onto this token and is then cleared, so only the first token
    // after a run of whitespace carries it.
    void push(T type, QString text = {}, QChar bracket = {})
    {
        mTokens.push_back(Token { type, std::move(text), bracket, mSpace });
        mSpace = false;
    }

    // One symbol of `length` characters.
    void symbol(T type, int length = 1, QChar bracket = {})
    {
        push(type, {}, bracket);
        mAt += length;
    }

    void readToken(QChar c)
    {
        // A full stop opens a number only before a digit, as in ".5"; anywhere else it falls
        // through to the switch and is refused.
        if (isDigit(c) || (c == QLatin1Char('.') && isDigit(at(1))))
            return readNumber();
        if (isAsciiLetter(c))
            return readWord();
        switch (c.unicode()) {
        case u'+':
            // "+-", "+/-" and "-+" each become a single ± token.
            if (at(1) == QLatin1Char('-'))
                return symbol(T::PlusMinus, 2);
            if (at(1) == QLatin1Char('/') && at(2) == QLatin1Char('-'))
                return symbol(T::PlusMinus, 3);
            return symbol(T::Plus);
        case u'-':
        case u'\u2212': // minus sign
        case u'\u2013': // en dash
            if (at(1) == QLatin1Char('+'))
                return symbol(T::PlusMinus, 2);
            return symbol(T::Minus);
        case u'\u00b1': // ±
        case u'\u2213': // ∓: as a set of solutions the same as ±
            return symbol(T::PlusMinus);
        case u'*':
            // "**" is a power, the same as "^".
            if (at(1) == QLatin1Char('*'))
                return symbol(T::Caret, 2);
            return symbol(T::Times);
        case u'\u00d7': // ×
        case u'\u00b7': // ·
        case u'\u22c5': // ⋅
        case u'\u2219': // ∙
            return symbol(T::Times);
        case u'/':
        case u'\u00f7': // ÷
        case u'\u2215': // ∕
            return symbol(T::Divide);
        case u'^':
            return symbol(T::Caret);
        // "x²" turns into the tokens of "x^2", so the parser sees no difference; the digit token
        // never carries spaceBefore.
        case u'\u00b2': // ²
        case u'\u00b3': // ³
            push(T::Caret);
            push(T::Number, c.unicode() == u'\u00b2' ? QStringLiteral("2") : QStringLiteral("3"));
            ++mAt;
            return;
        // Any of the three bracket kinds may open or close; group() decides whether a pair
        // matches.
        case u'(':
        case u'[':
        case u'{':
            return symbol(T::Open, 1, c);
        case u')':
        case u']':
        case u'}':
            return symbol(T::Close, 1, c);
        case u',':
            return symbol(T::Comma);
        case u';':
            return symbol(T::Semicolon);
        // "==" is one equal sign, and "=<" and "=>" read like "<=" and ">=".
        case u'=':
            if (at(1) == QLatin1Char('='))
                return symbol(T::Equal, 2);
            if (at(1) == QLatin1Char('<'))
                return symbol(T::LessEqual, 2);
            if (at(1) == QLatin1Char('>'))
                return symbol(T::GreaterEqual, 2);
            return symbol(T::Equal);
        case u'<':
            if (at(1) == QLatin1Char('='))
                return symbol(T::LessEqual, 2);
            return symbol(T::Less);
        case u'>':
            if (at(1) == QLatin1Char('='))
                return symbol(T::GreaterEqual, 2);
            return symbol(T::Greater);
        case u'\u2264': // ≤
        case u'\u2a7d': // ⩽
            return symbol(T::LessEqual);
        case u'\u2265': // ≥
        case u'\u2a7e': // ⩾
            return symbol(T::GreaterEqual);
        case u'%':
            return symbol(T::Percent);
        case u'\u221a': // √
            return symbol(T::Sqrt);
        case u'\u03c0': // π
            return symbol(T::Pi);
        case u'\u221e': // ∞
            return symbol(T::Infinity);
        case u'\u222a': // ∪
            return symbol(T::Union);
        // Any other character refuses the whole text.
        default:
            throw NotNotation();
        }
    }

    // "12", "37.5", ".5" and "5." (a full stop after a number ends a sentence).
    void readNumber()
    {
        // The dot is taken once at most, so "5." keeps its dot in the token text and "1.2.3"
        // becomes the numbers "1.2" and ".3".
        const qsizetype start = mAt;
        while (isDigit(at(0)))
            ++mAt;
        if (at(0) == QLatin1Char('.')) {
            ++mAt;
            while (isDigit(at(0)))
                ++mAt;
        }
        push(T::Number, mText.mid(start, mAt - start));
    }

    void readWord()
    {
        const qsizetype start = mAt;
        while (isAsciiLetter(at(0)))
            ++mAt;
        const QString word = mText.mid(start, mAt - start);
        // Keywords are checked first, so "pi" is π and not p times i.
        if (const auto type = keyword(word))
            return push(*type);
        // The index digits after a lone letter are consumed but not kept, so "x1" and "x₂" both
        // become Letter "x" with numbered set.
        if (word.size() == 1) {
            push(T::Letter, word);
            const qsizetype index = mAt;
            while (isIndexDigit(at(0)))
                ++mAt;
            mTokens.back().numbered = mAt > index;
            return;
        }
        // Only "sqrt" is consumed; mAt rewinds to just past it, so the rest ("x", "pi") is
        // tokenized again on its own, and "sqrtxy" still fails on "xy".
        if (word.startsWith(QLatin1String("sqrt"))) { // "sqrtx": read on after the root
            push(T::Sqrt);
            mAt = start + 4;
            return;
        }
        // Any other run of letters refuses the text, so "xy" and names are never read.
        throw NotNotation();
    }

    QString mText;
    qsizetype mAt = 0;
    bool mSpace = false;
    std::vector<Token> mTokens;
};

class Parser
{
public:
    explicit Parser(std::vector<Token> tokens)
        : mTokens(std::move(tokens))
    {
    }

    Reading run()
    {
        // Every token must be used up: after the last item only End may remain, so "3 )" fails.
        mReading.items.push_back(item());
        while (const auto joiner = this->joiner()) {
            ++mAt;
            mReading.joiners.push_back(*joiner);
            mReading.items.push_back(item());
        }
        if (peek().type != T::End)
            throw NotNotation();
        // These three counts are only complete once the whole text is parsed, hence the check here
        // rather than during parsing.
        if (mReading.items.size() > size_t(maxItems) || mPlusMinus > maxPlusMinus
            || mLetters.size() > maxLetters)
            throw NotNotation { Failure::TooLarge };
        return std::move(mReading);
    }

private:
    // Counts nesting so that "((((...", "----..." and "2^2^2^..." stay shallow.
    struct Deeper
    {
        explicit Deeper(int &depth)
            : mDepth(++depth)
        {
            if (depth > maxDepth)
                throw NotNotation { Failure::TooLarge };
        }
        ~Deeper() { --mDepth; }
        int &mDepth;
    };

    const Token &peek(size_t ahead = 0) const
    {
        // Clamped to the last token, which is always End, so looking past the end yields End and
        // never reads beyond the vector.
        const size_t i = std::min(mAt + ahead, mTokens.size() - 1);
        return mTokens[i];
    }
    bool isNumber(size_t ahead, bool integer) const
    {
        const Token &t = peek(ahead);
        // With `integer` set, a decimal such as "1.5" does not count as a number.
        return t.type == T::Number && !(integer && t.text.contains(QLatin1Char('.')));
    }

    int add(Kind kind, std::vector<int> operands = {}, QString text = {})
    {
        // Both ±a and a ± b are counted; the total is checked against maxPlusMinus when the parse
        // ends.
        if (kind == Kind::PlusMinus)
            ++mPlusMinus;
        mReading.nodes.push_back(
            Node { kind, std::move(text), {}, {}, std::move(operands), false });
        return int(mReading.nodes.size()) - 1;
    }

    // A lone "u" between a closing and an opening bracket is the union sign.
    bool isUnionLetter() const
    {
        // As in "(1, 2) u (3, 4)"; anywhere else "u" is an ordinary letter.
        return peek().type == T::Letter && peek().text == QLatin1String("u") && mAt > 0
            && mTokens[mAt - 1].type == T::Close && peek(1).type == T::Open;
    }

    // This only ever sees top-level separators, because group() consumes the commas and semicolons
    // inside brackets before control returns here.
    std::optional<Joiner> joiner() const
    {
        switch (peek().type) {
        case T::Comma:
        case T::Semicolon:
            return Joiner::List;
        case T::Or:
            return Joiner::Or;
        case T::And:
            return Joiner::And;
        case T::Union:
            return Joiner::Union;
        default:
            return isUnionLetter() ? std::optional(Joiner::Union) : std::nullopt;
        }
    }

    std::optional<Relation> relation() const
    {
        switch (peek().type) {
        case T::Equal:
            return Relation::Equal;
        case T::Less:
            return Relation::Less;
        case T::LessEqual:
            return Relation::LessEqual;
        case T::Greater:
            return Relation::Greater;
        case T::GreaterEqual:
            return Relation::GreaterEqual;
        default:
            return std::nullopt;
        }
    }

    Item item()
    {
        // "-2 < x < 10" gives three sides and two relations. Relations exist only at this level,
        // so "(x = 3)" fails at the "=".
        Item result;
        result.sides.push_back(expression());
        while (const auto relation = this->relation()) {
            ++mAt;
            result.relations.push_back(*relation);
            result.sides.push_back(expression());
        }
        return result;
    }

    // Left-associative: "1 - 2 + 3" becomes Add(Subtract(1, 2), 3). The ± sign has the same
    // precedence as + and -.
    int expression()
    {
        int left = term();
        for (;;) {
            const T type = peek().type;
            if (type != T::Plus && type != T::Minus && type != T::PlusMinus)
                return left;
            ++mAt;
            const Kind kind = type == T::Plus ? Kind::Add
                : type == T::Minus            ? Kind::Subtract
                                              : Kind::PlusMinus;
            left = add(kind, { left, term() });
        }
    }

    // What may follow a factor without a sign: 3x, 2(x + 1), 2√5, 4i, 2pi.
    bool startsImplicitFactor() const
    {
        // Numbers are not on the list, so "2 3" is refused rather than multiplied, and "[" or "{"
        // never start a product.
        const Token &t = peek();
        return (t.type == T::Letter && !isUnionLetter()) || t.type == T::Sqrt || t.type == T::Pi
            || (t.type == T::Open && t.bracket == QLatin1Char('('));
    }

    // An implicit product binds like an explicit one, so "6/2x" is (6/2)·x. Its factor is read by
    // power(), so no sign can open it: "3-x" stays a subtraction, and "3x^2" is 3·(x^2).
    int term()
    {
        int left = unary();
        for (;;) {
            const T type = peek().type;
            if (type == T::Times || type == T::Divide) {
                ++mAt;
                left = add(type == T::Times ? Kind::Multiply : Kind::Divide, { left, unary() });
            } else if (startsImplicitFactor()) {
                left = add(Kind::Multiply, { left, power() });
            } else {
                return left;
            }
        }
    }

    int unary()
    {
        // Each sign adds a level, so "----5" deepens by one per dash and is bounded by maxDepth.
        const Deeper deeper(mDepth);
        switch (peek().type) {
        case T::Minus:
            ++mAt;
            // The operand is read through unary() and then power(), so "-2^2" is Negate(Power(2,
            // 2)).
            return add(Kind::Negate, { unary() });
        case T::Plus:
            ++mAt;
            // A leading plus leaves no node.
            return unary();
        case T::PlusMinus:
            ++mAt;
            return add(Kind::PlusMinus, { unary() });
        default:
            return power();
        }
    }

    // Right-associative: 2^3^2 is 2^9.
    int power()
    {
        const int base = postfix();
        if (peek().type != T::Caret)
            return base;
        ++mAt;
        // The exponent goes back through unary(), which allows "2^-1" and makes chains nest to the
        // right.
        return add(Kind::Power, { base, unary() });
    }

    int postfix()
    {
        int operand = primary();
        // "50%%" nests two Percent nodes. Percent binds tighter than "^", so "2%^2" squares 2%.
        while (peek().type == T::Percent) {
            ++mAt;
            operand = add(Kind::Percent, { operand });
        }
        return operand;
    }

    // "4 1/12": a whole number, a space, then a fraction of whole numbers.
    bool atMixedNumber() const
    {
        // All three numbers must be whole, and a "^" after the denominator rules the form out. "4
        // 1/2^3" is therefore not a mixed number, and the text then fails because two numbers
        // stand side by side.
        return isNumber(0, true) && isNumber(1, true) && peek(1).spaceBefore
            && peek(2).type == T::Divide && isNumber(3, true) && peek(4).type != T::Caret;
    }

    int primary()
    {
        const Token &t = peek();
        switch (t.type) {
        case T::Number:
            if (atMixedNumber()) {
                const int whole = add(Kind::Number, {}, t.text);
                const int numerator = add(Kind::Number, {}, peek(1).text);
                const int denominator = add(Kind::Number, {}, peek(3).text);
                mAt += 4;
                const int sum
                    = add(Kind::Add, { whole, add(Kind::Divide, { numerator, denominator }) });
                // The mixed flag goes on the Add, which is the last node added.
                mReading.nodes.back().mixed = true;
                return sum;
            }
            ++mAt;
            return add(Kind::Number, {}, t.text);
        case T::Letter:
            // "x1 = 3, x2 = 4" names two solutions; "x2" is no product.
            if (t.numbered && peek(1).type != T::Equal)
                throw NotNotation();
            ++mAt;
            // "i" becomes the imaginary unit and is not counted among the letters.
            if (t.text == QLatin1String("i"))
                return add(Kind::ImaginaryUnit);
            mLetters.insert(t.text.at(0));
            return add(Kind::Letter, {}, t.text);
        case T::Pi:
            ++mAt;
            return add(Kind::Pi);
        case T::Infinity:
            ++mAt;
            return add(Kind::Infinity);
        case T::Sqrt: {
            ++mAt;
            const Deeper deeper(mDepth);
            // A root applies to one primary only: "√2x" is √2·x and "√4^2" is (√4)^2. A minus
            // directly after the sign is taken inside, as in √-1.
            if (peek().type == T::Minus) { // √-1
                ++mAt;
                return add(Kind::Root, { add(Kind::Negate, { primary() }) });
            }
            return add(Kind::Root, { primary() });
        }
        case T::Open:
            return group();
        default:
            throw NotNotation();
        }
    }

    // (x + 1) is grouping; (7, 3), [-3, 4), {-7, 7} and {} are groups.
    int group()
    {
        // "{}" gives a Group with no operands. Elements may be separated by commas or semicolons,
        // and the brackets need not match, so "[-3, 4)" reads as one group.
        const Deeper deeper(mDepth);
        const QChar open = peek().bracket;
        ++mAt;
        std::vector<int> elements;
        if (peek().type != T::Close) {
            elements.push_back(expression());
            while (peek().type == T::Comma || peek().type == T::Semicolon) {
                ++mAt;
                elements.push_back(expression());
            }
        }
        if (peek().type != T::Close)
            throw NotNotation();
        const QChar close = peek().bracket;
        ++mAt;
        const bool matching = (open == QLatin1Char('(') && close == QLatin1Char(')'))
            || (open == QLatin1Char('[') && close == QLatin1Char(']'));
        // One element in matching "()" or "[]" is plain grouping and gets no node: "(x + 1)"
        // returns the sum's index. "{5}" and "(5]" stay Groups.
        if (elements.size() == 1 && matching)
            return elements.front();
        const int index = add(Kind::Group, std::move(elements));
        mReading.nodes.back().open = open;
        mReading.nodes.back().close = close;
        return index;
    }

    std::vector<Token> mTokens;
    size_t mAt = 0;
    int mDepth = 0;
    int mPlusMinus = 0;
    QSet<QChar> mLetters;
    Reading mReading;
};

} // namespace

// `failure` is written only when a pointer is given and the text was not read.
std::optional<Reading> read(const QString &text, Failure *failure)
{
    try {
        return Parser(Tokenizer(text).run()).run();
    } catch (const NotNotation &notNotation) {
        if (failure)
            *failure = notNotation.failure;
        return std::nullopt;
    }
}

} // namespace judge::notation
