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

void SettingsScreen::newRowFromLowestStored()
{
    // Registered before the screen's own: those still see what this one brought, and may complete it.
    onNew([this] {
        const Term& key = table().keys().front();
        const std::optional<Row> lowest = rowsInKeyOrder().where(compare(key, ">=", Value(0))).first();
        if (!lowest)
            return;
        for (const Term& column : table().columns()) {
            const Value value = lowest->value(column);
            if (!column.isKey() && !value.isEmpty())
                setValue(column, value);
        }
    });
}

void SettingsScreen::run()
{
    Transaction::run(0);
}

} // namespace talmira
