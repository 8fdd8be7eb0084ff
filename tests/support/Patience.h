#pragma once

// How long a widget test waits for what it has asked for (a window shown or active, a caption,
// a timer's state): many times what it takes on a loaded 2-core machine with the sanitizers on,
// so that only a fault waits this long. Qt Test's own limit is 5 seconds.
constexpr int kPatienceMs = 60'000;
