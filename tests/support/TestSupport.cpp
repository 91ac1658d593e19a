/*
 * Helpers that the GUI tests share. ProgramFolder copies delivered SQLite databases into a private
 * temporary folder and reads, writes or damages them through Database. Free functions find
 * controls by objectName and drive them with QTest mouse and key events, and others inspect shown
 * windows for text that does not fit, controls off the window, accessible names and tab order.
 * settle() and settleLists() turn the event loop so that deletions and list judging finish before
 * a test checks, and closeAllWindows() removes what a test left.
 */
#include "TestSupport.h"

#include "Database.h"
#include "ListBox.h"
#include "Window.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAccessible>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionButton>

QString programPlugins()
{
    // PROGRAM_DIR must expand to a string literal, since it is joined to "/plugins" at compile
    // time.
    return QStringLiteral(PROGRAM_DIR "/plugins");
}

ProgramFolder::ProgramFolder(const QStringList &databases)
{
    for (const QString &name : databases) {
        const QString target = mDir.filePath(name);
        // A missing delivered database aborts the whole run with qFatal instead of failing one
        // test.
        if (!QFile::copy(QStringLiteral(DELIVERED_DIR "/") + name, target))
            qFatal("cannot copy the delivered %s", qPrintable(name));
        // Owner read and write are set on each copy, whatever rights the delivered file had, so
        // that tests can change it.
        QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner);
    }
}

std::unique_ptr<Database> ProgramFolder::open(const QString &name, int busyTimeoutMs) const
{
    // Each call opens a new read-write connection; a failed connect only warns, and the Database
    // is returned either way.
    auto db = std::make_unique<Database>(file(name), Database::Access::ReadWrite, busyTimeoutMs);
    if (!db->connect())
        qWarning("cannot open %s: %s", qPrintable(name), qPrintable(db->errorMessage()));
    return db;
}

