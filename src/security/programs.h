#pragma once

// Users' rights, the menus that they make, and what a menu option runs.

#include "database/row.h"
#include "forms/program.h"
#include "ui/menu_item.h"

#include <map>

namespace talmira {

/// Grants a menu option to a user, and commits.
void pnwright(int menu, int option, int user);
/// The same, left for the caller to commit with what else it wrote.
void grantRight(int menu, int option, int user);
/// Revokes it, and commits.
void pdlright(int menu, int option, int user);
/// Every menu as a tree, with the users who hold the chosen option and those who do not, for one user or,
/// for 0, all of them. Only the administrator grants, revokes and changes menus from it.
void wpermisos(int& user);
/// The wineries and their events, with the users registered for the chosen event and the others.
void wlisteners(int& user);
/// A node of the wineries' events: the root, a winery or one of its events.
struct EventNode {
    enum class Kind { Root, Winery, Event };
    Kind kind = Kind::Root;
    int winery = 0;
    int event = 0;
    QString text;
    QString icon;
    bool bold = false;
};
/// The nodes under a node of the events' tree; under none, the root.
void parboleventos(const EventNode* parent, std::vector<EventNode>& nodes);
/// Registers a user for an event of a winery, and commits.
void pcreaescucha(int& winery, int& event, int& user);
/// Takes the registration away, and commits.
void pborraescucha(int& winery, int& event, int& user);

// Menus.

/// The rows of OPCION that a user holds, by menu and in their order.
using UserMenus = std::map<int, std::vector<Row>>;
void pcargamenus(int user, UserMenus& menus);
/// The items of a menu that the session's user holds, with their submenus.
void pgetmenu(int menu, MenuItems& items);
/// The same for a user and a range of menus: one list for each code, empty ones too.
void pgetmenus(int user, int first, int last, std::vector<MenuItems>& menus);

enum class OnRefusal { Silent, Tell };
/// Whether a user (0: the session's) holds an option that runs what the key stands for.
void ptieneopcion(int user, const QString& key, OnRefusal mode, bool& held);

// The menus' own screens.

/// The menu editor that walks every menu and makes new ones; its parameter is not read.
void tmenus2(int& menu);
/// The menu editor bound to one menu, which the first save makes when it has no record yet.
void tmenus3(int& menu);
/// The menus, from which they are edited and new ones made; its parameter is not read.
void wmenus(int& unused);
/// Puts the options of one menu in place of another's, without their rights and without committing; Esc
/// stops it between options. A failure throws, and the caller rolls back. Copies nothing, and says why, when
/// another station changed either menu while the copy waited for it.
std::optional<QString> pcopiarmenu(int source, int destination);
/// With "O": removes a menu's options and their rights, keeping the menu; commits nothing.
void pborramenu(int menu, const QString& what);
/// Prints every menu with its options, on the screen, the printer or a file as the user asks.
void rmenus();
/// Picks a menu.
void wselmenu(int& menu);
/// The menus' own screens that an option may name.
Programs securityPrograms();

// The users and the work stations.

/// "Trabajar con Usuarios": the users, and the stations they are logged on at; from it users are added and
/// their data, rights, audit and password reached.
void wusuarios();
/// Adds a user, with a password, and commits.
void wnewusua(int unused);
/// A user's name, mail and winery; never the password. Commits.
void tusuapa(int& user);
/// Sets a user's password, as its hash, and commits; 0 changes nothing.
void pchgpwd(int& user);
/// Takes every right away from a user above 1, whose row stays, and commits; unless another station changed
/// them while it waited for them, which it says.
void pdelusua(int& user);
/// Gives a user every right of another, chosen here, and commits.
void wcopiapermisos(int& user);
/// Chooses a user; 0 when none is chosen.
void wselusua(int& user);
/// The users' codes, names and mails, to where the report dialog chose.
void rusuarios(QString& file, QString& format, QString& output);
/// One user's audit lines.
void waudito(int& user);

/// "Trabajar con Puestos": the work stations and who is logged on at each.
void wpuestos(QString& unused);
/// A station's description, company and whether it is mobile; an empty name is a new one. Commits.
void tlogin(QString& station);
/// One station's audit lines.
void waudpue(QString& station);
/// The stations with their description and user, to where the report dialog chooses.
void rpuestos();
/// Marks who works at a station, and for which company. A station that the list lacks is added under
/// `description`, unless the user is 0 or the station's name blank.
void markStation(const QString& station, int user, int company, const QString& description);
/// Marks that nobody works at the station. Gives the user who did, or 0.
int leaveStation(const QString& station);

} // namespace talmira
