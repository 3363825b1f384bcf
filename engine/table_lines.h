#pragma once
// Reading the project's text tables: the asset tables, the pack's manifest, the image plans.
//
// A table is one record a line, its fields separated by tabs (names may hold spaces). Lines
// that start with '#' are comments and empty lines are skipped; a line's trailing '\r' (a file
// saved on Windows) is dropped. Errors name the line by its 1-based number in the file, so the
// reader hands each record over with it:
//
//     std::ifstream in(path);
//     eng::forEachTableLine(in, [&](int number, const std::string& line) {
//         const std::vector<std::string> fields = eng::splitTabs(line);
//         if (fields.size() != 3)
//             throw std::runtime_error(path + ":" + std::to_string(number) + ": expected ...");
//     });
//
// Header-only, with the standard library alone: the asset generator reads its tables with it
// too, without linking the engine.

#include <istream>
#include <string>
#include <type_traits>
#include <vector>

namespace eng {

/// Calls `each(number, line)` for every record of `in`, in order: comments and empty lines
/// skipped, a trailing '\r' dropped. `number` counts every line of the file, from 1. An `each`
/// that returns bool stops the reading by returning false.
template <class Each> void forEachTableLine(std::istream& in, Each&& each) {
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.empty() || line[0] == '#')
            continue;
        if constexpr (std::is_same_v<decltype(each(number, line)), bool>) {
            if (!each(number, line))
                return;
        } else {
            each(number, line);
        }
    }
}

/// The fields of `line` between its tabs, empty ones included ("a\t\tb" has three; a line
/// without a tab is one field).
inline std::vector<std::string> splitTabs(const std::string& line) {
    std::vector<std::string> fields;
    std::size_t from = 0;
    for (;;) {
        const std::size_t tab = line.find('\t', from);
        fields.push_back(line.substr(from, tab - from));
        if (tab == std::string::npos)
            return fields;
        from = tab + 1;
    }
}

} // namespace eng
