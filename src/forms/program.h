#pragma once

#include <QString>

#include <functional>
#include <vector>

namespace talmira {

/// Something that a menu option may name. Each area offers one table of these, and a stored name can run
/// nothing else.
struct Program {
    QString name;
    std::function<void()> run;
};

using Programs = std::vector<Program>;

/// A menu as a new database gets it. An option's program is one of `Programs`, an event of the screen whose
/// menu it is, "M" and the code of a submenu, or nothing for a separator.
struct DefaultMenu {
    struct Option {
        int number;
        QString caption;
        QString program = {};
    };

    int code;
    QString name;
    std::vector<Option> options;
};

using DefaultMenus = std::vector<DefaultMenu>;

/// What calling a program of the wider application does when we have no version of it.
void notInstalled(const QString& program);

} // namespace talmira
