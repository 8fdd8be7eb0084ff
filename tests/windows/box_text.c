// Writes the text of the game's message box, titled ユビカオ, in UTF-8 on standard output: what
// the player reads there, whole (Wine's trace of message boxes gives only its start). Exits 2 when
// no such box is shown.
#include <stdio.h>
#include <windows.h>

// The message box's text is the static control that Wine and Windows number 0xFFFF.
enum { kMessageText = 0xFFFF };

int main(void) {
    HWND box = FindWindowW(NULL, L"\u30e6\u30d3\u30ab\u30aa");
    if (!box)
        return 2;
    wchar_t text[4096];
    const int length = GetWindowTextW(GetDlgItem(box, kMessageText), text, 4096);
    char utf8[16384];
    const int size = WideCharToMultiByte(CP_UTF8, 0, text, length, utf8, sizeof utf8, NULL, NULL);
    fwrite(utf8, 1, (size_t)size, stdout);
    return 0;
}
