// The codes of the keys in key events: the Windows virtual-key codes, so
// that the key tables of the show read as written. Letters and digits are
// their upper-case characters ('A', '0').
#pragma once

namespace platform::keys {

constexpr int backspace = 0x08;
constexpr int tab = 0x09;
constexpr int enter = 0x0D;
constexpr int shift = 0x10;
constexpr int control = 0x11;
constexpr int alt = 0x12;
constexpr int pause = 0x13;
constexpr int escape = 0x1B;
constexpr int space = 0x20;
constexpr int pageUp = 0x21;
constexpr int pageDown = 0x22;
constexpr int end = 0x23;
constexpr int home = 0x24;
constexpr int left = 0x25;
constexpr int up = 0x26;
constexpr int right = 0x27;
constexpr int down = 0x28;
constexpr int insert = 0x2D;
constexpr int deleteKey = 0x2E;
constexpr int pad0 = 0x60;  // pad1 ... pad9 follow
constexpr int padMultiply = 0x6A;
constexpr int padPlus = 0x6B;
constexpr int padMinus = 0x6D;
constexpr int padPeriod = 0x6E;
constexpr int padDivide = 0x6F;
constexpr int f1 = 0x70;  // f2 ... f12 follow
constexpr int f2 = f1 + 1;
constexpr int f5 = f1 + 4;
constexpr int semicolon = 0xBA;
constexpr int equals = 0xBB;
constexpr int comma = 0xBC;
constexpr int minus = 0xBD;
constexpr int period = 0xBE;
constexpr int slash = 0xBF;

}  // namespace platform::keys
