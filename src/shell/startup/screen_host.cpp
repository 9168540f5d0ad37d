/*
 * Gives the forms library the program's own header, grid menu, export and help, so that screens
 * reach them through host(). runCommand calls it once, before the first screen.
 */
#include "admin/programs.h"
#include "forms/host.h"
#include "forms/messages.h"
#include "platform/help.h"
#include "runtime/system/prompts.h"
#include "shell/programs.h"
#include "ui/icon_list.h"

namespace talmira {

void connectScreens()
{
    host().header = [] {
        HeaderValues values;
        // The two numbers only serve the call; the header shows the texts.
        int user = 0;
        int company = 0;
        puspusu(user, values.user, values.station, values.company, company);
        return values;
    };
    host().gridMenu = gridmenu;
    host().exportFile = wexporta;
    serveIconsToScreens();
    linkAreas();
    host().help = [](int topic) {
        if (!hasHelpFile())
            showStatus("El archivo de ayuda APPHLP.CHM no está instalado.");
        else if (!openHelpTopic(topic))
            warn("No hay ningún programa que pueda abrir APPHLP.CHM.");
    };
}

} // namespace talmira
