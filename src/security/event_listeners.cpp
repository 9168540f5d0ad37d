/*
 * Shows the wineries and their events as a tree beside two lists of users, and registers or
 * unregisters a user for the chosen event. parboleventos supplies the nodes, HolderLists splits
 * the users by the rows of LISTENER, and the two functions handed to show write the change.
 */
#include "database/query.h"
#include "database/tables/security.h"
#include "security/holder_lists.h"
#include "security/programs.h"

namespace talmira {

void wlisteners(int& user)
{
    using Kind = EventNode::Kind;
    Tree<EventNode> tree({.name = "WListeners",
                          .title = "Usuarios Registrados en Eventos de Bodegas",
                          .helpTopic = 262671,
                          .band = Band::Company},
                         [](const EventNode* parent) {
                             std::vector<EventNode> nodes;
                             parboleventos(parent, nodes);
                             std::vector<Tree<EventNode>::Node> children;
                             for (EventNode& node : nodes) {
                                 // The look copies its strings out of the node before the node is
                                 // moved into the list; in the other order it would read
                                 // moved-from strings.
                                 const NodeLook look{.text = node.text,
                                                     .icon = node.icon,
                                                     .bold = node.bold,
                                                     .opened = node.kind == Kind::Root};
                                 children.push_back({std::move(node), look});
                             }
                             return children;
                         });
    HolderLists lists(tree, user,
                      {.holders = "Registrados",
                       .others = "No registrados",
                       .onlyTheAdministrator = "Solo el administrador puede registrar a los usuarios"});
    tree.onSelect([&lists](const EventNode& node) {
        // A winery's node carries event 0 by default, so without this test it would show the users
        // registered for its event 0.
        if (node.kind != Kind::Event)
            return lists.clear();
        lists.show(
            from(LISTENER).where(LISTENER.bodeNro == node.winery && LISTENER.EvtCod == node.event),
            LISTENER.UsuaCod,
            [node](int user) {
                // pcreaescucha takes its arguments by non-const reference, and the captured node
                // is const in here, so the numbers go through local copies.
                int winery = node.winery, event = node.event;
                pcreaescucha(winery, event, user);
            },
            [node](int user) {
                int winery = node.winery, event = node.event;
                pborraescucha(winery, event, user);
            });
    });
    tree.action(Actions::confirm).entry("Confirmar");
    tree.offerIdleMoves();
    tree.run();
}

} // namespace talmira
