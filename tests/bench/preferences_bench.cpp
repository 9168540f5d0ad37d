/*
 * Times the opening of the preferences screen against a bare dialog with the same fields on the
 * same pages. The table in preferencePages() drives the bare side: preferencesStatement() turns it
 * into one list of columns, openBareDialog() walks it again to place the values, and
 * controlCount() derives from it how many controls both sides must show. The two walks have to
 * keep the same order, since values are found by their place alone. The screen has to open before
 * the dialog, which takes its window size from it.
 */
#include "bench/opening.h"
#include "database/tables/cellar.h"
#include "database/tables/losses.h"
#include "database/tables/products.h"
#include "database/tables/settings.h"
#include "database/tables/specifications.h"
#include "forms/widgets/field_editor.h"
#include "settings/programs.h"
#include "support/screen_fixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QFormLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabWidget>

namespace talmira {

namespace {

// The causes are joined twice, for adjustments and for losses, and the alias keeps the two names
// apart in one statement.
const Alias<LossCauses> adjustmentCause("ajuste");

enum class Editor { Line, Unit, WeekDay, Flag, Notes };

// A field with a name takes two columns of the statement and two controls in the dialog; one
// without takes one of each.
struct BareField {
    QString label;
    Term value;
    Editor editor = Editor::Line;
    std::optional<Term> name = {}; ///< What the code names, shown beside it.
};

struct BarePage {
    QString title;
    std::vector<BareField> fields;
};

/// The preferences as a bare dialog shows them: the same fields on the same pages, each code with the name
/// that it finds.
const std::vector<BarePage>& preferencePages()
{
    // Built at the first call and shared from then on. A field added here reaches the statement,
    // the dialog and the expected count together, but a name from another table also needs its
    // join in preferencesStatement().
    static const std::vector<BarePage> pages = {
        {"Unidades",
         {{"Nivel en depósitos", PREFEREN.PrfUnVoDep, Editor::Unit},
          {"Nivel en vasijas", PREFEREN.PrfUnVoVas, Editor::Unit},
          {"En totales", PREFEREN.PrfUnVoTot, Editor::Unit}}},
        {"Ajustes",
         {{"Causa del ajuste", PREFEREN.PrfAjusCod, Editor::Line, adjustmentCause.mermdes},
          {"% de ajuste en vasijas", PREFEREN.PrfAjusVas},
          {"% de ajuste en depósitos", PREFEREN.PrfAjusDep},
          {"Chequear capacidad de depósitos al cumplir movimientos", PREFEREN.PrfChqCap, Editor::Flag},
          {"Siempre Solicitar Máquinas y Operarios al cumplir movimientos", PREFEREN.PrfAllways,
           Editor::Flag}}},
        {"Mermas",
         {{"Causa de merma", PREFEREN.PrfMermCod, Editor::Line, CAUSAS.mermdes},
          {"% anual en vasijas de madera", PREFEREN.PrfMermVas},
          {"% anual en otros recipientes", PREFEREN.PrfMermDep}}},
        {"Amortizaciones",
         {{"1er Año", PREFEREN.PrfAmort1},
          {"2º Año", PREFEREN.PrfAmort2},
          {"3er Año", PREFEREN.PrfAmort3},
          {"4º Año", PREFEREN.PrfAmort4},
          {"5º Año", PREFEREN.PrfAmort5}}},
        {"Otros",
         {{"Fecha de Cierre de Campaña", PREFEREN.PrfFchCam},
          {"Razón de Reserva para Ordenes de Trabajo", PREFEREN.PrfResNro, Editor::Line, RAZRES.ResDes},
          {"Considerar rango a mismo nivel si diferencia menor que", PREFEREN.PrfTolVol},
          {"", PREFEREN.PrfTolMed, Editor::Unit},
          {"Fecha de bloqueo", PREFEREN.PrfFchBloq},
          {"Inicio de Semana", PREFEREN.PrfIniSem, Editor::WeekDay},
          {"Tasa de Iva", PREFEREN.PrfTasaIva}}},
        {"e-Tessary Stock",
         {{"Código de Proveedor", PREFEREN.PrfCodProv},
          {"Razón Social del Proveedor", PREFEREN.PrfRzSocPr},
          {"Deposito para movimientos de stock", PREFEREN.PrfDepMov},
          {"Depósito para Salidas de Ventas", PREFEREN.PrfDepSal},
          {"Directorio de exportación", PREFEREN.PrfDirExp},
          {"Directorio de respaldo", PREFEREN.PrfDirExpR},
          {"Código Moneda Extranjera", PREFEREN.PrfCodMonE},
          {"Código Tipo de Cambio", PREFEREN.PrfTipCam}}},
        {"Contratos Lts. 3º", {{"Texto al pie del contrato", PREFEREN.PrfTxtCont, Editor::Notes}}},
        {"e-Tessary Compras",
         {{"Bodega por Defecto", PREFEREN.PrfBodeCom, Editor::Line, BODEGAS.bodeNom},
          {"Depósito por Defecto", PREFEREN.PrfDepoCom, Editor::Line, DEPOSITO.PileCod},
          {"Super Tipo por Defecto", PREFEREN.PrfSuperTi, Editor::Line, SUPERTIP.STipoDes},
          {"Especificación por Defecto", PREFEREN.PrfDefaSpe, Editor::Line, ESPEC.specDes}}},
    };
    return pages;
}

/// The row and every name beside its codes, in the order of the pages, read by one statement.
Statement preferencesStatement()
{
    std::vector<Term> terms;
    for (const BarePage& page : preferencePages()) {
        for (const BareField& field : page.fields) {
            // The name goes right after its code. The first page takes columns 0 to 2, the cause
            // of adjustment is column 3, its name column 4, and the next percentage column 5.
            terms.push_back(field.value);
            if (field.name)
                terms.push_back(*field.name);
        }
    }
    // The joins are left joins because a code may be unset or match nothing. An inner join would
    // then drop the only row, and the dialog would find no preferences; this way the name is just
    // blank.
    return from(PREFEREN)
        .leftJoin(adjustmentCause, adjustmentCause.mermcod == PREFEREN.PrfAjusCod)
        .leftJoin(CAUSAS, CAUSAS.mermcod == PREFEREN.PrfMermCod)
        .leftJoin(RAZRES, RAZRES.ResNro == PREFEREN.PrfResNro)
        .leftJoin(BODEGAS, BODEGAS.bodeNro == PREFEREN.PrfBodeCom)
        .leftJoin(DEPOSITO, DEPOSITO.PileNro == PREFEREN.PrfDepoCom)
        .leftJoin(SUPERTIP, SUPERTIP.STipoNro == PREFEREN.PrfSuperTi)
        .leftJoin(ESPEC, ESPEC.SpecNro == PREFEREN.PrfDefaSpe)
        .select(terms)
        .where(PREFEREN.prefCod == 0)
        .statement(database().dialect());
}

// The widget comes back without a parent, and the layout that the caller adds it to gives it one.
QWidget* bareEditor(Editor editor, const QVariant& value, const std::vector<std::pair<int, QString>>& units)
{
    switch (editor) {
    case Editor::Line:
        return new QLineEdit(value.toString());
    case Editor::Unit: {
        auto* list = new QComboBox;
        for (const auto& [code, name] : units) {
            list->addItem(name, code);
            // The item just added is the last, hence the count less one. A code that matches no
            // unit leaves the box on its first entry, the blank one that the caller puts there.
            if (code == value.toInt())
                list->setCurrentIndex(list->count() - 1);
        }
        return list;
    }
    case Editor::WeekDay: {
        auto* list = new QComboBox;
        list->addItems({"Lunes", "Domingo", "Martes", "Miércoles", "Jueves", "Viernes", "Sábado"});
        // Matches the stored text with an item. The box is not editable, so a text that is not in
        // the list changes nothing and the first day stays selected.
        list->setCurrentText(value.toString());
        return list;
    }
    case Editor::Flag: {
        auto* box = new QCheckBox;
        // Only "S" ticks the box; a null or any other text leaves it clear.
        box->setChecked(value.toString() == "S");
        return box;
    }
    case Editor::Notes:
        return new QPlainTextEdit(value.toString());
    }
    // Not reached by the enumerators, which all return above.
    return nullptr;
}

class Preferences : public OpeningBench<SampleWineryTest> {
protected:
    double openScreen()
    {
        // The search goes through all descendants, so editors on pages not in front count as well.
        // The table gives 36 fields, 7 of them with a name, so 43 editors are expected.
        return timeOpening(tprefotras, [](ScreenDriver& screen) {
            EXPECT_EQ(screen.window().findChildren<FieldEditor*>().size(), controlCount());
        });
    }

