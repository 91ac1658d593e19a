#pragma once

#include <QAbstractTableModel>
#include <QColor>
#include <QStringList>
#include <QTreeView>

#include <optional>
#include <utility>

// The list box of the results windows: a header row, single-row selection, an
// integer tag per row and possibly more values per row than visible columns.
// Rows are handed over in one piece, so a few thousand stored tests appear at
// once. Columns take their given widths; a column given `rest` (or none, at
// the end) shares what is left of the list's width.
class ListBox : public QTreeView
{
    Q_OBJECT
public:
    struct Row
    {
        qint64 tag = 0;
        QStringList cells; // the visible columns first, then the unseen values
        QColor textColor {}; // the row's text; invalid for the list's own
    };

    static constexpr int rest = -1;

    ListBox(QWidget *parent, const char *name, const QStringList &headings,
        const QList<int> &widths, const QRect &geometry);

    // A click on a column's heading sorts the rows by it (numbers by value,
    // texts without regard to letter case), a second click the other way.
    // The rows keep the order they were handed over until then.
    void sortOnHeadingClick();

    // Grows the given column widths with the window's geometry.
    void scaleColumns(qreal scale);

    void setRows(QList<Row> rows);
    void clearRows() { setRows({}); }
    // Replaces some rows (by index) in place, as their values come in: the
    // selection and the scroll position stay.
    void replaceRows(const QList<std::pair<qsizetype, Row>> &rows);
    // Where the row tagged `tag` is now, whatever order a heading click put
    // the rows in; none when no row has that tag.
    std::optional<qsizetype> placeOf(qint64 tag) const;
    // What a cell shows until its value has come in.
    static inline const QString pending = QStringLiteral("\u2026");
    qsizetype rowCount() const;
    const Row &row(qsizetype index) const;
    // The selected row's index; none when no row is selected.
    std::optional<qsizetype> selectedRow() const;

signals:
    // A double-click anywhere in the list, on a row or on the empty area
    // below; also Return or Enter on the list, which opens the selected row
    // as a double-click does.
    void listDoubleClicked();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    class Model;
    Model *mModel;
    QList<int> mWidths;
};
