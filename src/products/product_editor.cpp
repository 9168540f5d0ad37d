/*
 * Edits or shows one row of PRODUCTO, which holds products and auxiliary materials alike, told
 * apart by ElabTipo. The four public functions differ in the screen's name, the kind and whether
 * changes are allowed, and they share editProduct for the rest. The kind decides which codes are
 * accepted, some defaults and whether the colour field appears. It is also stored in new rows and
 * limits browsing, so these uses must agree.
 */
#include "database/tables/cellar.h"
#include "database/tables/operations.h"
#include "database/tables/products.h"
#include "database/tables/specifications.h"
#include "forms/transaction.h"
#include "products/programs.h"

namespace talmira {

namespace {

// Packs a colour into one number with red in the lowest byte, each part from 0 to 255: colour(94,
// 22, 54) is 94 + 5632 + 3538944 = 3544670. The order is the reverse of Qt's QRgb, where blue is
// lowest.
constexpr int colour(int red, int green, int blue)
{
    return red + 256 * green + 65536 * blue;
}

void editProduct(const ScreenInfo& info, const QString& kind, const QString& code, bool onlyToLook)
{
    Transaction form(info, PRODUCTO);
    form.key("Código", PRODUCTO.ElabNro).required("Debe indicar un código.").rule([&] {
        if (form[PRODUCTO.ElabTipo] == kind)
            return;
        // A code of the other kind is cleared from the form before the refusal, so that its data
        // does not stay on a screen meant for this kind.
        form.showRecord({});
        refuse(kind == u"P" ? "Ese código es de una materia auxiliar." : "Ese código es de un producto.");
    });
    form.field("Descripción", PRODUCTO.ElabNom).required("Debe indicar una descripción.");
    form.field("Tipo", PRODUCTO.FamiCod1).lookUpUnlessEmpty(FAMILIAS, "No existe Tipo.").prompt(wseltipo);
    form.echo(FAMILIAS.FamiDes);
    // The rule compares the code found with the code typed instead of asking whether a row exists,
    // so two equal codes pass, including two blank ones.
    form.field("Subtipo", PRODUCTO.SFamCod1)
        .lookUp(SUBFAM, {PRODUCTO.FamiCod1, PRODUCTO.SFamCod1})
        .rule([&] { refuseIf(form[SUBFAM.SFamCod] != form[PRODUCTO.SFamCod1], "No existe Subtipo."); })
        .prompt(wselsubt, PRODUCTO.FamiCod1, PRODUCTO.SFamCod1);
    form.echo(SUBFAM.SFamDes);
    form.field("Súper tipo", PRODUCTO.STipoNro)
        .lookUpUnlessEmpty(SUPERTIP, "No existe Súper tipo.")
        .prompt(wselsupertipo);
    form.echo(SUPERTIP.STipoDes);
    form.field("Se mide en", PRODUCTO.Cod_medida).choices(unitChoices(u'C')).byDefault(kind == u"P" ? 1 : 2);
    form.field("Especificación", PRODUCTO.SpecNro).lookUpUnlessEmpty(ESPEC, "No existe Especificación.");
    form.echo(ESPEC.specDes);
    // Only products have a colour on the map, and 0 leaves the choice to the program.
    if (kind == u"P") {
        form.field("Color en el mapa", PRODUCTO.ElabColor)
            .choices({{0, "Automático"},
                      {colour(94, 22, 54), "Tinto intenso"},
                      {colour(150, 36, 58), "Tinto rubí"},
                      {colour(232, 140, 150), "Rosado"},
                      {colour(226, 190, 84), "Blanco dorado"},
                      {colour(214, 214, 130), "Blanco pajizo"}});
    }
    form.field("Se sigue por añadas (elaboraciones)", PRODUCTO.ElabElabs)
        .checkBox()
        .byDefault(kind == u"P" ? "S" : "N");
    form.field("Informar a e-Tessary", PRODUCTO.IncETess).checkBox();
    form.field("Inactivo", PRODUCTO.ElabBaja).checkBox();

    // The kind is not a field on the screen, so a new row gets it here; without it the row would
    // be missing from the lists, which select by ElabTipo.
    form.onNew([&] { form.set(PRODUCTO.ElabTipo, kind); });
    form.refuseDeleteIfUsedBy(LOTES.ElabNro, "Lote");
    form.refuseDeleteIfUsedBy(OPERA.OperProd, "Operación");
    form.browseOnly(PRODUCTO.ElabTipo == kind);
    // The row with the blank code stands for "no product", and is nobody's to change.
    form.opensOn(isBlank(code) ? Opening::New : Opening::Exact);
    // Looking fixes the display mode for any code. Otherwise a given code limits the form to that
    // record, while a blank one leaves it free to take more.
    if (onlyToLook)
        form.fixMode(Mode::Display);
    else if (!isBlank(code))
        form.forOneRecord();
    form.onConflict(AfterConflict::keepTypedShowChanges());
    form.run(code);
}

const ScreenInfo productInfo{.name = "TProductos", .title = "Producto"};
const ScreenInfo materialInfo{.name = "TMatAux", .title = "Materia auxiliar"};

} // namespace

void tproductos(const QString& code)
{
    editProduct(productInfo, "P", code, false);
}

void tmataux(const QString& code)
{
    editProduct(materialInfo, "M", code, false);
}

void wverproducto(const QString& code)
{
    // Shares the title with the editor but has a screen name of its own.
    editProduct({.name = "WVerProducto", .title = productInfo.title, .picture = "ver"}, "P", code, true);
}

void wvermataux(const QString& code)
{
    editProduct({.name = "WVerMatAux", .title = materialInfo.title, .picture = "ver"}, "M", code, true);
}

} // namespace talmira
