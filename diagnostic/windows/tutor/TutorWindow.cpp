/*
 * Lets a tutor into the class's results behind a code, then shows a grid of students and a table
 * of per-question figures for a chosen section. The code is either chosen the first time or
 * checked against the stored one through TutorCode, and each outcome is reported to the program's
 * TutorLock, which decides whether further tries are allowed. Once the code is accepted, showClass
 * swaps the code controls for the class controls, reconnects, and fills both tables. mGrid is the
 * state the student table mirrors: its rows are the table rows and its codes are the columns from
 * the fourth on, so clicks and the Clear and Give buttons look the student up there. Export writes
 * two CSV files. Clear and Give change stored tests through changeStudent after asking, then
 * refill both tables.
 */
#include "TutorWindow.h"

#include "ClassView.h"
#include "Controls.h"
#include "CsvExport.h"
#include "DesktopServices.h"
#include "Program.h"
#include "Sections.h"
#include "Stores.h"
#include "TutorCode.h"

#include <QComboBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QTableWidget>

namespace {

// Makes a table the user cannot edit, with one selectable cell at a time, no row numbers, and its
// last column stretched to the edge; the name serves as both object name and accessible name.
QTableWidget *table(QWidget *parent, const char *name, const QRect &geometry)
{
    auto *t = new QTableWidget(parent);
    t->setObjectName(QString::fromLatin1(name));
    t->setAccessibleName(QString::fromLatin1(name));
    t->setGeometry(geometry);
    t->setEditTriggers(QAbstractItemView::NoEditTriggers);
    t->setSelectionMode(QAbstractItemView::SingleSelection);
    t->verticalHeader()->hide();
    t->horizontalHeader()->setStretchLastSection(true);
    return t;
}

QTableWidgetItem *cell(const QString &text)
{
    return new QTableWidgetItem(text);
}

// Joins each note with its count in brackets, separated by semicolons; notes "blank" 3 and "unit"
// 1 give "blank (3); unit (1)", and no notes give an empty string.
QString noteText(const QList<itemstats::NoteCount> &notes)
{
    QStringList parts;
    for (const itemstats::NoteCount &note : notes)
        parts << QStringLiteral("%1 (%2)").arg(note.note).arg(note.count);
    return parts.join(QStringLiteral("; "));
}

} // namespace

