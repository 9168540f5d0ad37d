/*
 * Exercises the arrays, stack and keyed collection, whose rows, columns and positions count from
 * 1. The array tests fill cells through the free functions and then compare whole rows or columns
 * as joined text, where an unwritten cell reads as false. They cover growth, searching, sorting,
 * failure messages and what a clone shares with its source.
 */
#include "runtime/collections/array.h"
#include "runtime/collections/collection.h"
#include "runtime/collections/stack.h"
#include "runtime/collections/typed_values.h"
#include "support/printers.h"

namespace talmira {
namespace {

QString rowText(const ArrayPtr& array, int row)
{
    QStringList cells;
    for (int column = 1; column <= array->columns(); ++column)
        cells << xget(array, row, column).display();
    return cells.join(u' ');
}

// Leaves the column out of xget, which then reads the first one, so a sort on another column is
// still judged by the values in column 1.
QString columnText(const ArrayPtr& array)
{
    QStringList cells;
    for (int row = 1; row <= array->rows(); ++row)
        cells << xget(array, row).display();
    return cells.join(u' ');
}

TEST(Arrays, GrowByTenAndAssignWholeRows)
{
    const auto array = xarray(10, 3);
    // Row 15 lies past the ten rows, so the array grows by ten to 20, while tope follows the last
    // row used. The fourth value has no column and is dropped.
    xassign(array, 15, 1, "a", true, "ignored");
    EXPECT_EQ(array->rows(), 20);
    EXPECT_EQ(array->tope(), 15);
    EXPECT_EQ(rowText(array, 15), "1 a true");
    EXPECT_TRUE(xget(array, 11) == false);

    // Adding depends on the cell: the number 1 becomes 1.5, shown as "1,5", and the text "a"
    // becomes "ab".
    xaddto(array, 15, 1, 0.5_d);
    xaddto(array, 15, 2, "b");
    xcprow(array, 15, 21);
    // Assigning one value clears the rest of the row. The copy in row 21, made just before, keeps
    // its own cells.
    xassign(array, 15, 7);
    EXPECT_EQ(rowText(array, 15), "7 false false");
    xinscol(array, 1);
    EXPECT_EQ(rowText(array, 21), "false 1,5 ab true");
    xdelcol(array, 3);
    EXPECT_EQ(rowText(array, 21), "false 1,5 true");
}

TEST(Arrays, TheTwoClassesDifferInWidthAndInHowTheyFindTexts)
{
    const ArrayPtr exact = xarray(1, 20);
    const ArrayPtr loose = std::make_shared<DaxArray>(1, 20);
    for (const auto& array : {exact, loose}) {
        // Twenty values are offered to both arrays, but one keeps the first 15 and the other the
        // first 19.
        array->assign(1, Array::Row(20, "ABC"));
        xassign(array, 2, "AB  ");
    }
    EXPECT_TRUE(xget(exact, 1, 15).isWritten() && !xget(exact, 1, 16).isWritten());
    EXPECT_TRUE(xget(loose, 1, 19).isWritten() && !xget(loose, 1, 20).isWritten());
    // Row 1 holds "ABC" and row 2 "AB" with trailing blanks. The exact class, even when cloned,
    // passes over row 1 and ignores the blanks, while DaxArray accepts row 1 because it begins
    // with the text.
    EXPECT_EQ(xfind(xclone(exact), "AB"), 2);
    EXPECT_EQ(xfind(exact, "AB", 1, 1), 0);
    EXPECT_EQ(xfind(loose, "AB"), 1);
}

TEST(Arrays, UnwrittenRowsSortLastInBothDirections)
{
    const auto array = xarray(5, 2);
    xassign(array, 1, 2, "two");
    xassign(array, 3, 10, "ten");
    xassign(array, 4, 1, "one");
    xsort(array, 1, 0);
    EXPECT_EQ(columnText(array), "2 false 10 1 false");
    xsort(array);
    // Numbers sort by value, since as texts 10 would come before 2.
    EXPECT_EQ(columnText(array), "1 2 10 false false");
    xsort(array, 2, {}, Qt::DescendingOrder);
    EXPECT_EQ(columnText(array), "2 10 1 false false");
}

TEST(Arrays, AFailureComesWithADump)
{
    const auto array = xarray(2, 2);
    xassign(array, 1, "a", xarray());
    // Reading past the last row throws, unlike assigning there, which makes the array grow.
    EXPECT_THAT([&] { xget(array, 3, 1); },
                testing::ThrowsMessage<std::runtime_error>(testing::EndsWith(
                    ".\n\nArray dimensions: 2 x 2\nArray parameters: fila = 3 columna = 1\n\n"
                    "Array dump:\n01: a; object; \n02: false; false; \n")));
    EXPECT_THROW(xfind(array, 1), std::runtime_error);
    EXPECT_THROW(xaddto(array, 2, 1, 1), std::runtime_error);
    EXPECT_THROW(xset(array, 0, 1, 1), std::runtime_error);
    EXPECT_THROW(xset(array, 1, 3, 1), std::runtime_error);
}

TEST(Arrays, ObjectsAreSharedWithAClone)
{
    const auto array = xarray(1, 2);
    xassign(array, 1, variable("cant", "DOSIS"), nullptr);
    const auto clone = xclone(array);
    // The change is made inside the object, so the clone sees it. The next line replaces a cell of
    // the source alone, and the clone keeps its null.
    xget(array, 1).object<DaxVariable>()->setValor(cantidad(2.5_d, 3));
    xset(array, 1, 2, 1);

    EXPECT_EQ(xget(clone, 1).object<DaxValor>()->getValor().object<DaxCantidad>()->getCantidad(), 2.5_d);
    EXPECT_FALSE(xget(clone, 1).object<DaxConstante>());
    EXPECT_TRUE(xisNull(xget(clone, 1, 2)));
}

TEST(Stacks, GiveBackInReverseAndRefuseWhenEmpty)
{
    Stack stack;
    xpush(stack, 1);
    xpush(stack, "two");
    EXPECT_TRUE(xpop(stack) == "two");
    EXPECT_TRUE(xpop(stack) == 1);
    EXPECT_THROW(xpop(stack), std::out_of_range);
}

TEST(Collections, FindTheFirstKeyThatBeginsWithTheText)
{
    Collection collection;
    collection.add("B1", 10);
    collection.add("B", 20);
    // "B1" was added first and begins with "B", so it wins over the exact key "B".
    EXPECT_EQ(collection.item(collection.find("B")).value(), Value(10));
    EXPECT_EQ(collection.find("C"), 0);
    EXPECT_THROW(collection.item(0), std::out_of_range);
}

} // namespace
} // namespace talmira
