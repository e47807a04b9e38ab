#pragma once

namespace zelvato {

// What an announcement to screen readers reports: the outcome of a command, or a new state the
// user chose.
enum class Announcement { Result, NewState };

} // namespace zelvato
