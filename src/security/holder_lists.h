#pragma once

// What the rights tree and the event registrations share: a tree beside two lists of users, those who hold
// what the chosen node stands for and the others. A double click moves a user from one list to the other, for
// the administrator alone.

#include "database/query.h"
#include "forms/tree.h"

namespace talmira {

class HolderLists {
public:
    struct Texts {
        QString holders;              ///< The caption of the list of those who hold it.
        QString others;               ///< The caption of the other list.
        QString onlyTheAdministrator; ///< What everyone else is told at a double click.
    };

    /// The users are those of `user`, or all of them for 0.
    HolderLists(TreeScreen& tree, int user, Texts texts);

    /// Shows the users of one subject: those whose code `user` gives in the rows of `holders`, read afresh
    /// after every move, are the ones who hold it. A double click on an entry runs `join` or `leave` with the
    /// user's code.
    void show(const Query& holders, const Column<int>& user, std::function<void(int user)> join,
              std::function<void(int user)> leave);
    /// Empties both lists.
    void clear();

private:
    void fill();
    void move(const ListEntry& entry, const std::function<void(int)>& change);

    BesideList& m_holders;
    BesideList& m_others;
    QString m_refusal;
    int m_lowest;
    int m_highest;
    std::optional<Query> m_holdersOf;
    std::optional<Column<int>> m_holder;
    std::function<void(int)> m_join, m_leave;
};

} // namespace talmira
