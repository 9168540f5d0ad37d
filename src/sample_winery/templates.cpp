/*
 * Stores two work templates, their lines and the parameters of those lines, and then offers both
 * in the containers' menus. A template's code ties its header, lines, parameters and menu options
 * together, and a line's number ties it to its parameters. The tank TK05 has to be stored first,
 * because its number goes into several parameters.
 */
#include "database/tables/templates.h"
#include "database/tables/security.h"
#include "runtime/session/session.h"
#include "sample_winery/parts.h"

namespace talmira {

namespace {

constexpr int litres = 1;
constexpr int gramsPerHectolitre = 5;

/// The context menus of a tank and of a barrel in a leg, where the map offers a template for the container.
constexpr int containerMenus[] = {9003, 9008};

/// Each template is offered in the containers' menus under one option number of the work-order forties.
void offerOnTheMap(int option, const QString& code, const QString& description)
{
    // The option and the right to it are stored together for each menu. Option 40 thus gives four
    // rows: 9003/40 and 9008/40 in OPCION, and the same two for the administrator in RIGHTS.
    for (const int menu : containerMenus) {
        storeSample({OPCION.MenuCod, OPCION.MenuOpt, OPCION.MenuOptNom, OPCION.MenuOptPrg, OPCION.MenuOptHlp},
                    {{menu, option, "Plantilla: " + description, "U_PLA", code}});
        storeSample({RIGHTS.MenuCod, RIGHTS.MenuOpt, RIGHTS.UsuaCod}, {{menu, option, administrator}});
    }
}

} // namespace

void addSampleTemplates()
{
    // Looked up once by code, so that the parameters below carry the number the tank really got
    // and not a fixed one.
    const qint64 clarifier = sampleContainer("TK05");
    storeSample({PLANTILL.TempCod, PLANTILL.TempDes, PLANTILL.TempObs},
                {{"TRASUL", "TRASIEGO Y SULFITADO", "Del recipiente elegido en el mapa al TK05."},
                 {"CLARIF", "CLARIFICADO EN SUBORDEN", "Pregunta cuánto vino pasar a clarificar."}});
    // Numbering by tens leaves room to put a line between two others without renumbering the
    // parameters that refer to them.
    storeSample({PLALIN.TempCod, PLALIN.TempNroLin, PLALIN.TempTipLin, PLALIN.OperCod},
                {{"TRASUL", 10, "MO", "MOVLOT"},
                 {"TRASUL", 20, "CO", "SULFIT"},
                 {"TRASUL", 30, "FA", ""},
                 {"CLARIF", 10, "PA", ""},
                 {"CLARIF", 20, "CS", ""},
                 {"CLARIF", 30, "MO", "MOVLOT"},
                 {"CLARIF", 40, "CO", "CLARIF"},
                 {"CLARIF", 50, "FC", ""}});
    storeSample({PLAPAR.TempCod, PLAPAR.TempNroLin, PLAPAR.ParNro, PLAPAR.ParTipo, PLAPAR.ParObj,
                 PLAPAR.ParVar, PLAPAR.ParTxt, PLAPAR.ParOper, PLAPAR.ParCant, PLAPAR.ParMed},
                {{"TRASUL", 10, 1, "OO", 0, "OBJETO", "", "", 0, 0},
                 {"TRASUL", 10, 1, "OD", clarifier, "", "", "", 0, 0},
                 {"TRASUL", 10, 1, "CA", 0, "", "", "", 500, litres},
                 {"TRASUL", 20, 1, "OD", clarifier, "", "", "", 0, 0},
                 {"TRASUL", 20, 1, "DO", 0, "", "", "", 3, gramsPerHectolitre},
                 {"TRASUL", 30, 1, "FA", 0, "", "", "REMONT", 0, 0},
                 {"CLARIF", 10, 1, "TE", 0, "", "Litros a clarificar", "", 0, 0},
                 {"CLARIF", 10, 1, "VA", 0, "LITROS", "", "", 0, 0},
                 {"CLARIF", 10, 1, "TC", 0, "", "Unidad", "", 0, 0},
                 {"CLARIF", 20, 1, "DE", 0, "", "CLARIFICADO", "", 0, 0},
                 {"CLARIF", 30, 1, "OO", 0, "OBJETO", "", "", 0, 0},
                 {"CLARIF", 30, 1, "OD", clarifier, "", "", "", 0, 0},
                 {"CLARIF", 30, 1, "CA", 0, "LITROS", "", "", 0, 0},
                 {"CLARIF", 40, 1, "OD", clarifier, "", "", "", 0, 0},
                 {"CLARIF", 40, 1, "DO", 0, "", "", "", 40, gramsPerHectolitre}});
    // The code has to be one stored in PLANTILL above. Both calls write to the same two menus, so
    // each template needs an option number of its own.
    offerOnTheMap(40, "TRASUL", "TRASIEGO Y SULFITADO");
    offerOnTheMap(42, "CLARIF", "CLARIFICADO EN SUBORDEN");
}

} // namespace talmira