// Lays out two sets of controls at fixed places: the code controls, shown first, and the class
// controls, built hidden, which showClass reveals once the code is accepted.
TutorWindow::TutorWindow(Program &program)
    : mProgram(program)
{
    setObjectName(QStringLiteral("TutorWindow"));
    setWindowTitle(QStringLiteral("Tutor"));
    setTitleBarBoxes(true, true, false);
    setFixedWindowSize(980, 640);

    // Whether a code is already stored decides the wording of the label and the button: choosing a
    // first code, or opening with the stored one.
    const bool chosen = [&program] {
        const auto settings = program.settings();
        return TutorCode(*settings).isChosen();
    }();
    CodeLabel = controls::label(this, "CodeLabel",
        chosen ? QStringLiteral("Tutor code:")
               : QStringLiteral("Choose the tutor code (you will need it each time):"),
        { 20, 20, 420, 20 });
    CodeField = controls::lineEdit(this, "CodeField", { 20, 44, 300, 24 });
    // Password echo hides the code as it is typed.
    CodeField->setEchoMode(QLineEdit::Password);
    CodeButton = controls::button(this, "CodeButton",
        chosen ? QStringLiteral("Open") : QStringLiteral("Choose"), { 330, 42, 90, 28 });
    // Stays empty until a code is refused.
    CodeStatusLabel = controls::label(this, "CodeStatusLabel", QString(), { 20, 76, 600, 20 });

    StudentsLabel
        = controls::label(this, "StudentsLabel", QStringLiteral("Students"), { 10, 8, 200, 20 });
    StudentsTable = table(this, "StudentsTable", { 10, 30, 960, 248 });
    // Whole rows are selected, so a click anywhere in a row picks the student that chosenStudent,
    // Clear and Give act on.
    StudentsTable->setSelectionBehavior(QAbstractItemView::SelectRows);
    UnownedLabel = controls::label(this, "UnownedLabel", QString(), { 10, 286, 420, 20 });
    GiveButton = controls::button(
        this, "GiveButton", QStringLiteral("Give old tests"), { 440, 283, 150, 26 });
    ClearStudentButton = controls::button(
        this, "ClearStudentButton", QStringLiteral("Clear a student"), { 600, 283, 150, 26 });
    ExportButton
        = controls::button(this, "ExportButton", QStringLiteral("Export"), { 760, 283, 100, 26 });
    CloseButton
        = controls::button(this, "CloseButton", QStringLiteral("Close"), { 870, 283, 100, 26 });
    QuestionsLabel = controls::label(
        this, "QuestionsLabel", QStringLiteral("Questions of"), { 10, 322, 90, 24 });
    SectionChooser = new QComboBox(this);
    SectionChooser->setObjectName(QStringLiteral("SectionChooser"));
    SectionChooser->setAccessibleName(QStringLiteral("Section"));
    SectionChooser->setGeometry(100, 322, 240, 24);
    // The class comes up at once; a section's figures, which judge each
    // student's first test of it anew, when the tutor asks for them.
    SectionChooser->addItem(QStringLiteral("(choose a section)"), QString());
    // Each item's data is its section code, which fillItems reads; the placeholder's empty data
    // makes fillItems show a prompt instead of figures.
    for (const Section &section : sections::all())
        SectionChooser->addItem(section.displayName, section.code);
    AlphaLabel = controls::label(this, "AlphaLabel", QString(), { 360, 322, 610, 24 });
    WarningLabel = controls::label(this, "WarningLabel", QString(), { 10, 350, 960, 20 });
    ItemTable = table(this, "ItemTable", { 10, 374, 960, 256 });

    // The class controls stay hidden until the code is accepted; showClass enables and shows this
    // same list.
    for (QWidget *control : std::initializer_list<QWidget *> { StudentsLabel, StudentsTable,
             UnownedLabel, GiveButton, ClearStudentButton, ExportButton, CloseButton,
             QuestionsLabel, SectionChooser, AlphaLabel, WarningLabel, ItemTable })
        controls::hide(control);
    // Until then Return presses the code button; showClass sets this back to none.
    setReturnButton(CodeButton);
    controlsReady();

    connect(CodeButton, &QPushButton::clicked, this, &TutorWindow::CodeButton_Action);
    connect(StudentsTable, &QTableWidget::cellClicked, this, &TutorWindow::StudentsTable_Click);
    // A section change refills the figures only once the class is open; see SectionChooser_Change.
    connect(
        SectionChooser, &QComboBox::currentIndexChanged, this, &TutorWindow::SectionChooser_Change);
    connect(ExportButton, &QPushButton::clicked, this, &TutorWindow::ExportButton_Action);
    connect(
        ClearStudentButton, &QPushButton::clicked, this, &TutorWindow::ClearStudentButton_Action);
    connect(GiveButton, &QPushButton::clicked, this, &TutorWindow::GiveButton_Action);
    connect(CloseButton, &QPushButton::clicked, this, &TutorWindow::CloseButton_Action);
}

// Escape with no modifier closes the window as the Close button does; any other key, and Escape
// with a modifier, go to the base window.
void TutorWindow::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        CloseButton_Action();
        return;
    }
    Window::keyPressEvent(event);
}

// Either stores the first code typed or checks the typed code against the stored one; the lock
// counts right and wrong codes and decides whether another try is allowed.
void TutorWindow::CodeButton_Action()
{
    TutorLock &lock = mProgram.tutorLock();
    // A lock that is not open takes no attempt, so the window just closes.
    if (!lock.isOpen()) {
        closeWindow();
        return;
    }
    const QString code = CodeField->text();
    // The field is cleared at once, whatever the outcome, so the typed code does not stay in it.
    CodeField->clear();
    const auto settings = mProgram.settings();
    TutorCode stored(*settings);
    if (!stored.isChosen()) {
        // When choose refuses the code, the window stays on the code controls and asks again.
        if (!stored.choose(code)) {
            CodeStatusLabel->setText(QStringLiteral("Type the code you choose first."));
            return;
        }
        // Writes the new code to the settings storage at once, before the class opens.
        settings->sync();
        // Choosing the first code counts as a right code for the lock.
        lock.rightCode();
        showClass();
        return;
    }
    if (stored.check(code)) {
        lock.rightCode();
        showClass();
        return;
    }
    // While the lock stays open after a wrong code the tutor may try again; once it closes, the
    // tutor is told and the window closes.
    lock.wrongCode();
    if (lock.isOpen()) {
        CodeStatusLabel->setText(QStringLiteral("That is not the tutor code."));
        return;
    }
    mProgram.services().message(
        this, QStringLiteral("Three wrong codes: the Tutor button waits a minute."));
    closeWindow();
}

