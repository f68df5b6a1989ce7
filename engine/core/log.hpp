#pragma once
// The engine log: every line the game or the engine writes goes to stderr;
// the most recent kKeptLines of them are also kept in memory, in order (the
// harness dump shows them), so a long game does not grow the log without
// end. One process-wide log; the world clears it when it is created.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

class Log {
public:
    enum class Level { Info, Warning, Error };
    // Lines kept in memory; older ones are dropped (stderr still has them).
    static constexpr size_t kKeptLines = 2000;

    static void info(std::string_view line);
    static void warning(std::string_view line);
    static void error(std::string_view line);
    static void write(Level level, std::string_view line);

    // The kept lines, oldest first, without the level prefix; valid until
    // the next write or clear().
    static const std::vector<std::string>& lines();
    // Lines written since the last clear() that are no longer kept.
    static size_t droppedLines();
    static void clear();
    // Off in tests that expect noisy failures; on by default.
    static void setEcho(bool echo);
};

}  // namespace eng
