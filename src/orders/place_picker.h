#pragma once

// The places that an order line can name, as people know them.

#include "cellar/programs.h"

namespace talmira {

enum class PlaceKind { Container, Vessel, Location };
enum class Occupancy { Any, Taken, Free };

struct PlaceSearch {
    PlaceKind kind = PlaceKind::Container;
    Occupancy listed = Occupancy::Any; ///< What the list shows when it opens.
    qint64 winery = 0;                 ///< The map object of the winery to look in first.
};

struct ChosenPlace {
    qint64 object = 0;
    qint64 lot = 0; ///< The lot on the row chosen.
};

/// A list with a row for each lot, and one for each place without any. Nothing when the user leaves it.
std::optional<ChosenPlace> pickPlace(const QString& title, const PlaceSearch& search);
/// The place with this container code or this name. Refuses a text that names none, or several.
qint64 placeCalled(const QString& text, const PlaceSearch& search);
/// "Tannat 2023, 1.000 l"
QString lotText(const Lot& lot);
/// What stands in a place, in a few words.
QString contentsText(qint64 place, PlaceKind kind);

} // namespace talmira
