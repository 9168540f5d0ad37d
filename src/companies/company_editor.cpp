/*
 * Runs the screen on which companies are added and changed. The word for a grower is read again as
 * each company comes up and feeds one field's label; the grower picker and the map node are
 * reached through `companyLinks()`. The handlers refer to locals of the function, so they hold
 * only while it runs.
 */
#include "companies/programs.h"
#include "database/tables/companies.h"
#include "forms/transaction.h"

namespace talmira {

void tempresa(int)
{
    Transaction form({.name = "TEmpresa", .title = "Núcleos", .helpTopic = 17}, EMPRESA);
    QString growerWord;
    const auto readGrowerWord = [&] { pgetvitinden(form[EMPRESA.EmprNro], growerWord); };

    form.key("Número", EMPRESA.EmprNro)
        .within(1, 9, "El número del núcleo debe ser mayor que 0",
                "El número del núcleo debe ser menor que 10");
    form.field("Nombre", EMPRESA.EmprNom);
    form.field("Dirección", EMPRESA.EmprDir);
    form.field("Pais", EMPRESA.EmpCodPais)
        .choices({{"UY", "Uruguay"}, {"AR", "Argentina"}, {"BR", "Brasil"}})
        .byDefault("UY");
    form.field("Teléfono", EMPRESA.EmprTel);
    form.field("RUC / CUIT", EMPRESA.EmprRUC);
    // The label is a function because `growerWord` is still empty here; a company that keeps no
    // word of its own gives "Nro. de Viticultor".
    form.field("Nro. de", EMPRESA.EmprVitNro)
        .labelledBy([&] { return "Nro. de " + growerWord; })
        .prompt([](int& grower) { companyLinks().pickGrower(grower); });
    form.field("Nro. Establecimiento", EMPRESA.EmprBodeNr);
    form.field("Nro. inscripción INV", EMPRESA.EmpInv);
    form.field("Ingresos Brutos", EMPRESA.EmpIngBru);
    form.field("Caja Previsional", EMPRESA.EmpCajPrev);
    form.field("Nro. Dir. Industria", EMPRESA.EmpDirInd);
    form.field("Situación de Iva", EMPRESA.EmpSitIva);
    form.field("Sede Timbrado", EMPRESA.EmpSedeTim);
    // The words that `pgetvitinden` and `pgetgrpvitinden` read; the screen has no field for them.
    form.leaveAlone({EMPRESA.EmprDenVitiN, EMPRESA.EmprDenGrpN});

    form.onNew(readGrowerWord);
    form.onLoad(readGrowerWord);
    // Only an insert asks for a node, and the number handed back in `node` is not used here.
    form.beforeWrite([&] {
        qint64 node = 0;
        if (form.mode() == Mode::Insert)
            companyLinks().addNode(form[EMPRESA.EmprNro], node);
    });
    form.neverDelete("No se pueden eliminar los núcleos");
    form.chooseWith(wselempresa);
    form.showMoveButtons();
    form.opensOn(Opening::AtOrAfter);
    // After another station's lock the typed values stay for the next confirm; its change or removal shows
    // the company as stored at once, and a number that it stored first shows its company.
    form.onConflict(AfterConflict::keepTypedShowStored());
    form.run(0);
}

} // namespace talmira
