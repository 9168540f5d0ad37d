#pragma once

// An order as a tree: its lines, their origins and destinations, and its sub-orders.

#include "orders/programs.h"

namespace talmira {

struct OrderNodeKey {
    enum class Kind : char { Order = 'R', Line = 'L', Origins = 'I', Destinations = 'D', Object = 'O' };

    Kind kind = Kind::Order;
    LineKey line; ///< Empty for an object.
    qint64 object = 0;
    bool opened = false; ///< Its grandchildren have been loaded.
};

struct OrderNode {
    QString text;
    QString icon;
    bool bold = false;
    OrderNodeKey key;
    int parentRow = 0; ///< Counted from 1 in the same list; 0 hangs under the node being loaded.
};

/// The nodes down to `depth` levels below a key, parents first; with `withRoot`, after the key's own node.
void parbolorden(const OrderNodeKey& key, bool withRoot, int depth, std::vector<OrderNode>& rows);
/// A plain summary of a node, of at most 3000 characters.
void ptextoorden(const OrderNodeKey& key, QString& text);

} // namespace talmira