// mOpen is set first so that from now on section changes refill the figures.
void TutorWindow::showClass()
{
    mOpen = true;
    for (QWidget *control :
        std::initializer_list<QWidget *> { CodeLabel, CodeField, CodeButton, CodeStatusLabel })
        controls::hide(control);
    for (QWidget *control : std::initializer_list<QWidget *> { StudentsLabel, StudentsTable,
             UnownedLabel, GiveButton, ClearStudentButton, ExportButton, CloseButton,
             QuestionsLabel, SectionChooser, AlphaLabel, WarningLabel, ItemTable }) {
        control->setEnabled(true);
        control->setVisible(true);
    }
    // Return no longer presses a button once the code controls are gone.
    setReturnButton(nullptr);
    // On a failed reconnect the class controls stay shown, but the tables stay unfilled and the
    // tutor is told why.
    if (const QString problem = mProgram.reconnect(); !problem.isEmpty()) {
        mProgram.tell(this, problem, QStringLiteral("Connection failed"));
        return;
    }
    fillStudents();
    fillItems();
    StudentsTable->setFocus();
}

// Rebuilds the student grid: one row per student with their number of tests and last test date,
// then one column per section code in mGrid.codes holding that student's latest score there, with
// its test date as the tooltip.
void TutorWindow::fillStudents()
{
    const Fetched<classgrid::Grid> found = classview::grid(mProgram.stores(), mProgram.judge());
    // The grid is filled from found.value whether or not an error came back.
    mProgram.tell(this, found.error, QStringLiteral("DB Error: "));
    // The student chosen stays chosen.
    const QString chosen = chosenStudent();
    // mGrid is replaced only after the chosen name is read, because chosenStudent looks the
    // table's current row up in the old grid.
    mGrid = found.value;
    QStringList headings { QStringLiteral("Student"), QStringLiteral("Tests"),
        QStringLiteral("Last test") };
    for (const QString &code : mGrid.codes) {
        const Section *section = sections::byCode(code);
        // A code with no known section is shown as the code itself.
        headings << (section ? section->displayName : code);
    }
    // clear drops the old items and headings before the sizes are set anew.
    StudentsTable->clear();
    StudentsTable->setColumnCount(int(headings.size()));
    StudentsTable->setHorizontalHeaderLabels(headings);
    StudentsTable->setRowCount(int(mGrid.rows.size()));
    for (int r = 0; r < mGrid.rows.size(); ++r) {
        const classgrid::Row &row = mGrid.rows.at(r);
        StudentsTable->setItem(r, 0, cell(row.student));
        StudentsTable->setItem(r, 1, cell(QString::number(row.tests)));
        StudentsTable->setItem(r, 2, cell(row.lastDate));
        // Section columns start at index 3, after Student, Tests and Last test; a student with no
        // test of a section leaves that cell empty. StudentsTable_Click maps columns back with the
        // same offset.
        for (int c = 0; c < mGrid.codes.size(); ++c) {
            const auto latest = row.latest.constFind(mGrid.codes.at(c));
            if (latest == row.latest.cend())
                continue;
            QTableWidgetItem *score = cell(latest->score.text());
            score->setToolTip(latest->testDate);
            StudentsTable->setItem(r, 3 + c, score);
        }
    }
    // Widths set, not measured: measuring every cell of a class of hundreds
    // costs more than filling it.
    StudentsTable->setColumnWidth(0, 220);
    StudentsTable->setColumnWidth(1, 50);
    StudentsTable->setColumnWidth(2, 140);
    for (int c = 3; c < StudentsTable->columnCount(); ++c)
        StudentsTable->setColumnWidth(c, 100);
    // The student is selected again by name, not by row index, since a refill can move rows or
    // drop the student.
    for (int r = 0; r < mGrid.rows.size(); ++r) {
        if (!chosen.isEmpty() && mGrid.rows.at(r).student == chosen)
            StudentsTable->selectRow(r);
    }
    // A count of 1 gives "1 test stored before sign-in was recorded." and 0 clears the label.
    UnownedLabel->setText(mGrid.unowned == 0
            ? QString()
            : QStringLiteral("%1 %2 stored before sign-in was recorded.")
                  .arg(mGrid.unowned)
                  .arg(mGrid.unowned == 1 ? QStringLiteral("test") : QStringLiteral("tests")));
}

