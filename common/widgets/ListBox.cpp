/*
 * Shows all rows in a flat, single-selection tree view backed by a private table model that keeps
 * them in one list. setRows resets the model in one go, replaceRows changes rows in place and
 * signals only the span it touched, and sort reorders the rows while remapping persistent indexes
 * so the selection keeps its row. A hash from tag to place is built lazily by placeOf and dropped
 * whenever rows are set or sorted, or a row gets a new tag. Cells beyond the headings' count stay
 * in the row but are never shown, since columnCount follows the headings.
 */
#include "ListBox.h"

#include "Controls.h"
#include "Text.h"

#include <QHash>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>

#include <algorithm>
#include <numeric>

namespace {

// Numbers by value and before texts; texts without regard to letter case.
int compareCells(const QString &a, const QString &b)
{
    bool aNumber = false;
    bool bNumber = false;
    const double aValue = a.toDouble(&aNumber);
    const double bValue = b.toDouble(&bNumber);
    if (aNumber && bNumber)
        return aValue < bValue ? -1 : (bValue < aValue ? 1 : 0);
    if (aNumber != bNumber)
        return aNumber ? -1 : 1;
    return a.compare(b, Qt::CaseInsensitive);
}

} // namespace

class ListBox::Model final : public QAbstractTableModel
{
public:
    Model(QStringList headings, QObject *parent)
        : QAbstractTableModel(parent)
        , mHeadings(std::move(headings))
    {
    }

    int rowCount(const QModelIndex &parent = {}) const override
    {
        // A flat table: only the invisible root has children, so every valid parent reports none.
        return parent.isValid() ? 0 : int(mRows.size());
    }
    int columnCount(const QModelIndex &parent = {}) const override
    {
        return parent.isValid() ? 0 : int(mHeadings.size());
    }
    QVariant data(const QModelIndex &index, int role) const override
    {
        if (!index.isValid() || index.row() >= mRows.size())
            return {};
        const Row &row = mRows.at(index.row());
        // Shown cut to a length no real text reaches, so a tampered database
        // with huge texts cannot freeze the list.
        if (role == Qt::DisplayRole)
            return text::shown(row.cells.value(index.column()));
        // The tag comes back under Qt::UserRole, apart from any visible cell.
        if (role == Qt::UserRole)
            return row.tag;
        if (role == Qt::ForegroundRole && row.textColor.isValid())
            return row.textColor;
        return {};
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (orientation == Qt::Horizontal && role == Qt::DisplayRole)
            return mHeadings.value(section);
        return {};
    }

    void sort(int column, Qt::SortOrder order) override
    {
        // byPlace lists the old row indices in their new order. A cell missing from a row compares
        // as empty text through value(). stable_sort keeps rows that compare equal in their
        // present order, so an earlier sort on another column stays as the tie-break.
        QList<int> byPlace(mRows.size());
        std::iota(byPlace.begin(), byPlace.end(), 0);
        std::stable_sort(byPlace.begin(), byPlace.end(), [&](int a, int b) {
            const int compared
                = compareCells(mRows.at(a).cells.value(column), mRows.at(b).cells.value(column));
            // Descending only flips the test, so equal rows still keep their present order.
            return order == Qt::AscendingOrder ? compared < 0 : compared > 0;
        });
        emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
        // The selection follows its row to its new place.
        QList<int> placeOf(mRows.size());
        QList<Row> sorted;
        sorted.reserve(mRows.size());
        for (int place = 0; place < byPlace.size(); ++place) {
            // placeOf is the inverse of byPlace: with byPlace {2,0,1}, old row 2 goes to place 0,
            // row 0 to 1 and row 1 to 2, which gives placeOf {1,2,0}.
            placeOf[byPlace.at(place)] = place;
            sorted << mRows.at(byPlace.at(place));
        }
        mRows = std::move(sorted);
        // The tags' places are stale now; placeOf rebuilds them on its next call.
        mPlaces.clear();
        // The persistent indexes, which hold the selection and the current index, are remapped
        // between layoutAboutToBeChanged and layoutChanged, as a layout change in Qt requires.
        const QModelIndexList before = persistentIndexList();
        QModelIndexList after;
        for (const QModelIndex &index : before)
            after << this->index(placeOf.value(index.row()), index.column());
        changePersistentIndexList(before, after);
        emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
    }

    void setRows(QList<Row> rows)
    {
        // A full reset, so views drop their selection and current index, unlike replaceRows.
        beginResetModel();
        mRows = std::move(rows);
        mPlaces.clear();
        endResetModel();
    }
    const QList<Row> &rows() const { return mRows; }

    std::optional<qsizetype> placeOf(qint64 tag) const
    {
        // Built on the first call after it was cleared. Walking from the last row to the first
        // lets an earlier row overwrite later ones with its tag, so a repeated tag maps to its
        // first row. With no rows the hash stays empty and every lookup gives none.
        if (mPlaces.isEmpty() && !mRows.isEmpty()) {
            mPlaces.reserve(mRows.size());
            for (qsizetype place = mRows.size() - 1; place >= 0; --place)
                mPlaces.insert(mRows.at(place).tag, place);
        }
        const auto place = mPlaces.constFind(tag);
        if (place == mPlaces.cend())
            return std::nullopt;
        return *place;
    }

