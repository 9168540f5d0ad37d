/*
 * Books wine that enters a container, leaves as a sale or is lost, and offers the catalogue of
 * causes. Each screen first reads the lots concerned to fill in its defaults, then passes what was
 * typed to enterLot() or lowerLot() inside book(). Sales and losses both end in lowerLot() and
 * differ in the Outflow given. The screens share the helpers for the date and the cause, so the
 * same limits hold in each.
 */
#include "cellar/objects.h"
#include "database/tables/losses.h"
#include "database/tables/products.h"
#include "forms/catalogue.h"
#include "forms/dialog.h"
#include "forms/list.h"
#include "products/programs.h"

#include <ranges>

namespace talmira {

namespace {

const Mask amountMask = digits(9, 2);

// The rule keeps a reference to the form, which must therefore outlive it, and its own copy of the
// column. Today is accepted and tomorrow refused.
void addDate(Form& form, const Term& day)
{
    form.field("Fecha", day).byDefault(today()).required("Debe indicar la fecha.").rule([&form, day] {
        refuseIf(form.value(day).toDate() > today(), "La fecha no puede ser futura.");
    });
}

void addCause(Form& form, const QString& label)
{
    // An empty cause passes; one that is typed must exist in CAUSAS.
    form.field(label, MERMAS.mermcod).lookUpUnlessEmpty(CAUSAS, "No existe Causa.").prompt(wselcaus);
    form.echo(CAUSAS.mermdes);
}

} // namespace

void wselcaus(int& cause)
{
    pickFromCatalogue({.name = "WSelCaus", .title = "Seleccionar Causa"}, CAUSAS.mermcod, CAUSAS.mermdes,
                      cause,
                      CatalogueEditor{.info = {.name = "TCausas", .title = "Causa"},
                                      .usedBy = {{MERMAS.mermcod, "Merma o venta"}},
                                      .afterConflict = AfterConflict::keepTypedShowChanges()});
}

void wentrar(qint64 container)
{
    containerRow(container);
    const auto present = lotsIn(container);
    // Offers the elaboration of the first lot present, since a further entry is often the same
    // wine. An empty container offers only the current year as vintage.
    const Elaboration usual =
        present.empty() ? Elaboration{.vintage = today().year()} : present.front().elaboration;

    Dialog dialog({.name = "WEntrar", .title = "Entrada en " + placeName(container), .picture = "agregar"});
    dialog.field("Producto", LOTES.ElabNro)
        .byDefault(usual.product)
        .required("Debe indicar el producto (F4 lo busca).")
        .lookUp(PRODUCTO, "No existe Producto.")
        .rule([&] {
            refuseIf(dialog[PRODUCTO.ElabBaja] == u"S", "El producto está inactivo.");
            // Another product brings its own unit; the one offered keeps what the container holds.
            if (dialog[LOTES.LoteMed] == 0 || dialog[LOTES.ElabNro] != usual.product)
                dialog.set(LOTES.LoteMed, dialog[PRODUCTO.Cod_medida]);
        })
        .prompt([](QString& code) { wselprodxtipo(u'P', code); });
    dialog.echo(PRODUCTO.ElabNom);
    // The upper limit is next year: in 2024, 2025 is accepted and 2026 is not.
    dialog.field("Añada", LOTES.ElabFch)
        .byDefault(usual.vintage)
        .within(1900, today().year() + 1, "Añada fuera de rango.");
    dialog.field("Cantidad", LOTES.LoteCant).mask(amountMask).required("Debe indicar la cantidad.");
    // The unit of what the container holds, else that of the product offered.
    const int usualUnit =
        present.empty() ? from(PRODUCTO).where(PRODUCTO.ElabNro == usual.product).value(PRODUCTO.Cod_medida)
                        : present.front().quantity.unit;
    dialog.field({}, LOTES.LoteMed).choices(unitChoices(u'C')).byDefault(usualUnit).beside();
    addDate(dialog, LOTES.LoteFech);
    dialog.onConfirm([&] {
        book([&] {
            enterLot({container,
                      dialog[LOTES.ElabNro],
                      dialog[LOTES.ElabFch],
                      {dialog[LOTES.LoteCant], dialog[LOTES.LoteMed]},
                      dialog[LOTES.LoteFech]});
        });
    });
    dialog.run();
}

void wdarsalida(qint64 number)
{
    const auto lot = findLot(number);
    // A lot with container 0 lies nowhere, so there is nothing to take out, and the title below
    // needs its place.
    refuseIf(!lot || lot->container == 0, "No hay ningún lote al que dar salida.");
    const Variable<QString> summary(chars(60));
    QString text;
    preflote(number, text);

    Dialog dialog(
        {.name = "WDarSalida", .title = "Salida de " + placeName(lot->container), .picture = "exportar"});
    dialog.field("Existencia", summary).byDefault(text).readOnly().width(44);
    dialog.field("Cantidad", MERMAS.mermcant).mask(amountMask).required("Debe indicar la cantidad.");
    // Offers the lot's own unit, but the sale can be typed in another; the chosen unit goes with
    // the amount to lowerLot().
    dialog.field({}, LOTES.LoteMed).choices(unitChoices(u'C')).byDefault(lot->quantity.unit).beside();
    addCause(dialog, "Destino");
    addDate(dialog, MERMAS.mermfech);
    dialog.onConfirm([&] {
        book([&] {
            lowerLot({number,
                      Outflow::Sale,
                      {dialog[MERMAS.mermcant], dialog[LOTES.LoteMed]},
                      dialog[MERMAS.mermfech],
                      dialog[MERMAS.mermcod]});
        });
    });
    dialog.run();
}

// Takes lot numbers when the kind is L, and otherwise codes of places whose containers are
// searched for lots. Shows one row per lot, in which the user types the loss, and books the rows
// that have one.
void wajustemultiple(const std::vector<qint64>& codes, QChar kind)
{
    const Variable<QString> place(chars(24)), wine(chars(24));
    const Variable<Decimal> loss(amountMask.blankWhenZero());
    // Keyed by lot number, so a lot reached by two of the codes, say a room and a container within
    // it, still has one row and is lowered once.
    std::map<qint64, Row> rows;
    const auto add = [&](const Lot& lot) {
        rows[lot.number]
            .set(LOTES.LoteNro, lot.number)
            .set(place, placeName(lot.container))
            .set(wine, QString("%1 %2").arg(lot.elaboration.product).arg(lot.elaboration.vintage))
            .set(LOTES.LoteCant, lot.quantity.amount)
            .set(MEDIDA.MediSimb, findUnit(lot.quantity.unit).value_or(Unit()).symbol);
    };
    for (const qint64 code : codes) {
        if (kind != u'L') {
            // A code may cover several containers, and each of them several lots; empty containers
            // add no row.
            for (const qint64 container : containersIn(code))
                std::ranges::for_each(lotsIn(container), add);
        } else if (const auto lot = findLot(code); lot && lot->container != 0) {
            add(*lot);
        }
    }
    refuseIf(rows.empty(), "No hay ningún lote que ajustar.");

    // What has been typed is kept by lot, so that a reload (F5) shows it again.
    List list({.name = "WAjusteMultiple", .title = "Mermas"}, [&] {
        const auto values = rows | std::views::values;
        return std::vector<Row>(values.begin(), values.end());
    });
    addCause(list, "Causa");
    addDate(list, MERMAS.mermfech);
    // The cause and the date are what the confirm books, not filters of the rows: changing one leaves the
    // rows where they are, and a click into a row's loss lands in that row.
    list.keepRowsOnChanging({MERMAS.mermcod, MERMAS.mermfech});
    list.column("Lugar", place);
    list.column("Lote", LOTES.LoteNro).width(6);
    list.column("Elaboración", wine).width(16);
    list.column("Existencia", LOTES.LoteCant);
    // Copies the loss typed into the map under the lot of the current row. The confirm reads the
    // map and not the list, so a loss missing there would not be booked.
    list.column("Merma", loss).readOnly(false).onChange([&] {
        rows[list.listing()[LOTES.LoteNro]].set(loss, list.listing()[loss]);
    });
    list.column("Unidad", MEDIDA.MediSimb);
    list.action(Actions::refresh).withoutButton();
    list.action(Actions::confirm).button("Confirma.bmp", "Confirma la Información Ingresada").does([&] {
        // Runs before the losses are examined, so that fields not yet validated are checked first.
        list.validateRest();
        refuseIf(std::ranges::all_of(rows, [&](const auto& entry) { return entry.second[loss] == 0; }),
                 "Indique alguna merma.");
        // One book() call spans all the lots, so the losses of a confirm are booked together.
        book([&] {
            for (const auto& [lot, row] : rows) {
                // Rows left at zero are skipped, as they stand for lots without a loss. The date
                // and the cause are common to all the rows.
                if (row[loss] != 0)
                    lowerLot({lot, Outflow::Loss, {row[loss]}, list[MERMAS.mermfech], list[MERMAS.mermcod]});
            }
        });
        // Reached only when the booking succeeded; after a refusal the list stays open with what
        // was typed.
        list.close();
    });
    list.run();
}

} // namespace talmira
