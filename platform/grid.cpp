/*
 * Wraps QTableWidget as a read-only text grid whose sizes are given in twips and converted at a
 * fixed 15 per pixel. Every structural change (rows, columns, fixed counts) passes through
 * SetRows, which restyles every cell so the shading always matches the current fixed rows and
 * columns. Column widths are kept in twips exactly as set, beside the pixel widths Qt holds.
 */
#include "platform/grid.h"

#include <QHeaderView>

namespace grid {
namespace {

constexpr int kTwipsPerPixel = 15;

}  // namespace

// Headers, editing, selection and the horizontal scroll bar are off, since fixed cells draw the
// headings; a minimum section size of 0 lets narrow columns be as thin as asked.
Grid::Grid(QWidget* parent) : QTableWidget(parent) {
    horizontalHeader()->hide();
    verticalHeader()->hide();
    horizontalHeader()->setMinimumSectionSize(0);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::NoSelection);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

int Grid::TwipsToPixels(int twips) {
    // Integer division truncates: 1000 twips give 66 pixels, and anything under 15 gives 0.
    return twips / kTwipsPerPixel;
}

void Grid::SetRows(int rows) {
    setRowCount(rows);
    for (int row = 0; row < rows; ++row) {
        for (int col = 0; col < columnCount(); ++col) StyleCell(row, col);
    }
}

void Grid::SetCols(int cols) {
    setColumnCount(cols);
    SetRows(rowCount());
}

void Grid::SetFixedRows(int rows) {
    fixedRows_ = rows;
    SetRows(rowCount());
}

void Grid::SetFixedCols(int cols) {
    fixedCols_ = cols;
    SetRows(rowCount());
}

void Grid::SetColWidth(int col, int twips) {
    // Growing the list for a higher column leaves any skipped columns at 0, so they read back as 0
    // rather than from their pixel width.
    if (widthsTwips_.size() <= col) widthsTwips_.resize(col + 1);
    widthsTwips_[col] = twips;
    setColumnHidden(col, twips <= 0);
    if (twips > 0) setColumnWidth(col, TwipsToPixels(twips));
}

int Grid::ColWidth(int col) const {
    if (col < widthsTwips_.size()) return widthsTwips_[col];
    // A column never set reads back as its pixel width times 15.
    return columnWidth(col) * kTwipsPerPixel;
}

void Grid::SetWidthTwips(int twips) {
    widthTwips_ = twips;
    setFixedWidth(TwipsToPixels(twips));
}

void Grid::FitHeightToRows() {
    // Each row is four pixels above the font height; the header's minimum is lowered too, so rows
    // may be that small.
    const int rowHeight = fontMetrics().height() + 4;
    verticalHeader()->setMinimumSectionSize(rowHeight);
    verticalHeader()->setDefaultSectionSize(rowHeight);
    for (int row = 0; row < rowCount(); ++row) setRowHeight(row, rowHeight);
    setFixedHeight(rowHeight * rowCount() + 2 * frameWidth());
}

void Grid::SetTextMatrix(int row, int col, const QString& text) {
    StyleCell(row, col);
    item(row, col)->setText(text);
}

QString Grid::TextMatrix(int row, int col) const {
    const QTableWidgetItem* cell = item(row, col);
    return cell ? cell->text() : QString();
}

// Every cell has an item from the start, so texts can be set in any order; headings are shaded
// and centred like the frame of a table.
void Grid::StyleCell(int row, int col) {
    if (!item(row, col)) setItem(row, col, new QTableWidgetItem);
    QTableWidgetItem* cell = item(row, col);
    const bool fixed = row < fixedRows_ || col < fixedCols_;
    cell->setFlags(Qt::ItemIsEnabled);
    cell->setBackground(fixed ? palette().button() : palette().base());
    cell->setTextAlignment(Qt::AlignCenter);
}

}  // namespace grid
