/*
 * Lists the specifications of one type and opens the editors for the selected one. The type is
 * validated first, then fixes the rows shown, the title and the type of any specification added.
 * Letters and buttons share the modify, stages and analyses actions, each of which hands its
 * editor a local copy of the number.
 */
#include "database/tables/specifications.h"
#include "forms/list.h"
#include "runtime/errors/errors.h"
#include "specifications/programs.h"
#include "specifications/transactions.h"

namespace talmira {

void wespecificacion(QChar type)
{
    int exists = 0;
    pexistetipospec(type, exists);
    // Stops before the list is built, since the type goes into its title and its query.
    if (exists == 0) {
        perrorx(ErrorCode::UnknownSpecificationType, "WEspecificacion", "Mantenimiento de Especs.",
                "En parámetro de mantenimiento de especificaciones.");
        return;
    }
    QString description;
    pdesctipospec(type, description);

    List list({.name = "WEspecificacion",
               .title = "Mantenimiento de Especificaciones" + description,
               .helpTopic = 262732,
               .dialogWord = "Diálogo",
               .userTip = "Nombre de Usuario para Orvenda"},
              from(ESPEC).where(ESPEC.specTipo == QString(type)));
    list.filter("Número >=", atLeast(ESPEC.SpecNro));
    list.filter("Descripción ::", startsWith(ESPEC.specDes));

    // The type is captured by reference because tespecificacion takes it that way; the parameter
    // outlives the list, which runs inside this function.
    const auto modify = [&type](const Row& row) {
        int number = row[ESPEC.SpecNro];
        tespecificacion(number, type, "UPD");
    };
    const auto stages = [](const Row& row) {
        int number = row[ESPEC.SpecNro];
        tespetap(number);
    };
    const auto analyses = [](const Row& row) {
        int number = row[ESPEC.SpecNro];
        // An empty stage leaves the choice to the editor, which then opens on the first stage of
        // the specification.
        QString stage;
        tespanco(number, stage);
    };
    list.letterColumn(" Op ", {{u'1', modify}, {u'E', stages}, {u'A', analyses}}, Reload::FromTop);
    list.column(" Número ", ESPEC.SpecNro);
    list.column(" Descripción ", ESPEC.specDes);
    list.column(" Etapa inicial ", ESPEC.ElabEtap);

    list.withoutRow("Debe seleccionar una especificación");
    list.action(Actions::confirm).tip("Modifica la especificación seleccionada (1)");
    list.addAction(
        [&type] {
            // Starts at 0 because the editor numbers a new record itself; the number it hands back
            // is not used here.
            int number = 0;
            tespecificacion(number, type, "INS");
        },
        "Ingresar Datos ->F6", Reload::FromTop);
    // These two have nothing to say when the list is empty.
    list.listAction(
            "eliminar",
            [&] {
                // Checked before current() is read, so that no deletion starts without a selected
                // row.
                if (list.isEmpty())
                    return;
                int number = list.current()[ESPEC.SpecNro];
                tespecificacion(number, type, "DLT");
            },
            Reload::FromTop)
        .button("Eliminar.bmp", "Elimina la especificación seleccionada");
    list.rowAction("modificar", modify, Reload::KeepingPosition).button("modifica.bmp", "Modificar");
    for (const auto& [caption, picture, tip] :
         {std::tuple("visualizar", "Ver.bmp", "Ver Información"),
          std::tuple("elegir", "elegir.bmp", "Seleccionar ->F4"),
          std::tuple("imprimir", "Imprimir.bmp", "Emite Reportes ->F3")})
        list.idleAction(caption, picture, tip);
    list.rowAction("etapas", stages, Reload::No).button("etapas.bmp", "Etapas de especificación (E)");
    list.rowAction("análisis", analyses, Reload::No)
        .button("analisis.bmp", "Análisis y correcciones de especificación (A)");
    list.listAction(
            "copiar",
            [&] {
                if (list.isEmpty())
                    return;
                const Row row = list.current();
                int number = row[ESPEC.SpecNro];
                // The initial stage of the selected row is the destination of the copy, not its
                // source. A specification without one gets the warning of copyStageLines and no
                // dialog.
                QString stage = row[ESPEC.ElabEtap];
                // No editor transaction is open around this call, so the copy commits its own
                // lines.
                copyStageLines(number, stage, Commit::OnClosing);
            },
            Reload::No)
        .button("copiar.bmp", "Copiar especificación (C)");
    list.run();
}

} // namespace talmira
