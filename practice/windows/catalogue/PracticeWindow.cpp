#include "PracticeWindow.h"

#include "App.h"
#include "Controls.h"
#include "DesktopServices.h"
#include "Links.h"
#include "Subjects.h"

#include <QComboBox>
#include <QEvent>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTextEdit>
#include <QTreeView>

namespace {
// The list's columns: the database column each shows, and its width.
struct ListColumn
{
    const char *name;
    int width;
};
constexpr ListColumn listColumns[]
    = { { "ID", 30 }, { "Question", 400 }, { "Dificulty", 200 }, { "ProbeID", 150 } };
constexpr int questionColumn = 1;
constexpr int probeIdColumn = 3;
} // namespace

PracticeWindow::PracticeWindow(App &app)
    : mApp(app)
{
    setObjectName(QStringLiteral("PracticeWindow"));
    setWindowTitle(QStringLiteral("List of Questions"));
    setTitleBarBoxes(true, false, true);
    setWindowFlag(Qt::WindowFullscreenButtonHint);
    resize(796, 399);
    setMinimumSize(64, 64);

    OpenDBButton = controls::button(this, "OpenDBButton", "Open DataBase", { 122, 55, 136, 22 });

    QuestionList = new QTreeView(this);
    QuestionList->setObjectName(QStringLiteral("QuestionList"));
    QuestionList->setGeometry(0, 89, 796, 200);
    mQuestions = new QStandardItemModel(0, std::size(listColumns), QuestionList);
    QStringList headings;
    for (const ListColumn &column : listColumns)
        headings << QString::fromLatin1(column.name);
    mQuestions->setHorizontalHeaderLabels(headings);
    QuestionList->setModel(mQuestions);
    QuestionList->setRootIsDecorated(false);
    QuestionList->setItemsExpandable(false);
    QuestionList->setUniformRowHeights(true);
    QuestionList->setSelectionMode(QAbstractItemView::SingleSelection);
    QuestionList->setSelectionBehavior(QAbstractItemView::SelectRows);
    QuestionList->setEditTriggers(QAbstractItemView::NoEditTriggers);
    QuestionList->setDragEnabled(false);
    QuestionList->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    QuestionList->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QuestionList->header()->setSectionsMovable(false);
    QuestionList->header()->setStretchLastSection(false);
    QuestionList->header()->setSectionResizeMode(QHeaderView::Fixed);
    for (int i = 0; i < int(std::size(listColumns)); ++i)
        QuestionList->setColumnWidth(i, listColumns[i].width);
    // Watching the viewport lets the press be read before the list moves its
    // selection, and catches double-clicks on the empty area below the rows.
    QuestionList->viewport()->installEventFilter(this);

    AddDataStatusLabel = controls::label(this, "AddDataStatusLabel", "n/a", { 466, 55, 310, 21 });
    CreateStatusLabel = controls::label(this, "CreateStatusLabel", "n/a", { 466, 20, 310, 23 });
    Section = controls::popup(this, "Section", { 122, 20, 281, 24 });
    Section->addItem(QStringLiteral("Select Subject"));
    Section_Open();
    SectionField = controls::lineEdit(this, "SectionField", { 415, 22, 31, 23 });
    controls::setBackground(SectionField, QColor(0x7E, 0xFF, 0xFB));
    SelectAllButton = controls::button(this, "SelectAllButton", "Select All", { 283, 56, 163, 20 });
    SelectAllButton->setDefault(true);
    Label2 = controls::label(this, "Label2", "To Begin", { 58, 23, 65, 20 });
    Label3 = controls::label(this, "Label3", "Next", { 86, 56, 37, 20 });
    InformationButton
        = controls::button(this, "InformationButton", "Information", { 657, 377, 129, 25 });
    InformationButton->setDefault(true);
    CopyrightLabel
        = controls::label(this, "CopyrightLabel", controls::copyrightLine(), { 230, 379, 237, 20 });
    QuestionField = controls::textArea(this, "QuestionField", { 0, 288, 796, 91 });
    QuestionField->setReadOnly(true);
    controls::setBackground(QuestionField, Qt::white);

    // Of the two buttons marked default, Return presses the one met first.
    setReturnButton(SelectAllButton);

    connect(Section, &QComboBox::activated, this, &PracticeWindow::Section_Change);
    connect(OpenDBButton, &QPushButton::clicked, this, &PracticeWindow::OpenDBButton_Action);
    connect(SelectAllButton, &QPushButton::clicked, this, &PracticeWindow::SelectAllButton_Action);
    connect(
        InformationButton, &QPushButton::clicked, this, &PracticeWindow::InformationButton_Action);
}

