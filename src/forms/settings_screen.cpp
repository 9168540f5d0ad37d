#include "forms/settings_screen.h"

namespace talmira {

SettingsScreen::SettingsScreen(ScreenInfo info, const Table& table, const QString& deleteRefusal)
    : Transaction(std::move(info), table)
{
    fixKey();
    withoutMoves();
    afterwards({.insert = Then::Stay, .update = Then::Stay, .erase = Then::Stay});
    neverDelete(deleteRefusal);
}

void SettingsScreen::run()
{
    Transaction::run(0);
}

} // namespace talmira
