/*
 * Checks how the program builds its links. The gateway link starts with a check number derived
 * from the date, then gives the day of year, item, requester, year and origin, each value
 * percent-encoded so that it cannot add or split keys. The help page and registration mail
 * addresses are checked too, and so is the choice of a hardware address among network interfaces.
 * Expected strings are built from the build settings' hosts, mailbox and weights, so the tests
 * hold whatever those are set to. Opening a link is checked through a recording services object
 * that keeps each link handed to the browser.
 */
#include "BuildSettings.h"
#include "HardwareAddress.h"
#include "Links.h"
#include "RecordingServices.h"

#include <QTest>
#include <QUrlQuery>

// Lets addColumn and QFETCH carry a list of InterfaceAddress values through the data table.
Q_DECLARE_METATYPE(InterfaceAddress)

class LinksTest : public QObject
{
    Q_OBJECT
private:
    // This is the fixed part before the check number. The link test strips it and compares only
    // the rest, so no row has to spell out the host from the build settings.
    static QString prefix()
    {
        return QStringLiteral("http://") + QLatin1String(buildsettings::gatewayHost)
            + QStringLiteral("/CloudGateway-Dev?p1=");
    }

private slots:
    // The last column is everything after p1's check number: p2 is the day of the year, p5 the
    // year and p6 the origin, given as an integer that the test turns into a LinkOrigin. For 14
    // March 2026 the day is 31 + 28 + 14 = 73.
    void link_data()
    {
        QTest::addColumn<QDateTime>("at");
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("requester");
        QTest::addColumn<int>("origin");
        QTest::addColumn<QString>("afterCheckNumber");

        const QDateTime midMarch(QDate(2026, 3, 14), QTime(9, 26, 53));
        QTest::newRow("practice set, e-mail")
            << midMarch << "FractionsDB"
            << "a.b@c.org" << 101 << "&p2=73&p3=FractionsDB&p4=a.b@c.org&p5=2026&p6=101";
        QTest::newRow("problem, hardware address")
            << midMarch << "PA0123"
            << "00:1A:2B:3C:4D:5E" << 102 << "&p2=73&p3=PA0123&p4=00:1A:2B:3C:4D:5E&p5=2026&p6=102";
        // Days are counted from 1, and 31 December of a leap year is day 366; the time of day,
        // even 23:59:59, changes nothing.
        QTest::newRow("1 January is day 1") << QDateTime(QDate(2027, 1, 1), QTime(0, 0)) << "x"
                                            << "y" << 101 << "&p2=1&p3=x&p4=y&p5=2027&p6=101";
        QTest::newRow("31 December of a leap year is day 366")
            << QDateTime(QDate(2024, 12, 31), QTime(23, 59, 59)) << "x"
            << "y" << 102 << "&p2=366&p3=x&p4=y&p5=2024&p6=102";
        QTest::newRow("empty item and requester") << midMarch << ""
                                                  << "" << 102 << "&p2=73&p3=&p4=&p5=2026&p6=102";
        // Characters that carry URL structure are encoded: space as %20, & as %26, = as %3D, # as
        // %23, % as %25, + as %2B and ? as %3F. A requester of x&p6=999 therefore cannot add a
        // second p6.
        QTest::newRow("structure characters encoded")
            << midMarch << "a b&c=d#e%f+g?h"
            << "x&p6=999" << 101
            << "&p2=73&p3=a%20b%26c%3Dd%23e%25f%2Bg%3Fh&p4=x%26p6%3D999&p5=2026&p6=101";
        // Apostrophes, quotes and slashes pass unencoded, while non-ASCII text is encoded as its
        // UTF-8 bytes (ë becomes %C3%AB) and a tab becomes %09.
        QTest::newRow("quotes and slashes stay, non-ASCII and controls encoded")
            << midMarch << "O'Brien/\"x\"" << QString::fromUtf8("zoë\t") << 101
            << "&p2=73&p3=O'Brien/\"x\"&p4=zo%C3%AB%09&p5=2026&p6=101";
    }

    void link()
    {
        QFETCH(QDateTime, at);
        QFETCH(QString, item);
        QFETCH(QString, requester);
        QFETCH(int, origin);
        QFETCH(QString, afterCheckNumber);

        const QString link = gatewayLink(item, requester, LinkOrigin(origin), at);
        // The prefix is checked first, so a wrong host or path fails with the whole link printed
        // rather than as a garbled comparison of the rest.
        QVERIFY2(link.startsWith(prefix()), qPrintable(link));
        const QString rest = link.mid(prefix().size());
        // The check number depends only on the date part of at, so it is recomputed here from the
        // same date instead of being written into each row.
        const QString checkNumber = QString::number(gatewayCheckNumber(at.date()));
        QCOMPARE(rest, checkNumber + afterCheckNumber);

        // Whatever the values hold, the gateway reads exactly six keys in order.
        const QUrlQuery query(QUrl(link).query());
        // Decoding with QUrlQuery shows what the gateway reads: exactly p1 to p6, in that order,
        // with p3 and p4 decoding back to the item and requester unchanged.
        const auto items = query.queryItems();
        QCOMPARE(items.size(), 6);
        for (int i = 0; i < 6; ++i)
            QCOMPARE(items.at(i).first, QStringLiteral("p%1").arg(i + 1));
        QCOMPARE(query.queryItemValue("p3", QUrl::FullyDecoded), item);
        QCOMPARE(query.queryItemValue("p4", QUrl::FullyDecoded), requester);
    }

