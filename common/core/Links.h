#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>

// Which program made a practice gateway link.
enum class LinkOrigin { Diagnostic = 101, Practice = 102 };

// The check number the gateway recomputes from the day of the year and the year.
qint64 gatewayCheckNumber(QDate date);

// A link value with the characters that would change the link's structure
// (space & = # % + ? control characters, anything beyond ASCII) percent-encoded
// as UTF-8; everything else, "@" and ":" included, stays as it is.
QString encodeLinkValue(const QString &value);

// The practice gateway link for an item and a requester, every date-derived
// value taken from the one clock reading `at`.
QString gatewayLink(
    const QString &item, const QString &requester, LinkOrigin origin, const QDateTime &at);
// A page of the help web site, for example "nblintro.html"; empty for its home page.
QString helpPage(const QString &page);
// The registration e-mail to the maker's mailbox, with the address as its body.
QString registrationMail(const QString &email);
