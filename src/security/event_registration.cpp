/*
 * Builds the tree of wineries and events one level at a time, and stores or deletes one user's
 * registration for an event. The parent's kind decides the level: no parent gives the root, the
 * root gives the wineries by code, and a winery gives its events. Both writers commit before they
 * return.
 */
#include "database/connection.h"
#include "database/query.h"
#include "database/tables/cellar.h"
#include "database/tables/security.h"
#include "security/programs.h"

namespace talmira {

namespace {

/// Every winery has ten events, known by their numbers.
constexpr int eventCount = 10;

} // namespace

void parboleventos(const EventNode* parent, std::vector<EventNode>& nodes)
{
    using Kind = EventNode::Kind;
    // Cleared first, so that an event, which matches no branch below, gets an empty list and is a
    // leaf.
    nodes.clear();
    if (!parent) {
        nodes.push_back({.kind = Kind::Root, .text = "Bodegas", .icon = "abrir", .bold = true});
    } else if (parent->kind == Kind::Root) {
        for (const Row& winery :
             from(BODEGAS).select({BODEGAS.bodeNro, BODEGAS.bodeNom}).orderBy({BODEGAS.bodeNro}).all())
            nodes.push_back({.kind = Kind::Winery,
                             .winery = winery[BODEGAS.bodeNro],
                             .text = winery[BODEGAS.bodeNom],
                             .icon = "folder"});
    } else if (parent->kind == Kind::Winery) {
        // Events are numbered from 0 to 9, so the last one reads "Evento 9".
        for (int event = 0; event < eventCount; ++event)
            nodes.push_back({.kind = Kind::Event,
                             .winery = parent->winery,
                             .event = event,
                             .text = QString("Evento %1").arg(event),
                             .icon = "work"});
    }
}

void pcreaescucha(int& winery, int& event, int& user)
{
    // Registering the same user twice leaves the one row.
    insertIfNew(LISTENER, {{LISTENER.bodeNro, winery}, {LISTENER.EvtCod, event}, {LISTENER.UsuaCod, user}});
    commit();
}

void pborraescucha(int& winery, int& event, int& user)
{
    removeWhere(LISTENER, hasKey(LISTENER, {winery, event, user}));
    commit();
}

} // namespace talmira
