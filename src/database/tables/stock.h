#pragma once

#include "database/table.h"

namespace talmira {

/// Stock movements.
struct StockMovements : Table {
    StockMovements() : Table("STOCK")
    {
        index({stkmFech, stkmNro});
        index({stkmLote});
    }
    Column<qint64> stkmNro = key("stkmNro", digits(10));
    Column<QDate> stkmFech = column("stkmFech", date());
    Column<QString> stkmTipo = column("stkmTipo", chars(3));
    Column<QString> stkmProd = column("stkmProd", chars(9).upperCase());
    Column<QString> stkmRef = column("stkmRef", chars(15));
    Column<qint64> stkmDepo = column("stkmDepo", digits(10)); ///< The container's map object.
    Column<Decimal> stkmCant = column("stkmCant", digits(9, 2).withSign());
    Column<int> stkmMed = column("stkmMed", digits(3)); ///< Unit of stkmCant.
    Column<qint64> stkmLote = column("stkmLote", digits(10));
};
extern const StockMovements STOCK;

/// The product movements that order lines caused.
struct ProductMovements : Table {
    ProductMovements() : Table("STOCKP") { index({trabNro, trabSNro, TrabLin}); }
    Column<qint64> stkmNro = key("stkmNro", digits(10));
    Column<int> trabNro = column("trabNro", digits(8));
    Column<int> trabSNro = column("trabSNro", digits(3));
    Column<int> TrabLin = column("TrabLin", digits(3));
};
extern const ProductMovements STOCKP;

/// The vessel movements that order lines caused.
struct VesselMovements : Table {
    VesselMovements() : Table("STOCKV") { index({trabNro, trabSNro, TrabLin}); }
    Column<qint64> stkvNro = key("stkvNro", digits(10));
    Column<int> trabNro = column("trabNro", digits(8));
    Column<int> trabSNro = column("trabSNro", digits(3));
    Column<int> TrabLin = column("TrabLin", digits(3));
};
extern const VesselMovements STOCKV;

/// How many lots of each product stand in each container or leg.
struct ProductLocations : Table {
    ProductLocations() : Table("PRODOBJE") {}
    Column<QString> ElabNro = key("ElabNro", chars(9).upperCase());
    Column<qint64> ElabObj = key("ElabObj", digits(10)); ///< In OBJETOS.
    Column<int> UbiCant = column("UbiCant", digits(4));
};
extern const ProductLocations PRODOBJE;

} // namespace talmira
