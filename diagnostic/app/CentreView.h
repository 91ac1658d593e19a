#pragma once

#include "Program.h"
#include "SharedConnection.h"
#include "Stores.h"

#include <QObject>

class App;

// The program as the tutor's window sees it when a centre's server is
// configured: the centre's tests, read from the server each time the window
// opens the database (reconnect()), over the stores of a copy of the
// program's database (centremirror, Centre.sqlite beside it, kept so that
// each test is judged once). A clearing the tutor makes there is sent to the server at
// once, with the tutor's role. Everything else is the program's.
class CentreView final : public QObject, public Program
{
public:
    explicit CentreView(App &app);

    Stores &stores() override { return mStores; }
    QString reconnect() override;

    DesktopServices &services() const override;
    Moves &moves() override;
    const Judge &judge() const override;
    ProgressPlot *progressPlot() override;
    const QPixmap &picture(const QString &name) override;
    std::unique_ptr<QSettings> settings() const override;
    TutorLock &tutorLock() override;
    CentreSending *sending() override;
    QString reconnectTo(const QString &path) override;
    bool holdsConnection() const override;
    QString databasePath() const override;
    QString databaseFileName() override;
    QString practiceProgram() const override;
    bool databaseExists() const override;
    void tell(QWidget *window, const QString &problem, const QString &prefix = {},
        const QString &suffix = {}) override;
    void told(const QString &problem) override;

private:
    App &mApp;
    SharedConnection mMirror;
    Stores mStores { mMirror };
};
