/*
 * Stores the sample winery's users and workstations. Clear passwords go through hashClave before
 * they are stored. A station refers to its user by number, so LABO, with 2, belongs to ENOLOGA;
 * renumbering a user means changing LOGIN too.
 */
#include "database/tables/security.h"
#include "runtime/session/passwords.h"
#include "sample_winery/parts.h"

namespace talmira {

void addSampleUsers()
{
    storeSample({USUARI.UsuaCod, USUARI.UsuaNom, USUARI.UsuaPwd, USUARI.UsuaMail},
                {{2, "ENOLOGA", hashClave("MALBEC"), "enologia@cerrodelnandu.uy"},
                 {3, "BODEGUERO", hashClave("TANNAT"), "bodega@cerrodelnandu.uy"},
                 {4, "CAMPO", hashClave("VIÑA"), ""}});
    storeSample({LOGIN.LogiWkSt, LOGIN.WkStDesc, LOGIN.WkstUsua, LOGIN.EmprNro, LOGIN.WkstMovil},
                {{"BODEGA1", "Oficina de la bodega", 1, 1, "N"},
                 {"LABO", "Laboratorio", 2, 1, "N"},
                 {"PORTATIL", "Portátil de campo", 0, 1, "S"}});
}

} // namespace talmira
