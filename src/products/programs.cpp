/*
 * Registers the product programs by name and sends a code to the editor or viewer for its kind.
 */
#include "products/programs.h"

#include "database/tables/products.h"
#include "runtime/errors/errors.h"

namespace talmira {

ProductLinks& productLinks()
{
    // Every caller gets the same object, so links assigned once hold for all the screens.
    static ProductLinks links;
    return links;
}

Programs productPrograms()
{
    return {{"wpllapresent", wpllapresent},
            {"tfamilias",
             [] {
                 // tfamilias gives a type back by reference; started by name it has no caller to
                 // want it, so a blank local takes its place.
                 QString type;
                 tfamilias(type);
             }},
            {"tmedidas", tmedidas}};
}

void pproducto(const QString& code, QChar kind)
{
    if (kind == u'P')
        tproductos(code);
    else if (kind == u'M')
        tmataux(code);
    else
        perrorx(ErrorCode::UnknownProductType, "Pproducto", "Insert/update de productos");
}

void pverproducto(QString& code)
{
    // The kind comes from the stored row, not from the caller. A value other than P or M opens
    // nothing.
    const QString kind = from(PRODUCTO).where(PRODUCTO.ElabNro == code).value(PRODUCTO.ElabTipo);
    if (kind == u"P")
        wverproducto(code);
    else if (kind == u"M")
        wvermataux(code);
}

void pexisteproducto(const QString& code, bool& exists)
{
    exists = find(PRODUCTO, {code}).has_value();
}

} // namespace talmira
