#pragma once

#include "DesktopServices.h"

#include <QList>
#include <QStringList>

#include <functional>

// The desktop as the tests see it: every message, question and link is
// recorded, questions are answered from a script, the clock stands still.
class RecordingServices final : public DesktopServices
{
public:
    QStringList messages;
    QStringList questions;
    QStringList links;
    QList<int> quits;
    QStringList soundLoads;
    int soundPlays = 0;

    // Answers to the coming Yes/No questions, in order; Yes once it runs out.
    QList<bool> answers;
    QDateTime clock { QDate(2026, 3, 14), QTime(9, 26, 53) };
    QString hardwareAddress = QStringLiteral("00:1A:2B:3C:4D:5E");
    bool soundLoadable = true;
    // Runs while a message box would be open, as a nested event would.
    std::function<void(const QString &)> whileMessageShown;

    void message(QWidget *, const QString &text) override
    {
        messages << text;
        if (whileMessageShown)
            whileMessageShown(text);
    }
    bool askYesNo(QWidget *, const QString &question) override
    {
        questions << question;
        return answers.isEmpty() ? true : answers.takeFirst();
    }
    // Whether the desktop opens links; every link is recorded either way.
    bool linksOpen = true;
    bool openLink(const QString &link) override
    {
        links << link;
        return linksOpen;
    }
    void quit(int code) override { quits << code; }
    QDateTime now() override { return clock; }
    QString firstHardwareAddress() override { return hardwareAddress; }
    bool loadSound(const QString &filePath) override
    {
        soundLoads << filePath;
        return soundLoadable;
    }
    void playSound() override { ++soundPlays; }
    // Answers to the coming save-file dialogs, in order (a file's full path,
    // empty for Cancel); Cancel once it runs out.
    QStringList saveAnswers;
    // Answers to the coming text questions, in order; empty (Cancel) once it
    // runs out. The questions asked are recorded with the Yes/No ones.
    QStringList textAnswers;
    QString askText(QWidget *, const QString &question) override
    {
        questions << question;
        return textAnswers.isEmpty() ? QString() : textAnswers.takeFirst();
    }
    // Every program started: its path, then its arguments.
    QList<QStringList> started;
    // Whether programs start; every start is recorded either way.
    bool programsStart = true;
    bool startProgram(const QString &program, const QStringList &arguments) override
    {
        started << (QStringList { program } + arguments);
        return programsStart;
    }
    QStringList saveCaptions;
    QString saveFileName(QWidget *, const QString &caption, const QString &) override
    {
        saveCaptions << caption;
        return saveAnswers.isEmpty() ? QString() : saveAnswers.takeFirst();
    }

    void clear()
    {
        messages.clear();
        questions.clear();
        links.clear();
        quits.clear();
    }
};
