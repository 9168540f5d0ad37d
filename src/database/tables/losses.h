#pragma once

#include "database/table.h"

namespace talmira {

/// The losses and sales booked against lots.
struct Losses : Table {
    Losses() : Table("MERMAS")
    {
        index({LoteNro, mermfech});
        index({mermfech});
    }
    Column<int> MermNro = key("MermNro", digits(9));
    Column<qint64> LoteNro = column("LoteNro", digits(10));
    Column<QDate> mermfech = column("mermfech", date());
    Column<QString> mermtipo = column("mermtipo", chars(1)); ///< M loss, V sale.
    Column<int> mermcod = column("mermcod", digits(3));      ///< Cause or destination, in CAUSAS.
    Column<Decimal> mermcant = column("mermcant", digits(9, 2).withSign());
    Column<QString> MermObs = column("MermObs", longText());
};
extern const Losses MERMAS;

/// The causes of losses and adjustments, and the destinations of sales.
struct LossCauses : Table {
    LossCauses() : Table("CAUSAS") {}
    Column<int> mermcod = key("mermcod", digits(3));
    Column<QString> mermdes = column("mermdes", chars(30));
};
extern const LossCauses CAUSAS;

} // namespace talmira
