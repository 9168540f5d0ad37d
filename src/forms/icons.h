#pragma once

#include <QIcon>
#include <QStringList>

namespace talmira {

/// Our drawing for a key: resources/icons/<key>.svg. Case and a picture's extension are ignored, so
/// "Confirma.bmp" and "confirma" are one icon. An unknown key gives a null icon.
QIcon icon(const QString& key);

/// The key of every drawing, in alphabetical order; its other names are left out.
QStringList iconKeys();

} // namespace talmira