QList<QStringList> ProgramFolder::rows(const QString &sql, const QString &name) const
{
    auto db = open(name);
    auto result = db->select(sql);
    // A failed query only warns.
    if (!result)
        qWarning("query failed: %s", qPrintable(db->errorMessage()));
    // Reads every column of the query by position through its names.
    QList<QStringList> rows;
    while (result.next()) {
        QStringList row;
        // The column count is never asked for: the index rises until columnName gives a null
        // string, and each value is read by the name found.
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

bool ProgramFolder::damageTable(const QString &table, const QString &name) const
{
    // The table's leaf pages in the order its rows are read.
    const QList<QStringList> leaves
        = rows(QStringLiteral("SELECT pageno FROM dbstat WHERE name = '%1' AND pagetype = 'leaf' "
                              "ORDER BY path")
                   .arg(table),
            name);
    // At least three leaf pages are needed, so that the middle one has rows before and after it.
    if (leaves.size() < 3)
        return false;
    // Integer division picks the middle: with 5 leaves it takes index 2, the third page in read
    // order.
    const qint64 page = leaves.at(leaves.size() / 2).value(0).toLongLong();
    const qint64 pageSize = value(QStringLiteral("PRAGMA page_size"), name).toLongLong();
    QFile database(file(name));
    // SQLite numbers pages from 1, so page n starts at (n − 1) × pageSize: with 4096-byte pages,
    // page 3 starts at byte 8192. The whole page is filled with one repeated byte, and success
    // needs every byte written.
    return database.open(QIODevice::ReadWrite) && database.seek((page - 1) * pageSize)
        && database.write(QByteArray(pageSize, '\xA5')) == pageSize;
}

QString ProgramFolder::value(const QString &sql, const QString &name) const
{
    const auto all = rows(sql, name);
    // Empty for no rows or for a row without columns; otherwise the first column of the first row.
    return all.isEmpty() || all.first().isEmpty() ? QString() : all.first().first();
}

void ProgramFolder::exec(const QString &sql, const QVariantList &values, const QString &name) const
{
    auto db = open(name);
    // A failed statement only warns; exec returns nothing, so a test sees the effect only in later
    // reads.
    if (!db->execute(sql, values))
        qWarning("statement failed: %s", qPrintable(db->errorMessage()));
}

bool click(QWidget *window, const char *name)
{
    auto *button
        = window ? window->findChild<QAbstractButton *>(QString::fromLatin1(name)) : nullptr;
    // isVisibleTo is judged against the window, so a button counts even before the window itself
    // is shown.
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
    // Key clicks are used only for printable ASCII (0x20 to 0x7E). A tab, a newline, an accented
    // letter or a text over 2000 characters is inserted in one go.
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
    // Clicking the combo box should open its list; if it stays closed, no item is chosen.
    QTest::mouseClick(popup, Qt::LeftButton);
    QAbstractItemView *list = popup->view();
    if (!list->isVisible() || index < 0 || index >= popup->count())
        return false;
    // The list opens on the popup's current item; the arrow keys walk from there.
    const int steps = index - popup->currentIndex();
    for (int i = 0; i < std::abs(steps); ++i)
        QTest::keyClick(list, steps > 0 ? Qt::Key_Down : Qt::Key_Up);
    QTest::keyClick(list, Qt::Key_Return);
    // Success needs the list closed by Return and the popup's current item to be the one asked
    // for.
    return !list->isVisible() && popup->currentIndex() == index;
}

bool shown(QWidget *window, const char *name)
{
    // A missing name fails the test through control().
    auto *found = control(window, name);
    return found && found->isVisibleTo(window) && found->isEnabled();
}

QWidget *visibleWindow(const char *name)
{
    // Only top-level widgets are searched, and the first visible one with that name wins.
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
    // Sorting makes the list compare equal whatever the order of creation or stacking.
    names.sort();
    return names;
}

void settle()
{
    // Each of the three rounds sends posted deletes first and then processes other events, so work
    // posted in one round can finish in the next.
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }
}

void settleLists()
{
    settle();
    // Scans every cell of every ListBox in each visible top-level window for the ListBox::pending
    // text.
    const auto pending = [] {
        for (QWidget *window : QApplication::topLevelWidgets()) {
            if (!window->isVisible())
                continue;
            for (const ListBox *list : window->findChildren<ListBox *>()) {
                const QAbstractItemModel *model = list->model();
                for (int row = 0; row < model->rowCount(); ++row)
                    for (int column = 0; column < model->columnCount(); ++column)
                        if (model->index(row, column).data().toString() == ListBox::pending)
                            return true;
            }
        }
        return false;
    };
    QElapsedTimer waited;
    waited.start();
    // The wait ends after 60 seconds even if cells are still pending; each turn processes events
    // for at most 50 ms, then the scan repeats.
    while (pending() && waited.elapsed() < 60000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
}

void closeAllWindows()
{
    // Deleting a window deletes its own top-level children (a popup's list),
    // so hold them all by guarded pointers.
    QList<QPointer<QWidget>> windows;
    for (QWidget *window : QApplication::topLevelWidgets())
        windows << window;
    for (const QPointer<QWidget> &window : windows) {
        // Only parentless windows are deleted: top-level children go with their owner, and a
        // QPointer turns null once its window is gone.
        if (window && !window->parentWidget())
            delete window.data();
    }
    settle();
}

void closeFromTitleBar(QWidget *window)
{
    // Sent to the QWindow rather than the widget, the event takes the path of a close request from
    // outside the program.
    QCloseEvent titleBarClose;
    QCoreApplication::sendEvent(window->windowHandle(), &titleBarClose);
}

QStringList unreadableOrUnreachable(
    QWidget *window, const QRect &screenRoom, const QStringList &laidOutSo)
{
    QStringList faults;
    // The window's size is checked against the room before any control is.
    if (window->width() > screenRoom.width() || window->height() > screenRoom.height())
        faults << QStringLiteral("the window (%1x%2) is larger than the screen's room (%3x%4)")
                      .arg(window->width())
                      .arg(window->height())
                      .arg(screenRoom.width())
                      .arg(screenRoom.height());
    // The controls lie on the window, or on the area it scrolls over.
    QWidget *area = window->findChild<QWidget *>(QStringLiteral("WindowCanvas"));
    if (!area)
        area = window;
    // Only direct children are checked, skipping hidden ones and those named in laidOutSo.
    for (QWidget *control : area->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
        const QString name = control->objectName();
        if (!control->isVisibleTo(window) || laidOutSo.contains(name))
            continue;
        // The control's whole geometry must lie within the area's rect, so even one pixel past an
        // edge counts.
        if (!area->rect().contains(control->geometry()))
            faults << name + QStringLiteral(" lies outside the window");

        QStringList lines;
        int room = 0;
        const QFontMetrics metrics = control->fontMetrics();
        // A word-wrapped label is judged by height: its text is laid out at the contents width and
        // must not be taller than the contents.
        if (auto *label = qobject_cast<QLabel *>(control); label && label->wordWrap()) {
            // Wrapped at the control's width: whole when all its lines fit its height.
            const QRect inside = label->contentsRect();
            const int height
                = metrics.boundingRect(inside, Qt::TextWordWrap, label->text()).height();
            if (height > inside.height())
                faults << QStringLiteral("%1: \"%2\" wraps to %3 high in %4")
                              .arg(name, label->text())
                              .arg(height)
                              .arg(inside.height());
        } else if (auto *label = qobject_cast<QLabel *>(control)) {
            lines = label->text().split(QLatin1Char('\n'));
            // The room of an unwrapped label is its contents width less the margin on both sides
            // and the indent: 200 wide with margin 4 and indent 0 leaves 192.
            room = label->contentsRect().width() - 2 * label->margin() - label->indent();
        } else if (auto *button = qobject_cast<QPushButton *>(control)) {
            QStyleOptionButton option;
            option.initFrom(button);
            lines << button->text();
            // A button's room is the contents rectangle its style leaves inside the frame and
            // padding.
            room = button->style()
                       ->subElementRect(QStyle::SE_PushButtonContents, &option, button)
                       .width();
        }
        // Lines are measured in the control's own font. Controls that are neither labels nor
        // buttons leave lines empty and get only the position check.
        for (const QString &line : std::as_const(lines)) {
            const int width = metrics.horizontalAdvance(line);
            if (width > room)
                faults << QStringLiteral("%1: \"%2\" is %3 wide in %4")
                              .arg(name, line)
                              .arg(width)
                              .arg(room);
        }
    }
    return faults;
}

TextSize::TextSize(qreal factor)
    : mDesktopFont(QApplication::font())
{
    QFont larger = mDesktopFont;
    // Scales the point size: factor 1.5 on a 10 pt font gives 15 pt. The destructor sets the saved
    // font back.
    larger.setPointSizeF(mDesktopFont.pointSizeF() * factor);
    QApplication::setFont(larger);
}

TextSize::~TextSize()
{
    QApplication::setFont(mDesktopFont);
}

bool activate(QWidget *window)
{
    window->show();
    QApplication::setActiveWindow(window);
    // True only once the window is reported active.
    return QTest::qWaitForWindowActive(window);
}

QString focusName()
{
    QWidget *focus = QApplication::focusWidget();
    return focus ? focus->objectName() : QStringLiteral("(none)");
}

QStringList tabCycle()
{
    QWidget *first = QApplication::focusWidget();
    QStringList names { focusName() };
    // At most 30 presses are made. The cycle ends when the focus returns to the first control, so
    // a longer cycle, or one that never returns, gives only the names visited.
    for (int i = 0; i < 30 && first; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        if (QApplication::focusWidget() == first)
            return names;
        names << focusName();
    }
    return names;
}

bool tabTo(const char *name, bool back)
{
    // The check comes before each press, so an already focused control needs no Tab. Thirty
    // presses without reaching it, or no focus at all, give false.
    for (int i = 0; i < 30 && QApplication::focusWidget(); ++i) {
        if (focusName() == QLatin1String(name))
            return true;
        QTest::keyClick(
            QApplication::focusWidget(), Qt::Key_Tab, back ? Qt::ShiftModifier : Qt::NoModifier);
    }
    return false;
}

QStringList unnamedControls(QWidget *window)
{
    QStringList unnamed;
    for (QWidget *control : window->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
        // Only plain QFrame objects are skipped: the metaObject comparison is exact, so a QLabel,
        // a QFrame subclass, is still checked.
        if (!control->isVisibleTo(window) || control->metaObject() == &QFrame::staticMetaObject)
            continue;
        QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(control);
        // A control counts as unnamed when it has no accessible interface or its accessible name
        // is blank once trimmed.
        if (!accessible || accessible->text(QAccessible::Name).trimmed().isEmpty())
            unnamed << control->objectName();
    }
    return unnamed;
}

QRect showFitted(Window *window, const QRect &screen)
{
    const QRect available
        = screen.isEmpty() ? QGuiApplication::primaryScreen()->availableGeometry() : screen;
    // For a 1920x1040 available area, the room is 1912x1006: 4 px off the left, the right and the
    // bottom, and 30 px off the top.
    const QRect room = available.marginsRemoved(QMargins(4, 30, 4, 4));
    window->fitTo(room, Window::fontScale(window->font()));
    window->show();
    // A window that is not exposed only warns; the room is returned regardless.
    if (!QTest::qWaitForWindowExposed(window))
        qWarning("the window was not shown");
    return room;
}

bool tellsProblem(const QString &message, const QString &start, const QString &file)
{
    // A message box shows the path on the next line, a status label on its one line.
    const QChar after = message.size() > start.size() ? message.at(start.size()) : QChar();
    // For a start 20 characters long, index 20 must be a newline or a space, and the file's native
    // path is sought only from index 21 on.
    const bool tells = message.startsWith(start)
        && (after == QLatin1Char('\n') || after == QLatin1Char(' '))
        && message.mid(start.size() + 1).contains(QDir::toNativeSeparators(file));
    if (!tells)
        qWarning("not the problem \"%s\" naming %s: \"%s\"", qPrintable(start), qPrintable(file),
            qPrintable(message));
    return tells;
}
