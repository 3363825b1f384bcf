/*
 * Turns the tab-separated image table into a flat list of ImageSpec. Each line is checked, its
 * name pattern is expanded into one or more names with their indexes, and every name gets a copy
 * of the line's shared fields. The list keeps table order, and the first bad line or repeated name
 * ends the read with an exception.
 */
#include "tools/assetgen/image_table.h"

#include "engine/table_lines.h"

#include <cctype>
#include <fstream>
#include <set>
#include <sstream>
#include <stdexcept>

namespace ag {

namespace {

bool parseInt(const std::string& s, int& out) {
    // Six digits at most keep the value within 999999, so the sum below cannot overflow an int.
    // Signs and spaces are refused as well, and `out` is written only on success.
    if (s.empty() || s.size() > 6) {
        return false;
    }
    int v = 0;
    for (char ch : s) {
        if (!std::isdigit(static_cast<unsigned char>(ch))) {
            return false;
        }
        v = v * 10 + (ch - '0');
    }
    out = v;
    return true;
}

} // namespace

int firstNumber(const std::string& name) {
    for (std::size_t i = 0; i < name.size(); ++i) {
        if (std::isdigit(static_cast<unsigned char>(name[i]))) {
            int v = 0;
            // Takes the whole run of digits and stops there: "Germ12_3.png" gives 12.
            while (i < name.size() && std::isdigit(static_cast<unsigned char>(name[i]))) {
                v = v * 10 + (name[i++] - '0');
            }
            return v;
        }
    }
    return 0;
}

std::vector<ImageSpec> readImageTable(const std::string& path) {
    std::ifstream in(path);
    if (!in) {
        throw std::runtime_error(path + ": cannot read the image table");
    }
    std::vector<ImageSpec> out;
    // Spans the whole table, so a name made by a range also clashes with the same name written out
    // on another line.
    std::set<std::string> seen;
    eng::forEachTableLine(in, [&](int number, const std::string& line) {
        const std::string where = path + ":" + std::to_string(number);
        const auto f = eng::splitTabs(line);
        ImageSpec entry;
        // The field count is tested first because the later terms index up to f[4]; the parseInt()
        // calls also fill in the sizes as they check them.
        if (f.size() != 5 || !parseInt(f[1], entry.width) || !parseInt(f[2], entry.height) ||
            entry.width == 0 || entry.height == 0 || f[3].empty() || f[4].empty()) {
            throw std::runtime_error(where + ": expected name, width, height, role and drawer "
                                             "separated by tabs, with sizes above 0");
        }
        entry.role = f[3];
        entry.drawer = f[4];
        entry.line = number;
        const std::string& pattern = f[0];
        const auto open = pattern.find('{');
        std::vector<std::pair<std::string, int>> names;
        if (open == std::string::npos) {
            names.emplace_back(pattern, firstNumber(pattern));
        } else {
            const auto dots = pattern.find("..", open);
            const auto close = pattern.find('}', open);
            int lo = 0, hi = 0;
            // For "Hairs{1..33}.png" open is 5, dots 7 and close 11, so the bounds are the 1
            // character at 6 and the 2 characters at 9: "1" and "33".
            if (dots == std::string::npos || close == std::string::npos || close < dots ||
                !parseInt(pattern.substr(open + 1, dots - open - 1), lo) ||
                !parseInt(pattern.substr(dots + 2, close - dots - 2), hi) || hi < lo) {
                throw std::runtime_error(where + ": malformed range in '" + pattern + "'");
            }
            // Both ends are included, and numbers are written without padding: {08..10} gives 8, 9
            // and 10.
            for (int i = lo; i <= hi; ++i) {
                names.emplace_back(
                    pattern.substr(0, open) + std::to_string(i) + pattern.substr(close + 1), i);
            }
        }
        for (auto& [name, index] : names) {
            if (!seen.insert(name).second) {
                throw std::runtime_error(where + ": '" + name + "' is listed twice");
            }
            ImageSpec s = entry;
            s.name = name;
            s.index = index;
            out.push_back(std::move(s));
        }
    });
    return out;
}

} // namespace ag
