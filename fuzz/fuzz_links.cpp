// The link builder. Whatever item and requester a link carries (a practice
// set, a typed e-mail address, a hardware address, or text from a tampered
// database), the gateway link has exactly its six keys in order, the values
// come back exactly when decoded, and the link stays printable ASCII. The
// registration mail keeps its two keys the same way.

#include "BuildSettings.h"
#include "FuzzSupport.h"
#include "Links.h"

#include <QByteArray>
#include <QStringList>

namespace {

QString decoded(const QString &value)
{
    return QString::fromUtf8(QByteArray::fromPercentEncoding(value.toLatin1()));
}

bool printableAscii(const QString &link)
{
    for (const QChar c : link) {
        if (c.unicode() <= 0x20 || c.unicode() >= 0x7F)
            return false;
    }
    return true;
}

// The keys and values of a link's query, in order; requires exactly one "?"
// and no "#", so nothing after the query could be read as a fragment.
QList<QStringList> query(const QString &link, const QString &start)
{
    FUZZ_REQUIRE(link.startsWith(start));
    FUZZ_REQUIRE(printableAscii(link));
    FUZZ_REQUIRE_EQUAL(link.count(QLatin1Char('?')), 1);
    FUZZ_REQUIRE(!link.contains(QLatin1Char('#')));
    QList<QStringList> pairs;
    for (const QString &pair : link.mid(start.size()).split(QLatin1Char('&'))) {
        pairs << pair.split(QLatin1Char('='));
        FUZZ_REQUIRE_EQUAL(pairs.last().size(), 2);
    }
    return pairs;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzedDataProvider input(data, size);
    const QDate date = QDate(1, 1, 1).addDays(input.ConsumeIntegralInRange(0, 3652058));
    const LinkOrigin origin = input.ConsumeBool() ? LinkOrigin::Diagnostic : LinkOrigin::Practice;
    const QString item = fuzz::text(input);
    const QString requester = fuzz::text(input);

    const QString link = gatewayLink(item, requester, origin, QDateTime(date, QTime(12, 0)));
    const QList<QStringList> pairs = query(link,
        QStringLiteral("http://") + QLatin1String(buildsettings::gatewayHost)
            + QStringLiteral("/CloudGateway-Dev?"));
    FUZZ_REQUIRE_EQUAL(pairs.size(), 6);
    for (int i = 0; i < 6; ++i)
        FUZZ_REQUIRE_EQUAL(pairs.at(i).first(), QStringLiteral("p%1").arg(i + 1));
    FUZZ_REQUIRE_EQUAL(pairs.at(0).last(), QString::number(gatewayCheckNumber(date)));
    FUZZ_REQUIRE_EQUAL(pairs.at(1).last(), QString::number(date.dayOfYear()));
    FUZZ_REQUIRE_EQUAL(decoded(pairs.at(2).last()), item);
    FUZZ_REQUIRE_EQUAL(decoded(pairs.at(3).last()), requester);
    FUZZ_REQUIRE_EQUAL(pairs.at(4).last(), QString::number(date.year()));
    FUZZ_REQUIRE_EQUAL(pairs.at(5).last(), QString::number(int(origin)));

    const QString mail = registrationMail(item);
    const QList<QStringList> mailPairs = query(mail,
        QStringLiteral("mailto:") + QLatin1String(buildsettings::registrationMailbox)
            + QLatin1Char('?'));
    FUZZ_REQUIRE_EQUAL(mailPairs.size(), 2);
    FUZZ_REQUIRE_EQUAL(mailPairs.at(0), (QStringList { "subject", "student.email" }));
    FUZZ_REQUIRE_EQUAL(mailPairs.at(1).first(), QStringLiteral("body"));
    FUZZ_REQUIRE_EQUAL(decoded(mailPairs.at(1).last()), item);
    return 0;
}
