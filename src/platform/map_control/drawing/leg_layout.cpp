#include "platform/map_control/drawing/leg_layout.h"

namespace talmira {

LegLayout::LegLayout(const MapLeg& leg)
{
    constexpr double nestedRise = 0.86; // Circles in the hollows of a row: the sine of 60°.
    const auto lengthOf = [&](int index) { return int(leg.children[index]->children.size()); };
    int longest = 1;
    for (int index = 0; index < leg.levelCount(); ++index)
        longest = std::max(longest, lengthOf(index));

    // Built upwards from the floor at 0, then moved down so that the top is at 0.
    double top = -beamHeight * (1 + 0.25 * std::clamp(leg.line - 1, 0, 4));
    beams.emplace_back(0, top, longest, -top);
    for (int index = 0; index < leg.levelCount(); ++index) {
        const double left = leg.classic ? (longest - lengthOf(index)) / 2.0 : 0;
        const bool nested = leg.classic && index > 0 && (lengthOf(index - 1) - lengthOf(index)) % 2 != 0;
        if (index > 0 && !nested) {
            top -= beamHeight;
            beams.emplace_back(left, top, lengthOf(index), beamHeight);
        }
        top -= nested ? nestedRise : 1;
        levelOrigins.emplace_back(left, top);
    }
    for (QPointF& origin : levelOrigins)
        origin.ry() -= top;
    for (QRectF& beam : beams)
        beam.translate(0, -top);
    size = QSizeF(longest, -top);
}

} // namespace talmira
