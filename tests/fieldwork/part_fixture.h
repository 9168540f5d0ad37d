#pragma once

// The fixture of the tests of a field part in memory: the sample winery with a treatment, a task and a
// material of their own.

#include "cellar/programs.h"
#include "database/tables/cellar.h"
#include "database/tables/fieldwork.h"
#include "database/tables/operations.h"
#include "database/tables/orders.h"
#include "database/tables/products.h"
#include "database/tables/vineyard.h"
#include "fieldwork/part.h"
#include "support/screen_fixture.h"

namespace talmira {

/// A treatment that takes sulphur at 6 kg a hectare, and a task, on the sample's plots, with 200 kg of
/// sulphur in store.
class FieldPartTest : public SampleWineryTest {
protected:
    static constexpr int kilos = 2;

    static qint64 container(const QString& code)
    {
        return from(OBJETOS).where(OBJETOS.ObjAlt == code).value(OBJETOS.ObjCod);
    }

    FieldPartTest()
    {
        given(
            {PRODUCTO.ElabNro, PRODUCTO.ElabNom, PRODUCTO.ElabTipo, PRODUCTO.Cod_medida},
            {{"AZUFRET", "Azufre mojable de prueba", "M", kilos}, {"COBRET", "Cobre de prueba", "M", kilos}});
        given({OPERA.OperCod, OPERA.OperTipo, OPERA.OperDesc, OPERA.OperMedCod, OPERA.OperProd,
               OPERA.OperForm2},
              {{"AZUFT", "R", "AZUFRADO DE PRUEBA", kilos, "AZUFRET", "dosis*sup"},
               {"DIVT", "R", "DOSIS IMPOSIBLE", kilos, "AZUFRET", "dosis/(sup-sup)"},
               {"DESHT", "E", "DESHOJE DE PRUEBA"}});
        lot = enterLot({container("ALM1"), "AZUFRET", 2024, {200, kilos}});
        commit();
        const auto plots = from(CUADROS).orderBy({CUADROS.VitiNro, CUADROS.CuadNro}).all();
        for (const Row& row : plots)
            this->plots.push_back({row[CUADROS.ObjCod], row[CUADROS.CuadDes], "A"});
    }

    /// Two plots, a treatment at 6 on the first and 4 on the second, a task, a crew, two operators with
    /// their hours, a machine and the sulphur taken from its lot.
    FieldPart fullPart() const
    {
        FieldPart part{.description = "AZUFRADO LA LOMA", .date = QDate(2024, 3, 14), .notes = "Con viento"};
        part.costCentre = 10;
        part.plots = {plots.at(0), plots.at(1)};
        part.lines = {{.operation = "AZUFT",
                       .description = "AZUFRADO DE PRUEBA",
                       .type = "R",
                       .quantity = 5,
                       .unit = kilos,
                       .plots = {{plots.at(0), 6, kilos}, {plots.at(1), 4, kilos}}}};
        part.tasks = {{"AZUFT", "AZUFRADO DE PRUEBA"}, {"DESHT", "DESHOJE DE PRUEBA"}};
        part.crews = {{1, "Cuadrilla de la Loma", pgetoperarios(1, part.date)}};
        part.operators = {{1, "FERNÁNDEZ, JUAN CARLOS"}, {2, "PEREIRA, LUCÍA"}};
        part.hours = {{1, "AZUFT", 3.5_d}, {2, "AZUFT", 3}, {3, "DESHT", 8}};
        part.machines = {{1, "TRACTOR JOHN DEERE 5075E", 2.5_d}};
        part.materials = {{.product = "AZUFRET",
                           .name = "Azufre mojable de prueba",
                           .quantity = 12,
                           .unit = kilos,
                           .calculated = 12,
                           .calculatedUnit = kilos,
                           .lots = {{lot, "AZUFRET", lot, 12, kilos, "ALM1"}}}};
        return part;
    }

    FieldPart stored(FieldPart part, SaveAction action = SaveAction::Draft)
    {
        int error = -1;
        pauxvelbruncampo(part, action, error);
        EXPECT_EQ(error, 0) << (xgetError() ? xgetError()->context : QString());
        return part;
    }

    /// The part as it would be without the identities of its entries, which a part read again gives afresh.
    static FieldPart unnamed(FieldPart part)
    {
        const auto forget = [](auto& entries) {
            for (auto& entry : entries)
                entry.id = EntryId::none;
        };
        forget(part.plots);
        forget(part.lines);
        for (PartLine& line : part.lines) {
            for (LinePlot& plot : line.plots)
                plot.plot.id = EntryId::none;
        }
        forget(part.tasks);
        forget(part.crews);
        forget(part.operators);
        forget(part.machines);
        forget(part.materials);
        for (PartMaterial& material : part.materials)
            forget(material.lots);
        part.lastId = EntryId::none;
        return part;
    }

    Decimal lotQuantity() const { return findLot(lot)->quantity.amount; }
    int status(int part)
    {
        return committed({TRABAJOS.trabStat}, TRABAJOS.trabNro == part).at(0).at(0).toInteger();
    }

    qint64 lot = 0;
    std::vector<PartPlot> plots;
};

} // namespace talmira
