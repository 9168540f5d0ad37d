/*
 * Runs the two dialogs about how the map is drawn: a custom scale and the properties of one or
 * more objects. Both start from the values in their argument and write the answer back to it, with
 * markers for what is locked or differs between objects.
 */
#include "database/tables/cellar.h"
#include "forms/dialog.h"
#include "mapconsole/console_programs.h"

#include <QFileInfo>

namespace talmira {

namespace {

std::vector<Choice> pictureChoices()
{
    // Choice 0 is added by hand and the query takes only numbers above 0, so "Ninguna" cannot
    // appear twice.
    std::vector<Choice> choices = {{0, "Ninguna"}};
    for (const Row& row : from(IMAGENES).where(IMAGENES.ImagNro > 0).orderBy({IMAGENES.ImagNro}).all())
        choices.push_back({row[IMAGENES.ImagNro], QFileInfo(row[IMAGENES.ImagArch]).fileName()});
    return choices;
}

} // namespace

void waskescper(Decimal& factor)
{
    const Variable<int> percent(digits(3));
    Dialog dialog({.name = "WAskEscPer", .title = "Escala personalizada", .picture = "buscar"});
    dialog.field("Escala (%)", percent)
        .byDefault(factor > 0 ? (factor * 100).toInteger() : 100)
        .within(5, 800, "La escala debe estar entre 5 y 800 %.");
    // The user sees a percentage and the caller a factor: 0.75 is offered as 75, and an answer of
    // 150 returns 1.5. Leaving gives 0, which the limits keep from being a real answer.
    factor = dialog.run() ? Decimal(dialog[percent]) / 100 : Decimal();
}

void wpropiedades(bool& confirmed, MapProperties& properties)
{
    using enum MapProperties::Index;
    Dialog dialog({.name = "WPropiedades", .title = "Propiedades", .picture = "herramientas"});

    // Texts, for a blank is not a zero here.
    std::vector<Variable<QString>> measures;
    // Both markers are negative and show as a blank, but only Locked disables the field. The rule
    // copies the variable because the vector may move its elements as it grows.
    const auto measure = [&](const char* label, int value) -> Field& {
        const Variable<QString> typed = measures.emplace_back(chars(4));
        return dialog.field(label, typed)
            .byDefault(value < 0 ? QString() : QString::number(value))
            .enabledWhen([value] { return value != MapProperties::Locked; })
            .rule([&dialog, typed] {
                refuseIf(!digits(4).parse(dialog[typed]) || dialog[typed].contains(u'-'),
                         "Indique un número de 0 a 9999, o nada para dejarlo como está.");
            });
    };
    // These four calls must follow the order of the enum's first values, since the answers are
    // read back as measures[index].
    measure("Izquierda", properties[X]);
    measure("Arriba", properties[Y]).beside();
    measure("Ancho", properties[Width]).tip("Con 0, el habitual");
    measure("Alto", properties[Height]).tip("Con 0, el habitual").beside();

    const Variable<int> shape(digits(1).withSign()), picture(digits(9).withSign());
    const auto list = [&](const char* label, const Term& term, int value, std::vector<Choice> choices) {
        // Mixed is offered as a choice with its own value, so leaving it selected returns the
        // marker. This is why both variables accept a sign.
        if (value == MapProperties::Mixed)
            choices.insert(choices.begin(), {value, "(varias)"});
        dialog.field(label, term).choices(std::move(choices)).byDefault(value);
    };
    list("Forma", shape, properties[Shape],
         {{MapShape::Own, "Su dibujo"}, {MapShape::Round, "Redonda"}, {MapShape::Box, "Rectangular"}});
    list("Imagen", picture, properties[Picture], pictureChoices());

    confirmed = dialog.run();
    if (!confirmed)
        return;
    // A blank leaves the property as it came, marker included, while a typed 0 is stored as 0.
    for (const int index : {X, Y, Width, Height}) {
        if (const QString typed = dialog[measures[index]].trimmed(); !typed.isEmpty())
            properties[index] = digits(4).parse(typed)->to<int>();
    }
    properties[Shape] = dialog[shape];
    properties[Picture] = dialog[picture];
}

} // namespace talmira
