#include "database/tables/cellar.h"
#include "database/tables/losses.h"
#include "database/tables/products.h"
#include "database/tables/settings.h"
#include "runtime/session/login_globals.h"
#include "runtime/session/session.h"
#include "settings/programs.h"
#include "shell/programs.h"
#include "support/screen_fixture.h"

namespace talmira {

namespace {

/// A new database, as the seed leaves it: preferences rows 0 and 9, the units and specifications 0 and 9999,
/// and none of the causes, reasons, wineries, containers or super types that the preferences name.
class PreferencesScreen : public SeededTest {
protected:
    /// What every code of the seeded preferences needs, and a winery, container and super type to name.
    static void givenWhatThePreferencesName()
    {
        given({CAUSAS.mermcod, CAUSAS.mermdes}, {{1, "Evaporación"}, {2, "Borras"}});
        given({RAZRES.ResNro, RAZRES.ResDes}, {{1, "Orden de trabajo"}});
        given({BODEGAS.bodeNro, BODEGAS.bodeNom}, {{3, "La Loma"}});
        given({DEPOSITO.PileNro, DEPOSITO.PileCod}, {{9'999'999'999, "TK01"}});
        given({SUPERTIP.STipoNro, SUPERTIP.STipoDes}, {{2, "Insumos"}});
    }

    Rows rowNine()
    {
        return committed({PREFEREN.PrfMemo, PREFEREN.PrfFchCam, PREFEREN.PrfUnVoDep}, PREFEREN.prefCod == 9);
    }
};

} // namespace

TEST_F(PreferencesScreen, ANewDatabaseStopsAtEachMissingRowThenSavesWhatTheNextLoginUses)
{
    auto screen = open(tprefotras);
    EXPECT_EQ(QStringList({screen.title(), screen.mode(), screen.text("Nivel en depósitos"), screen.focus()}),
              QStringList({"Preferencias de Bodega", "Modificar", "Litros", "Nivel en depósitos"}));
    screen.press("Alt+C");
    screen.expectMessage("No existe Causas.");
    EXPECT_EQ(screen.focus(), "Causa del ajuste");

    givenWhatThePreferencesName();
    screen.press("Alt+C");
    screen.expectMessage("No existe Bodegas."); // winery 0 of the seed is no row
    EXPECT_EQ(screen.focus(), "Bodega por Defecto");
    screen.keys("3\t9999999999\t2\t");
    EXPECT_EQ(screen.text("Depósito por Defecto"), "9999999999");

    screen.click("Otros");
    screen.type("Razón de Reserva para Ordenes de Trabajo", "1");
    screen.type("Considerar rango a mismo nivel si diferencia menor que", "2.5");
    screen.choose("Inicio de Semana", "Sábado");
    screen.type("Fecha de bloqueo", "15/03/2026");
    screen.press("Alt+C");
    EXPECT_EQ(committed({PREFEREN.PrfBodeCom, PREFEREN.PrfDepoCom, PREFEREN.PrfSuperTi, PREFEREN.PrfTolVol,
                         PREFEREN.PrfTolMed, PREFEREN.PrfIniSem, PREFEREN.PrfFchBloq, PREFEREN.PrfChqCap},
                        PREFEREN.prefCod == 0),
              (Rows{{3, 9'999'999'999, 2, 2.5_d, 1, "Sabado", QDate(2026, 3, 15), ""}}));
    EXPECT_EQ(rowNine(), (Rows{{"Orvenda", QDate(), 0}}));
    EXPECT_EQ(QStringList({screen.mode(), screen.focus()}), QStringList({"Modificar", "Nivel en depósitos"}));
    screen.press("Esc");

    pambusuario(1, 1);
    EXPECT_EQ(QList<Value>({getLocals("chequearcap"), getLocals("razonReserva"), getLocals("fechaBloqueo")}),
              QList<Value>({"S", 1, QDate(2026, 3, 15)}));
    screen.run(tprefotras);
    screen.click("Otros");
    EXPECT_EQ(QStringList({screen.text("Inicio de Semana"), screen.text("Fecha de bloqueo")}),
              QStringList({"Sábado", "15/03/2026"}));
}

} // namespace talmira
