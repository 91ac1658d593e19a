#pragma once

#include "ListingWindow.h"

#include <QElapsedTimer>
#include <QHash>

#include <memory>

class Program;
class Scoring;
class QTimer;
class ListBox;
class QLabel;
class QPushButton;

// The list of completed tests with their scores: open the review of one,
// delete one, see the progress over time, or go home.
class MainWindow : public ListingWindow
{
    Q_OBJECT
public:
    explicit MainWindow(Program &program);
    ~MainWindow() override;

    // Whether the connection made when the window opened succeeded.
    bool IsConnected();
    // Fills the list again from the stored tests.
    Q_INVOKABLE void ShowData() override;

protected:
    void Event_Close() override;
    // Escape presses "Close", the window's cancel button.
    void keyPressEvent(QKeyEvent *event) override;

private slots:
    void StudentsList_DoubleClick();
    void DeleteButton_Action();
    void CloseButton_Action();
    void HelpButton_Action();
    void ProgressButton_Action();

private:
    void Event_Open();
    // Replaces the list by the stored tests; the error of the reading, if any.
    // Their scores are judged a slice at a time from then on (scoreSlice).
    QString fillList();
    // Judges the next tests and fills in their scores; shows the busy cursor
    // and how far the scoring is once it takes longer than a moment.
    void scoreSlice();
    void showScores(const QList<qint64> &ids);
    void stopScoring();

    Program &mProgram;
    bool mIsConnected = false;
    // The database file found by a confirmed delete; handed to the review so
    // that it reconnects before building its report. Empty until then.
    QString dbFile;

    ListBox *StudentsList;
    QPushButton *DeleteButton;
    QLabel *CreateStatusLabel;
    QPushButton *CloseButton;
    QPushButton *HelpButton;
    QLabel *Label1;
    QPushButton *ProgressButton;
    QLabel *ScoringLabel;

    std::unique_ptr<Scoring> mScoring;
    QTimer *mScoringTimer;
    QElapsedTimer mScoringClock;
};
