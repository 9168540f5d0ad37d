#pragma once

// What the rights tree and the event registrations share: a tree beside two lists of users, those who hold
// what the chosen node stands for and the others. A double click moves a user from one list to the other, for
// the administrator alone.

#include "forms/tree.h"

#include <set>

namespace talmira {

class UserLists {
public:
    struct Texts {
        QString holders;              ///< The caption of the list of those who hold it.
        QString others;               ///< The caption of the other list.
        QString onlyTheAdministrator; ///< What everyone else is told at a double click.
    };

    /// The users are those of `user`, or all of them for 0.
    UserLists(TreeScreen& tree, int user, Texts texts);

    /// Shows the users of one subject: `holders` gives the codes of those who hold it, and is asked afresh
    /// after every move; a double click on an entry runs `join` or `leave` with the user's code. Without
    /// `holders` both lists are emptied.
    void show(std::function<std::set<int>()> holders, std::function<void(int user)> join,
              std::function<void(int user)> leave);
    void clear();

    int lowest() const { return m_lowest; }
    int highest() const { return m_highest; }

private:
    void fill();
    void move(const ListEntry& entry, const std::function<void(int)>& change);

    BesideList& m_holders;
    BesideList& m_others;
    QString m_refusal;
    int m_lowest;
    int m_highest;
    std::function<std::set<int>()> m_holdersOf;
    std::function<void(int)> m_join, m_leave;
};

} // namespace talmira
