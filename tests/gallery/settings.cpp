/*
 * Shows the preferences as they open, and again with seven of their pages in front, by opening the
 * same program and clicking the page's name.
 */
#include "gallery/gallery.h"
#include "settings/programs.h"

namespace talmira {

namespace {

/// The preferences with one of their pages in front.
Exhibit preferencesAt(const QString& suffix, const QString& page)
{
    // The page is captured by value, because the click comes after this call has returned.
    return {"tprefotras" + suffix, tprefotras, [page](ScreenDriver& screen) { screen.click(page); }};
}

} // namespace

static const Exhibits settings{
    {"tprefotras", tprefotras},
    preferencesAt("_ajustes", "Ajustes"),
    preferencesAt("_mermas", "Mermas"),
    preferencesAt("_amortizaciones", "Amortizaciones"),
    preferencesAt("_otros", "Otros"),
    preferencesAt("_stock", "e-Tessary Stock"),
    preferencesAt("_contratos", "Contratos Lts. 3º"),
    preferencesAt("_compras", "e-Tessary Compras"),
};

} // namespace talmira
