#pragma once

#include <QString>
#include <QStringList>

#include <optional>

class StoreConnection;

// The signed-in student (table Diagnostics, row "Q01") and the preparation
// for the next test that the home window makes: the report table emptied and
// every saved answer cleared.
class SignInStore
{
public:
    explicit SignInStore(StoreConnection &connection);

    // The signed-in student's row replaced by one for `email`, and the
    // preparation for the next test, in one transaction: one wait for the disk
    // instead of four. The problems of the statements that failed, in order.
    QStringList signIn(const QString &email);
    // The signed-in student's e-mail address; empty when nobody is recorded.
    QString signedInEmail();
    // Whose tests are stored and listed now: the address signed in with, as
    // typed and trimmed (the recorded one when nobody has signed in since
    // the program started).
    QString student();
    // A new home window's preparation, in one transaction; nothing when the
    // sign-in just did it. The emptying's problem, if any.
    QString prepareForTest();

private:
    StoreConnection &mConnection;
    bool mPreparedAtSignIn = false;
    std::optional<QString> mStudent;
};
