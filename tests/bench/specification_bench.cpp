/*
 * Times the opening of the editor that tespanco shows for one stage of 200 lines, beside a bare
 * grid filled by a single statement over the same lines. The fixture's constructor adds the
 * specification, its stage, the operations and the lines that tie them, so both timings find the
 * same rows. Both also check how many rows they show, so a screen that loads only part of them
 * fails instead of passing for a quick one.
 */
#include "bench/opening.h"
#include "database/tables/operations.h"
#include "database/tables/specifications.h"
#include "specifications/programs.h"
#include "support/screen_fixture.h"

#include <QTableView>

namespace talmira {

namespace {

constexpr int specification = 950;
constexpr int lines = 200;
const QString stage = "CRIANZA";

/// A product's specification whose one stage calls for `lines` analyses and corrections.
void addSpecification()
{
    insert(ESPEC,
           {{ESPEC.SpecNro, specification}, {ESPEC.specDes, "Tintos de guarda"}, {ESPEC.specTipo, "P"}});
    insert(ETAPAS, {{ETAPAS.EtapCod, stage}, {ETAPAS.EtapNom, "CRIANZA EN BARRICA"}, {ETAPAS.EtapClas, "P"}});
    insert(ESPETAP, {{ESPETAP.SpecNro, specification}, {ESPETAP.EtapCod, stage}, {ESPETAP.EtapOrden, 1}});
    // Adding 1000 keeps the codes at four digits, X1001 to X1200, so their order as text is also
    // their order as numbers.
    insertSeries(lines,
                 "INSERT INTO OPERA (OperCod, OperTipo, OperDesc, OperVtoTie) SELECT 'X' || (1000 + n), "
                 "CASE n % 2 WHEN 0 THEN 'A' ELSE 'C' END, 'OPERACION ' || n, 'S' FROM series");
    insertSeries(lines,
                 QString("INSERT INTO ESPOPER (SpecNro, EtapCod, SpecOper, OperVtoDia, OperFreq, OperDia, "
                         "OperValor, specPiso, specTecho, specSeq) SELECT %1, '%2', 'X' || (1000 + n), 30, "
                         "n % 60, n % 28, n * 0.25, n * 0.125, n * 0.5, n FROM series")
                     .arg(specification)
                     .arg(stage));
}

class Specification : public OpeningBench<SeededTest> {
protected:
    Specification() { addSpecification(); }

    double openEditor()
    {
        return timeOpening(
            [] {
                int number = specification;
                QString code = stage;
                tespanco(number, code);
            },
            [](ScreenDriver& screen) {
                // With the blank row for a new line.
                EXPECT_EQ(screen.window().findChild<QTableView*>()->model()->rowCount(), lines + 1);
            });
    }

    double openBareGrid() const
    {
        // Built before the grid is timed, so composing the statement costs the floor nothing.
        const Statement statement =
            from(ESPOPER)
                .select({ESPOPER.SpecOper, ESPOPER.OperVtoDia, ESPOPER.OperFreq, ESPOPER.OperDia,
                         ESPOPER.OperValor, ESPOPER.specPiso, ESPOPER.specTecho, ESPOPER.specSeq})
                .where(ESPOPER.SpecNro == specification && ESPOPER.EtapCod == stage)
                .orderBy({ESPOPER.SpecOper})
                .statement(database().dialect());
        const BareGrid grid = showBareGrid(statement, windowSize());
        // One row fewer than in the editor, for the bare grid has no blank row.
        EXPECT_EQ(grid.rows, lines);
        return grid.milliseconds;
    }
};

TEST_F(Specification, Opens)
{
    measure({.name = "specification_open",
             .limit = 1.5,
             .work = [&] { return openEditor(); },
             .floor = [&] { return openBareGrid(); }});
}

} // namespace

} // namespace talmira
