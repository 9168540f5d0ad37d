/*
 * Splits the named users between two lists, by whether the current query yields their code, and
 * runs the caller's function when an entry is double-clicked. show stores the query, the column
 * and both functions, which fill and move use later; clear drops the query and the functions. Each
 * move ends by reading the lists again, so they show what is stored.
 */
#include "security/holder_lists.h"

#include "database/query.h"
#include "database/tables/security.h"
#include "runtime/session/session.h"

#include <set>

namespace talmira {

// Both queries in fill keep to this range: user 0 gives 0 to 999, and user 7 gives 7 to 7.
HolderLists::HolderLists(TreeScreen& tree, int user, Texts texts)
    : m_holders(tree.listBeside(texts.holders)),
      m_others(tree.listBeside(texts.others)),
      m_refusal(std::move(texts.onlyTheAdministrator)),
      m_lowest(user == 0 ? 0 : user),
      m_highest(user == 0 ? 999 : user)
{
    // The handlers read m_leave and m_join at the double click, so they follow the latest show.
    // They also hold this object's address, so it must stay in place while the lists can call
    // them.
    m_holders.onDoubleClick([this](const ListEntry& entry) { move(entry, m_leave); });
    m_others.onDoubleClick([this](const ListEntry& entry) { move(entry, m_join); });
}

void HolderLists::show(const Query& holders, const Column<int>& user, std::function<void(int user)> join,
                       std::function<void(int user)> leave)
{
    m_holdersOf = holders;
    m_holder = user;
    m_join = std::move(join);
    m_leave = std::move(leave);
    fill();
}

void HolderLists::clear()
{
    m_holdersOf.reset();
    m_join = m_leave = {};
    fill();
}

void HolderLists::fill()
{
    std::vector<ListEntry> holders, others;
    if (m_holdersOf) {
        const Column<int>& holder = *m_holder;
        // The limits go on a copy, so the stored query keeps just the caller's conditions however
        // often fill runs.
        const std::vector<int> codes =
            Query(*m_holdersOf).where(holder >= m_lowest && holder <= m_highest).values(holder);
        const std::set<int> held(codes.begin(), codes.end());
        // A user without a name is in neither list, and so is a holder who is no longer a user.
        const auto users = from(USUARI)
                               .select({USUARI.UsuaCod, USUARI.UsuaNom})
                               .where(USUARI.UsuaCod >= m_lowest && USUARI.UsuaCod <= m_highest)
                               .orderBy({USUARI.UsuaCod})
                               .all();
        for (const Row& user : users) {
            const QString name = user[USUARI.UsuaNom];
            if (name.isEmpty())
                continue;
            const bool holds = held.contains(user[USUARI.UsuaCod]);
            (holds ? holders : others)
                .push_back({QString::number(user[USUARI.UsuaCod]), name, holds ? "key" : "no"});
        }
    }
    m_holders.fill(holders);
    m_others.fill(others);
}

void HolderLists::move(const ListEntry& entry, const std::function<void(int)>& change)
{
    // Asked at each double click, before anything is written.
    refuseIf(currentUser() != administrator, m_refusal);
    if (!change)
        return;
    change(entry.key.toInt());
    fill();
}

} // namespace talmira