    void checkNumberWeighsTheDaysOfOneReading()
    {
        // Saturday 14 March 2026: day 73 of the year, day 14 of the month.
        const QDate date(2026, 3, 14);
        // Weekday numbering follows the build setting. Saturday is 7 when weeks start on Sunday
        // (Sunday is then 1), and 6 when they start on Monday (Sunday is then 7). The check number
        // is each reading times its weight, summed in qint64.
        const int weekday = buildsettings::weekStartsOnSunday ? 7 : 6;
        QCOMPARE(gatewayCheckNumber(date),
            qint64(buildsettings::weightDayOfYear) * 73 + buildsettings::weightDayOfWeek * weekday
                + buildsettings::weightDayOfMonth * 14);
        // Sunday is the first or last day of the week, never day 0.
        const QDate sunday(2026, 3, 15);
        const int sundayNumber = buildsettings::weekStartsOnSunday ? 1 : 7;
        QCOMPARE(gatewayCheckNumber(sunday),
            qint64(buildsettings::weightDayOfYear) * 74
                + buildsettings::weightDayOfWeek * sundayNumber
                + buildsettings::weightDayOfMonth * 15);
    }

    // The link depends on the date, not the time. 08:00 and 23:59:59 on 4 May give the same link,
    // while midnight of 5 May changes the day of the year and the check number.
    void sameDaySameLinkOtherDayOtherLink()
    {
        const QDateTime morning(QDate(2026, 5, 4), QTime(8, 0));
        const QDateTime evening(QDate(2026, 5, 4), QTime(23, 59, 59));
        const QDateTime nextDay(QDate(2026, 5, 5), QTime(0, 0));
        QCOMPARE(gatewayLink("LogicDB", "s@x.org", LinkOrigin::Diagnostic, morning),
            gatewayLink("LogicDB", "s@x.org", LinkOrigin::Diagnostic, evening));
        QVERIFY(gatewayLink("LogicDB", "s@x.org", LinkOrigin::Diagnostic, evening)
            != gatewayLink("LogicDB", "s@x.org", LinkOrigin::Diagnostic, nextDay));
    }

    void openingHandsTheLinkToTheBrowser()
    {
        // RecordingServices keeps each link passed to the browser. Its list must hold exactly one
        // entry, equal to gatewayLink for the same arguments.
        RecordingServices services;
        const QDateTime at(QDate(2026, 3, 14), QTime(9, 0));
        openGatewayLink(
            services, nullptr, "EquationsDB", "me@example.org", LinkOrigin::Diagnostic, at);
        QCOMPARE(services.links,
            QStringList {
                gatewayLink("EquationsDB", "me@example.org", LinkOrigin::Diagnostic, at) });
    }

    void helpAndMailLinks()
    {
        // helpPage joins the help host and the page with one slash, so an empty page gives the
        // host's root. registrationMail puts the address into the body and encodes space and &, so
        // the body cannot end early.
        const QString host = QLatin1String(buildsettings::helpHost);
        QCOMPARE(helpPage("nblintro.html"), "http://" + host + "/nblintro.html");
        QCOMPARE(helpPage("corvixnbl/nblpractice.html"),
            "http://" + host + "/corvixnbl/nblpractice.html");
        QCOMPARE(helpPage(""), "http://" + host + "/");
        const QString mailbox = QLatin1String(buildsettings::registrationMailbox);
        QCOMPARE(registrationMail("a.b@c.org"),
            "mailto:" + mailbox + "?subject=student.email&body=a.b@c.org");
        QCOMPARE(registrationMail("a b&c"),
            "mailto:" + mailbox + "?subject=student.email&body=a%20b%26c");
    }

    // Each InterfaceAddress is a flag, true in the loopback rows, and an address. The first
    // interface that is neither loopback nor all zeros is chosen. An empty list gives an empty
    // string, and a lone loopback interface gives its own address.
    void hardwareAddress_data()
    {
        QTest::addColumn<QList<InterfaceAddress>>("interfaces");
        QTest::addColumn<QString>("expected");
        QTest::newRow("no interface") << QList<InterfaceAddress> {} << "";
        QTest::newRow("loopback first is passed over") << QList<InterfaceAddress> {
            { true, "00:00:00:00:00:00" }, { false, "52:54:00:12:34:56" }
        } << "52:54:00:12:34:56";
        QTest::newRow("zero address passed over") << QList<InterfaceAddress> {
            { false, "00:00:00:00:00:00" }, { false, "AA:BB:CC:00:00:01" }
        } << "AA:BB:CC:00:00:01";
        QTest::newRow("only loopback: its address")
            << QList<InterfaceAddress> { { true, "00:00:00:00:00:00" } } << "00:00:00:00:00:00";
    }

    void hardwareAddress()
    {
        QFETCH(QList<InterfaceAddress>, interfaces);
        QFETCH(QString, expected);
        QCOMPARE(chooseHardwareAddress(interfaces), expected);
    }
};

QTEST_GUILESS_MAIN(LinksTest)
#include "tst_links.moc"