// For the chosen section: a warning that depends on how many students were counted, Cronbach's
// alpha to two places, and one row per question with its counts, facility to whole numbers,
// discrimination to two places, flags and notes.
void TutorWindow::fillItems()
{
    const QString code = SectionChooser->currentData().toString();
    // With no section chosen, the table is emptied to no rows and no columns and the warning label
    // prompts for a choice.
    if (code.isEmpty()) {
        ItemTable->clear();
        ItemTable->setRowCount(0);
        ItemTable->setColumnCount(0);
        WarningLabel->setText(QStringLiteral("Choose a section to see how its questions worked."));
        AlphaLabel->clear();
        return;
    }
    const Fetched<itemstats::Section> found
        = classview::section(mProgram.stores(), mProgram.judge(), code);
    mProgram.tell(this, found.error, QStringLiteral("DB Error: "));
    const itemstats::Section &figures = found.value;
    WarningLabel->setText(itemstats::warning(figures.students));
    AlphaLabel->setText(QStringLiteral("Cronbach's alpha: ") + itemstats::shown(figures.alpha, 2));
    const QStringList headings { QStringLiteral("Question"), QStringLiteral("Students"),
        QStringLiteral("Answered"), QStringLiteral("Right"), QStringLiteral("Facility %"),
        QStringLiteral("Discrimination"), QStringLiteral("Flags"), QStringLiteral("Notes") };
    ItemTable->clear();
    ItemTable->setColumnCount(int(headings.size()));
    ItemTable->setHorizontalHeaderLabels(headings);
    ItemTable->setRowCount(int(figures.items.size()));
    for (int r = 0; r < figures.items.size(); ++r) {
        const itemstats::Item &item = figures.items.at(r);
        const QStringList texts { item.number, QString::number(item.students),
            QString::number(item.answered), QString::number(item.right),
            itemstats::shown(item.facility, 0), itemstats::shown(item.discrimination, 2),
            itemstats::flagText(item), noteText(item.notes) };
        for (int c = 0; c < texts.size(); ++c)
            ItemTable->setItem(r, c, cell(texts.at(c)));
    }
    // The Notes column gets no set width; as the last column, it stretches to the table's edge.
    for (const auto &[column, width] :
        { std::pair { 0, 70 }, { 1, 70 }, { 2, 70 }, { 3, 60 }, { 4, 80 }, { 5, 110 }, { 6, 260 } })
        ItemTable->setColumnWidth(column, width);
}

// Only a score cell opens anything: the row must lie in the grid and the column must be a section
// column, so column 5 stands for mGrid.codes[2]; an empty cell, where the student has no test of
// that section, does nothing.
void TutorWindow::StudentsTable_Click(int row, int column)
{
    if (row < 0 || row >= mGrid.rows.size() || column < 3 || column - 3 >= mGrid.codes.size())
        return;
    const classgrid::Row &student = mGrid.rows.at(row);
    const auto latest = student.latest.constFind(mGrid.codes.at(column - 3));
    if (latest == student.latest.cend())
        return;
    // The stored test is fetched again by its id; without a record nothing opens and the error
    // that came back is passed to tell.
    const Fetched<std::optional<TestRecord>> stored = mProgram.stores().tests.record(latest->id);
    if (!stored.value) {
        mProgram.tell(this, stored.error, QStringLiteral("DB Error: "));
        return;
    }
    mProgram.moves().openTutorReview(this, *stored.value);
}

void TutorWindow::SectionChooser_Change()
{
    // Before the code is accepted mOpen is false, and no figures are fetched.
    if (mOpen)
        fillItems();
}

// Gives the name of the selected student, or an empty string when no row is current, the row lies
// outside mGrid, or nothing is selected; a current row can remain set with no selection.
QString TutorWindow::chosenStudent() const
{
    const int row = StudentsTable->currentRow();
    if (row < 0 || row >= mGrid.rows.size() || StudentsTable->selectedItems().isEmpty())
        return {};
    return mGrid.rows.at(row).student;
}