void PracticeWindow::Section_Open()
{
    Section->addItems(subjects::popupRows());
    Section->setCurrentIndex(0);
}

void PracticeWindow::Section_Change()
{
    const QString row = Section->currentText();
    if (subjects::isHeading(row))
        mApp.services().message(
            this, QStringLiteral("Choose a subject not a Course (not starting with *"));
    const QString code = subjects::codeOf(row);
    if (!subjects::subjectFor(code).isEmpty())
        SectionField->setText(code);
}

void PracticeWindow::openPracticeDatabase(const QString &titlePrefix)
{
    Database &db = mApp.openDatabase();
    if (db.error()) {
        CreateStatusLabel->setText(QStringLiteral("Error: ") + db.errorMessage());
        return;
    }
    CreateStatusLabel->setText(QStringLiteral("OK."));
    setWindowTitle(titlePrefix + db.fileName() + QLatin1Char(')'));
}

void PracticeWindow::fillList(const QString &sql, const QStringList &values)
{
    Database::Result result = mApp.db().select(sql, values);
    if (!result)
        return;
    while (result.next()) {
        QList<QStandardItem *> cells;
        for (const ListColumn &column : listColumns)
            cells << new QStandardItem(result.text(QString::fromLatin1(column.name)));
        mQuestions->appendRow(cells);
    }
    result.close();
}

void PracticeWindow::OpenDBButton_Action()
{
    openPracticeDatabase(QStringLiteral("Practice ("));
    if (SectionField->text().isEmpty()) {
        mApp.services().message(
            this, QStringLiteral("Please select a section first, then press the open button"));
        return;
    }
    mQuestions->removeRows(0, mQuestions->rowCount());
    // The statement is fixed; the subject goes in as a value, and only one of
    // the catalogue's own subject texts ever does.
    const QString subject = subjects::subjectFor(SectionField->text());
    if (subject.isEmpty())
        return;
    fillList(QStringLiteral("SELECT * FROM Probes where SubjectID = ? "), { subject });
}

void PracticeWindow::SelectAllButton_Action()
{
    openPracticeDatabase(QStringLiteral("Probes ("));
    mQuestions->removeRows(0, mQuestions->rowCount());
    fillList(QStringLiteral("SELECT * FROM Probes"));
}

int PracticeWindow::selectedRow() const
{
    const QModelIndexList rows = QuestionList->selectionModel()->selectedRows();
    return rows.isEmpty() ? -1 : rows.first().row();
}

bool PracticeWindow::eventFilter(QObject *watched, QEvent *event)
{
    bool dealtWith = false;
    if (watched == QuestionList->viewport()) {
        // The second press of a double-click arrives as the double-click itself.
        if (event->type() == QEvent::MouseButtonPress
            || event->type() == QEvent::MouseButtonDblClick)
            dealtWith = QuestionList_MouseDown();
        if (event->type() == QEvent::MouseButtonDblClick)
            QuestionList_DoubleClick();
    }
    // A press not dealt with goes on to the list, which handles it in its usual way.
    return dealtWith || Window::eventFilter(watched, event);
}

bool PracticeWindow::QuestionList_MouseDown()
{
    const int row = selectedRow();
    if (row >= 0)
        QuestionField->setPlainText(mQuestions->item(row, questionColumn)->text());
    return false;
}

void PracticeWindow::QuestionList_DoubleClick()
{
    const int row = selectedRow();
    const QString probe = row >= 0 ? mQuestions->item(row, probeIdColumn)->text() : QString();
    DesktopServices &services = mApp.services();
    const QDateTime at = services.now();
    const QString requester = services.firstHardwareAddress();
    controls::hide(SectionField);
    openGatewayLink(services, probe, requester, LinkOrigin::Practice, at);
}

void PracticeWindow::InformationButton_Action()
{
    mApp.services().openLink(helpPage(QStringLiteral("corvixnbl/nblpractice.html")));
}

void PracticeWindow::Event_Close()
{
    mApp.closeDB();
}
