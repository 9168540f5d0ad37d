/*
 * A form that validates its fields, then its checks, then does its confirming work; a refusal
 * thrown on the way leaves it open.
 */
#include "forms/dialog.h"

namespace talmira {

Dialog::Dialog(ScreenInfo info) : Screen(std::move(info), Band::Company, "rnglis2.bmp")
{
    action(Actions::confirm)
        .entry("Confirmar")
        .button("Confirma.bmp", "Confirma la Información Ingresada")
        .key("Alt+C")
        .does([this] { confirm(); });
    action(Actions::refresh).entry("Refrescar").key("F5");
    addMoves([](Move) {});
}

bool Dialog::run()
{
    onOpen([this] {
        lookUpAll();
        rewind();
    });
    Screen::run();
    return m_confirmed;
}

void Dialog::validateAll()
{
    validateRest();
    for (const Hook& check : m_checks)
        check();
}

void Dialog::confirm()
{
    validateAll();
    if (m_onConfirm)
        m_onConfirm();
    // Set only after the work succeeds, as run returns it.
    m_confirmed = true;
    if (!m_staysOpen)
        close();
}

void Dialog::goForward()
{
    // On the chosen last field advance is not even tried; elsewhere, running out of fields
    // confirms unless m_onlyLastConfirms forbids it.
    if (currentField() == m_lastField || (!advance() && !m_onlyLastConfirms))
        dispatch(Actions::confirm);
}

} // namespace talmira
