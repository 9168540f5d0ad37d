/*
 * Picks colours for wines and permanent sets from fixed tables by index. A product without a
 * colour of its own gets its index from its letters, so changing a table's order or length
 * recolours what relies on it.
 */
#include "platform/map_control/map_colors.h"

#include <span>

namespace talmira {

namespace {

QColor inTurn(std::span<const QRgb> colors, qint64 index)
{
    const qint64 count = std::ssize(colors);
    // The remainder keeps the sign of the index, so the count is added before a second one: of 11
    // colours, -1 gives 10.
    return colors[(index % count + count) % count];
}

} // namespace

QColor mapTableColor(qint64 index)
{
    static constexpr QRgb colors[] = {0x8c1d40, 0xe0bc4a, 0x58286b, 0xe58c96, 0xb8452f, 0xb5bd5c,
                                      0x4a1428, 0xd08a2e, 0xb83a6b, 0x7d5ba6, 0x86502c};
    return inTurn(colors, index);
}

QColor wineColorOf(const MapObject& lot)
{
    if (lot.color.isValid())
        return lot.color;
    // Not qHash: the colour must be the same on every station and in every version.
    quint32 sum = 0;
    // "AB" sums to 65 * 31 + 66 = 2081, which takes the colour at 2 of 11.
    for (const QChar letter : lot.product)
        sum = sum * 31 + letter.unicode();
    return mapTableColor(sum);
}

QColor permanentSetColor(qint64 set)
{
    static constexpr QRgb colors[] = {0x34568b, 0x1f9e8e, 0x2f7fe0, 0x8e5bd8, 0x5a9e2f, 0xe0457f};
    return inTurn(colors, set);
}

QColor withAlpha(QColor color, int alpha)
{
    color.setAlpha(alpha);
    return color;
}

} // namespace talmira
