/*
 * Sends each message or question through one replaceable function and turns the button chosen into
 * the caller's answer. A second replaceable function redraws the screen. Both are statics inside
 * functions, so they exist from their first use, whatever the order of initialisation.
 */
#include "forms/rules/conversation.h"

#include <cstdio>

namespace talmira {

namespace {

BoxShower& shower()
{
    static BoxShower instance = [](Box, const QString& text, const QString&, Answer byDefault) {
        std::fprintf(stderr, "%s\n", qUtf8Printable(text));
        return byDefault;
    };
    return instance;
}

Answer show(Box box, const QString& text, const QString& title, Answer byDefault)
{
    return shower()(box, text, title, byDefault);
}

std::function<void()>& screenShower()
{
    static std::function<void()> instance = [] {};
    return instance;
}

} // namespace

void showScreenAsItStands()
{
    screenShower()();
}

void showScreensWith(std::function<void()> shower)
{
    screenShower() = std::move(shower);
}

void showBoxesWith(BoxShower shower)
{
    talmira::shower() = std::move(shower);
}

void warn(const QString& text, const QString& title)
{
    show(Box::Warning, text, title, Answer::Yes);
}

void inform(const QString& text, const QString& title)
{
    show(Box::Information, text, title, Answer::Yes);
}

bool ask(const QString& question, const QString& title, Answer byDefault)
{
    return show(Box::YesNo, question, title, byDefault) == Answer::Yes;
}

Answer askOrCancel(const QString& question, const QString& title, Answer byDefault)
{
    return show(Box::YesNoCancel, question, title, byDefault);
}

bool offerRetry(const QString& text)
{
    // With Cancel as the default, a loop of retries ends where nobody can answer, since the
    // fallback shower returns the default.
    return show(Box::RetryCancel, text, {}, Answer::Cancel) == Answer::Yes;
}

bool guarded(const std::function<void()>& step)
{
    // The text is copied out so that the box opens after the handler, with the exception gone. An
    // empty text ends the step without a box.
    QString text;
    try {
        step();
        return true;
    } catch (const std::exception& failure) {
        text = QString::fromUtf8(failure.what());
    }
    if (!text.isEmpty())
        warn(text);
    return false;
}

} // namespace talmira