    double openBareDialog() const
    {
        // Both statements are put together before the clock starts, so the floor pays for running
        // them but not for building them.
        const Statement preferences = preferencesStatement();
        const Statement units = from(MEDIDA)
                                    .select({MEDIDA.Cod_medida, MEDIDA.MediDes})
                                    .where(MEDIDA.MediCant == "S")
                                    .orderBy({MEDIDA.Cod_medida})
                                    .statement(database().dialect());
        // Lives outside the timed work, so that taking the dialog down is not counted.
        std::optional<QDialog> dialog;
        int controls = 0;
        const double taken = bareMillisecondsOf([&] {
            // Code 0 stands for no unit. A null value reads as 0 too, and so selects this blank
            // entry.
            std::vector<std::pair<int, QString>> unitNames = {{0, ""}};
            // Read once and shared by the four unit boxes, so the whole dialog costs two queries.
            for (QSqlQuery query = bareQuery(units, true); query.next();)
                unitNames.emplace_back(query.value(0).toInt(), query.value(1).toString());
            QSqlQuery row = bareQuery(preferences, true);
            // A new result stands before its first row, so this step is needed before any value
            // can be read.
            if (!row.next())
                throw std::runtime_error("no preferences");

            auto* pages = new QTabWidget;
            // The column to read next. It advances once for a value and once more for a name, just
            // as preferencesStatement() lined them up; a step missed would shift every later
            // field.
            int place = 0;
            for (const BarePage& page : preferencePages()) {
                auto* sheet = new QWidget;
                auto* form = new QFormLayout(sheet);
                for (const BareField& field : page.fields) {
                    QWidget* editor = bareEditor(field.editor, row.value(place++), unitNames);
                    ++controls;
                    if (!field.name) {
                        form->addRow(field.label, editor);
                        continue;
                    }
                    // A form row takes one widget or one layout beside its label, so the code and
                    // its name share a horizontal layout. The form then makes both widgets
                    // children of the sheet.
                    auto* line = new QHBoxLayout;
                    line->addWidget(editor);
                    auto* name = new QLineEdit(row.value(place++).toString());
                    name->setReadOnly(true);
                    ++controls;
                    line->addWidget(name);
                    form->addRow(field.label, line);
                }
                pages->addTab(sheet, page.title);
            }
            (new QVBoxLayout(&dialog.emplace()))->addWidget(pages);
            // The first page added is the current one and the only one painted, so it is the page
            // to wait for. Waiting for a hidden page would never end.
            showBare(*dialog, *pages->currentWidget(), windowSize());
        });
        // Together with the same check in openScreen(), this keeps the comparison even: neither
        // side may show fewer controls than the other.
        EXPECT_EQ(controls, controlCount());
        return taken;
    }

private:
    /// The fields and the names beside them.
    static qsizetype controlCount()
    {
        // Static and worked out from the table alone, so that the check in openScreen() can call
        // it without capturing anything.
        qsizetype count = 0;
        for (const BarePage& page : preferencePages()) {
            for (const BareField& field : page.fields)
                count += field.name ? 2 : 1;
        }
        return count;
    }
};

TEST_F(Preferences, Opens)
{
    // No reason is given for going over the limit, so a median ratio above 1.5 fails the test.
    measure({.name = "preferences_open",
             .limit = 1.5,
             .work = [&] { return openScreen(); },
             .floor = [&] { return openBareDialog(); }});
}

} // namespace

} // namespace talmira
