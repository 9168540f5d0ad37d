#pragma once

#include "database/table.h"

namespace talmira {

/// The users; user 1 is the administrator.
struct Users : Table {
    Users() : Table("USUARI") { index({UsuaNom}); }
    Column<int> UsuaCod = key("UsuaCod", digits(3));
    Column<QString> UsuaNom = column("UsuaNom", chars(10).upperCase()); ///< Login name.
    Column<QString> UsuaPwd = column("UsuaPwd", chars(128));            ///< Salted hash.
    Column<QString> UsuaMail = column("UsuaMail", chars(30));
    Column<int> UsuaBode = column("UsuaBode", digits(3)); ///< Home winery, in BODEGAS.
};
extern const Users USUARI;

/// The work stations and who is logged on at each.
struct Stations : Table {
    Stations() : Table("LOGIN") { index({WkstUsua}); }
    Column<QString> LogiWkSt = key("LogiWkSt", chars(10)); ///< The start of the machine's name.
    Column<QString> WkStDesc = column("WkStDesc", chars(30));
    Column<int> WkstUsua = column("WkstUsua", digits(3));      ///< 0 nobody.
    Column<int> EmprNro = column("EmprNro", digits(2));        ///< Company of the latest login.
    Column<QString> WkstMovil = column("WkstMovil", chars(1)); ///< S the company is chosen at every login.
};
extern const Stations LOGIN;

/// The menus; menu 1 is the main one.
struct Menus : Table {
    Menus() : Table("DAXMEN") {}
    Column<int> MenuCod = key("MenuCod", digits(4));
    Column<QString> MenuNom = column("MenuNom", chars(30));
};
extern const Menus DAXMEN;

/// The options of each menu.
struct MenuOptions : Table {
    MenuOptions() : Table("OPCION") { index({MenuOptPrg}); }
    Column<int> MenuCod = key("MenuCod", digits(4));
    Column<int> MenuOpt = key("MenuOpt", digits(2));
    Column<QString> MenuOptNom = column("MenuOptNom", chars(50));
    /// A program, or M or Z and a submenu's code.
    Column<QString> MenuOptPrg = column("MenuOptPrg", chars(16));
    Column<QString> MenuOptHlp = column("MenuOptHlp", chars(70));
    Column<QString> MenuOptKey = column("MenuOptKey", chars(3)); ///< Shortcut key.
    /// Its modifier: 0 none, 1 Ctrl, 2 Alt, 3 Shift.
    Column<int> MenuOptMod = column("MenuOptMod", digits(1));
    Column<QString> MenuBitmap = column("MenuBitmap", chars(12));
};
extern const MenuOptions OPCION;

/// Which user holds which menu option.
struct Rights : Table {
    Rights() : Table("RIGHTS") { index({UsuaCod, MenuCod, MenuOpt}); }
    Column<int> MenuCod = key("MenuCod", digits(4));
    Column<int> MenuOpt = key("MenuOpt", digits(2));
    Column<int> UsuaCod = key("UsuaCod", digits(3));
};
extern const Rights RIGHTS;

/// Which user is registered for which event of a winery.
struct EventListeners : Table {
    EventListeners() : Table("LISTENER") { index({UsuaCod}); }
    Column<int> bodeNro = key("bodeNro", digits(3));
    Column<int> EvtCod = key("EvtCod", digits(1));
    Column<int> UsuaCod = key("UsuaCod", digits(3));
};
extern const EventListeners LISTENER;

/// The audit trail. No program changes or removes a line.
struct AuditLines : Table {
    AuditLines() : Table("AUDITO") { keepRows(); }
    Column<QDate> AudiFecha = key("AudiFecha", date());
    /// HH:MM; a line whose minute is taken moves to the next.
    Column<QString> AudiHora = key("AudiHora", chars(8));
    Column<int> UsuaCod = column("UsuaCod", digits(3));
    Column<QString> LogiWkSt = column("LogiWkSt", chars(10));
    Column<QString> AudiTexto = column("AudiTexto", chars(40));
};
extern const AuditLines AUDITO;

/// The versions of the program that have reorganised the database, or still must.
struct Reorganisations : Table {
    Reorganisations() : Table("REORGDB") { index({ExeType, ExeFDate}); }
    Column<QString> ExeTS = key("ExeTS", chars(20)); ///< Time stamp.
    Column<QString> ExeFName = column("ExeFName", chars(20));
    Column<qint64> ExeFSize = column("ExeFSize", digits(10));
    Column<QDate> ExeFDate = column("ExeFDate", date());
    Column<QString> ExePath = column("ExePath", chars(40));
    Column<QString> ExeUser = column("ExeUser", chars(10));
    Column<QString> ExeStation = column("ExeStation", chars(10));
    Column<qint64> ExeID = column("ExeID", digits(10));
    Column<QString> ExeType = column("ExeType", chars(5));
    Column<QString> ExeFTime = column("ExeFTime", chars(5));
    Column<QString> ExeFAtt = column("ExeFAtt", chars(5));
    Column<int> reorgDone = column("reorgDone", digits(1)); ///< 1 done.
    Column<QString> ExeVersion = column("ExeVersion", chars(8));
};
extern const Reorganisations REORGDB;

} // namespace talmira
