#pragma once

// The icon list that trees, lists and screens share: our drawings, and the pictures added while the program
// runs.

#include <QIcon>
#include <QStringList>

namespace talmira {

/// The icon of a key. A missing "a.b" is made by `overlay`; any other missing key gives "none".
QIcon getIcono(const QString& key);
bool existeIcono(const QString& key);
/// The keys in the list's order.
QStringList getIconos(bool includeCombined = false);

/// Adds, as "background.foreground", one icon drawn over the other. Nothing when either is missing.
void overlay(const QString& background, const QString& foreground);
/// Adds the picture of a file; false when it cannot be read or the key is taken.
bool loadimage(const QString& key, const QString& file);

/// Makes the screens' trees take their pictures from this list.
void serveIconsToScreens();

} // namespace talmira
