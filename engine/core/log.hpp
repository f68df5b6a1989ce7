#pragma once
// The engine log: every line the game or the engine writes, kept in order
// (the harness dump shows them) and echoed to stderr. One process-wide log;
// the world clears it when it is created.
#include <string>
#include <string_view>
#include <vector>

namespace eng {

class Log {
public:
    enum class Level { Info, Warning, Error };

    static void info(std::string_view line);
    static void warning(std::string_view line);
    static void error(std::string_view line);
    static void write(Level level, std::string_view line);

    // Lines in the order written, without the level prefix.
    static const std::vector<std::string>& lines();
    static void clear();
    // Off in tests that expect noisy failures; on by default.
    static void setEcho(bool echo);
};

}  // namespace eng
