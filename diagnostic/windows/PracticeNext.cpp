/*
 * Builds and fills the tree of practice problems to do next, and acts on a chosen one. Problem
 * rows carry the problem's id in Qt::UserRole, while headings and the note carry none. So
 * chosenProblem is empty for those rows, which keeps the "Practise here" button disabled and makes
 * practiseHere do nothing. open reconnects to the database before it reads the signed-in student
 * for the gateway link.
 */
#include "PracticeNext.h"

#include "DesktopServices.h"
#include "Links.h"
#include "Program.h"
#include "Stores.h"

#include <QDir>
#include <QKeyEvent>
#include <QPushButton>
#include <QTreeWidget>

namespace practicenext {

QTreeWidget *list(QWidget *parent, const QRect &geometry)
{
    auto *list = new QTreeWidget(parent);
    list->setObjectName(QStringLiteral("PracticeNextList"));
    list->setGeometry(geometry);
    list->setHeaderLabel(QStringLiteral("Practise next"));
    list->setAccessibleName(QStringLiteral("Practise next"));
    list->setRootIsDecorated(false);
    list->setItemsExpandable(false);
    return list;
}

void fill(
    QTreeWidget *list, const QList<results::SuggestionGroup> &groups, const results::Score &score)
{
    list->clear();
    if (groups.isEmpty()) {
        // A score with no questions counts as not all right, so it gets the second note.
        const bool allRight = score.questions > 0 && score.right == score.questions;
        auto *note = new QTreeWidgetItem(list,
            { allRight ? QStringLiteral("Every question right: nothing to practise.")
                       : QStringLiteral("No practice problem to suggest.") });
        // Enabled but not selectable, so the note is shown as text but cannot be picked like a
        // problem.
        note->setFlags(Qt::ItemIsEnabled);
        return;
    }
    for (const results::SuggestionGroup &group : groups) {
        auto *heading = new QTreeWidgetItem(list, { group.subject });
        heading->setFlags(Qt::ItemIsEnabled);
        QFont bold = heading->font(0);
        bold.setBold(true);
        heading->setFont(0, bold);
        for (const results::Suggestion &problem : group.problems) {
            auto *row = new QTreeWidgetItem(
                heading, { problem.webProbeId + QStringLiteral(" (") + problem.number + ')' });
            // The bare id is what is opened; the shown text adds the problem's number in brackets
            // after it.
            row->setData(0, Qt::UserRole, problem.webProbeId);
        }
    }
    // Because list() turns off expanding, the student could not open a heading, so every heading
    // is expanded here.
    list->expandAll();
}

QString chosenProblem(const QTreeWidget *list)
{
    const QTreeWidgetItem *item = list->currentItem();
    return item ? item->data(0, Qt::UserRole).toString() : QString();
}

bool opensProblem(const QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    const int key = static_cast<const QKeyEvent *>(event)->key();
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

QPushButton *hereButton(QWidget *parent, QTreeWidget *list, const QRect &geometry)
{
    auto *button = new QPushButton(QStringLiteral("Practise here"), parent);
    button->setObjectName(QStringLiteral("PracticeHereButton"));
    button->setAccessibleName(QStringLiteral("Practise here"));
    button->setGeometry(geometry);
    button->setEnabled(false);
    // Follows the current row, not the selection, and checks again whether that row carries a
    // problem id.
    QObject::connect(list, &QTreeWidget::currentItemChanged, button,
        [button, list] { button->setEnabled(!chosenProblem(list).isEmpty()); });
    return button;
}

void practiseHere(Program &program, QWidget *window, const QString &item)
{
    if (item.isEmpty())
        return;
    const QString practice = program.practiceProgram();
    // The path is shown with native separators so the message matches how the desktop writes it.
    if (!program.services().startProgram(practice, { QStringLiteral("--problem"), item }))
        program.services().message(window,
            QStringLiteral("The practice program could not be started:\n%1")
                .arg(QDir::toNativeSeparators(practice)));
}

void open(Program &program, QWidget *window, const QString &item)
{
    DesktopServices &services = program.services();
    const QDateTime at = services.now();

    // A failed reconnect is reported through tell, which shows a problem only once. The link still
    // opens, with whatever email the sign-in store then gives.
    program.tell(window, program.reconnect(), QStringLiteral("Connection failed"));
    const QString requester = program.stores().signIn.signedInEmail();

    openGatewayLink(services, window, item, requester, LinkOrigin::Diagnostic, at);
}

} // namespace practicenext