    void replaceRows(const QList<std::pair<qsizetype, Row>> &rows)
    {
        // first and last start crossed, so when the list is empty or every index is out of range
        // no dataChanged is sent. With indices 5 and 2, one signal covers rows 2 to 5.
        qsizetype first = mRows.size();
        qsizetype last = -1;
        for (const auto &[index, row] : rows) {
            if (index < 0 || index >= mRows.size())
                continue;
            // A row that takes a different tag makes the hash wrong, so the hash is dropped for
            // placeOf to rebuild; the same tag keeps it.
            if (mRows.at(index).tag != row.tag)
                mPlaces.clear();
            mRows[index] = row;
            first = std::min(first, index);
            last = std::max(last, index);
        }
        if (last >= first)
            emit dataChanged(index(int(first), 0), index(int(last), columnCount() - 1));
    }

private:
    QStringList mHeadings;
    QList<Row> mRows;
    // Where each tag's row is now (the first row with that tag), found again
    // after the rows are set or sorted.
    mutable QHash<qint64, qsizetype> mPlaces;
};

ListBox::ListBox(QWidget *parent, const char *name, const QStringList &headings,
    const QList<int> &widths, const QRect &geometry)
    : QTreeView(parent)
    , mModel(new Model(headings, this))
{
    setObjectName(QString::fromLatin1(name));
    // A list has no text of its own, so it is announced by its name, as the other controls are.
    setAccessibleName(controls::spokenName(objectName()));
    setGeometry(geometry);
    setModel(mModel);
    setRootIsDecorated(false);
    setItemsExpandable(false);
    setUniformRowHeights(true);
    setAllColumnsShowFocus(true);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Columns without a given width share the rest of the list's width; given
    // widths hold, also for narrow columns and when the list grows.
    header()->setStretchLastSection(widths.size() < headings.size());
    for (int column = 0; column < widths.size(); ++column) {
        if (widths.at(column) == rest)
            header()->setSectionResizeMode(column, QHeaderView::Stretch);
    }
    mWidths = widths;
    // Applies the given widths at their own size.
    scaleColumns(1);
}

void ListBox::scaleColumns(qreal scale)
{
    // The header's minimum section size is lowered to the narrowest scaled width, since Qt would
    // otherwise widen a narrower column up to that minimum; it is never raised here. With widths
    // {40, 20} at scale 1.5, the minimum becomes 30 if it was larger.
    int narrowest = header()->minimumSectionSize();
    for (const int width : std::as_const(mWidths)) {
        if (width != rest)
            narrowest = std::min(narrowest, qRound(width * scale));
    }
    header()->setMinimumSectionSize(narrowest);
    for (int column = 0; column < mWidths.size(); ++column) {
        if (mWidths.at(column) != rest)
            setColumnWidth(column, qRound(mWidths.at(column) * scale));
    }
}

void ListBox::sortOnHeadingClick()
{
    header()->setSectionsClickable(true);
    header()->setSortIndicatorShown(true);
    // Column -1 shows no indicator, so the rows keep their handed-over order until the first
    // heading click.
    header()->setSortIndicator(-1, Qt::AscendingOrder);
    connect(header(), &QHeaderView::sortIndicatorChanged, this,
        [this](int column, Qt::SortOrder order) {
            // A column of -1 means no sort column, and the order stays as it is.
            if (column >= 0)
                mModel->sort(column, order);
        });
}

void ListBox::setRows(QList<Row> rows)
{
    mModel->setRows(std::move(rows));
}

std::optional<qsizetype> ListBox::placeOf(qint64 tag) const
{
    return mModel->placeOf(tag);
}

void ListBox::replaceRows(const QList<std::pair<qsizetype, Row>> &rows)
{
    mModel->replaceRows(rows);
}

qsizetype ListBox::rowCount() const
{
    return mModel->rows().size();
}

const ListBox::Row &ListBox::row(qsizetype index) const
{
    return mModel->rows().at(index);
}

std::optional<qsizetype> ListBox::selectedRow() const
{
    // Single selection leaves at most one selected row.
    const QModelIndexList selected = selectionModel()->selectedRows();
    if (selected.isEmpty())
        return std::nullopt;
    return selected.first().row();
}

void ListBox::mousePressEvent(QMouseEvent *event)
{
    // A press below the last row selects nothing, as in a list box.
    if (!indexAt(event->position().toPoint()).isValid())
        clearSelection();
    QTreeView::mousePressEvent(event);
}

void ListBox::mouseDoubleClickEvent(QMouseEvent *event)
{
    // doubleClicked() fires on rows only; the windows' handlers also run for
    // the empty area, with no row selected.
    emit listDoubleClicked();
    // Passed on so the view still does its own double-click handling after the signal.
    QTreeView::mouseDoubleClickEvent(event);
}

void ListBox::keyPressEvent(QKeyEvent *event)
{
    // Return on the list means the row, not the window's Return button.
    const bool isReturn = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    // Keypad Enter carries KeypadModifier, which is left out of the test; Return with Shift, Ctrl
    // or another modifier goes on to the view's own handling.
    if (isReturn && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        emit listDoubleClicked();
        event->accept();
        return;
    }
    QTreeView::keyPressEvent(event);
}
