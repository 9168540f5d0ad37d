#include "forms/widgets/look.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QStandardItemModel>
#include <QTableView>

#include <gtest/gtest.h>

namespace talmira {

TEST(Look, ACellOfMillionsOfCharactersIsDrawnAndMeasuredCut)
{
    EXPECT_EQ(cellText("corto"), "corto");
    const QString huge(20'000'000, u'x');
    EXPECT_EQ(cellText(huge), QString(cellTextLimit, u'x') + cutMark);

    // A plain table, not one of the screens' grids: every cell is drawn by the application's look.
    QStandardItemModel model(1, 2);
    model.setItem(0, 0, new QStandardItem(huge));
    model.setItem(0, 1, new QStandardItem("al lado"));
    QTableView view;
    view.setModel(&model);
    view.resize(600, 200);
    QElapsedTimer clock;
    clock.start();
    view.resizeColumnsToContents();
    view.grab();
    // Laid out whole, the text takes seconds and gigabytes.
    EXPECT_LT(clock.elapsed(), 3000);
    const int cut = view.columnWidth(0);
    EXPECT_LT(cut, view.fontMetrics().horizontalAdvance(QString(cellTextLimit + 100, u'x')));
    EXPECT_GT(cut, view.fontMetrics().horizontalAdvance(QString(cellTextLimit / 2, u'x')));
}

} // namespace talmira
