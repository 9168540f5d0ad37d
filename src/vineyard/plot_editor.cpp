#include "companies/programs.h"
#include "forms/transaction.h"
#include "runtime/session/session.h"
#include "vineyard/common.h"

namespace talmira {

namespace {

void declareTerraces(Grid& grid)
{
    // A refused terrace keeps what was typed, and the cursor stays in it: after a lock a confirm tries it
    // again, after another station's change or removal it shows the terraces as stored.
    grid.onConflict(AfterConflict::keepTypedReadAgain());
    const Variable<int> age(digits(4), "fEdat");
    const auto computeAge = [&grid, age] {
        const int planted = grid[CUAVAR.CuaVEdad];
        grid.set(age, planted == 0 ? 0 : today().year() - planted);
    };

    grid.numberRows(CUADROS.CuadUltLin, Grid::Counter::HoldsNextNumber);
    grid.key("#", CUAVAR.CuadLin).readOnly();
    grid.column("Bancal", CUAVAR.BancCod);
    grid.column("Variedad", CUAVAR.VariNro)
        .lookUp(VARIED, "No existe Variedad.")
        .prompt(wselvari)
        .helpTopic(327822);
    grid.column("Código", VARIED.VariCod).readOnly();
    grid.column("Plantas", CUAVAR.CuaVPlnts);
    grid.column("Area (Ha)", CUAVAR.CuaVSup).mask(digits(5, 4));
    grid.column("Año", CUAVAR.CuaVEdad).rule(computeAge);
    grid.column("Edad", age).readOnly();
    grid.column("Grado", CUAVAR.CuaVGrad).mask(digits(3, 2));
    grid.column("Marco Plantación", CUAVAR.CuaVMarc);
    grid.column("Producción", CUAVAR.CuaVProd);
    grid.column("Tipo Plant.", CUAVAR.CuaVTipPln);
    grid.column("Clon", CUAVAR.CuaVClon).helpTopic(328768);
    grid.column("Portainjerto", CUAVAR.CuaVPortaI).helpTopic(328769);
    grid.column("En baja", CUAVAR.CuaVBaja).choices({{"S", "Si"}, {"N", "No"}}).byDefault("N");
    grid.column("Observaciones", CUAVAR.CuaVObs);
    grid.column("Kilos Previstos", CUAVAR.CuaVPrev).mask(digits(6, 2)).rule([&grid] {
        bool repeated = false;
        if (grid[CUAVAR.CuaVBaja] != "S")
            pvalbanc(grid[CUAVAR.VitiNro], grid[CUAVAR.CuadNro], grid[CUAVAR.CuadLin], grid[CUAVAR.BancCod],
                     repeated);
        if (repeated)
            warn("Ha repetido el bancal. Si no se trata de otra porción de terreno de ese mismo bancal debe "
                 "marcar "
                 "el bancal inicial de baja");
    });
    grid.onLoad(computeAge);
    grid.afterWrite([&grid] { pfixsupplnts(grid[CUAVAR.VitiNro], grid[CUAVAR.CuadNro]); });
    grid.neverDelete("No se puede eliminar un bancal, márquelo en baja en su lugar");
}

void declareBasicData(Transaction& form, const QString& word)
{
    form.key(word, CUADROS.VitiNro).helpTopic(327741).lookUp(VITICU, "No existe Viticultor.").prompt([&form] {
        int plot = form[CUADROS.CuadNro];
        wselvipa(form[CUADROS.VitiNro], plot);
        form.set(CUADROS.CuadNro, plot);
    });
    form.echo(VITICU.VitiNom);
    form.key("Parcela", CUADROS.CuadNro).required("Campo Parcela fuera del rango");
    form.field({}, CUADROS.CuadDes).beside();
    form.field("Tipo de suelo", CUADROS.SuelNro)
        .lookUpUnlessEmpty(SUELOS, "No existe Tipo de suelo.")
        .prompt(wselsuelo);
    form.echo(SUELOS.SuelDes);
    form.field("Orientación", CUADROS.CuadOrient)
        .choices({{1, "Norte"},
                  {2, "Noreste"},
                  {3, "Este"},
                  {4, "Sureste"},
                  {5, "Sur"},
                  {6, "Suroeste"},
                  {7, "Oeste"},
                  {8, "Noroeste"}})
        .takingWhatItShowsOnLeaving()
        .byDefault(1);
    form.field("Pendiente (%)", CUADROS.CuadPend).helpTopic(328770);
    form.field("Altura (metros)", CUADROS.CuadAlt).helpTopic(328767);
    form.field("Consejo Regulador", CUADROS.CuadConReg);
    form.field("Mantenimiento de parcela a nuestro cargo", CUADROS.CuadTrab).checkBox();
    form.field("Parcela inactiva", CUADROS.CuadBaja).checkBox().keepingStoredUntilSet().rule([&form] {
        // A blank flag, which shows unchecked, is stored as what it shows.
        if (form[CUADROS.CuadBaja].isEmpty())
            form.set(CUADROS.CuadBaja, "N");
        if (form.mode() == Mode::Insert && form[CUADROS.CuadBaja] == "S")
            warn("No debería crear una parcela en baja");
    });
}

} // namespace

void tcuadros(int grower, int plot)
{
    const QString word = growerWord();
    if (grower == 0)
        return warn("Debe seleccionarse un " + word.trimmed() + " para ingresar Parcelas");
    int ownGrower = 0;
    pgetvnro(currentCompany(), ownGrower);

    Transaction form({.name = "TCuadros",
                      .title = "Parcelas",
                      .helpTopic = 11,
                      .band = Band::UserAndDate,
                      .picture = "parcela"},
                     CUADROS);
    form.page("Datos Básicos");
    declareBasicData(form, word);
    form.page("Observaciones");
    form.field({}, CUADROS.CuadObs).mask(chars(300)).notes();
    form.page("Bancales");
    declareTerraces(form.grid(CUAVAR));

    form.leaveAlone({CUADROS.CuadSup, CUADROS.CuadPlnts});
    form.onNew([&] {
        form.set(CUADROS.CuadUltLin, 1);
        form.set(CUADROS.CuadTrab, ownGrower != 0 && form[CUADROS.VitiNro] == ownGrower ? "S" : "N");
    });
    form.beforeWrite([&] {
        if (form.mode() != Mode::Insert)
            return;
        qint64 object = 0;
        poparcela(form[CUADROS.VitiNro], form[CUADROS.CuadNro], object);
        refuseIf(object <= 0, "Falló el numerador de objetos");
        form.set(CUADROS.ObjCod, object);
    });
    form.refuseDeleteIfUsedBy({CUADCAMP.VitiNro, CUADCAMP.CuadNro}, "Datos de parcela por campaña");
    form.refuseDeleteIfUsedBy({CUAVAR.VitiNro, CUAVAR.CuadNro}, "Bancal");

    form.boundKeysSeparately();
    form.chooseWith(wselcuad);
    form.newKey({grower});
    form.afterwards({.insert = Then::Clear, .update = Then::Clear});
    if (plot != 0)
        form.forOneRecord();
    // After another station's lock, change or plot of the same key, what was typed stays, in the same mode:
    // the next confirm validates again from the grower, and the plot read again asks whether to discard it.
    // A plot removed elsewhere shows blank at once, and is not stored again until something is typed in it.
    // A new plot's object code is drawn again at the next confirm.
    form.onConflict({.locked = AfterConflict::AskToDiscard,
                     .changed = AfterConflict::AskToDiscard,
                     .removed = AfterConflict::ShowStored,
                     .keyTaken = AfterConflict::AskToDiscard});
    form.run(grower, plot);
}

} // namespace talmira
