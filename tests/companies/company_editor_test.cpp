/*
 * Drives the company editor through one open screen: a refused number, a stored company, then a
 * deletion that is turned away.
 */
#include "companies/programs.h"
#include "database/tables/cellar.h"
#include "database/tables/companies.h"
#include "forms/action.h"
#include "support/screen_fixture.h"

namespace talmira {

using CompanyEditor = SeededTest;

TEST_F(CompanyEditor, ANewCompanyGetsItsMapNodeAndNoneIsEverDeleted)
{
    auto screen = open([] { tempresa(5); });
    screen.enter("Número", "10");
    screen.expectMessage("El número del núcleo debe ser menor que 10");
    screen.keys("9\tCosta\t");
    screen.press("Alt+C");
    EXPECT_EQ(committed({EMPRESA.EmprNom, EMPRESA.EmpCodPais}), (Rows{{"CENTRAL", ""}, {"Costa", "UY"}}));
    EXPECT_EQ(committed({OBJETOS.objTipo, OBJETOS.objPadre}, OBJETOS.ObjCod == 9000000000), (Rows{{"N", 1}}));

    screen.click("Panel de Selección");
    screen.doubleClickCell(1, "Nombre");
    screen.type("Nombre", "Sin guardar");
    // The refusal comes while an unsaved name stands in the field; leaving it with Tab must bring
    // back both the Modificar mode and the stored name, Costa.
    screen.click(Actions::erase);
    screen.expectMessage("No se pueden eliminar los núcleos");
    EXPECT_EQ(screen.mode(), "Eliminar");
    screen.press("Tab");
    EXPECT_EQ(QStringList({screen.mode(), screen.text("Nombre")}), QStringList({"Modificar", "Costa"}));
}

} // namespace talmira
