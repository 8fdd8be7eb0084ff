#pragma once

// Qt takes the character encoding of the locale to be UTF-8. Started in a locale of another
// encoding (LANG=C is ASCII), Qt 6.8 switches the encoding to UTF-8 itself and prints a
// paragraph about it on the terminal (Qt 6.4 meant to, and never did). The game shows the same
// Japanese interface in every locale, so it makes that switch itself, quietly, before Qt
// starts: to the locale the environment chose, in UTF-8, or else to C.UTF-8.
void useUtf8CharacterEncoding();
