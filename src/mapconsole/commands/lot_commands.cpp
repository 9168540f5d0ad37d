// What there is to know about lots and containers, and wine that is bought, sold or lost.

#include "database/query.h"
#include "database/tables/cellar.h"
#include "database/tables/products.h"
#include "mapconsole/console.h"
#include "mapconsole/container_lot.h"
#include "mapconsole/standins/not_installed.h"
#include "orders/programs.h"
#include "samples/programs.h"

namespace talmira {

namespace {

// Shared by the sole-lot commands and the sale, so both refuse in the same words.
const Objection notLotOrTank = "Debe seleccionar un lote o un depósito.";

/// A command on a lot, or on the only lot of a container.
Command onSoleLot(const char* name, std::function<void(qint64)> program, bool changesLots = false)
{
    // One flag sets three fields together: remembering the map and the two kinds of renewal.
    // Commands that only look at a lot leave it false and skip all of that.
    return {.onObject = {name},
            .remembersMap = changesLots,
            .missing = noObjectStop,
            .kinds = "LD",
            .wrongKind = notLotOrTank,
            .run = [program](const Call& c) { program(soleLotOf(c.object())); },
            .renewsMaps = changesLots,
            .renewsMapsRefused = changesLots};
}

// Lots and other objects are explored by different programs, but both get a letter: H for a press
// or a material lot, P for the rest.
void explore(const Call& c)
{
    if (!c.is(MapKind::Lot))
        return pexplorarobjeto(c.code(), c.is(MapKind::Press) ? u'H' : u'P');
    // Finds the lot's product through its ElabNro and tests for type M. If no such row exists the
    // lot is explored with P.
    const bool isMaterial = from(LOTES)
                                .join(PRODUCTO, PRODUCTO.ElabNro == LOTES.ElabNro)
                                .where(LOTES.LoteNro == c.code() && PRODUCTO.ElabTipo == "M")
                                .exists();
    qint64 lot = c.code();
    pexplorarlote(lot, isMaterial ? u'H' : u'P');
}

// Passes the losses program either object codes with the letter O or lot numbers with the letter
// L. A single lot in the selection is enough to turn the whole of it into lots.
void adjustLosses(const Call& c)
{
    const auto isLot = [](const MapObjectPtr& object) { return object->kind == MapKind::Lot; };
    // Without lots the codes go on as they are, and the program gets the containers themselves and
    // not their contents.
    if (std::ranges::none_of(c.objects, isLot))
        return wajustemultiple(c.codes(), u'O');

    // Lots and containers cannot share a list: a lot's number may be the code of some container.
    std::vector<qint64> lots;
    // A lot adds its own number, any other object the lots of its containers. With lot 15 and an
    // object whose only container holds lots 20 and 21, the list is 15, 20, 21.
    for (const MapObjectPtr& object : c.objects) {
        if (isLot(object))
            lots.push_back(object->code);
        // For a lot this loops over an empty list, so its number is not also looked up as if it
        // were a container code.
        for (const qint64 container : isLot(object) ? std::vector<qint64>() : containersIn(object->code))
            std::ranges::transform(lotsIn(container), std::back_inserter(lots), &Lot::number);
    }
    // The letter must match the list: these are lot numbers now, whatever was selected.
    wajustemultiple(lots, u'L');
}

} // namespace

// Two ways lead from a container to a lot. The onSoleLot commands go through soleLotOf, while the
// sale, U_VEN, takes the number of the first lot in the container.
Commands lotCommands()
{
    return {
        {.onObject = {"I_VER"},
         .onMap = {"I_VER_FR"},
         .missing = noObjectNoted,
         .run =
             [](const Call& c) {
                 qint64 code = c.code();
                 // The kind has to pick the program, because the number alone does not tell a lot
                 // from a container.
                 c.is(MapKind::Lot) ? wverlote(code) : wverobjeto(code);
             }},
        {.onObject = {"I_EXP"}, .onMap = {"I_EXP_FR"}, .missing = noObjectNoted, .run = explore},
        {.onObject = {"U_VERLOTES"},
         .missing = noObject,
         .run = [](const Call& c) { wlotedep(c.is(MapKind::Lot) ? c.object().parent : c.code()); }},
        onSoleLot("I_VHA", wverhistoriaanal),
        onSoleLot("U_MLO", [](qint64 lot) { wfichalote(lot, u'M'); }),
        onSoleLot("U_CLO", [](qint64 lot) { wfichalote(lot, u'C'); }),
        onSoleLot("U_LEGAJO", wlegajo, true),
        onSoleLot("U_FIXAOF", wasignaraof, true),
        {.onObject = {"U_RES"},
         .onMap = {"U_RES_FR"},
         .missing = noObjectStop,
         .kinds = "DEPUL",
         .wrongKind = "Se esperaba un depósito, vasija, escala, pierna o ubicación.",
         .run = [](const Call& c) { wreservas(c.object().key()); }},
        {.onObject = {"U_RGC"},
         .onMap = {"U_RGC_FR"},
         .missing = noObjectStop,
         .kinds = "DBP",
         .wrongKind = "Se esperaba un depósito o una pierna o una bodega.",
         .run = [](const Call& c) { wvelbruncostesbod(c.code()); }},

        {.onObject = {"U_COM"},
         .missing = noObjectStop,
         .kinds = "D",
         .wrongKind = "El objeto seleccionado no es un depósito.",
         .run = [](const Call& c) { wentrar(c.code()); },
         .renewsMaps = true},
        {.onObject = {"U_VEN"},
         .missing = noObjectStop,
         .kinds = "LD",
         .wrongKind = notLotOrTank,
         .run =
             [](const Call& c) { wdarsalida(c.is(MapKind::Lot) ? c.code() : firstLotIn(c.code()).number); },
         .renewsMaps = true},
        {.onObject = {"U_MER"},
         .missing = noObject,
         .kinds = "LD",
         .wrongKind = "Debe seleccionar un lote o un recipiente.",
         .run = adjustLosses,
         .renewsMaps = true},
        {.onSelection = {"U_MERSEL"}, .run = adjustLosses, .renewsMaps = true},
        {.onObject = {"U_COL"},
         .missing = noObject,
         .run = [](const Call& c) { wvelbrunvendimia(c.keys()); },
         .renewsMaps = true},
        {.onSelection = {"U_COLSEL"},
         .run = [](const Call& c) { wvelbrunvendimia(c.keys()); },
         .renewsMaps = true},
    };
}

// Builds the stock commands, which work from the winery of the active map and not from a selected
// object.
Commands stockCommands()
{
    // One key gives both the command name and the option: "stockp" becomes ID_STOCKP with option
    // stockp. Changing the key changes both.
    const auto stock = [](const QString& key, std::function<void(qint64 winery)> program) {
        return Command{.names = {"ID_" + key.toUpper()},
                       .remembersMap = true,
                       .option = key,
                       .run =
                           [program](const Call& c) {
                               // Stays 0 when no map is active, and the program is still run with
                               // it. The lookup is skipped then, as there is no code to start
                               // from.
                               qint64 winery = 0;
                               if (const MapObjectPtr map = c.console.maps.active())
                                   pgetbodega(map->code, winery);
                               program(winery);
                           },
                       .renewsMaps = true};
    };
    // The first four programs take no winery, so a small lambda drops the number; the last two are
    // passed it directly.
    return {
        stock("entprod", [](qint64) { pentprod(); }),
        stock("salprod", [](qint64) { psalprod(); }),
        stock("entdepo", [](qint64) { pentvas(); }),
        stock("saldepo", [](qint64) { psalvas(); }),
        stock("stockp", wstockp),
        stock("stockv", wstockv),
    };
}

} // namespace talmira
