// The keys the program answers, as every backend reports them.
#pragma once

namespace screen {

// Tab and the arrows move the keyboard focus, Space and Enter click what it
// is on, Escape is the quit button. BackTab is Tab with Shift held.
enum class Key {
  None,
  Tab,
  BackTab,
  Left,
  Right,
  Up,
  Down,
  Space,
  Enter,
  Escape
};

}  // namespace screen