// Asks for both file names before reading anything, so cancelling either dialog writes nothing;
// then builds both tables and writes the tests file first.
void TutorWindow::ExportButton_Action()
{
    DesktopServices &services = mProgram.services();
    const QString testsFile = services.saveFileName(
        this, QStringLiteral("Export every test as"), QStringLiteral("tests.csv"));
    if (testsFile.isEmpty())
        return;
    const QString itemsFile = services.saveFileName(
        this, QStringLiteral("Export the question figures as"), QStringLiteral("questions.csv"));
    if (itemsFile.isEmpty())
        return;
    Stores &stores = mProgram.stores();
    const Fetched<QList<QStringList>> tests = classview::testsTable(stores, mProgram.judge());
    if (tests.failed()) {
        mProgram.tell(this, tests.error, QStringLiteral("DB Error: "));
        return;
    }
    const Fetched<QList<QStringList>> items = classview::itemTable(stores, mProgram.judge());
    if (items.failed()) {
        mProgram.tell(this, items.error, QStringLiteral("DB Error: "));
        return;
    }
    // A failed write stops the export; if the second write fails, the tests file has already been
    // written.
    for (const auto &[path, rows] :
        { std::pair { testsFile, tests.value }, { itemsFile, items.value } }) {
        if (const std::optional<csv::WriteError> error = csv::write(path, rows)) {
            services.message(this, error->text());
            return;
        }
    }
    // The count reported is one fewer than the rows of the tests table; %2 and %3 take the two
    // file names.
    services.message(this,
        QStringLiteral("Exported %1 tests to %2 and the question figures to %3.")
            .arg(tests.value.size() - 1)
            .arg(testsFile, itemsFile));
}

// The steps Clear and Give share: a student must be chosen, the tests concerned are counted,
// `none` is shown when there are none, and only after a yes to `question` does `change` run. An
// empty string from `change` means it worked.
void TutorWindow::changeStudent(const std::function<Fetched<qsizetype>(const QString &)> &count,
    const QString &none, const QString &question,
    const std::function<QString(const QString &)> &change)
{
    DesktopServices &services = mProgram.services();
    const QString student = chosenStudent();
    if (student.isEmpty()) {
        services.message(this, QStringLiteral("Choose a student in the list first."));
        return;
    }
    const Fetched<qsizetype> tests = count(student);
    if (tests.failed()) {
        mProgram.tell(this, tests.error, QStringLiteral("DB Error: "));
        return;
    }
    if (tests.value == 0) {
        services.message(this, none);
        return;
    }
    // The question takes %1 as the count, %2 as "test" or "tests", and %3 as the student; a count
    // of 1 gives "the 1 test".
    if (!services.askYesNo(this,
            question.arg(tests.value)
                .arg(tests.value == 1 ? QStringLiteral("test") : QStringLiteral("tests"), student)))
        return;
    if (const QString problem = change(student); !problem.isEmpty()) {
        mProgram.tell(this, problem, QStringLiteral("DB Error: "));
        return;
    }
    // Both tables refill, since counts, scores and question figures may all have changed.
    fillStudents();
    fillItems();
}

// Counts and deletes the chosen student's own tests, with their scores.
void TutorWindow::ClearStudentButton_Action()
{
    TutorStore &tutor = mProgram.stores().tutor;
    changeStudent([&tutor](const QString &student) { return tutor.countOf(student); },
        QStringLiteral("This student has no stored test."),
        QStringLiteral("Delete the %1 %2 of %3 and their scores? This cannot be undone."),
        [&tutor](const QString &student) { return tutor.clear(student); });
}

void TutorWindow::GiveButton_Action()
{
    TutorStore &tutor = mProgram.stores().tutor;
    // The count ignores the chosen student: it is the number of tests with no owner, and all of
    // them go to that student.
    changeStudent([&tutor](const QString &) { return tutor.unownedCount(); },
        QStringLiteral("No test is stored before sign-in was recorded."),
        QStringLiteral("Give the %1 %2 stored before sign-in was recorded to %3?"),
        [&tutor](const QString &student) { return tutor.give(student); });
}

void TutorWindow::CloseButton_Action()
{
    closeWindow();
}
