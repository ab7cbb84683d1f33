// Laying out the report tables.
#include "autoplay/text_table.h"

#include <fmt/format.h>

#include <algorithm>

// Each column is as wide as its longest cell, title included. A row with fewer cells than there
// are titles throws std::out_of_range; extra cells are left out.
std::string AlignedTable(const TableRow& titles, const std::vector<TableRow>& rows) {
    std::vector<std::size_t> widths;
    for (std::size_t i = 0; i < titles.size(); ++i) {
        std::size_t width = titles[i].size();
        for (const TableRow& row : rows) {
            width = std::max(width, row.at(i).size());
        }
        widths.push_back(width);
    }
    std::string out;
    const auto line = [&](const TableRow& cells) {
        for (std::size_t i = 0; i < widths.size(); ++i) {
            // Two blanks part the columns, none follow the last: widths 3 and 5 turn "gun", "50"
            // into "gun  50" once the padding at the end is trimmed.
            out += fmt::format("{:<{}}", cells.at(i), widths[i] + (i + 1 < widths.size() ? 2 : 0));
        }
        while (!out.empty() && out.back() == ' ') {
            out.pop_back();
        }
        out += '\n';
    };
    line(titles);
    for (const TableRow& row : rows) {
        line(row);
    }
    return out;
}

// The rule under the titles gets one section per title, while rows are written with however many
// cells they have.
std::string MarkdownTable(const TableRow& titles, const std::vector<TableRow>& rows) {
    std::string out = "|";
    std::string rule = "|";
    for (const std::string& title : titles) {
        out += fmt::format(" {} |", title);
        rule += " --- |";
    }
    out += "\n" + rule + "\n";
    for (const TableRow& row : rows) {
        out += "|";
        for (const std::string& cell : row) {
            out += fmt::format(" {} |", cell);
        }
        out += "\n";
    }
    return out;
}
