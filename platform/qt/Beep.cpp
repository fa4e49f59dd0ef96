#include "platform/qt/Beep.h"

#include <QApplication>

#include <utility>

namespace quillory {

namespace {

TBeepPlayer& CurrentPlayer()
{
    // The desktop has one bell for every kind of sound.
    static TBeepPlayer player = [](TBeepKind) { QApplication::beep(); };
    return player;
}

} // namespace

void Beep(TBeepKind kind)
{
    CurrentPlayer()(kind);
}

TBeepPlayer SetBeepPlayer(TBeepPlayer player)
{
    return std::exchange(CurrentPlayer(), std::move(player));
}

} // namespace quillory
