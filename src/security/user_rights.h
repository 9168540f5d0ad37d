#pragma once

#include "runtime/session/session.h"

namespace talmira {

/// Who may start what on a user's data: the administrator everything, anyone else his own data only. The list
/// of users asks before it starts a program, and each program that changes a user or his rights asks again,
/// for a menu option or another program may start it without the list.
struct UserRights {
    int user = currentUser();

    bool isAdministrator() const { return user == administrator; }
    bool isAdministratorOr(int row) const { return isAdministrator() || user == row; }
    /// User 1 keeps his rights whoever asks.
    bool mayRemoveRightsOf(int row) const { return isAdministrator() && row > administrator; }
};

/// What a refused start says.
namespace user_refusals {
inline constexpr char add[] = "No está autorizado a agregar usuarios";
inline constexpr char modify[] =
    "Solo el supervisor y el propio usuario pueden modificar los datos del mismo";
inline constexpr char copyRights[] = "No está autorizado para modificar permisos de los usuarios";
inline constexpr char audit[] = "No está autorizado a ver la auditoría de otros usuarios";
inline constexpr char password[] = "Solo el supervisor y el propio usuario pueden modificar la contraseña";
inline constexpr char remove[] = "No está autorizado a eliminar usuarios";
} // namespace user_refusals

} // namespace talmira
