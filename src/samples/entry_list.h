#pragma once

#include "forms/list.h"

namespace talmira {

/// A list that is filled in and then confirmed as a whole, which closes it. Neither a double click nor a
/// reload can take what was typed by surprise.
class EntryList : public List {
public:
    EntryList(ScreenInfo info, Query query, Hook work) : List(std::move(info), std::move(query))
    {
        action(Actions::confirm).entry({}).key({});
        action(Actions::refresh).entry({}).key({}).withoutButton();
        action("confirmar")
            .entry("Confirmar")
            .button("Confirma.bmp", "Confirma la Información Ingresada")
            .key("Alt+C")
            .does([this, work = std::move(work)] {
                validateRest();
                listing().validateRest();
                work();
                close();
            });
    }
};

} // namespace talmira
