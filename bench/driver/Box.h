#pragma once

// A rectangle of pixels, on the screen or in a window.
struct Box {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    bool intersects(const Box& other) const {
        return x < other.x + other.width && other.x < x + width && y < other.y + other.height &&
               other.y < y + height;
    }

    bool contains(const Box& other) const {
        return other.x >= x && other.y >= y && other.x + other.width <= x + width &&
               other.y + other.height <= y + height;
    }

    Box movedBy(int dx, int dy) const { return {x + dx, y + dy, width, height}; }
};
