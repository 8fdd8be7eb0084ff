#pragma once

#include <string>

// Text widened with spaces to a column's width. Widths count bytes: only the headings above the
// table may hold other than ASCII, and they are never padded.
inline std::string padded(std::string text, std::size_t width) {
    if (text.size() < width)
        text.append(width - text.size(), ' ');
    return text;
}
