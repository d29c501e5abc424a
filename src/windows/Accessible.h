#pragma once
// What a screen reader finds in the painted controls. A catalogue page is a list named by its
// tab, one item per thumbnail named by the artifact and described by its hint, with its place
// on the screen and the focus cell's state; an item's actions are a left click (press), a
// right click (the menu action) and taking the focus. A slot of the doll is a button named by
// what it holds ("Шлем: пусто"), its actions the two clicks. Everything else is Qt's own.

namespace outfitter {

// The property that marks a picture as a slot of the doll (its value: the slot code).
inline constexpr char SlotProperty[] = "slot";

// Installs the interfaces above; once, before the first window is made.
void InstallAccessibility();

} // namespace outfitter
