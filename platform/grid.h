#pragma once
// A grid of text cells on QTableWidget with the few properties the pages use: rows and
// columns, fixed (header) rows and columns drawn as headings, column widths and the overall
// width in twips (1/1440 inch, 15 to a pixel at 96 dpi), and cell texts. A column of width 0
// disappears; its cells keep their texts.

#include <QList>
#include <QString>
#include <QTableWidget>

namespace grid {

class Grid : public QTableWidget {
public:
    explicit Grid(QWidget* parent = nullptr);

    void SetRows(int rows);
    void SetCols(int cols);
    // The first `rows` rows and `cols` columns are headings: shaded and not selectable.
    void SetFixedRows(int rows);
    void SetFixedCols(int cols);
    void SetColWidth(int col, int twips);
    int ColWidth(int col) const;
    // The grid's own width.
    void SetWidthTwips(int twips);
    int WidthTwips() const { return widthTwips_; }
    // Rows just high enough for the font, and the grid as high as all its rows.
    void FitHeightToRows();

    void SetTextMatrix(int row, int col, const QString& text);
    QString TextMatrix(int row, int col) const;

    static int TwipsToPixels(int twips);

private:
    void StyleCell(int row, int col);

    int fixedRows_ = 0;
    int fixedCols_ = 0;
    int widthTwips_ = 0;
    QList<int> widthsTwips_;  // as set, so that reading a width back does not round
};

}  // namespace grid
