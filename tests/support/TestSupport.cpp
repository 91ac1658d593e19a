#include "TestSupport.h"

#include "Database.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QFile>
#include <QLineEdit>
#include <QPointer>

ProgramFolder::ProgramFolder(const QStringList &databases)
{
    for (const QString &name : databases) {
        const QString target = mDir.filePath(name);
        if (!QFile::copy(QStringLiteral(DELIVERED_DIR "/") + name, target))
            qFatal("cannot copy the delivered %s", qPrintable(name));
        QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner);
    }
}

std::unique_ptr<Database> ProgramFolder::open(const QString &name, int busyTimeoutMs) const
{
    auto db = std::make_unique<Database>(file(name), Database::Access::ReadWrite, busyTimeoutMs);
    if (!db->connect())
        qWarning("cannot open %s: %s", qPrintable(name), qPrintable(db->errorMessage()));
    return db;
}

QList<QStringList> ProgramFolder::rows(const QString &sql, const QString &name) const
{
    auto db = open(name);
    auto result = db->select(sql);
    if (!result)
        qWarning("query failed: %s", qPrintable(db->errorMessage()));
    // Reads every column of the query by position through its names.
    QList<QStringList> rows;
    while (result.next()) {
        QStringList row;
        for (int i = 0;; ++i) {
            const QString column = result.columnName(i);
            if (column.isNull())
                break;
            row << result.text(column);
        }
        rows << row;
    }
    return rows;
}

QString ProgramFolder::value(const QString &sql, const QString &name) const
{
    const auto all = rows(sql, name);
    return all.isEmpty() || all.first().isEmpty() ? QString() : all.first().first();
}

void ProgramFolder::exec(const QString &sql, const QVariantList &values, const QString &name) const
{
    auto db = open(name);
    if (!db->execute(sql, values))
        qWarning("statement failed: %s", qPrintable(db->errorMessage()));
}

bool click(QWidget *window, const char *name)
{
    auto *button
        = window ? window->findChild<QAbstractButton *>(QString::fromLatin1(name)) : nullptr;
    if (!button || !button->isVisibleTo(window) || !button->isEnabled()) {
        qWarning("cannot click %s: %s", name,
            !button ? "not there" : (!button->isVisibleTo(window) ? "hidden" : "disabled"));
        return false;
    }
    QTest::mouseClick(button, Qt::LeftButton);
    return true;
}

bool typeInto(QWidget *window, const char *name, const QString &text)
{
    auto *field = window ? window->findChild<QLineEdit *>(QString::fromLatin1(name)) : nullptr;
    if (!field) {
        qWarning("cannot type into %s: not there", name);
        return false;
    }
    field->clear();
    bool typeable = text.size() <= 2000; // key by key, longer texts would take minutes
    for (const QChar c : text)
        typeable = typeable && c.unicode() >= 0x20 && c.unicode() < 0x7F;
    if (!typeable)
        field->insert(text); // what typing (or pasting) it would leave in the field
    else
        QTest::keyClicks(field, text);
    return true;
}

bool choosePopupItem(QWidget *window, const char *name, int index)
{
    auto *popup = window ? window->findChild<QComboBox *>(QString::fromLatin1(name)) : nullptr;
    if (!popup)
        return false;
    QTest::mouseClick(popup, Qt::LeftButton);
    QAbstractItemView *list = popup->view();
    if (!list->isVisible() || index < 0 || index >= popup->count())
        return false;
    // The list opens on the popup's current item; the arrow keys walk from there.
    const int steps = index - popup->currentIndex();
    for (int i = 0; i < std::abs(steps); ++i)
        QTest::keyClick(list, steps > 0 ? Qt::Key_Down : Qt::Key_Up);
    QTest::keyClick(list, Qt::Key_Return);
    return !list->isVisible() && popup->currentIndex() == index;
}

bool shown(QWidget *window, const char *name)
{
    auto *found = control(window, name);
    return found && found->isVisibleTo(window) && found->isEnabled();
}

QWidget *visibleWindow(const char *name)
{
    for (QWidget *window : QApplication::topLevelWidgets()) {
        if (window->isVisible() && window->objectName() == QLatin1String(name))
            return window;
    }
    return nullptr;
}

QStringList visibleWindows()
{
    QStringList names;
    for (QWidget *window : QApplication::topLevelWidgets()) {
        if (window->isVisible())
            names << window->objectName();
    }
    names.sort();
    return names;
}

void settle()
{
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }
}

void closeAllWindows()
{
    // Deleting a window deletes its own top-level children (a popup's list),
    // so hold them all by guarded pointers.
    QList<QPointer<QWidget>> windows;
    for (QWidget *window : QApplication::topLevelWidgets())
        windows << window;
    for (const QPointer<QWidget> &window : windows) {
        if (window && !window->parentWidget())
            delete window.data();
    }
    settle();
}
