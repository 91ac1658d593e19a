#pragma once

#include <QObject>

#include <functional>

// Ends the program when the student has closed a window with its close box and
// no window of the program is left visible: nobody could reach it any more.
class LastWindowWatcher final : public QObject
{
public:
    explicit LastWindowWatcher(std::function<void()> noWindowLeft, QObject *parent = nullptr);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void check();
    std::function<void()> mNoWindowLeft;
};
